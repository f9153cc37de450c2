/*
 * Starts a drive's view record from the defaults and copies back just the members named here, so
 * one that must outlive a drive needs its own line.
 */
#include "view/view_state.h"

namespace kestro {

ViewState viewAtDriveStart(const ViewState& before) {
  ViewState view;
  view.textMode = before.textMode;
  view.adviceLineOff = before.adviceLineOff;
  view.carsAndDoorLabelsHidden = before.carsAndDoorLabelsHidden;
  view.stopLinesHidden = before.stopLinesHidden;
  view.trainMonitor = before.trainMonitor;
  view.monitorFromOutwardEnd = before.monitorFromOutwardEnd;
  view.monitorMonth = before.monitorMonth;
  view.monitorDay = before.monitorDay;
  view.fps = before.fps;
  view.lastIdleTime = before.lastIdleTime;
  return view;
}

}  // namespace kestro
