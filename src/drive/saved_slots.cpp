/*
 * Moves driving states between a session and numbered slots of the settings store, and reads the
 * slots for menu captions and jump positions. Saving runs from slotContentsOf, which needs the
 * drive's lock, to writeSlot, which does not; restoring runs from readSlot, without the lock, to
 * restoreSlot, with it. S2Click and L1Click join the halves under one hold of the lock. Failures
 * come back as message texts.
 */
#include "drive/saved_slots.h"

#include <optional>

#include "drive/drive_session.h"
#include "drive/saved_state.h"
#include "route/line_data.h"

namespace kestro {
namespace {

std::string stateName(int slot) {
  return "Save" + std::to_string(slot);
}

std::string titleName(int slot) {
  return stateName(slot) + "Title";
}

bool slotExists(int slot) {
  return slot >= 1 && slot <= kSlotCount;
}

}  // namespace

SlotMenus Saveloadclick(const SettingsStore& store) {
  SlotMenus menus;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    std::string title = store.readString(kSavedStatesKey, titleName(slot)).value_or("");
    // A state stored with an empty caption (saved before the first station) is named by
    // its line file, so that it can still be restored.
    if (title.empty()) {
      const std::string state = store.readString(kSavedStatesKey, stateName(slot)).value_or("");
      // The text up to the first comma is the line file's name. Without a comma find gives npos
      // and the whole text is taken; an empty text leaves the title empty, which marks the slot as
      // empty below.
      title = state.substr(0, state.find(','));
    }
    const auto index = static_cast<std::size_t>(slot - 1);
    const std::string caption = title.empty() ? std::string(kNoData) : title;
    menus.load[index] = {caption, !title.empty()};
    menus.save[index] = {caption, true};
  }
  return menus;
}

SlotContents slotContentsOf(const DriveSession& session, const DriveLock& lock,
                            std::string_view lineFileName) {
  const DriveState& state = session.state(lock);
  const SavedState saved = savedStateOf(state, std::string(lineFileName));
  const DriveData data = session.data(lock);
  // The position comes from the same hold of the lock as the state, so caption and state describe
  // the same moment.
  return {formatSavedState(saved), data.line
                                       ? savedStateTitle(*data.line, state.position, lineFileName)
                                       : saved.lineFileName};
}

std::string writeSlot(SettingsStore& store, int slot, const SlotContents& contents) {
  if (!slotExists(slot))
    return std::string(kStateNotSaved);
  const std::string name = stateName(slot);
  const std::string captionName = titleName(slot);
  const SettingsStore::NamedText values[] = {{name, contents.state}, {captionName, contents.title}};
  // Both values go in one call, so its single result covers state and caption together.
  return std::string(store.writeStrings(kSavedStatesKey, values) ? kStateSaved : kStateNotSaved);
}

std::string S2Click(const DriveSession& session, const DriveLock& lock, SettingsStore& store,
                    int slot, std::string_view lineFileName) {
  return writeSlot(store, slot, slotContentsOf(session, lock, lineFileName));
}

std::optional<std::string> readSlot(const SettingsStore& store, int slot) {
  if (!slotExists(slot))
    return std::nullopt;
  return store.readString(kSavedStatesKey, stateName(slot));
}

std::string restoreSlot(DriveSession& session, const DriveLock& lock,
                        const std::optional<std::string>& text, std::string_view lineFileName) {
  if (!text || text->empty())
    return std::string(kNoSavedState);
  const std::optional<SavedState> saved = parseSavedState(*text);
  if (!saved)
    return std::string(kSavedStateDamaged);
  const DriveData data = session.data(lock);
  if (!data.line)
    return std::string(kSavedStateDoesNotFit);
  // The checks run from the text alone to its fit with this line and video, and each one returns
  // before restoreState, the only call here that changes the session.
  if (const auto fault =
          savedStateFault(*saved, *data.line, lineFileName, session.state(lock).lastVideoFrame))
    return *fault;
  session.restoreState(lock, *saved);
  return {};
}

std::vector<int> jumpPositions(const LineData& line, const SettingsStore& store,
                               std::string_view lineFileName) {
  std::vector<int> positions;
  for (const int station : line.jumpStations)
    positions.push_back(line.stationAt(station).stopPos);
  // For kind 2 the target is a station number and has to be looked up; for the other kinds it
  // already is a position.
  for (const MovieSwitchData& row : line.movieSwitches)
    positions.push_back(row.switchKind == 2 ? line.stationAt(row.target).stopPos : row.target);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::optional<std::string> text = readSlot(store, slot);
    const std::optional<SavedState> saved = text ? parseSavedState(*text) : std::nullopt;
    // Empty or unparsable slots and those of another line file are passed over. Positions that
    // occur twice stay in the list twice.
    if (saved && saved->lineFileName == lineFileName)
      positions.push_back(saved->videoFrame);
  }
  return positions;
}

std::string L1Click(DriveSession& session, const DriveLock& lock, const SettingsStore& store,
                    int slot, std::string_view lineFileName) {
  // A slot outside 1..3 reads as nothing and so ends in the same message as an empty one.
  return restoreSlot(session, lock, readSlot(store, slot), lineFileName);
}

}  // namespace kestro
