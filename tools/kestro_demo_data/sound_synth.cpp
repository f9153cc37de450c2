/*
 * Builds sounds as vectors of doubles, one value per sample at kSampleRate. The generators return
 * a new vector, while fadeEnds, mixInto and scale change the one they are given, so a sound is
 * made by generating parts, mixing them and fading the result last. Mixing adds without limiting,
 * so callers must choose levels that leave room for the sum.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>

#include "wave_file.h"

namespace kestro::demo {
namespace {

constexpr double kTwoPi = 6.283185307179586;

std::size_t sampleCount(double seconds) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
}

}  // namespace

// The seed must not be zero: shifting and xoring zero yields zero again, and the result would stay
// at -1.
double Noise::next() {
  // xorshift32: small, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

std::vector<double> silence(double seconds) {
  return std::vector<double>(sampleCount(seconds), 0.0);
}

std::vector<double> tone(double hz, double seconds, double level) {
  std::vector<double> out(sampleCount(seconds));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = level * std::sin(kTwoPi * hz * static_cast<double>(i) / kSampleRate);
  return out;
}

std::vector<double> bell(double hz, double seconds, double level,
                         const std::vector<std::pair<double, double>>& partials) {
  std::vector<double> out(sampleCount(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The level rises over 4 ms to avoid a click, then decays in proportion to the length, so that
    // a bell of any duration ends near exp(-4), about 2 % of its level.
    const double envelope = std::min(1.0, t / 0.004) * std::exp(-t * 4.0 / seconds);
    double v = 0;
    for (const auto& [ratio, partLevel] : partials)
      v += partLevel * std::sin(kTwoPi * hz * ratio * t);
    out[i] = level * envelope * v;
  }
  return out;
}

std::vector<double> filteredNoise(std::uint32_t seed, double seconds, double cutoffHz,
                                  double level) {
  Noise noise(seed);
  std::vector<double> out(sampleCount(seconds));
  const double alpha = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  double y = 0;
  for (double& s : out) {
    y += alpha * (noise.next() - y);
    s = y;
  }
  // Normalise the filtered level so that the cut-off does not change the loudness much.
  double peak = 1e-9;
  // Starting from 1e-9 instead of zero keeps the division below defined for silent input.
  for (const double s : out)
    peak = std::max(peak, std::abs(s));
  for (double& s : out)
    s *= level / peak;
  return out;
}

void fadeEnds(std::vector<double>& samples, double seconds) {
  // Capped at half the length so the two fades never overlap in a short sound.
  const std::size_t n = std::min(samples.size() / 2, sampleCount(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(n);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

void mixInto(std::vector<double>& a, const std::vector<double>& b, double at) {
  const std::size_t offset = sampleCount(at);
  if (a.size() < offset + b.size())
    a.resize(offset + b.size(), 0.0);
  for (std::size_t i = 0; i < b.size(); ++i)
    a[offset + i] += b[i];
}

void scale(std::vector<double>& samples, double factor) {
  for (double& s : samples)
    s *= factor;
}

}  // namespace kestro::demo
