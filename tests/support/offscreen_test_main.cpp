// The main of the test programs that need a Qt application: one on the offscreen platform
// for the whole program, whatever QT_QPA_PLATFORM says. A program built with
// KESTRO_TEST_WIDGETS gets a widgets application; the others a Gui one, for fonts and
// painting alone.
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef KESTRO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Drives play on OpenAL Soft's null output unless the caller chose another.
  setenv("ALSOFT_DRIVERS", "null", 0);
  char option[] = "-platform";
  char platform[] = "offscreen";
  char* arguments[] = {argv[0], option, platform, nullptr};
  int count = 3;
  TestApplication application(count, arguments);
  return RUN_ALL_TESTS();
}
