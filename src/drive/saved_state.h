#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

struct DriveState;
struct LineData;

// A driving state as one slot stores it: the line file it was saved on and the six
// numbers that put a train back at that moment. The text form is the seven fields joined
// by "," without spaces or quotes, every field but the first a decimal integer; slots
// written by every earlier version read back unchanged.
struct SavedState {
  std::string lineFileName;     // as chosen on the title screen
  int lastStation = 0;          // station last arrived at
  int speed = 0;                // km/h, rounded
  int videoFrame = 0;           // position units of the main video
  int clockTicks = 0;           // 1/30 s since midnight
  std::int64_t position = 0;    // cm, rounded
  int precedingTrainFrame = 0;  // position units of the main video

  friend bool operator==(const SavedState&, const SavedState&) = default;
};

// The state the drive is in now, on the line file of that name.
SavedState savedStateOf(const DriveState& state, std::string lineFileName);

std::string formatSavedState(const SavedState& saved);

// The text of a slot read back: nothing unless it holds exactly seven fields, a
// non-empty file name first and six decimal integers (an optional "-", digits only)
// that fit their fields. A value cut short, run together or edited by hand reads as
// nothing rather than as a state that was never saved.
std::optional<SavedState> parseSavedState(std::string_view text);

// Why a saved state cannot be put on the drive that is loaded; nothing when it can.
// Every field is checked against the line before anything is changed: the station
// must be one of the line, the frame inside the main video (lastVideoFrame, or the
// recording profile when no video is open), the position near the distance of that
// frame, and the speed one a train can have reached.
std::optional<std::string> savedStateFault(const SavedState& saved, const LineData& line,
                                           std::string_view lineFileName, int lastVideoFrame);

// The caption of a slot: "[LineName2]" followed by "（" the station whose stretch holds
// position, "～" the station after it, "）". A stretch runs from a station's stop point
// to the next one's; the last station's has no end and an empty following name. Before
// the first station the caption is the line's name alone ("[LineName2]", else
// "[LineName]", else the file name), so that a slot that holds a state always has a
// caption (an empty one reads as an empty slot).
std::string savedStateTitle(const LineData& line, long double position,
                            std::string_view lineFileName);

// The messages of the slots.
inline constexpr std::string_view kNoSavedState = "運転状態が保存されていません";
inline constexpr std::string_view kSavedOnOtherLine = "運転状態を保存したダイヤではありません";
inline constexpr std::string_view kSavedStateDamaged =
    "保存された運転状態が壊れているため復元できません";
inline constexpr std::string_view kSavedStateDoesNotFit =
    "保存された運転状態がこの路線に合わないため復元できません";
inline constexpr std::string_view kStateSaved = "運転状態を保存しました";
inline constexpr std::string_view kStateNotSaved = "運転状態を保存できませんでした";

}  // namespace kestro
