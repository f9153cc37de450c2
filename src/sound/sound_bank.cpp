/*
 * Plays a drive's loaded sounds on numbered channels, passing operations to the device while
 * working out from drive time what is still sounding. Binding hands a sound's samples to the
 * device and resets the channel's record; later calls go through active(), which turns them into
 * no-ops for an empty channel. Playback is stored as an anchor, a position at a drive time, from
 * which position() and sounding() derive the rest. setDriveTime must keep advancing the clock, or
 * a sound played once never ends.
 */
#include "sound/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

bool inRange(int channel) {
  return channel >= 0 && channel < SoundChannels::kChannelCount;
}

const LoadedSound* entry(const std::vector<LoadedSound>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size())
    return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

}  // namespace

SoundBank::SoundBank(std::unique_ptr<SoundDevice> device) : device_(std::move(device)) {}

SoundBank::~SoundBank() {
  // The device frees the channels' copies when it closes.
  for (int channel = 0; channel < kChannelCount; ++channel)
    stop(channel);
}

bool SoundBank::deviceReady() const {
  return device_ && device_->ready();
}

LoadedSound SoundBank::loadSound(const std::filesystem::path& path) {
  return LoadedSound{readWaveFile(path).wave};
}

WaveLength SoundBank::measureLength(const std::filesystem::path& path) {
  return measureWaveLength(path);
}

SoundBank::Channel* SoundBank::active(int channel) {
  // A device with fewer sources than there are channels leaves the higher ones mute: with 32
  // sources, channels from 32 up do nothing.
  if (!inRange(channel) || !deviceReady() || channel >= device_->sourceCount())
    return nullptr;
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  return c.bound ? &c : nullptr;
}

const SoundBank::Channel* SoundBank::active(int channel) const {
  return const_cast<SoundBank*>(this)->active(channel);
}

std::int64_t SoundBank::position(const Channel& c) const {
  // At 22050 Hz, 500 ms after an anchor at 0, this is 11025000, which is frame 11025.
  return c.anchorPosition + (nowMs_ - c.anchorMs) * c.frequency;
}

bool SoundBank::sounding(const Channel& c) const {
  // started stays true when a sound runs out, so the position decides: 22050 frames at 22050 Hz
  // end at exactly 1000 ms.
  return c.started && (c.looping || position(c) < c.frames * 1000);
}

void SoundBank::startPlayback(Channel& c, bool looping) {
  c.started = true;
  c.looping = looping;
  c.anchorMs = nowMs_;
  c.anchorPosition = 0;
}

void SoundBank::reanchor(Channel& c) {
  // Read before either anchor field is written, since position() uses both.
  std::int64_t at = position(c);
  // A loop is at the same place in its sound however often it went round.
  if (c.looping && c.frames > 0)
    at %= c.frames * 1000;
  c.anchorPosition = at;
  c.anchorMs = nowMs_;
}

void SoundBank::setDriveTime(std::int64_t ms) {
  // Drive time never runs backwards here; an earlier value would pull positions back and could
  // revive a sound that has ended.
  nowMs_ = std::max(nowMs_, ms);
}

void SoundBank::bindChannel(int channel, const LoadedSound* sound) {
  // active() refuses a channel that is not bound yet, so the same conditions are tested directly.
  if (!inRange(channel) || !deviceReady() || channel >= device_->sourceCount())
    return;
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  const WaveData* wave = sound && sound->playable() ? &*sound->wave : nullptr;
  // Cleared first, so a null sound or a failed copy leaves the channel empty instead of keeping
  // the old sound's state.
  c = Channel{};
  // setSamples comes first in the condition so that it runs for a null wave too, which takes the
  // old samples off the source.
  if (device_->setSamples(channel, wave) && wave) {
    c.bound = true;
    c.baseRate = wave->sampleRate;
    c.frequency = wave->sampleRate;
    c.frames = wave->frameCount();
    // The source outlives its samples: the new copy must not inherit the gain and pitch
    // the channel's previous sound was given.
    device_->setGain(channel, 1.0f);
    device_->setPitch(channel, 1.0f);
  }
}

// Unlike play(), this restarts a sound that is still sounding.
void SoundBank::playOnce(int channel) {
  Channel* c = active(channel);
  if (!c)
    return;
  device_->rewind(channel);
  device_->play(channel, false);
  startPlayback(*c, false);
}

void SoundBank::playLooped(int channel) {
  Channel* c = active(channel);
  if (!c)
    return;
  device_->rewind(channel);
  device_->play(channel, true);
  startPlayback(*c, true);
}

void SoundBank::stop(int channel) {
  Channel* c = active(channel);
  if (!c)
    return;
  device_->stop(channel);
  // Volume and frequency stay as they were for the next start; only binding or a device reset
  // clears them.
  c->started = false;
}

int SoundBank::channelStatus(int channel) const {
  const Channel* c = active(channel);
  if (!c || !sounding(*c))
    return 0;
  return c->looping ? kStatusPlaying | kStatusLooping : kStatusPlaying;
}

