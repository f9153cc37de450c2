/*
 * Checks how one field is cut out of a comma-separated line by its number, and how a path is cut
 * into folder and file name. Both helpers work on text alone, so no files are needed. The cases
 * are independent, and a failing one prints its input while the loop goes on.
 */
#include <gtest/gtest.h>

#include "data/fields.h"

namespace kestro {
namespace {

TEST(CsvField, CountsFromOneAndGivesErrorPastTheLast) {
  struct Case {
    const char* line;
    int n;
    const char* field;
  };
  // An empty line still has one field, the empty one, and a trailing comma opens another. Number 0
  // gives empty text, not "Error". Blanks are kept.
  const Case cases[] = {
      {"10,2.5,3", 1, "10"}, {"10,2.5,3", 2, "2.5"}, {"10,2.5,3", 3, "3"}, {"10,2.5,3", 4, "Error"},
      {"a,b,", 3, ""},       {"abc", 1, "abc"},      {"abc", 2, "Error"},  {" a , b", 2, " b"},
      {"", 1, ""},           {",", 1, ""},           {"a,b", 0, ""},       {"駅,表", 2, "表"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(csvField(c.line, c.n), c.field) << c.line << " #" << c.n;
  }
}

TEST(SplitPath, FolderAndName) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  // The last separator of either kind decides, and it stays with the folder, so folder and name
  // joined give the path again.
  const Case cases[] = {
      {"C:\\Trains\\KZ500\\train.dat", "C:\\Trains\\KZ500\\", "train.dat"},
      {"/home/user/trains/表示.dat", "/home/user/trains/", "表示.dat"},
      {"mixed/sub\\file.dat", "mixed/sub\\", "file.dat"},
      {"train.dat", "", "train.dat"},
      {"folder\\", "folder\\", ""},
      // "表" is 0x95 0x5C in CP932: split after decoding, it is no separator.
      {"表\\ソ.dat", "表\\", "ソ.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitPath(c.path, 0), c.folder) << c.path;
    EXPECT_EQ(splitPath(c.path, 1), c.name) << c.path;
  }
}

TEST(SplitPath, NameIsAtMost256Characters) {
  std::string longName;
  for (int i = 0; i < 300; ++i)
    longName += "駅";
  const std::string name = splitPath("dir\\" + longName, 1);
  // A limit of 256 bytes would cut inside a character, as 256 is 85 * 3 + 1.
  EXPECT_EQ(name.size(), 256u * 3);  // 256 characters of three UTF-8 bytes
  EXPECT_EQ(splitPath(std::string(300, 'a'), 1), std::string(256, 'a'));
}

}  // namespace
}  // namespace kestro
