// The windows need a Qt application: one on the offscreen platform for the whole test
// program, whatever QT_QPA_PLATFORM says.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The drives play on OpenAL Soft's null output unless the caller chose another.
  setenv("ALSOFT_DRIVERS", "null", 0);
  char program[] = "shell_tests";
  char option[] = "-platform";
  char platform[] = "offscreen";
  char* arguments[] = {program, option, platform, nullptr};
  int count = 3;
  QApplication application(count, arguments);
  return RUN_ALL_TESTS();
}
