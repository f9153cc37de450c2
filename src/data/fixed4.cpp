#include "data/fixed4.h"

#include "data/rounding.h"

namespace kestro {

Fixed4::Fixed4(long double value) : raw_(roundEven(value * kScale)) {}

}  // namespace kestro
