// Keys from Qt's key events to the drive: their translation, the held keys of a window,
// and the link that stops forwarding once the drive has ended. The drives are real ones,
// started from fixture data folders as the driving window starts them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <filesystem>
#include <memory>
#include <optional>

#include "drive/drive_start.h"
#include "line_folder.h"
#include "shell/drive_link.h"
#include "shell/held_keys.h"
#include "shell/key_translation.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

QKeyEvent keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                   bool autoRepeat = false) {
  return QKeyEvent(type, key, modifiers, text, autoRepeat);
}

QKeyEvent press(int key, const QString& text, Qt::KeyboardModifiers modifiers = {},
                bool autoRepeat = false) {
  return keyEvent(QEvent::KeyPress, key, modifiers, text, autoRepeat);
}

QKeyEvent release(int key, const QString& text, Qt::KeyboardModifiers modifiers = {},
                  bool autoRepeat = false) {
  return keyEvent(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
}

struct TranslationCase {
  const char* what;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  QString text;
  std::optional<Key> expected;
};

TEST(KeyTranslation, EachKeyReachesTheDriveAsItsNameAndTypedCharacter) {
  const TranslationCase cases[] = {
      {"letter", Qt::Key_Z, {}, "z", Key{'z'}},
      {"letter with Shift", Qt::Key_Z, Qt::ShiftModifier, "Z", Key{'Z', NamedKey::None, true}},
      {"punctuation", Qt::Key_Comma, {}, ",", Key{','}},
      {"space", Qt::Key_Space, {}, " ", Key{' '}},
      {"keypad digit", Qt::Key_8, Qt::KeypadModifier, "8", Key{'8'}},
      {"Enter", Qt::Key_Return, {}, "\r", Key{'\r', NamedKey::Enter}},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Key{'\r', NamedKey::Enter}},
      {"Backspace without text", Qt::Key_Backspace, {}, "", Key{'\b', NamedKey::Backspace}},
      {"function key", Qt::Key_F2, {}, "", Key{0, NamedKey::F2}},
      {"F12", Qt::Key_F12, {}, "", Key{0, NamedKey::F12}},
      {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier, "", Key{0, NamedKey::F1, true}},
      {"Scroll Lock", Qt::Key_ScrollLock, {}, "", Key{0, NamedKey::ScrollLock}},
      {"page key", Qt::Key_PageDown, {}, "", Key{0, NamedKey::PageDown}},
      {"arrow", Qt::Key_Up, {}, "", Key{0, NamedKey::Up}},
      {"lone modifier", Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt},
      {"Ctrl with a letter", Qt::Key_A, Qt::ControlModifier, "\x01", std::nullopt},
      {"Escape", Qt::Key_Escape, {}, "\x1b", std::nullopt},
      {"character outside ASCII", Qt::Key_unknown, {}, QString::fromUtf8("あ"), std::nullopt},
  };
  for (const TranslationCase& c : cases) {
    const QKeyEvent event = press(c.qtKey, c.text, c.modifiers);
    EXPECT_EQ(toDriveKey(event), c.expected) << c.what;
    EXPECT_EQ(typedCharacter(event), c.expected ? c.expected->character : 0) << c.what;
  }
}

TEST(HeldKeys, AKeyIsReleasedAsItWasPressedAndOnlyOnce) {
  HeldKeys held;
  EXPECT_EQ(held.press(press(Qt::Key_4, "4")), Key{'4'});
  // Auto-repeat: presses go on to the drive, their releases do not end the hold.
  EXPECT_EQ(held.press(press(Qt::Key_4, "4", {}, true)), Key{'4'});
  EXPECT_EQ(held.release(release(Qt::Key_4, "4", {}, true)), std::nullopt);
  EXPECT_FALSE(held.empty());
  // Shift went down meanwhile: the key still goes up as the '4' the drive saw.
  EXPECT_EQ(held.release(release(Qt::Key_4, "$", Qt::ShiftModifier)), Key{'4'});
  EXPECT_EQ(held.release(release(Qt::Key_4, "4")), std::nullopt);
  EXPECT_TRUE(held.empty());

  held.press(press(Qt::Key_3, "3"));
  held.press(press(Qt::Key_F2, ""));
  held.press(press(Qt::Key_Shift, "", Qt::ShiftModifier));  // not the drive's
  EXPECT_EQ(held.releaseAll(), (std::vector<Key>{Key{'3'}, Key{0, NamedKey::F2}}));
  EXPECT_TRUE(held.empty());
  EXPECT_TRUE(held.releaseAll().empty());
}

// A drive of a fixture vehicle started as the driving window starts one, silent and
// without video.
class LinkedDrive : public testing::Test {
 protected:
  LinkedDrive() {
    test::copySettingsFixtures(folder_.path());
    fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "core" / "motion_train.dat",
                  folder_.path() / "motion_train.dat");
    DriveStartOptions options;
    options.files = DriveFiles{folder_.path(), (folder_.path() / "").string(), "motion_train.dat",
                               folder_.lineFileName()};
    drive_ = startDrive(std::move(options));
    link_.attach(&drive_->session());
  }

  bool buzzerHeld() {
    const DriveLock lock = drive_->session().lock();
    return drive_->session().state(lock).buzzerKeyHeld;
  }

  test::LineFolder folder_{"full_line.dat"};
  std::unique_ptr<Drive> drive_;
  DriveLink link_;
  HeldKeys held_;
};

TEST_F(LinkedDrive, HeldKeysGoUpInTheDriveWhenTheWindowLetsThemGo) {
  EXPECT_TRUE(forwardKeyPress(link_, held_, press(Qt::Key_4, "4")));
  EXPECT_TRUE(buzzerHeld());
  EXPECT_FALSE(forwardKeyRelease(link_, held_, release(Qt::Key_4, "4", {}, true)));
  EXPECT_TRUE(buzzerHeld());
  EXPECT_TRUE(forwardKeyRelease(link_, held_, release(Qt::Key_4, "4")));
  EXPECT_FALSE(buzzerHeld());

  // The release happens in another window: losing the focus lets the buzzer go.
  forwardKeyPress(link_, held_, press(Qt::Key_4, "4"));
  releaseHeldKeys(link_, held_);
  EXPECT_FALSE(buzzerHeld());
  EXPECT_TRUE(held_.empty());
}

TEST_F(LinkedDrive, NothingReachesADriveOnceItIsDetached) {
  bool ran = false;
  EXPECT_TRUE(link_.withDrive([&](DriveSession& session, const DriveLock& lock) {
    ran = lock.holds(session) && &session == &drive_->session();
  }));
  EXPECT_TRUE(ran);

  link_.detach();
  EXPECT_FALSE(link_.attached());
  ran = false;
  EXPECT_FALSE(link_.withDrive([&](DriveSession&, const DriveLock&) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(forwardKeyPress(link_, held_, press(Qt::Key_4, "4")));
  EXPECT_FALSE(buzzerHeld());
}

}  // namespace
}  // namespace kestro
