/*
 * Guards access to one drive's state and runs its pause and close logic. The accessors check the
 * caller's token with expectHeld and then hand out references or copies, while beginStep takes no
 * token and relies on its caller. The flags closed_, initialised_ and paused_, with the state's
 * closeRequested, are what phase reads to tell what the drive is doing.
 */
#include "drive/drive_session.h"

#include <algorithm>
#include <cassert>

#include "controls/handle_model.h"

namespace kestro {

DriveSession::DriveSession(const DriveData& data)
    : context_{state_, data.vehicle, data.line, data.texts, data.sound},
      calibration_(data.calibration) {
  // Rules of core that demand a brake refresh what derives from the handles.
  context_.refreshHandles = &masconupdate;
}

void DriveSession::expectHeld([[maybe_unused]] const DriveLock& lock) const {
  assert(lock.holds(*this) && "a drive's members take the lock of that drive, held");
}

DriveState& DriveSession::state(const DriveLock& lock) {
  expectHeld(lock);
  return state_;
}

const DriveState& DriveSession::state(const DriveLock& lock) const {
  expectHeld(lock);
  return state_;
}

DriveContext& DriveSession::context(const DriveLock& lock) {
  expectHeld(lock);
  return context_;
}

ViewState& DriveSession::view(const DriveLock& lock) {
  expectHeld(lock);
  return view_;
}

const ViewState& DriveSession::view(const DriveLock& lock) const {
  expectHeld(lock);
  return view_;
}

DriveData DriveSession::data(const DriveLock& lock) const {
  expectHeld(lock);
  return {context_.vehicle, context_.line, context_.texts, context_.sound, calibration_};
}

std::int64_t DriveSession::driveTimeMs(const DriveLock& lock) const {
  expectHeld(lock);
  return driveTimeMs_;
}

std::string DriveSession::pauseMenuCaption(const DriveLock& lock) const {
  expectHeld(lock);
  return pauseMenuCaption_;
}

void DriveSession::beginStep(std::int64_t scheduledMs) {
  // Time never runs backwards: if a step scheduled at 99 begins after one at 100, drive time stays
  // at 100.
  driveTimeMs_ = std::max(driveTimeMs_, scheduledMs);
  if (context_.sound)
    context_.sound->setDriveTime(driveTimeMs_);
}

DrivePhase DriveSession::phase(const DriveLock& lock) const {
  expectHeld(lock);
  // The order of the tests decides. A closed drive reports Closed even if paused, and a paused one
  // with its end requested reports Paused until it resumes.
  if (closed_)
    return DrivePhase::Closed;
  if (!initialised_)
    return DrivePhase::Loading;
  if (paused_)
    return DrivePhase::Paused;
  if (state_.closeRequested)
    return DrivePhase::Ending;
  return DrivePhase::Running;
}

void DriveSession::start1Click(const DriveLock& lock) {
  expectHeld(lock);
  if (closed_)
    return;
  // Noted before the flag flips, for a pause and a resumption alike; a closed drive has returned
  // by now and notes nothing.
  notePause();
  SoundChannels* sound = context_.sound;
  if (!paused_) {
    for (int channel = 0; sound && channel < SoundChannels::kChannelCount; ++channel) {
      const auto index = static_cast<std::size_t>(channel);
      // The status must be read before the stop below, since resuming replays from what is stored
      // here.
      channelsAtPause_[index] =
          sound->hasSound(channel) ? sound->status(channel) : ChannelStatus::Silent;
      if (channelsAtPause_[index] != ChannelStatus::Silent)
        sound->stop(channel);
    }
    paused_ = true;
    pauseMenuCaption_ = "運転再開(&S)";
    releaseControllerHorn(context_);
    return;
  }
  paused_ = false;
  pauseMenuCaption_ = "一時停止(&S)";
  for (int channel = 0; sound && channel < SoundChannels::kChannelCount; ++channel) {
    const ChannelStatus was = channelsAtPause_[static_cast<std::size_t>(channel)];
    if (was == ChannelStatus::Silent)
      continue;
    sound->rewind(channel);
    sound->play(channel, was == ChannelStatus::Looping);
  }
  // Forgotten once replayed, so that no channel stays marked for a restart while the drive runs.
  channelsAtPause_.fill(ChannelStatus::Silent);
}

void DriveSession::BackClick(const DriveLock& lock) {
  expectHeld(lock);
  state_.closeRequested = true;
}

void DriveSession::close(const DriveLock& lock) {
  expectHeld(lock);
  closed_ = true;
  releaseControllerHorn(context_);
}

}  // namespace kestro
