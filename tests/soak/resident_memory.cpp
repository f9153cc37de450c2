/*
 * Reads the kernel's resident page count afresh on each call and scales it to bytes.
 */
#include "resident_memory.h"

#include <unistd.h>

#include <cstdio>

namespace kestro {

std::int64_t residentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  long pages = 0;
  long resident = 0;
  if (statm) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  // statm counts pages: 1000 resident pages of 4096 bytes give 4096000.
  return std::int64_t{resident} * sysconf(_SC_PAGESIZE);
}

}  // namespace kestro
