#pragma once

#include <cstdlib>

namespace kestro::test {

// OpenAL Soft picks its back end once per process, at the first device opened: the null
// one mixes and discards, as on a machine whose sound is not wanted.
inline const int kNullBackEnd = setenv("ALSOFT_DRIVERS", "null", 1);

}  // namespace kestro::test
