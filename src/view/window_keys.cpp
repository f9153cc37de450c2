#include "view/window_keys.h"

namespace kestro {
namespace {

// Pixels the drawing area moves per key, and the highest top it may take before a move.
constexpr int kPanelStep = 50;
constexpr int kPanelTopMost = -149;

}  // namespace

void raiseDrawingArea(ViewState& view) {
  if (view.panelSurfaceTop >= kPanelTopMost)
    view.panelSurfaceTop -= kPanelStep;
}

void lowerDrawingArea(ViewState& view) {
  if (view.panelSurfaceTop < 0)
    view.panelSurfaceTop += kPanelStep;
}

void toggleValueDisplay(ViewState& view) {
  view.valueDisplayShown = !view.valueDisplayShown;
}

}  // namespace kestro
