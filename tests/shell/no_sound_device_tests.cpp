// The driving window without a sound device: this program's OpenAL Soft is given only a
// driver that does not exist (see CMakeLists.txt), so no output can be opened.
#include <gtest/gtest.h>

#include <QTest>

#include "drive/drive_session.h"
#include "driving_window_fixture.h"
#include "shell/driving_window.h"
#include "shell_data.h"

namespace kestro {
namespace {

TEST(NoSoundDevice, TheMessageShowsOnceAndEveryDriveRunsSilently) {
  test::ShellData data;
  for (const int expectedMessages : {1, 0}) {
    const auto window = test::openFixtureWindow(data);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(test::countMessages(data.takeMessages(),
                                  QStringLiteral("DirectSoundを初期化できませんでした。")),
              expectedMessages);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->timings().stepsRun >= 10; }, 5000));
    {
      const DriveLock lock = window->session().lock();
      EXPECT_GT(window->session().driveTimeMs(lock), 0);
    }
    window->close();
  }
}

}  // namespace
}  // namespace kestro
