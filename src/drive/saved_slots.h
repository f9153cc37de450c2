#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace kestro {

class DriveSession;
class DriveLock;
struct LineData;

// The three slots of saved driving states in the per-user store: values "Save1".."Save3"
// hold the states (formatSavedState), "Save1Title".."Save3Title" their captions, under
// the key that holds the user's settings.
inline constexpr std::string_view kSavedStatesKey = "\\Software\\Lumeris\\Kestro";
inline constexpr int kSlotCount = 3;

// The caption an empty slot shows.
inline constexpr std::string_view kNoData = "No Data";

struct SlotItem {
  std::string caption;
  bool enabled = true;
};

// The items of the "Save(&S)" menu's two submenus, slot 1 first.
struct SlotMenus {
  std::array<SlotItem, kSlotCount> load;  // "運転状態を復元(&L)": Load1..Load3
  std::array<SlotItem, kSlotCount> save;  // "運転状態を保存(&S)": Save1..Save3
};

// Opening the "Save(&S)" menu: each slot's caption from the store (a state stored without
// one is named by its line file); an empty slot shows "No Data", cannot be restored from
// and can be saved into.
SlotMenus Saveloadclick(const SettingsStore& store);

// What a slot is given: the state text and its caption.
struct SlotContents {
  std::string state;
  std::string title;
};

// Saving into slot 1..3: the state and its caption, both written and kept by the store.
// Returns the message to show: "運転状態を保存しました" only when the store holds both,
// else the message that nothing was saved. The drive is not changed.
std::string S2Click(const DriveSession& session, const DriveLock& lock, SettingsStore& store,
                    int slot, std::string_view lineFileName);
// The two halves of S2Click, so that a window writes the store without holding the
// drive's lock: the contents, taken under the lock, and the write.
SlotContents slotContentsOf(const DriveSession& session, const DriveLock& lock,
                            std::string_view lineFileName);
std::string writeSlot(SettingsStore& store, int slot, const SlotContents& contents);

// Restoring from slot 1..3 on the drive of the line file lineFileName. Returns the
// message to show, empty when the state was restored. A slot that is empty, damaged,
// cut short, saved on another line or not fitting this one is refused with its message
// before anything of the drive is changed.
std::string L1Click(DriveSession& session, const DriveLock& lock, const SettingsStore& store,
                    int slot, std::string_view lineFileName);
// The two halves of L1Click: the slot's text as the store holds it (nothing for an
// empty slot or one outside 1..3), read without the lock, and the restore from it.
std::optional<std::string> readSlot(const SettingsStore& store, int slot);
std::string restoreSlot(DriveSession& session, const DriveLock& lock,
                        const std::optional<std::string>& text, std::string_view lineFileName);

// Where a drive on the line file lineFileName may be put out of the blue, in position
// units of the main video: the stop positions of the line's jumpStations in line order,
// the positions its switch movies return to (a timed movie's station, a position movie's
// target), then the frames of the slots saved on that line file, slot 1 first.
std::vector<int> jumpPositions(const LineData& line, const SettingsStore& store,
                               std::string_view lineFileName);

}  // namespace kestro
