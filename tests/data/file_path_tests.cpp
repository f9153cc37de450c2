// Names as Windows users write them, found on a case-sensitive file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_path.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

class ResolveDataPath : public testing::Test {
 protected:
  // The two spellings of exact.dat are separate files only on a case-sensitive file system;
  // elsewhere the second line would reopen the first file.
  void SetUp() override {
    fs::create_directories(base_ / "Data" / "SubFolder");
    fs::create_directories(base_ / "映像" / "Day");
    std::ofstream(base_ / "Data" / "SubFolder" / "Train_A.DAT") << "x";
    std::ofstream(base_ / "映像" / "Day" / "Run.avi") << "x";
    std::ofstream(base_ / "exact.dat") << "x";
    std::ofstream(base_ / "EXACT.dat") << "x";
  }
  // Must stay declared before base_, which is initialised from its path; it also has to outlive
  // the test body.
  test::ScratchDir scratch_{"paths"};
  fs::path base_ = scratch_.path();
};

TEST_F(ResolveDataPath, MatchesEachComponentWithoutRegardToCase) {
  struct Case {
    const char* name;
    fs::path expected;  // relative to the base; empty: not found
  };
  // Either separator works, and a doubled one counts as one. A folder is found just like a file,
  // while an empty name finds nothing.
  const Case cases[] = {
      {"Data\\SubFolder\\Train_A.DAT", "Data/SubFolder/Train_A.DAT"},
      {"data\\subfolder\\train_a.dat", "Data/SubFolder/Train_A.DAT"},
      {"DATA/SUBFOLDER/TRAIN_A.dat", "Data/SubFolder/Train_A.DAT"},
      {"data\\\\subfolder\\train_a.dat", "Data/SubFolder/Train_A.DAT"},
      {"映像\\day\\RUN.AVI", "映像/Day/Run.avi"},
      {"data", "Data"},
      {"exact.dat", "exact.dat"},  // as written first, even where another case exists
      {"Exact.DAT", "EXACT.dat"},  // otherwise the first match in name order
      {"data\\missing.dat", ""},
      {"nowhere\\train_a.dat", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const auto found = resolveDataPath(base_, c.name);
    if (c.expected.empty()) {
      EXPECT_FALSE(found) << c.name;
    } else {
      // ASSERT ends the test here, so an empty result is not dereferenced below.
      ASSERT_TRUE(found) << c.name;
      // Compares the file itself, not the spelling of the path.
      EXPECT_TRUE(fs::equivalent(*found, base_ / c.expected)) << c.name << " -> " << *found;
    }
  }
}

TEST_F(ResolveDataPath, AbsoluteNamesAndParentFolders) {
  const std::string absolute = (base_ / "data" / "subfolder" / "train_a.dat").string();
  // An absolute name is resolved without the base folder, which need not exist.
  ASSERT_TRUE(resolveDataPath("/elsewhere", absolute));
  // Two steps up from Data/SubFolder lead back to the base. No file is spelled EXACT.DAT, so the
  // first match in name order is taken; capitals sort before small letters, which gives EXACT.dat.
  const auto up = resolveDataPath(base_ / "Data" / "SubFolder", "..\\..\\EXACT.DAT");
  ASSERT_TRUE(up);
  EXPECT_TRUE(fs::equivalent(*up, base_ / "EXACT.dat"));
}

TEST(AsciiCase, OnlyAsciiLettersFold) {
  EXPECT_TRUE(equalsIgnoringAsciiCase("Train.DAT", "train.dat"));
  EXPECT_FALSE(equalsIgnoringAsciiCase("ａ", "Ａ"));  // full-width letters are not folded
  // Equal beginnings are not enough; the lengths must agree too.
  EXPECT_FALSE(equalsIgnoringAsciiCase("a", "ab"));
}

}  // namespace
}  // namespace kestro
