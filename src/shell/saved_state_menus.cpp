/*
 * Builds the menus that save, restore and move the running drive. Each action works from one
 * shared copy of the context: it opens the settings store when it needs it and takes the drive's
 * lock only for the session call. Messages and the placed callback come after that lock is given
 * up.
 */
#include "shell/saved_state_menus.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "drive/drive_session.h"
#include "drive/saved_slots.h"
#include "platform/qt/qt_settings_store.h"
#include "route/line_data.h"
#include "shell/dialogs.h"
#include "view/forward_video.h"

namespace kestro {
namespace {

QString qtText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty file path selects the native store, any other path that INI file. Callers open the
// store anew for each use, so they see what was saved last.
QtSettingsStore storeAt(const SettingsLocation& location) {
  return location.file().isEmpty()
             ? QtSettingsStore::native("Lumeris")
             : QtSettingsStore::iniFile(location.file().toStdString(), "Lumeris");
}

// Slot n sits at index n - 1 in both arrays: slot 1 at 0, slot 3 at 2.
struct SlotItems {
  std::array<QAction*, kSlotCount> load{};
  std::array<QAction*, kSlotCount> save{};
};

// Saveloadclick: the six captions as the store holds them now.
void showSlotCaptions(const SlotItems& items, const SettingsLocation& location) {
  const SlotMenus menus = Saveloadclick(storeAt(location));
  for (std::size_t i = 0; i < items.load.size(); ++i) {
    items.load[i]->setText(qtText(menus.load[i].caption));
    items.load[i]->setEnabled(menus.load[i].enabled);
    items.save[i]->setText(qtText(menus.save[i].caption));
    items.save[i]->setEnabled(menus.save[i].enabled);
  }
}

// Does nothing when the context has no video or no line, as both pointers are optional.
void expectJumps(const SavedStateMenuContext& context) {
  if (context.video && context.line)
    context.video->expectJumpsTo(
        jumpPositions(*context.line, storeAt(context.settings), context.lineFileName));
}

}  // namespace

void buildSavedStateMenus(QMenu* saveS1, QMenu* goTo1, const SavedStateMenuContext& context) {
  // The actions run long after this call returns, so they share a copy instead of referring to the
  // caller's context. Only the pointers are copied: the session, video, line and window must
  // outlive the menu items.
  const auto shared = std::make_shared<SavedStateMenuContext>(context);
  expectJumps(*shared);
  const auto items = std::make_shared<SlotItems>();
  QMenu* l1 = saveS1->addMenu(QStringLiteral("運転状態を復元(&L)"));
  l1->setObjectName(QStringLiteral("L1"));
  QMenu* s2 = saveS1->addMenu(QStringLiteral("運転状態を保存(&S)"));
  s2->setObjectName(QStringLiteral("S2"));
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot - 1);
    const std::string number = std::to_string(slot);

    QAction* load = l1->addAction(QString());
    load->setObjectName(qtText("Load" + number));
    QObject::connect(load, &QAction::triggered, load, [shared, goTo1, slot] {
      // Read before the lock is taken, so the drive does not wait for the store.
      const std::optional<std::string> text = readSlot(storeAt(shared->settings), slot);
      std::string message;
      {
        // The block ends the lock before the message below, which would otherwise hold the drive
        // up while it is shown.
        const DriveLock lock = shared->session->lock();
        message = restoreSlot(*shared->session, lock, text, shared->lineFileName);
      }
      // An empty message means the slot was restored. On any other the handler stops here, leaving
      // the station menu as it is and not calling placed.
      if (!message.empty()) {
        showMessage(shared->window, qtText(message));
        return;
      }
      // Back on the main video: the stations can be chosen again.
      goTo1->setEnabled(true);
      if (shared->placed)
        shared->placed();
    });
    items->load[index] = load;

    QAction* save = s2->addAction(QString());
    save->setObjectName(qtText("Save" + number));
    QObject::connect(save, &QAction::triggered, save, [shared, slot] {
      SlotContents contents;
      {
        const DriveLock lock = shared->session->lock();
        contents = slotContentsOf(*shared->session, lock, shared->lineFileName);
      }
      // The store is written with the drive running on: the contents are a copy.
      QtSettingsStore store = storeAt(shared->settings);
      const std::string message = writeSlot(store, slot, contents);
      // Has to follow writeSlot, since it reads the positions back from the store.
      expectJumps(*shared);
      showMessage(shared->window, qtText(message));
    });
    items->save[index] = save;

    if (shared->registerItem) {
      shared->registerItem("Load" + number, load);
      shared->registerItem("Save" + number, save);
    }
  }
  if (shared->registerItem) {
    shared->registerItem("L1", l1->menuAction());
    shared->registerItem("S2", s2->menuAction());
  }
  // The items were made without text, so they get their captions here; opening the parent menu
  // refreshes them before either submenu can be reached.
  showSlotCaptions(*items, shared->settings);
  QObject::connect(saveS1, &QMenu::aboutToShow, saveS1,
                   [items, shared] { showSlotCaptions(*items, shared->settings); });

  // Without a line the save and restore menus still work, and goTo1 gets no stations.
  if (!shared->line)
    return;
  for (const int station : shared->line->jumpStations) {
    const std::string name = "Sta" + std::to_string(station);
    QAction* item = goTo1->addAction(qtText(shared->line->stationAt(station).name));
    item->setObjectName(qtText(name));
    QObject::connect(item, &QAction::triggered, item, [shared, station] {
      // Carries the result out of the locked block, so that placed runs without the lock, and only
      // after a jump that took place.
      bool jumped = false;
      {
        const DriveLock lock = shared->session->lock();
        jumped = shared->session->StationClick(lock, station);
      }
      if (jumped && shared->placed)
        shared->placed();
    });
    if (shared->registerItem)
      shared->registerItem(name, item);
  }
}

}  // namespace kestro
