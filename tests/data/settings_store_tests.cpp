// Texts in the per-user store through QSettings on an INI file: what is written is kept
// before the write reports success, and a store that cannot keep it says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/qt/qt_settings_store.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "\\Software\\Lumeris\\Kestro";

TEST(SettingsStoreTexts, WrittenTextsAreKeptAndReadBackAsWritten) {
  const test::ScratchDir dir("store");
  const fs::path ini = dir.path() / "user.ini";
  QtSettingsStore writer = QtSettingsStore::iniFile(ini, "Lumeris");
  const SettingsStore::NamedText values[] = {{"Save1", "line.dat,0,12,450,759000,5000,0"},
                                             {"Save1Title", "試験線（始発駅～中間駅）"}};
  ASSERT_TRUE(writer.writeStrings(kKey, values));
  // Another store on the same file (another run of the program) reads them.
  const QtSettingsStore reader = QtSettingsStore::iniFile(ini, "Lumeris");
  EXPECT_EQ(reader.readString(kKey, "Save1"), "line.dat,0,12,450,759000,5000,0");
  EXPECT_EQ(reader.readString(kKey, "Save1Title"), "試験線（始発駅～中間駅）");
  EXPECT_EQ(reader.readString(kKey, "Save2"), std::nullopt);
  EXPECT_EQ(reader.readString("\\Software\\Other\\Kestro", "Save1"), std::nullopt);
}

TEST(SettingsStoreTexts, ATextEditedWithoutQuotesReadsWithItsCommas) {
  const test::ScratchDir dir("store");
  const fs::path ini = dir.write("user.ini", "[Kestro]\nSave2=line.dat,1,0,450,759000,5000,0\n");
  const QtSettingsStore store = QtSettingsStore::iniFile(ini, "Lumeris");
  EXPECT_EQ(store.readString(kKey, "Save2"), "line.dat,1,0,450,759000,5000,0");
}

TEST(SettingsStoreTexts, AStoreThatCannotKeepTheTextsSaysSo) {
  const test::ScratchDir dir("store");
  const SettingsStore::NamedText values[] = {{"Save1", "x"}, {"Save1Title", "y"}};
  // The file's folder is a file: nothing can be written there.
  const fs::path blocked = dir.write("not_a_folder", "");
  QtSettingsStore inBlockedFolder = QtSettingsStore::iniFile(blocked / "user.ini", "Lumeris");
  EXPECT_FALSE(inBlockedFolder.writeStrings(kKey, values));
  QtSettingsStore store = QtSettingsStore::iniFile(dir.path() / "user.ini", "Lumeris");
  EXPECT_FALSE(store.writeStrings("\\Software\\Other\\Kestro", values));
  EXPECT_FALSE(fs::exists(dir.path() / "user.ini"));
}

}  // namespace
}  // namespace kestro
