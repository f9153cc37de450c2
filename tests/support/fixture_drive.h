#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/vehicle_params.h"
#include "drive/drive_loader.h"
#include "drive/drive_session.h"
#include "line_folder.h"
#include "route/line_data.h"

namespace kestro::test {

// A drive of a fixture vehicle (tests/fixtures/core) on a fixture line, loaded by loadDrive
// from one data folder with the fixture settings and no per-user settings, set up with a
// main video of 100000 frames and started with the doors closed. It has no sound channels
// and no video, unless sound names the channels it plays on.
class FixtureDrive {
 public:
  // adjustLine changes the loaded line before the drive is set up on it.
  explicit FixtureDrive(const std::string& vehicleFile,
                        const std::function<void(LineData&)>& adjustLine = {},
                        const std::string& lineFixture = "full_line.dat",
                        SoundChannels* sound = nullptr);
  FixtureDrive(const FixtureDrive&) = delete;
  FixtureDrive& operator=(const FixtureDrive&) = delete;

  DriveSession& session() { return *session_; }
  // The test is the drive's one thread: the rig holds its lock for its whole life.
  const DriveLock& lock() const { return *lock_; }
  DriveState& state() { return session_->state(lock()); }
  const DriveState& state() const { return session_->state(lock()); }
  const VehicleParams& vehicle() const { return *loaded_.vehicle; }
  const LineData& line() const { return *loaded_.line; }
  const std::string& lineFileName() const { return folder_.lineFileName(); }

  // Presses and releases the key of that name (as keyFromName reads it) the given times.
  void press(const char* name, int times = 1);

 private:
  LineFolder folder_;
  LoadedDrive loaded_;
  std::unique_ptr<DriveSession> session_;
  std::optional<DriveLock> lock_;
};

}  // namespace kestro::test
