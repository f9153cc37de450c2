/*
 * Looks up station and signal rows by number through one bounds-checked helper.
 */
#include "route/line_data.h"

namespace kestro {
namespace {

template <typename Row>
const Row& rowOrEmpty(const std::vector<Row>& rows, int n) {
  // Static because a reference to it is returned; each row type has its own.
  static const Row empty{};
  if (n < 0 || n >= static_cast<int>(rows.size()))
    return empty;
  return rows[static_cast<std::size_t>(n)];
}

}  // namespace

const StationData& LineData::stationAt(int n) const {
  return rowOrEmpty(stations, n);
}

const SignalRow& LineData::signalAt(int n) const {
  return rowOrEmpty(signals, n);
}

}  // namespace kestro
