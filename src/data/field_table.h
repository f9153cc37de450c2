#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "data/codes.h"
#include "data/fixed4.h"

namespace kestro {

// The value of one plain field as a field table reads it: a code as the number it holds;
// a text refers into the record it was read from and lives while the record is unchanged.
using FieldValue = std::variant<bool, int, double, long double, Fixed4, std::string_view>;

// What a field holds: one value; a list of values; a table of rows, each a record with a
// field table of its own; or an object: a record of its own, or a group of the record's
// own fields, shown nested under the field's name.
enum class FieldKind { Value, List, Rows, Object };

// Receives the fields of a record in table order. The entries of a list and the rows of
// a table come with an empty name.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void value(std::string_view name, const FieldValue& value) = 0;
  virtual void beginList(std::string_view name) = 0;
  virtual void endList() = 0;
  virtual void beginObject(std::string_view name) = 0;
  virtual void endObject() = 0;
};

// One field of Record under its own name. read gives the value of a Value field (nullptr
// for the other kinds); visit hands the field, of any kind, to a visitor.
template <class Record>
struct Field {
  using Visit = void (*)(const Field&, const Record&, FieldVisitor&);

  std::string_view name;
  FieldKind kind = FieldKind::Value;
  FieldValue (*read)(const Record&) = nullptr;
  Visit visit = nullptr;
};

// The fields of a record in the order every listing of them shows (JSON members, trace
// columns). Defined once per record, next to it, with the builders of FieldsOf.
template <class Record>
using FieldTable = std::span<const Field<Record>>;

template <class Record>
void visitFields(const Record& record, FieldTable<Record> table, FieldVisitor& visitor) {
  for (const Field<Record>& field : table)
    field.visit(field, record, visitor);
}

namespace field_detail {

template <class T>
FieldValue toFieldValue(const T& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return FieldValue(std::in_place_type<std::string_view>, value);
  else if constexpr (std::is_enum_v<T>)
    return FieldValue(std::in_place_type<int>, codeValue(value));
  else
    return FieldValue(std::in_place_type<T>, value);
}

// Entries shown of a table filled up to count: none for a negative count, never more
// than it holds.
inline std::size_t shownCount(int count, std::size_t capacity) {
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), capacity);
}

}  // namespace field_detail

// The builders of a field table of Record. Get is the field's accessor: a member pointer
// (of Record or of a base of it) or a captureless lambda taking the record. Count is the
// accessor of the int that says how many entries of a list or table are filled; a list
// or table without one is shown whole. Table is the field table of a row or of a nested
// record: an array of static storage.
template <class Record>
struct FieldsOf {
  template <auto Get>
  static decltype(auto) get(const Record& record) {
    return std::invoke(Get, record);
  }
  template <auto Get>
  using Type = std::remove_cvref_t<decltype(get<Get>(std::declval<const Record&>()))>;

  template <auto Get>
  static constexpr Field<Record> value(std::string_view name) {
    return {name, FieldKind::Value,
            [](const Record& r) { return field_detail::toFieldValue<Type<Get>>(get<Get>(r)); },
            [](const Field<Record>& f, const Record& r, FieldVisitor& visitor) {
              visitor.value(f.name, f.read(r));
            }};
  }

  template <auto Get, auto... Count>
  static constexpr Field<Record> list(std::string_view name) {
    return {name, FieldKind::List, nullptr,
            [](const Field<Record>& f, const Record& r, FieldVisitor& visitor) {
              const auto& entries = get<Get>(r);
              using Entry = std::remove_cvref_t<decltype(entries[0])>;
              visitor.beginList(f.name);
              for (std::size_t i = 0; i < shown<Count...>(r, entries.size()); ++i)
                visitor.value({}, field_detail::toFieldValue<Entry>(entries[i]));
              visitor.endList();
            }};
  }

  template <auto Get, auto Count, const auto& Table>
  static constexpr Field<Record> rows(std::string_view name) {
    return {name, FieldKind::Rows, nullptr,
            [](const Field<Record>& f, const Record& r, FieldVisitor& visitor) {
              const auto& entries = get<Get>(r);
              using Row = std::remove_cvref_t<decltype(entries[0])>;
              visitor.beginList(f.name);
              for (std::size_t i = 0; i < shown<Count>(r, entries.size()); ++i) {
                visitor.beginObject({});
                visitFields(entries[i], FieldTable<Row>(Table), visitor);
                visitor.endObject();
              }
              visitor.endList();
            }};
  }

  // A record of its own under name, with its own table.
  template <auto Get, const auto& Table>
  static constexpr Field<Record> object(std::string_view name) {
    return {name, FieldKind::Object, nullptr,
            [](const Field<Record>& f, const Record& r, FieldVisitor& visitor) {
              visitor.beginObject(f.name);
              visitFields(get<Get>(r), FieldTable<Type<Get>>(Table), visitor);
              visitor.endObject();
            }};
  }

  // Fields of Record itself shown together under name (Table is a table of Record).
  template <const auto& Table>
  static constexpr Field<Record> group(std::string_view name) {
    return {name, FieldKind::Object, nullptr,
            [](const Field<Record>& f, const Record& r, FieldVisitor& visitor) {
              visitor.beginObject(f.name);
              visitFields(r, FieldTable<Record>(Table), visitor);
              visitor.endObject();
            }};
  }

 private:
  template <auto... Count>
  static std::size_t shown(const Record& r, std::size_t capacity) {
    if constexpr (sizeof...(Count) == 0)
      return capacity;
    else
      return field_detail::shownCount(get<Count...>(r), capacity);
  }
};

}  // namespace kestro
