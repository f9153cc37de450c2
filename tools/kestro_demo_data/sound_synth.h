#pragma once

#include <cstdint>
#include <vector>

namespace kestro::demo {

// Sound synthesis in plain arithmetic: samples in -1..1 at kSampleRate. Noise comes from
// a fixed-seed generator, so every run writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next();  // uniform in -1..1

 private:
  std::uint32_t state_;
};

std::vector<double> silence(double seconds);
std::vector<double> tone(double hz, double seconds, double level);
// Sum of sine partials (frequency ratio, level) with an attack and an exponential decay.
std::vector<double> bell(double hz, double seconds, double level,
                         const std::vector<std::pair<double, double>>& partials);
// Noise shaped by a one-pole low-pass filter of the given cut-off.
std::vector<double> filteredNoise(std::uint32_t seed, double seconds, double cutoffHz,
                                  double level);
// Fades the first and last `seconds` so that loops and short sounds start and end
// without a click.
void fadeEnds(std::vector<double>& samples, double seconds);
// Adds b into a from the given offset in seconds, growing a as needed.
void mixInto(std::vector<double>& a, const std::vector<double>& b, double at);
void scale(std::vector<double>& samples, double factor);

}  // namespace kestro::demo
