#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/codes.h"
#include "data/field_table.h"
#include "data/fixed4.h"

namespace kestro::tool {

// Writes compact JSON in order: objects and arrays are opened and closed explicitly,
// commas come by themselves. Strings are UTF-8 and escaped as JSON requires.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the open object.
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(bool flag);
  JsonWriter& value(std::int64_t number);
  JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
  // A code as the number it holds.
  template <class Code>
  requires std::is_enum_v<Code> JsonWriter& value(Code code) { return value(codeValue(code)); }
  // Finite numbers in the shortest form that reads back the same in the precision the
  // value is held in, without an exponent for the magnitudes data files hold; others null.
  JsonWriter& value(long double number);
  JsonWriter& value(double number);
  // A fixed-point value with its four places.
  JsonWriter& value(Fixed4 number) { return rawNumber(number.toString()); }
  // A number already formatted (a fixed-point value with its four places).
  JsonWriter& rawNumber(std::string_view digits);
  // A field's value as its kind is written above.
  JsonWriter& value(const FieldValue& field);

  const std::string& text() const { return out_; }

 private:
  void separate();

  std::string out_;
  std::vector<bool> first_;  // per open container: no member written yet
  bool afterKey_ = false;
};

// Writes the fields a field table hands it: an object member per named field, a value
// per list entry, an object per table row.
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(JsonWriter& json) : json_(json) {}
  void value(std::string_view name, const FieldValue& value) override;
  void beginList(std::string_view name) override;
  void endList() override;
  void beginObject(std::string_view name) override;
  void endObject() override;

 private:
  void name(std::string_view name);

  JsonWriter& json_;
};

// Writes record as one object of the fields of its table, in the table's order.
template <class Record>
void writeFields(JsonWriter& json, const Record& record, FieldTable<Record> table) {
  JsonFieldWriter fields(json);
  json.beginObject();
  visitFields(record, table, fields);
  json.endObject();
}

}  // namespace kestro::tool
