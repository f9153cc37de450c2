#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sound_channels.h"
#include "platform/sound_device.h"
#include "platform/wave_file.h"
#include "platform/wave_length.h"
#include "sound/channel_plan.h"

namespace kestro {

// The samples of one WAV file, loaded whole; it plays only through a channel bound to it.
// A file that could not be read leaves it without samples: it plays nothing.
struct LoadedSound {
  std::optional<WaveData> wave;
  bool playable() const { return wave && wave->frameCount() > 0; }
};

// The loaded sounds of a drive, each table indexed from 0. An entry whose file name was
// empty stays empty and keeps its index; entries beyond a table's capacity are not loaded.
struct SoundTables {
  static constexpr std::size_t kDriveCapacity = 100;
  static constexpr std::size_t kEnvCapacity = 100;
  static constexpr std::size_t kCalloutCapacity = 300;
  static constexpr std::size_t kOtherCalloutCapacity = 1000;
  static constexpr std::size_t kLimitCalloutCapacity = 1000;
  static constexpr std::size_t kMotorCapacity = 100;
  static constexpr std::size_t kGearCapacity = 100;

  std::vector<LoadedSound> driveWaves;
  std::vector<LoadedSound> envWaves;
  // 0 to 21 the fixed call-outs, 22 + k row k of "[KankoSound2]".
  std::vector<LoadedSound> calloutVoices;
  std::vector<LoadedSound> otherCalloutVoices;
  std::vector<LoadedSound> limitCalloutVoices;
  std::vector<LoadedSound> motorWaves;
  std::vector<LoadedSound> gearWaves;
  // Whole seconds of each environment sound as its header states them; 0 for an empty
  // entry or one that could not be measured.
  std::array<int, kEnvCapacity> soundLength{};
};

// The voice tables a call-out is taken from.
enum class VoiceTable { Callout, OtherCallout, LimitCallout };

// The drive's sound device with its 192 numbered channels, the loaded sounds and the
// channel plan. A channel holds its own copy of the sound bound to it, so one sound can
// sound on several channels at once. While the device is not ready, or a channel holds no
// sound, every operation does nothing and the channel's status is 0. A channel number
// outside 0 to 191 is ignored the same way.
//
// Whether a channel is playing is the bank's own count in drive time, never the device's
// answer: a sound played once started at the drive time of the operation that started it
// and plays its frames at the frequency it was given (each change of frequency counting
// from the drive time it was made), so it ends when its last frame has played in drive
// time. A drive thus hears its sounds end at the same step on every device and at every
// speed of the machine, headless or not.
class SoundBank final : public SoundChannels {
 public:
  // Status bits of channelStatus.
  static constexpr int kStatusPlaying = 1;
  static constexpr int kStatusLooping = 4;
  static constexpr int kMinVolume = -10000;  // hundredths of a decibel, silent
  static constexpr int kMaxVolume = 0;       // full volume
  static constexpr int kMinFrequency = 100;  // Hz the device plays at
  static constexpr int kMaxFrequency = 200000;
  static constexpr int kOutputRate = 22050;

  // The device may be null or not ready: the drive then runs silently.
  explicit SoundBank(std::unique_ptr<SoundDevice> device);
  ~SoundBank() override;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  bool deviceReady() const;

  // Reads a WAV file whole; missing or malformed, the sound plays nothing. No message.
  static LoadedSound loadSound(const std::filesystem::path& path);
  // The length in whole seconds from the file's canonical header (see measureWaveLength);
  // error says what failed, and the length is then 0.
  static WaveLength measureLength(const std::filesystem::path& path);

  // Frees the copy the channel held (silencing it) and gives it a fresh copy of sound,
  // its base rate the sound's sample rate, full volume. Null or a sound without samples
  // leaves the channel empty.
  void bindChannel(int channel, const LoadedSound* sound);
  void playOnce(int channel);
  void playLooped(int channel);
  void stop(int channel) override;
  // Bit 0 while playing, bit 2 as well while looping: 0 silent, 1 once, 5 looped.
  int channelStatus(int channel) const;
  // v in hundredths of a decibel, taken only within -10000 to 0; a value outside is
  // refused and the channel keeps its last volume, audible and read back alike.
  void setVolume(int channel, int v) override;
  // The last volume the channel took (0 after binding).
  int getVolume(int channel) const;
  int volume(int channel) const override { return getVolume(channel); }
  // Frequency := base rate * factor, truncated toward zero.
  void setPitch(int channel, double factor) override;
  // Taken only within 100 to 200000 Hz; outside it the frequency stays as it was.
  void setFrequency(int channel, int hertz) override;
  int baseRate(int channel) const;
  // The last frequency the channel took, in Hz (the base rate after binding).
  int frequency(int channel) const;
  // The output at 22050 frames per second where the device can change it; the device
  // always mixes to its own sample format and channels.
  void setOutputFormat();
  // Releases every channel, then opens the output again with empty channels; false when
  // it cannot be opened.
  bool resetDevice();

  // SoundChannels, for the rules of the simulation.
  bool hasSound(int channel) const override;
  ChannelStatus status(int channel) const override;
  // A channel still sounding keeps its place and takes the new mode; one that is silent
  // (stopped, or its sound played to its end) starts from the beginning.
  void play(int channel, bool looping) override;
  void rewind(int channel) override;
  void setDriveTime(std::int64_t ms) override;
  std::int64_t driveTimeMs() const { return nowMs_; }

  SoundTables& tables() { return tables_; }
  const SoundTables& tables() const { return tables_; }
  const ChannelPlan& plan() const { return plan_; }
  void setPlan(const ChannelPlan& plan) { plan_ = plan; }
  // Whole seconds of environment sound n; 0 outside the table.
  int soundLength(int n) const;
  // A voice of one of the call-out tables; null outside it.
  const LoadedSound* voice(VoiceTable table, int index) const;
  // Binds the call-out channel to a voice, as before each call-out; false when the voice
  // plays nothing or the channel cannot sound.
  bool bindCalloutVoice(VoiceTable table, int index);

  // The end of a drive: stops every channel and releases the loaded sounds.
  void releaseSounds();

 private:
  struct Channel {
    bool bound = false;
    int baseRate = 0;
    int volume = 0;
    int frequency = 0;
    std::int64_t frames = 0;  // of the bound sound
    // Started and not stopped since; a sound played once may have played to its end.
    bool started = false;
    bool looping = false;
    // The play position, in frames times 1000, was anchorPosition at drive time anchorMs;
    // since then it moved frequency frames a second (ms x Hz is frames x 1000).
    std::int64_t anchorMs = 0;
    std::int64_t anchorPosition = 0;
  };
  // The channel when it exists, the device is ready and it holds a sound; else null.
  Channel* active(int channel);
  const Channel* active(int channel) const;
  std::int64_t position(const Channel& c) const;
  bool sounding(const Channel& c) const;
  // Plays from the beginning at the present drive time.
  void startPlayback(Channel& c, bool looping);
  // Makes the present drive time the anchor, before the frequency or the mode changes.
  void reanchor(Channel& c);

  std::unique_ptr<SoundDevice> device_;
  std::array<Channel, kChannelCount> channels_{};
  SoundTables tables_;
  ChannelPlan plan_;
  std::int64_t nowMs_ = 0;  // drive time of the operations, from setDriveTime
};

}  // namespace kestro
