// The six user settings in an INI file standing for the user's store.
#include <gtest/gtest.h>

#include <fstream>

#include "scratch_dir.h"
#include "shell/user_settings.h"

namespace kestro {
namespace {

// Checks reading and writing of user settings against INI files in scratch directories: a table of
// stored texts is read back and compared with whole expected structs, then one set of values makes
// the round trip through write and read.
struct ReadCase {
  const char* what;
  const char* stored;  // the [Kestro] section's lines
  UserSettings expected;
};

TEST(UserSettings, EachValueThatCannotBeReadTakesItsOwnDefault) {
  // The controller in use before stays when the stored one is unreadable.
  constexpr int kInUse = 2;
  // In the third case Kanko=2, Tunnel=-1 and Controller=7 fall back to 0, 0 and 2, while ATS=1 and
  // Moji=1 beside them are kept: one bad value must not reset the others.
  const ReadCase cases[] = {
      {"none stored",
       "",
       {.kanko = 0, .information = 1, .ats = 0, .tunnel = 0, .moji = 0, .controller = kInUse}},
      {"all stored",
       "Kanko=1\nInformation=0\nATS=1\nTunnel=1\nMoji=1\nController=3\n",
       {.kanko = 1, .information = 0, .ats = 1, .tunnel = 1, .moji = 1, .controller = 3}},
      {"out of range and words beside good values",
       "Kanko=2\nInformation=abc\nATS=1\nTunnel=-1\nMoji=1\nController=7\n",
       {.kanko = 0, .information = 1, .ats = 1, .tunnel = 0, .moji = 1, .controller = kInUse}},
      {"a value with commas, handed back as a list",
       "Controller=\"1,2\"\nKanko=1,\n",
       {.kanko = 0, .information = 1, .ats = 0, .tunnel = 0, .moji = 0, .controller = kInUse}},
      {"a number too large for int",
       "Controller=99999999999\nMoji=1\n",
       {.kanko = 0, .information = 1, .ats = 0, .tunnel = 0, .moji = 1, .controller = kInUse}},
  };
  for (const ReadCase& c : cases) {
    const test::ScratchDir dir("settings");
    // The section header is written even when stored is empty, so the first case reads a section
    // without keys, not a missing file.
    const auto file = dir.write("settings.ini", std::string("[Kestro]\n") + c.stored);
    const auto location = SettingsLocation::iniFile(QString::fromStdString(file.string()));
    EXPECT_EQ(readUserSettings(location, kInUse), c.expected) << c.what;
  }
}

TEST(UserSettings, WrittenValuesReadBackAsWritten) {
  const test::ScratchDir dir("settings");
  const auto location =
      SettingsLocation::iniFile(QString::fromStdString((dir.path() / "s.ini").string()));
  // Controller 3 differs from the 0 passed to the read below, so a fallback to that argument would
  // fail the comparison.
  const UserSettings values{
      .kanko = 1, .information = 0, .ats = 1, .tunnel = 1, .moji = 0, .controller = 3};
  EXPECT_TRUE(writeUserSettings(location, values));
  EXPECT_EQ(readUserSettings(location, 0), values);
}

}  // namespace
}  // namespace kestro
