// The driving window's controller menu on Qt's offscreen platform: each controller item
// reaches the drive and the settings, an SDL virtual joystick drives the handles through
// the window's own joystick, and the serial master controller's port is set up, opened
// on a pseudo-terminal, fed, closed and lost from the menu.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QComboBox>
#include <QTest>

#include "controls/joystick_input.h"
#include "drive/drive_session.h"
#include "driving_window_fixture.h"
#include "platform/sdl/virtual_joystick.h"
#include "raw_axis.h"
#include "shell/controller_devices.h"
#include "shell/driving_window.h"
#include "shell/serial_settings_dialog.h"
#include "shell/value_display_window.h"

namespace kestro {
namespace {

class ControllerMenuTest : public test::DrivingWindowFixture {
 protected:
  ~ControllerMenuTest() override {
    setSerialSettingsHook({});
    if (controller_ >= 0)
      ::close(controller_);
    if (peerSide_ >= 0)
      ::close(peerSide_);
  }

  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

  int controller_ = -1;
  int peerSide_ = -1;
};

TEST_F(ControllerMenuTest, EachControllerItemSelectsItsTypeAndTheLastIsStored) {
  {
    const auto window = open();
    ASSERT_NE(window, nullptr);
    const std::pair<const char*, int> items[] = {
        {"COM21", 1}, {"COM31", 2}, {"COM41", 3}, {"COM11", 0}, {"COM51", 4}};
    for (const auto& [name, type] : items) {
      window->menuItem(name)->trigger();
      EXPECT_TRUE(window->menuItem(name)->isChecked()) << name;
      EXPECT_EQ(underLock(*window, [](const DriveState& s) { return s.controllerType; }), type)
          << name;
    }
    EXPECT_EQ(window->menuItem("COM51")->text(), QStringLiteral("ゲームパッド(&G)"));
    EXPECT_FALSE(window->menuItem("COM11")->isChecked());
    window->close();
  }
  EXPECT_EQ(readUserSettings(data_.environment().settings, 0).controller, 4);
  const auto again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->menuItem("COM51")->isChecked());
  EXPECT_EQ(underLock(*again, [](const DriveState& s) { return s.controllerType; }), 4)
      << "the stored type reaches the drive before its first step";
}

TEST_F(ControllerMenuTest, AVirtualJoystickDrivesTheBrakeAndTheDebugCaptionShowsItsAxes) {
  VirtualJoystick lever({});  // the Switch controller's shape: one lever on the second axis
  ASSERT_TRUE(lever.attached());
  const auto window = open();
  ASSERT_NE(window, nullptr);
  const auto brake = [&] {
    return underLock(*window, [](const DriveState& s) { return s.brakeNotch; });
  };
  const QString lineCaption = window->windowTitle();
  window->menuItem("COM21")->trigger();
  window->menuItem("debug1")->trigger();
  lever.setAxis(1, test::rawAxisFor(-5551));
  ASSERT_TRUE(waitFor([&] { return brake() == -1; })) << brake();
  EXPECT_TRUE(waitFor([&] { return window->windowTitle() == QStringLiteral("X:0 Y:-5551"); }))
      << window->windowTitle().toStdString();

  // Pulled out at B8: the brake stays and the drive runs on; plugged back in (its
  // lever moved meanwhile), it is found again.
  lever.setAxis(1, test::rawAxisFor(-31421));
  ASSERT_TRUE(waitFor([&] { return brake() == -8; })) << brake();
  lever.unplug();
  const std::int64_t steps = window->timings().stepsRun;
  ASSERT_TRUE(waitFor([&] { return window->timings().stepsRun > steps + 20; }));
  EXPECT_EQ(brake(), -8);
  lever.setAxis(1, test::rawAxisFor(-5551));
  lever.plug();
  EXPECT_TRUE(waitFor([&] { return brake() == -1; })) << brake();

  window->menuItem("debug1")->trigger();
  EXPECT_EQ(window->windowTitle(), lineCaption);
  QTest::qWait(100);
  EXPECT_EQ(window->windowTitle(), lineCaption);
  window->close();
}

TEST_F(ControllerMenuTest, TheSerialPortIsSetUpOpenedFedClosedAndLostFromTheMenu) {
  const auto window = open();
  ASSERT_NE(window, nullptr);
  // The default port does not exist here: its open error is shown, nothing opens. (A
  // message of the drive's own may come whenever the event loop runs, never inside a
  // menu item's handler.)
  data_.takeMessages();
  window->menuItem("Connect1")->trigger();
  std::vector<ShownMessage> shown = data_.takeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text, QStringLiteral("Connect to controller."));

  char name[256] = {};
  ASSERT_EQ(openpty(&controller_, &peerSide_, name, nullptr, nullptr), 0);
  // The dialog offers the ports it is given and takes a path written in.
  SerialSettingsDialog dialog(window.get(), SerialSettings{},
                              {{"ttyUSB0", "USB serial"}, {"ttyS0", "built-in"}});
  EXPECT_EQ(dialog.portBox()->count(), 2);
  EXPECT_EQ(dialog.settings().portName, "COM1") << "the stored port, though not listed";
  dialog.portBox()->setEditText(QString::fromLatin1(name));
  dialog.speedBox()->setCurrentText(QStringLiteral("9600"));
  const SerialSettings chosen = dialog.settings();
  EXPECT_EQ(chosen.portName, name);
  EXPECT_EQ(chosen.baudRate, 9600);
  dialog.portBox()->setCurrentIndex(1);
  EXPECT_EQ(dialog.settings().portName, "ttyS0");

  setSerialSettingsHook([&](const SerialSettings&) { return chosen; });
  window->menuItem("Setup1")->trigger();
  EXPECT_EQ(data_.environment().serialSettings.portName, name) << "kept for the next drive";
  const auto connect = [&](const char* expected) {
    data_.takeMessages();
    window->menuItem("Connect1")->trigger();
    const std::vector<ShownMessage> said = data_.takeMessages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, QString::fromLatin1(expected));
  };
  connect("Connect to controller.");
  connect("Disconnect from controller.");
  connect("Connect to controller.");

  const auto power = [&] {
    return underLock(*window, [](const DriveState& s) { return s.powerNotch; });
  };
  const std::string message = "P2xxx\r";  // the fixture's second power code
  ASSERT_EQ(::write(controller_, message.data(), message.size()),
            static_cast<ssize_t>(message.size()));
  ASSERT_TRUE(waitFor([&] { return power() > 0; }));
  const int notch = power();
  // The value display's caption is the message as it came.
  ValueDisplayWindow values(data_.environment().driveLink);
  {
    const DriveLock lock = window->session().lock();
    window->session().view(lock).valueDisplayShown = true;
  }
  values.refresh();
  EXPECT_EQ(values.windowTitle(), QStringLiteral("P2xxx"));

  // The controller hangs up mid-drive: the loss is told once the port's notification is
  // over; the handles stay and the drive runs on.
  ::close(controller_);
  controller_ = -1;
  std::vector<ShownMessage> told;
  ASSERT_TRUE(waitFor([&] {
    for (ShownMessage& m : data_.takeMessages())
      told.push_back(m);
    return test::countMessages(told, QStringLiteral("Disconnect from controller.")) == 1;
  }));
  EXPECT_FALSE(window->devices().connected());
  const std::int64_t steps = window->timings().stepsRun;
  ASSERT_TRUE(waitFor([&] { return window->timings().stepsRun > steps + 20; }));
  EXPECT_EQ(power(), notch);
  window->close();
}

}  // namespace
}  // namespace kestro
