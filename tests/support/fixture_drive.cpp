/*
 * Loads a fixture vehicle and line from a scratch folder and brings a session to a known state
 * with its doors closed. The files must be in place before loadDrive runs, and the line is
 * adjusted before the session sees it. Key presses then go through the same held lock.
 */
#include "fixture_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "controls/key.h"
#include "tool_drive.h"

namespace kestro::test {

namespace fs = std::filesystem;

namespace {

// A user who has never changed a setting.
class NoSettings : public SettingsStore {
 public:
  std::optional<std::int32_t> readInteger(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
};

}  // namespace

FixtureDrive::FixtureDrive(const std::string& vehicleFile,
                           const std::function<void(LineData&)>& adjustLine,
                           const std::string& lineFixture, SoundChannels* sound)
    : folder_(lineFixture) {
  copySettingsFixtures(folder_.path());
  fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "core" / vehicleFile, folder_.path() / vehicleFile);
  const DriveFiles files{folder_.path(), (folder_.path() / "").string(), vehicleFile,
                         folder_.lineFileName()};
  loaded_ = loadDrive(files, NoSettings());
  if (adjustLine)
    adjustLine(*loaded_.line);
  // The session gets pointers into loaded_, which is declared before session_ and so outlives it.
  session_ = std::make_unique<DriveSession>(
      DriveData{&*loaded_.vehicle, &*loaded_.line, &loaded_.texts, sound});
  lock_.emplace(session_->lock());
  DriveSetupInputs inputs;
  inputs.videoFrameCount = 100000;
  session_->initialiseDrive(lock(), inputs);
  // Set after initialiseDrive so that its setup cannot overwrite the closed doors.
  session_->state(lock()).doorsOpen = false;
  session_->state(lock()).doorCommand = false;
}

void FixtureDrive::press(const char* name, int times) {
  const std::optional<Key> key = keyFromName(name);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(key.has_value()) << name;
  for (int i = 0; i < times; ++i) {
    session_->keyDown(lock(), *key);
    session_->keyUp(lock(), *key);
  }
}

}  // namespace kestro::test