void SoundBank::setVolume(int channel, int v) {
  Channel* c = active(channel);
  if (!c)
    return;
  // Refused as the device refuses it: the channel keeps the volume it had.
  if (v < kMinVolume || v > kMaxVolume)
    return;
  c->volume = v;
  // Hundredths of a decibel to an amplitude factor: 20 dB is a factor of 10.
  device_->setGain(channel, static_cast<float>(std::pow(10.0, v / 2000.0)));
}

int SoundBank::getVolume(int channel) const {
  const Channel* c = active(channel);
  return c ? c->volume : 0;
}

void SoundBank::setPitch(int channel, double factor) {
  const Channel* c = active(channel);
  if (!c || !std::isfinite(factor))
    return;
  // The factor applies to the base rate, not to the present frequency, so repeated calls do not
  // add up: 22050 Hz at 1.5 is 33075 Hz each time.
  const double hertz = std::trunc(c->baseRate * factor);
  // Far outside the device's range the product does not fit an int; it is refused anyway.
  if (hertz < kMinFrequency || hertz > kMaxFrequency)
    return;
  setFrequency(channel, static_cast<int>(hertz));
}

void SoundBank::setFrequency(int channel, int hertz) {
  Channel* c = active(channel);
  if (!c)
    return;
  if (hertz < kMinFrequency || hertz > kMaxFrequency)
    return;
  // The time played so far must be counted at the old frequency. Without this, a sound 1000 ms in
  // that goes from 22050 to 44100 Hz would jump from frame 22050 to frame 44100.
  if (c->started)
    reanchor(*c);
  c->frequency = hertz;
  device_->setPitch(channel, static_cast<float>(static_cast<double>(hertz) / c->baseRate));
}

int SoundBank::baseRate(int channel) const {
  const Channel* c = active(channel);
  return c ? c->baseRate : 0;
}

int SoundBank::frequency(int channel) const {
  const Channel* c = active(channel);
  return c ? c->frequency : 0;
}

void SoundBank::setOutputFormat() {
  if (deviceReady())
    device_->setOutputRate(kOutputRate);
}

bool SoundBank::resetDevice() {
  // Cleared directly rather than through stop(), which does nothing while the device is not ready.
  channels_.fill(Channel{});
  if (!device_)
    return false;
  for (int channel = 0; channel < device_->sourceCount(); ++channel)
    device_->setSamples(channel, nullptr);
  // The loaded tables survive, but channels must be bound again before they sound.
  return device_->reopen();
}

bool SoundBank::hasSound(int channel) const {
  return active(channel) != nullptr;
}

ChannelStatus SoundBank::status(int channel) const {
  const int bits = channelStatus(channel);
  // Looping is tested first because a looped channel has the playing bit set as well.
  if (bits & kStatusLooping)
    return ChannelStatus::Looping;
  return bits & kStatusPlaying ? ChannelStatus::PlayingOnce : ChannelStatus::Silent;
}

void SoundBank::play(int channel, bool looping) {
  Channel* c = active(channel);
  if (!c)
    return;
  if (sounding(*c)) {
    // Must precede the mode change, as it drops finished rounds only while looping is still set. A
    // loop of 1000 frames that has run 2500 is put at frame 500, so switched to playing once it
    // has 500 left instead of counting as ended.
    reanchor(*c);
    c->looping = looping;
    device_->play(channel, looping);
    return;
  }
  // The device may still be playing the last frames of a sound that has ended in drive
  // time: it starts again from the beginning as the bank counts it.
  device_->rewind(channel);
  device_->play(channel, looping);
  startPlayback(*c, looping);
}

void SoundBank::rewind(int channel) {
  Channel* c = active(channel);
  if (!c)
    return;
  device_->rewind(channel);
  // Rewinding does not start a silent channel; a sounding one keeps its mode and counts from 0
  // again.
  if (sounding(*c))
    startPlayback(*c, c->looping);
}

int SoundBank::soundLength(int n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= tables_.soundLength.size())
    return 0;
  return tables_.soundLength[static_cast<std::size_t>(n)];
}

const LoadedSound* SoundBank::voice(VoiceTable table, int index) const {
  switch (table) {
    case VoiceTable::Callout:
      return entry(tables_.calloutVoices, index);
    case VoiceTable::OtherCallout:
      return entry(tables_.otherCalloutVoices, index);
    case VoiceTable::LimitCallout:
      return entry(tables_.limitCalloutVoices, index);
  }
  return nullptr;
}

bool SoundBank::bindCalloutVoice(VoiceTable table, int index) {
  // An index outside the table gives null, which empties the channel, so the previous call-out is
  // gone even when the result is false.
  bindChannel(plan_.calloutChannel, voice(table, index));
  return hasSound(plan_.calloutChannel);
}

void SoundBank::releaseSounds() {
  for (int channel = 0; channel < kChannelCount; ++channel)
    stop(channel);
  // The channels' copies go before the sounds they were made from.
  for (int channel = 0; channel < kChannelCount; ++channel)
    bindChannel(channel, nullptr);
  // The plan, the drive time and the device are kept; only the sounds and their measured lengths
  // go.
  tables_ = SoundTables{};
}

}  // namespace kestro
