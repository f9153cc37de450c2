// Raw joystick axis values for tests that must read as a given value after the dead zone.
#pragma once

#include <gtest/gtest.h>

#include "controls/joystick_input.h"

namespace kestro::test {

// The first raw axis value (-32768..32767) that reads as value after the dead zone.
inline int rawAxisFor(int value) {
  for (int raw = -32768; raw <= 32767; ++raw) {
    if (deadZoneAxis(raw) == value)
      return raw;
  }
  ADD_FAILURE() << value << " is no axis value after the dead zone";
  return 0;
}

}  // namespace kestro::test
