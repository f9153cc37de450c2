/*
 * Writes synthesised tones and fixture settings into a scratch folder, then starts a drive that
 * reads them. SoundFolder turns each table entry into a WAV file and must be complete before
 * SoundDrive passes its path to startDrive. SoundDrive hands over the caller's device, then locks
 * the session it gets back.
 */
#include "sound_drive.h"

#include <cmath>

#include "riff_wave.h"

namespace kestro::test {

namespace fs = std::filesystem;

std::map<std::string, FixtureSound> fixtureSounds() {
  std::map<std::string, FixtureSound> sounds;
  for (int k = 0; k <= 12; ++k)
    sounds["sound/run" + std::to_string(k) + ".wav"] = {8000 + 100 * k, 1, 0.3};
  sounds["sound/motor_always.wav"] = {9000, 1, 0.3};
  sounds["sound/motor_power.wav"] = {9100, 1, 0.3};
  sounds["sound/squeal.wav"] = {9200, 1, 0.3};
  sounds["sound/door_open.wav"] = {9300, 3, 0.3};
  sounds["sound/door_close.wav"] = {9400, 3, 0.3};
  for (int k = 1; k <= 4; ++k)
    sounds["sound/horn" + std::to_string(k) + ".wav"] = {9400 + 100 * k, 1, 0.3};
  sounds["sound/buzzer.wav"] = {9900, 0.5, 0.3};
  sounds["sound/release.wav"] = {10000, 3, 0.3};
  sounds["sound/emergency.wav"] = {10100, 3, 0.3};
  sounds["sound/quiet.wav"] = {10200, 0.1, 0};
  sounds["sound/bell.wav"] = {11000, 1, 0.3};
  for (int k = 0; k <= 23; ++k) {
    // Pads to two digits, so k = 7 gives voice/k07.wav at 12700 Hz.
    const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
    sounds["voice/k" + number + ".wav"] = {12000 + 100 * k, 0.25, 0.3};
  }
  return sounds;
}

SoundFolder::SoundFolder(const std::map<std::string, FixtureSound>& sounds) {
  const fs::path fixtures(KESTRO_FIXTURE_DIR);
  for (const char* file : {"lumeris.dat", "mascon.dat"})
    fs::copy_file(fixtures / "settings" / file, path() / file);
  for (const char* file : {"train.dat", "line.dat"})
    fs::copy_file(fixtures / "sound" / file, path() / file);
  for (const auto& [name, sound] : sounds) {
    const PcmFormat format{1, 16, sound.rate};
    // Rounds rather than truncates, since the product is a double: 9900 Hz for 0.5 s gives 4950
    // frames.
    const int frames = static_cast<int>(std::lround(sound.rate * sound.seconds));
    // writeBytes creates the sound and voice subfolders as it goes.
    writeBytes(path() / name,
               canonicalWave(format, toneSamples(format, frames, sound.toneHz, sound.amplitude)));
  }
}

SoundDrive::SoundDrive(const SoundFolder& folder, std::unique_ptr<SoundDevice> device) {
  const fs::path base = folder.path();
  DriveStartOptions options;
  options.files = DriveFiles{base, base.string() + "/", "train.dat", "line.dat"};
  options.soundDevice = std::move(device);
  drive_ = startDrive(std::move(options));
  // Taken last because the session exists only once startDrive has returned; lock_ is declared
  // after drive_, so it is released before the drive is destroyed.
  lock_.emplace(drive_->session().lock());
}

}  // namespace kestro::test
