#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace kestro {

// A fixed-point number with four decimal places: a signed 64-bit integer holding the
// value times 10000. Forces (N), pressures (kPa), masses (t), gradients (permil) and the
// line voltage (V) are held this way. Every value stored into a Fixed4 is rounded to the
// nearest 0.0001, ties to even; sums and differences of two Fixed4 are exact. A value
// too large for the raw range (a force from an absurd but accepted data file) saturates
// at its end, and so do sums, differences and negations that would leave it, so that no
// data file makes the arithmetic overflow.
class Fixed4 {
 public:
  static constexpr std::int64_t kScale = 10000;
  static constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

  constexpr Fixed4() = default;
  // Implicit so that "force = mass * acceleration" reads as the rule it implements; the
  // conversion is the rounding of every assignment.
  Fixed4(long double value);  // NOLINT(google-explicit-constructor)
  Fixed4(int value) : raw_(static_cast<std::int64_t>(value) * kScale) {}  // NOLINT

  static constexpr Fixed4 fromRaw(std::int64_t raw) {
    Fixed4 f;
    f.raw_ = raw;
    return f;
  }

  constexpr std::int64_t raw() const { return raw_; }
  long double value() const { return static_cast<long double>(raw_) / kScale; }
  explicit operator long double() const { return value(); }
  // The value with its four places, as the data files write it: "-1.2345", "12.0000".
  std::string toString() const;

  friend constexpr Fixed4 operator+(Fixed4 a, Fixed4 b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.raw_, b.raw_, &sum))
      return fromRaw(b.raw_ < 0 ? kMinRaw : kMaxRaw);
    return fromRaw(sum);
  }
  friend constexpr Fixed4 operator-(Fixed4 a, Fixed4 b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &difference))
      return fromRaw(b.raw_ < 0 ? kMaxRaw : kMinRaw);
    return fromRaw(difference);
  }
  friend constexpr Fixed4 operator-(Fixed4 a) { return Fixed4() - a; }
  Fixed4& operator+=(Fixed4 b) { return *this = *this + b; }
  Fixed4& operator-=(Fixed4 b) { return *this = *this - b; }

  // Products and quotients are formed in extended precision and rounded once.
  friend Fixed4 operator*(Fixed4 a, Fixed4 b) { return Fixed4(a.value() * b.value()); }
  friend Fixed4 operator/(Fixed4 a, Fixed4 b) { return Fixed4(a.value() / b.value()); }

  friend constexpr bool operator==(Fixed4 a, Fixed4 b) = default;
  friend constexpr auto operator<=>(Fixed4 a, Fixed4 b) = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace kestro
