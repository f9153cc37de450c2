// A field table hands a record's fields to a visitor in table order, each of its kind;
// a table filled up to a row count shows its filled rows, never more than it holds.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <variant>

#include "data/field_table.h"

namespace kestro {
namespace {

struct Row {
  int n = 0;
  std::string label;
};

struct Inner {
  Fixed4 mass;
};

// Has one member for each way a field can be described: single values of several types, a plain
// array, arrays with a fill count, and a nested record.
struct Sample {
  bool flag = false;
  double ratio = 0;
  long double exact = 0;
  std::array<int, 3> whole{};
  std::array<std::string, 4> named{};
  int namedCount = 0;
  std::array<Row, 3> rows{};
  int rowCount = 0;
  Inner inner;
};

constexpr Field<Row> kRowFields[] = {
    FieldsOf<Row>::value<&Row::n>("n"),
    FieldsOf<Row>::value<&Row::label>("label"),
};
constexpr Field<Inner> kInnerFields[] = {FieldsOf<Inner>::value<&Inner::mass>("mass")};

using S = FieldsOf<Sample>;
// The lambda stands where a member pointer would, so a field can be computed. A group reads from
// the same Sample and only wraps its fields in a named object.
constexpr Field<Sample> kGroupFields[] = {
    S::value<[](const Sample& s) { return s.rowCount * 10; }>("tenfold"),
};
// The tests below pick fields by position (0 to 3, 5 and 6), so a new field belongs at the end
// unless those indexes are changed too.
constexpr Field<Sample> kSampleFields[] = {
    S::value<&Sample::flag>("flag"),
    S::value<&Sample::ratio>("ratio"),
    S::value<&Sample::exact>("exact"),
    S::list<&Sample::whole>("whole"),
    S::list<&Sample::named, &Sample::namedCount>("named"),
    S::rows<&Sample::rows, &Sample::rowCount, kRowFields>("rows"),
    S::object<&Sample::inner, kInnerFields>("inner"),
    S::group<kGroupFields>("group"),
};

// Writes what the visitor is handed as "name=value", "name[ ... ]" and "name{ ... }".
class Transcript final : public FieldVisitor {
 public:
  // List items arrive with an empty name and therefore print as "=1". A bool goes through
  // std::to_string as an int and prints as 1; floating values get six decimals.
  void value(std::string_view name, const FieldValue& value) override {
    text += std::string(name) + "=" +
            std::visit(
                [](const auto& v) -> std::string {
                  using T = std::decay_t<decltype(v)>;
                  // Text and Fixed4 need branches of their own because std::to_string takes
                  // neither; any further type in FieldValue must either suit the last branch or
                  // get its own.
                  if constexpr (std::is_same_v<T, std::string_view>)
                    return "'" + std::string(v) + "'";
                  else if constexpr (std::is_same_v<T, Fixed4>)
                    return v.toString();
                  else
                    return std::to_string(v);
                },
                value) +
            " ";
  }
  void beginList(std::string_view name) override { text += std::string(name) + "[ "; }
  void endList() override { text += "] "; }
  void beginObject(std::string_view name) override { text += std::string(name) + "{ "; }
  void endObject() override { text += "} "; }

  // Grows with every call and is not reset, so each check starts with a new Transcript.
  std::string text;
};

TEST(FieldTable, HandsEveryFieldInTableOrderAsItsKind) {
  Sample sample;
  sample.flag = true;
  sample.ratio = 0.5;
  sample.exact = 2.25L;
  sample.whole = {1, 2, 3};
  sample.named = {"a", "b", "c", "d"};
  // Four names are set but only two are counted, so 'c' and 'd' must not appear in the transcript.
  sample.namedCount = 2;
  sample.rows[0] = {7, "x"};
  sample.rowCount = 1;
  // The raw number counts ten-thousandths: 12345 prints as 1.2345.
  sample.inner.mass = Fixed4::fromRaw(12345);
  Transcript transcript;
  visitFields(sample, FieldTable<Sample>(kSampleFields), transcript);
  EXPECT_EQ(transcript.text,
            "flag=1 ratio=0.500000 exact=2.250000 whole[ =1 =2 =3 ] named[ ='a' ='b' ] "
            "rows[ { n=7 label='x' } ] inner{ mass=1.2345 } group{ tenfold=10 } ");

  // Each value comes as the type it is held in.
  EXPECT_TRUE(std::holds_alternative<bool>(kSampleFields[0].read(sample)));
  EXPECT_TRUE(std::holds_alternative<double>(kSampleFields[1].read(sample)));
  EXPECT_TRUE(std::holds_alternative<long double>(kSampleFields[2].read(sample)));
  EXPECT_EQ(kSampleFields[3].kind, FieldKind::List);
  EXPECT_EQ(kSampleFields[5].kind, FieldKind::Rows);
  EXPECT_EQ(kSampleFields[6].kind, FieldKind::Object);
  // A list has no single value to return, so its read pointer is null; look at the kind before
  // calling it.
  EXPECT_EQ(kSampleFields[3].read, nullptr);
}

TEST(FieldTable, ACountedTableShowsItsFilledRowsAndNoMoreThanItHolds) {
  struct Case {
    int count;
    const char* rows;
  };
  // The table holds three rows. A count of -1 is taken as 0 and a count of 9 as 3, so a wrong
  // count never leads outside the array.
  const Case cases[] = {
      {-1, "rows[ ] "},
      {0, "rows[ ] "},
      {2, "rows[ { n=1 label='' } { n=2 label='' } ] "},
      {9, "rows[ { n=1 label='' } { n=2 label='' } { n=3 label='' } ] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Sample sample;
    sample.rows = {Row{1, ""}, Row{2, ""}, Row{3, ""}};
    sample.rowCount = c.count;
    Transcript transcript;
    // Visits the rows field alone; the field is passed to its own visit function as the first
    // argument.
    kSampleFields[5].visit(kSampleFields[5], sample, transcript);
    EXPECT_EQ(transcript.text, c.rows);
  }
}

}  // namespace
}  // namespace kestro
