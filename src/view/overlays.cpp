/*
 * Sets the trackside sprites of one scene from its snapshot. showOverlays needs a line and then
 * runs the boards, the sign board, the stop lines and the distance board in turn. Each step finds
 * its sprites by name and skips a missing one, since a picture without a file name never gets a
 * sprite. The snapshot is only read; all results land in the scene's sprites.
 */
#include "view/overlays.h"

#include <array>
#include <cstddef>

#include "data/display_texts.h"
#include "route/line_data.h"
#include "view/overlay_sprites.h"
#include "view/stop_markers.h"

namespace kestro {
namespace {

namespace o = overlay_sprite;

// cm: the window of the stop target, 0 while the line has no such station.
int stopTolerance(const DriveState& s, const LineData& line) {
  // The target can lie outside the table, for example -1 or stationCount(), so it is checked
  // before it is used as an index.
  const int target = s.targetStation;
  return target >= 0 && target < line.stationCount()
             ? line.stations[static_cast<std::size_t>(target)].stopTolerance
             : 0;
}

void showStopLines(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  const DriveState& s = snapshot.state;
  const LineData& line = *snapshot.line;
  // Without texts there is no view height to read, and the lines are placed for a height of 0.
  const int viewHeight = snapshot.texts ? snapshot.texts->viewHeight : 0;
  const auto places = stopLinePlaces(s.stopDistance, stopTolerance(s, line),
                                     line.perspectiveDistance, line.perspectiveHeight, viewHeight);
  // The loop pairs names and places by index, so the order must match that of stopLinePlaces, and
  // places may hold no more than three entries.
  const char* names[3] = {o::kStopLineFront, o::kStopLineMiddle, o::kStopLineRear};
  for (std::size_t i = 0; i < places.size(); ++i) {
    Sprite* sprite = sprites.find(names[i]);
    if (!sprite)
      continue;
    sprite->y = places[i].y;
    // A place without a height leaves the sprite at the height it already has.
    if (places[i].height)
      sprite->height = *places[i].height;
    sprite->visible = !snapshot.view.stopLinesHidden;
  }
}

void showRemainBoard(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  Sprite* sprite = sprites.find(o::kRemainBoard);
  if (!sprite)
    return;
  const int viewHeight = snapshot.texts ? snapshot.texts->viewHeight : 0;
  const auto place = remainBoardPlace(snapshot.state.stopDistance, viewHeight);
  // No place means the board is hidden; its frame and y are then left alone because there is
  // nothing to set them from.
  sprite->visible = place.has_value();
  if (place) {
    sprite->frame = place->frame;
    sprite->y = place->y;
  }
}

void showBoardsOfTheTick(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  const DriveState& s = snapshot.state;
  if (Sprite* gradient = sprites.find(o::kGradientBoard))
    gradient->frame = snapshot.view.gradientBoard.frame;
  if (Sprite* stop = sprites.find(o::kStopBoard))
    stop->frame = s.stopMarkerImage;
  if (Sprite* limit = sprites.find(o::kLimitBoard)) {
    limit->frame = s.limitSignShown;
    limit->visible = s.limitSignVisible;
  }
  // The index i picks the state's picture, the sprite name and the offsets alike, so all three
  // must keep the same order, and signalPictures may not outgrow the four names.
  for (std::size_t i = 0; i < s.signalPictures.size(); ++i) {
    if (Sprite* head = sprites.find(o::kSignalHeads[i])) {
      const SignalPicturePlace place = signalPicturePlace(s, *snapshot.line, i);
      head->frame = s.signalPictures[i].pattern;
      head->x = place.x;
      head->y = place.y;
    }
  }
}

// The board shows what calloutObject says it shows: nothing, the timing sign (its
// picture's first pattern) or the sign's own pattern.
void showSignBoard(const DriveState& s, SceneSprites& sprites) {
  Sprite* board = sprites.find(o::kSignBoard);
  if (!board)
    return;
  // The frame is set only on a visible board, so kNothingToCall is never used as a pattern number.
  board->visible = s.calloutObject != CalloutState::kNothingToCall;
  if (board->visible)
    board->frame = s.calloutObject == CalloutState::kTimeCheckObject ? 0 : s.calloutObject;
}

}  // namespace

SignalPicturePlace signalPicturePlace(const DriveState& s, const LineData& line,
                                      std::size_t picture) {
  const int row = s.signalPicturesRow;
  if (row < 0 || static_cast<std::size_t>(row) >= line.signals.size())
    return {};
  const SignalRow& signal = line.signals[static_cast<std::size_t>(row)];
  // The row's offsets of each picture, in the order of SafetyState's picture indices.
  const std::array<SignalPicturePlace, 4> offsets = {{
      {signal.signalField12, signal.signalField13},
      {signal.signalField20, signal.signalField21},
      {signal.signalField15, signal.signalField16},
      {signal.signalField18, signal.signalField19},
  }};
  if (picture >= offsets.size())
    return {};
  // With a base x of 200 and a picture offset of 40 the head stands at x = 240. The early returns
  // above give 0, 0 and not the bare base point.
  return {offsets[picture].x + line.signalImageX, offsets[picture].y + line.signalImageY};
}

void showOverlays(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  // The steps below dereference the line without a test of their own, so this check must stay
  // ahead of them.
  if (!snapshot.line)
    return;
  showBoardsOfTheTick(snapshot, sprites);
  showSignBoard(snapshot.state, sprites);
  showStopLines(snapshot, sprites);
  showRemainBoard(snapshot, sprites);
}

}  // namespace kestro
