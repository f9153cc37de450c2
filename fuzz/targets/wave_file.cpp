// The WAV reader: a PCM sound within its promises, or a refusal that says why; it never
// throws.
#include "platform/wave_file.h"

#include <cstddef>
#include <cstdint>

#include "scratch_file.h"

// Reads the input back as a sound and checks either the reason for refusal or the sound's format
// and size. Nothing is caught, so an exception ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestro::fuzz::fail;
  const kestro::WaveReadResult result =
      kestro::readWaveFile(kestro::fuzz::writeScratchFile("sound.wav", data, size));
  if (!result.wave) {
    if (result.error.empty())
      fail("a sound refused without a reason");
    return 0;
  }
  const kestro::WaveData& wave = *result.wave;
  if ((wave.channels != 1 && wave.channels != 2) ||
      (wave.bitsPerSample != 8 && wave.bitsPerSample != 16) || wave.sampleRate <= 0)
    fail("a sound accepted in a format the reader does not take");
  if (wave.samples.size() % static_cast<std::size_t>(wave.blockAlign()) != 0)
    fail("a sound holds part of a frame");
  // A length field in the header can claim more than the file holds, so the count is held against
  // the real input size.
  if (wave.samples.size() > size)
    fail("a sound holds more samples than its file has bytes");
  if (wave.lengthMs() < 0)
    fail("a sound of negative length");
  return 0;
}
