/*
 * Builds a ready drive in a fixed order: sound bank, data files, session, initial state, output
 * format. Each stage feeds the next through DriveData and DriveSetupInputs, whose pointers lead
 * into the Drive being built.
 */
#include "drive/drive_start.h"

#include <cstdint>
#include <string_view>

#include "view/train_monitor.h"

namespace kestro {
namespace {

// Stands in for absent settings: every read finds nothing stored.
class NoSettings final : public SettingsStore {
 public:
  std::optional<std::int32_t> readInteger(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<Drive> startDrive(DriveStartOptions options) {
  // The constructor is private and open to this friend only, so std::make_unique could not call
  // it.
  std::unique_ptr<Drive> drive(new Drive());
  drive->sound_ = std::make_unique<SoundBank>(std::move(options.soundDevice));
  DriveData data;
  DriveSetupInputs setup;
  setup.atsBeginnerMode = options.atsBeginnerMode;
  if (options.files) {
    const NoSettings noSettings;
    // Loaded into the member itself, because the session keeps pointers into it; a local copy
    // would leave them dangling.
    LoadedDrive& loaded = drive->loaded_;
    loaded = loadDrive(*options.files, options.settings ? *options.settings : noSettings,
                       options.makeVideoReader, drive->sound_.get(), options.progress);
    drive->messages_ = loaded.soundMessages;
    if (!loaded.videoMessage.empty())
      drive->messages_.push_back(loaded.videoMessage);
    data.texts = &loaded.texts;
    data.calibration = &loaded.calibration;
    setup.videoFrameCount = loaded.videoFrameCount;
    if (loaded.vehicle)
      data.vehicle = &*loaded.vehicle;
    if (loaded.line) {
      data.line = &*loaded.line;
      // Set only with a line; otherwise the function stays empty, which counts every length as 0.
      setup.soundLength = soundLengthsOf(*drive->sound_);
    }
  }
  if (options.progress)
    options.progress(LoadPhase::Setup);
  data.sound = drive->sound_.get();
  drive->session_ = std::make_unique<DriveSession>(data);
  {
    const DriveLock lock = drive->session_->lock();
    drive->session_->initialiseDrive(lock, setup);
    if (options.files) {
      ViewState& view = drive->session_->view(lock);
      view.trainMonitor = trainMonitorLayout(options.files->vehicleFileName);
      view.monitorFromOutwardEnd = countsFromOutwardEnd(options.files->lineFileName);
    }
  }
  drive->sound_->setOutputFormat();
  return drive;
}

}  // namespace kestro
