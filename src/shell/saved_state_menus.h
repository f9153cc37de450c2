#pragma once

#include <functional>
#include <string>

#include "shell/user_settings.h"

class QAction;
class QMenu;
class QWidget;

namespace kestro {

class DriveSession;
class ForwardVideo;
struct LineData;

// What the "Save(&S)" and "Move" menus work on: the drive, its line and line file, where
// the user's store lives, and the window they belong to.
struct SavedStateMenuContext {
  QWidget* window = nullptr;
  DriveSession* session = nullptr;
  const LineData* line = nullptr;
  std::string lineFileName;
  SettingsLocation settings = SettingsLocation::native();
  // The drive's video, told where a jump or a restore may put the train (the stations
  // and the slots saved on this line) when the menus are made and after every save.
  ForwardVideo* video = nullptr;
  // Called for every item made, with its name in the window design ("Load1", "Save2",
  // "Sta3"), so that the window can find it by that name.
  std::function<void(const std::string& name, QAction* item)> registerItem;
  // Called once the train has been put elsewhere (a slot restored, a station jump).
  std::function<void()> placed;
};

// Fills saveS1 with its two submenus, "運転状態を復元(&L)" (L1: Load1..Load3) and
// "運転状態を保存(&S)" (S2: Save1..Save3), whose captions are read from the store each time
// the menu opens (Saveloadclick), and goTo1 with an item per station of the line's
// jumpStations ("Sta" + its number, the station's name as caption) in line order. A
// restore or jump holds the drive's lock from its first change to its last; the store is
// read and written, and every message shown, without it.
void buildSavedStateMenus(QMenu* saveS1, QMenu* goTo1, const SavedStateMenuContext& context);

}  // namespace kestro
