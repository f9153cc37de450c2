// The grammar shared by the data files, shown on a small key table of each kind of section.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/fields.h"
#include "data/key_table.h"
#include "data/number_conversion.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

// One line of the sample "[Table]" section, split at its commas. parse() fills it from fields 1 to
// 3, so "1,2.5,a" becomes {1, 2.5, "a"}.
struct Row {
  int number;
  long double real;
  std::string text;
};

// Holds what the sample table can read. The defaults are part of the expected texts: a key that is
// not met leaves its 0 or empty string, so an untouched Record prints as "0||/||0".
struct Record {
  int maxSpeed = 0;
  std::string name;
  std::string stops[2];
  Row rows[3] = {};
  int rowCount = 0;
  int tableSections = 0;
};

// maxSpeed, name, the two stops, then rows and how many "[Table]" sections were met.
std::string describe(const Record& r) {
  std::string text =
      std::to_string(r.maxSpeed) + "|" + r.name + "|" + r.stops[0] + "/" + r.stops[1] + "|";
  // Stops at rowCount because a second, shorter table leaves the later rows of the first one in
  // the array.
  for (int i = 0; i < r.rowCount; ++i) {
    // std::to_string writes six decimals, so 2.5 shows as 2.500000. The blank after each row
    // explains the one before the last bar in the expected texts.
    text += std::to_string(r.rows[i].number) + ";" + std::to_string(r.rows[i].real) + ";" +
            r.rows[i].text + " ";
  }
  return text + "|" + std::to_string(r.tableSections);
}

Record parse(const TextFile& file) {
  Record r;
  // The order of entries matters. Once a handler returns, the entries after it are tried on the
  // line it read last: with "[Name]", "[Table]", "#", the name becomes "[Table]" and that same
  // line then opens the table. The true flag on "[Stops]" asks for the whole line to be the key,
  // so "[Stops]x" is passed over while "[MaxSpeed] remark" still counts.
  const KeyEntry table[] = {
      {"[MaxSpeed]", [&](LineCursor& c) { r.maxSpeed = toInteger(c.next()); }},
      {"[Name]", [&](LineCursor& c) { r.name = c.next(); }},
      {"[Stops]",
       [&](LineCursor& c) {
         r.stops[0] = c.next();
         r.stops[1] = c.next();
       },
       true},
      {"[Table]",
       [&](LineCursor& c) {
         ++r.tableSections;
         // The 3 must agree with the size of Record::rows, because i is used as an index without a
         // check. A fourth row before "#" is a FormatFault. The returned count replaces the one
         // from an earlier table.
         r.rowCount = readRows(c, 3, [&](const std::string& line, LineCursor&, int i) {
           // A missing field arrives as the text "Error". The number conversions refuse it, so the
           // row "1" is a fault, but the text field keeps it, so "1,2" loads with "Error" as its
           // text.
           r.rows[i] = {toInteger(csvField(line, 1)), toReal(csvField(line, 2)), csvField(line, 3)};
         });
       }},
  };
  LineCursor cursor(file);
  runKeyTable(cursor, table);
  return r;
}

std::string parseText(const std::string& utf8) {
  return describe(parse(TextFile::fromBytes(utf8)));
}

TEST(KeyTable, ReadsTheRealFixtureWithEveryKindOfLine) {
  const TextFile file =
      TextFile::read(std::filesystem::path(KESTRO_FIXTURE_DIR) / "text" / "grammar.dat");
  // "[Stops] " with a blank and "[maxspeed]" are comments; the later "[Name]" wins.
  EXPECT_EQ(describe(parse(file)), "120|能登|予告/ここまで|10;2.500000;ソ連 20;0.750000;表 |1");
}

TEST(KeyTable, GrammarCases) {
  struct Case {
    const char* what;
    const char* text;
    const char* expected;  // nullptr: the file is faulty
  };
  // The row ending in "#x" shows that a terminator needs to begin with "#" and may carry more
  // text.
  const Case cases[] = {
      {"remark after a header", "[MaxSpeed] remark\n80\n", "80||/||0"},
      {"blanks around a number", "[MaxSpeed]\n 80 \n", "80||/||0"},
      {"exact key followed by text", "[Stops]x\na\nb\n", "0||/||0"},
      {"exact key alone", "[Stops]\na\nb\n", "0||a/b||0"},
      {"key in another case", "[MAXSPEED]\n80\n", "0||/||0"},
      {"line shorter than a key", "[Max\n", "0||/||0"},
      {"a second table restarts at row 0", "[Table]\n1,1,a\n2,2,b\n#\n[Table]\n3,3,c\n#\n",
       "0||/|3;3.000000;c |2"},
      {"extra fields are ignored", "[Table]\n1,2,a,extra\n#\n", "0||/|1;2.000000;a |1"},
      {"empty last field", "[Table]\n1,2,\n#x\n", "0||/|1;2.000000; |1"},
      {"later keys test the handler's last line", "[Name]\n[Table]\n#\n", "0|[Table]|/||1"},
      {"a terminator at top level is a comment", "#\n[MaxSpeed]\n5\n", "5||/||0"},
      {"CR LF line ends", "[MaxSpeed]\r\n7\r\n", "7||/||0"},
      {"short row", "[Table]\n1\n#\n", nullptr},
      {"a missing text field is the text Error", "[Table]\n1,2\n#\n", "0||/|1;2.000000;Error |1"},
      {"word in a number", "[MaxSpeed]\nfast\n", nullptr},
      {"blank line before a value", "[MaxSpeed]\n\n80\n", nullptr},
      {"integer out of range", "[MaxSpeed]\n2147483648\n", nullptr},
      {"table without its terminator", "[Table]\n1,2,a\n", nullptr},
      {"header without its value line", "[MaxSpeed]\n120\n[Name]\n", nullptr},
      {"row beyond the capacity", "[Table]\n1,1,a\n2,2,b\n3,3,c\n4,4,d\n#\n", nullptr},
  };
  for (const Case& c : cases) {
    // The null test has to come before any comparison, since comparing a std::string with a null
    // char pointer is undefined.
    if (c.expected) {
      EXPECT_EQ(parseText(c.text), c.expected) << c.what;
    } else {
      EXPECT_THROW(parseText(c.text), FormatFault) << c.what;
    }
  }
}

TEST(KeyTable, LabelsNameTheGroupBeingRead) {
  std::string label;
  const KeyEntry table[] = {
      {"[A]", [](LineCursor& c) { c.next(); }},
      {"[B]", [](LineCursor& c) { toInteger(c.next()); }, false, "group B"},
      {"[C]", [](LineCursor& c) { c.next(); }, false, "group C"},
  };
  const TextFile file = TextFile::fromBytes("[A]\n1\n[B]\nx\n");
  LineCursor cursor(file);
  // The label lives outside the call, so it can still be read after the exception has ended
  // runKeyTable. "[C]" is not reached, so its label does not replace "group B".
  EXPECT_THROW(runKeyTable(cursor, table, "basic", &label), FormatFault);
  EXPECT_EQ(label, "group B");
  EXPECT_EQ(cursor.lineNumber(), 4);
}

}  // namespace
}  // namespace kestro
