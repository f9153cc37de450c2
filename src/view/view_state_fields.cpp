/*
 * Ties members of the view record to names in one constant table and hands that table out, so that
 * code holding it can reach the members by entry.
 */
#include "view/view_state_fields.h"

namespace kestro {
namespace {

using F = FieldsOf<ViewState>;

// Only members with an entry are reached through the table; a new one has to be added here. The
// window's stored switches, the panel and gradient board memory and the idle loop's timing have
// none. Each name repeats its member's spelling.
constexpr Field<ViewState> kViewStateFields[] = {
    // window keys
    F::value<&ViewState::panelSurfaceTop>("panelSurfaceTop"),
    F::value<&ViewState::valueDisplayShown>("valueDisplayShown"),
    // status texts
    F::value<&ViewState::clockSecondShown>("clockSecondShown"),
    F::value<&ViewState::speedText>("speedText"),
    F::value<&ViewState::remainingText>("remainingText"),
    F::value<&ViewState::slipText>("slipText"),
    F::value<&ViewState::clockText>("clockText"),
    F::value<&ViewState::limitNoticeText>("limitNoticeText"),
    F::value<&ViewState::nextLimitText>("nextLimitText"),
    F::value<&ViewState::trafficText1>("trafficText1"),
    F::value<&ViewState::trafficText2>("trafficText2"),
    F::value<&ViewState::infoText>("infoText"),
    F::value<&ViewState::stopHintText>("stopHintText"),
    F::value<&ViewState::reverserText>("reverserText"),
    F::value<&ViewState::powerText>("powerText"),
    F::value<&ViewState::brakeText>("brakeText"),
    F::value<&ViewState::modeText>("modeText"),
    F::value<&ViewState::stationText>("stationText"),
    F::value<&ViewState::carsText>("carsText"),
    F::value<&ViewState::doorText>("doorText"),
    F::value<&ViewState::departedStationText>("departedStationText"),
    F::value<&ViewState::nextStopText>("nextStopText"),
};

}  // namespace

FieldTable<ViewState> viewStateFields() {
  // The array has static storage, so it outlives this call.
  return kViewStateFields;
}

}  // namespace kestro
