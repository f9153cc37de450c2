// Reading a data file: decoding, line ends and the inputs that must be refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_file.h"
#include "data/load_error.h"
#include "data/text_file.h"
#include "platform/format_fault.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTRO_FIXTURE_DIR) / "text";

TEST(TextFile, DecodesARealCp932FileIntoUtf8Lines) {
  const TextFile file = TextFile::read(kFixtures / "grammar.dat");
  ASSERT_EQ(file.lines().size(), 19u);
  EXPECT_EQ(file.lines()[0], "表示テスト：この行は注釈です");
  EXPECT_EQ(file.lines()[4], " 前後に空白  ");  // never trimmed
  // "表" and "ソ" end in the byte 0x5C in CP932; decoded, they are whole characters.
  EXPECT_EQ(file.lines()[14], "10,2.5,ソ連");
  EXPECT_EQ(file.lines()[15], "20,0.75,表");
}

TEST(TextFile, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},    // Windows line ends
      {"a\nb", {"a", "b"}},          // last line without a line end
      {"a\r\r\nb\n", {"a\r", "b"}},  // only one CR belongs to the line end
      {"\n\n", {"", ""}},            // blank lines are lines
      {"", {}},
      {"x\ry\n", {"x\ry"}},  // a lone CR is text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFile::fromBytes(c.bytes).lines(), c.lines) << testing::PrintToString(c.bytes);
  }
}

LoadError loadErrorOf(const fs::path& path) {
  try {
    readDataFile(
        path, [](const LineCursor*) { return std::string("stringファイルに誤りがあります"); },
        [](LineCursor& cursor) {
          while (!cursor.atEnd())
            cursor.next();
        });
  } catch (const LoadError& error) {
    return error;
  }
  ADD_FAILURE() << "no error for " << path;
  return LoadError("", "", 0, "");
}

TEST(TextFile, RefusesWhatIsNotAUsersTextFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int line;  // line named in the error, 0 when none
  };
  const Case cases[] = {
      {"lone_lead_byte.dat", "ok\n\x81", 2},      // a lead byte cut off by the end
      {"undefined_byte.dat", "ok\nab\xA0\n", 2},  // 0xA0 is no CP932 character
      {"bad_trail_byte.dat", "\x88\x0A", 1},      // a lead byte before a line end
      {"nul_byte.dat", std::string("a\nb\0c\n", 6), 2},
      {"long_line.dat", "first\n" + std::string(1024 * 1024, 'x') + "\n", 2},
  };
  const test::ScratchDir dir("text");
  for (const Case& c : cases) {
    const LoadError error = loadErrorOf(dir.write(c.name, c.bytes));
    EXPECT_EQ(error.message(), "stringファイルに誤りがあります") << c.name;
    EXPECT_EQ(error.line(), c.line) << c.name;
    EXPECT_NE(error.detail().find(c.name), std::string::npos) << error.detail();
  }
}

TEST(TextFile, AMissingFileAFolderOrAFailingReadIsTheFilesError) {
  const test::ScratchDir scratch("text");
  const fs::path& folder = scratch.path();
  // /proc/self/mem opens as a regular file and fails at its first read, with EIO.
  for (const fs::path& path : {folder / "missing.dat", folder, fs::path("/proc/self/mem")}) {
    const LoadError error = loadErrorOf(path);
    EXPECT_EQ(error.message(), "stringファイルに誤りがあります");
    EXPECT_EQ(error.line(), 0);
    EXPECT_EQ(error.file(), path.string());
  }
}

TEST(TextFile, EndOfFileInsideASectionIsAFaultNotEmptyLines) {
  const TextFile file = TextFile::fromBytes("[Key]\n");
  LineCursor cursor(file);
  EXPECT_EQ(cursor.next(), "[Key]");
  EXPECT_TRUE(cursor.atEnd());
  EXPECT_THROW(cursor.next(), FormatFault);
}

}  // namespace
}  // namespace kestro
