/*
 * Plays sounds through a fixed set of OpenAL sources, either on the default output device or on a
 * loopback device whose mix the caller fetches with render. Each source has at most one buffer,
 * held at the same index of a parallel list, where 0 means none. The methods that work on a source
 * first check its index and make this object's context current, since OpenAL calls act on
 * whichever context is current. When opening fails everything is released, and those methods then
 * do nothing or report false until a reopen succeeds.
 */
#include "platform/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace kestro {
namespace {

template <typename Function>
Function alcFunction(ALCdevice* device, const char* name) {
  // OpenAL hands extension functions out as void*; this is the documented way in.
  return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

ALenum alFormat(const WaveData& wave) {
  if (wave.channels == 2)
    return wave.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  return wave.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
}

ALCdevice* alcDevice(void* device) {
  return static_cast<ALCdevice*>(device);
}
ALCcontext* alcContext(void* context) {
  return static_cast<ALCcontext*>(context);
}

}  // namespace

OpenAlDevice::OpenAlDevice(bool loopback, int sourceCount, int rate)
    : loopback_(loopback), requestedSources_(sourceCount), loopbackRate_(rate) {}

// Returns an object even when the device does not open; it then has no context, and reopen can try
// again later.
std::unique_ptr<OpenAlDevice> OpenAlDevice::openPlayback(int sourceCount) {
  std::unique_ptr<OpenAlDevice> device(new OpenAlDevice(false, sourceCount, 0));
  device->open();
  return device;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sourceCount, int rate) {
  std::unique_ptr<OpenAlDevice> device(new OpenAlDevice(true, sourceCount, rate));
  device->open();
  return device;
}

OpenAlDevice::~OpenAlDevice() {
  close();
}

// Builds the list of name and value pairs that both context creation and a device reset take. A
// rate of 0 leaves the frequency out, so the device keeps its own choice.
std::vector<int> OpenAlDevice::attributes(int rate) const {
  // Every source may hold a mono sound; OpenAL Soft counts its source limit from this.
  std::vector<int> attrs{ALC_MONO_SOURCES, requestedSources_, ALC_STEREO_SOURCES, 0};
  if (loopback_) {
    attrs.insert(attrs.end(),
                 {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT});
  }
  if (rate > 0)
    attrs.insert(attrs.end(), {ALC_FREQUENCY, rate});
  // A single 0 in place of a name ends the list.
  attrs.push_back(0);
  return attrs;
}

bool OpenAlDevice::open() {
  if (loopback_) {
    // The extension is asked of no particular device, because none is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
      return false;
    const auto openLoopbackDevice =
        alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    device_ = openLoopbackDevice ? openLoopbackDevice(nullptr) : nullptr;
  } else {
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_)
    return false;
  const std::vector<int> attrs = attributes(loopback_ ? loopbackRate_ : 0);
  context_ = alcCreateContext(alcDevice(device_), attrs.data());
  if (!context_ || !alcMakeContextCurrent(alcContext(context_))) {
    close();
    return false;
  }
  // Turns off attenuation by distance, so a source's loudness does not depend on its position.
  alDistanceModel(AL_NONE);
  sources_.assign(static_cast<std::size_t>(requestedSources_), 0);
  buffers_.assign(sources_.size(), 0);
  // Clears any older error, so that the check below speaks only of alGenSources.
  alGetError();
  alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // No sources were created, so the list is emptied to keep close from stopping and deleting ids
    // that do not exist.
    sources_.clear();
    close();
    return false;
  }
  const bool directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
  for (const ALuint source : sources_) {
    // A position of zero relative to the listener keeps mono sounds centred wherever the listener
    // is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    // Stereo sounds go straight to the output's left and right, as recorded.
    if (directChannels)
      alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  return true;
}

// Releases in the order OpenAL requires: buffers are detached and deleted, then the sources, the
// context and last the device. Handles are nulled and lists emptied, so it may be called again, or
// after an open that failed half-way.
void OpenAlDevice::close() {
  if (context_ && select()) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      alSourceStop(sources_[i]);
      // A buffer still attached to a source cannot be deleted.
      alSourcei(sources_[i], AL_BUFFER, 0);
      if (buffers_[i] != 0)
        alDeleteBuffers(1, &buffers_[i]);
    }
    if (!sources_.empty())
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  sources_.clear();
  buffers_.clear();
  if (context_) {
    // A context must not be current when it is destroyed; one belonging to another device is left
    // in place.
    if (alcGetCurrentContext() == context_)
      alcMakeContextCurrent(nullptr);
    alcDestroyContext(alcContext(context_));
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(alcDevice(device_));
    device_ = nullptr;
  }
}

// The current context is shared by the whole process, so another device object may have replaced
// ours since the last call.
bool OpenAlDevice::select() const {
  return alcGetCurrentContext() == context_ || alcMakeContextCurrent(alcContext(context_));
}

// Besides checking the index this makes the context current, so callers can issue OpenAL calls as
// soon as it returns true.
bool OpenAlDevice::valid(int source) const {
  return context_ && source >= 0 && source < sourceCount() && select();
}

// Stops the source and replaces its sound. A null or empty wave just removes the old one and
// counts as success; a failed upload returns false and also leaves the source without a sound.
bool OpenAlDevice::setSamples(int source, const WaveData* wave) {
  if (!valid(source))
    return false;
  const auto i = static_cast<std::size_t>(source);
  alSourceStop(sources_[i]);
  alSourcei(sources_[i], AL_BUFFER, 0);
  if (buffers_[i] != 0) {
    alDeleteBuffers(1, &buffers_[i]);
    buffers_[i] = 0;
  }
  if (!wave || wave->frameCount() == 0)
    return true;
  // OpenAL takes at most INT_MAX bytes in one buffer; longer sounds keep whole frames.
  const auto block = static_cast<std::size_t>(wave->blockAlign());
  // Rounds down to whole frames: with 4-byte frames, 2147483647 becomes 2147483644.
  const std::size_t limit = static_cast<std::size_t>(0x7FFFFFFF) / block * block;
  const std::size_t bytes = std::min(wave->samples.size(), limit);
  alGetError();
  alGenBuffers(1, &buffers_[i]);
  alBufferData(buffers_[i], alFormat(*wave), wave->samples.data(), static_cast<ALsizei>(bytes),
               wave->sampleRate);
  // alGetError clears the error it reports: one reading per call that may fail.
  ALenum error = alGetError();
  if (error == AL_NO_ERROR) {
    alSourcei(sources_[i], AL_BUFFER, static_cast<ALint>(buffers_[i]));
    error = alGetError();
  }
  if (error != AL_NO_ERROR) {
    // Detached first, in case the buffer did get attached; the 0 then marks the source as having
    // no sound.
    alSourcei(sources_[i], AL_BUFFER, 0);
    alDeleteBuffers(1, &buffers_[i]);
    buffers_[i] = 0;
    return false;
  }
  return true;
}

// The looping flag is updated even when the source is already playing, so a running sound can be
// switched between the two modes.
void OpenAlDevice::play(int source, bool looping) {
  if (!valid(source))
    return;
  const ALuint id = sources_[static_cast<std::size_t>(source)];
  alSourcei(id, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  // alSourcePlay would restart a playing source; the channel keeps its place instead.
  if (state != AL_PLAYING && buffers_[static_cast<std::size_t>(source)] != 0)
    alSourcePlay(id);
}

void OpenAlDevice::stop(int source) {
  if (valid(source))
    alSourceStop(sources_[static_cast<std::size_t>(source)]);
}

// A playing source jumps to its start and goes on playing. alSourceRewind would silence it, so
// that call is kept for sources that are not playing, whose next play then begins at the start.
void OpenAlDevice::rewind(int source) {
  if (!valid(source))
    return;
  const ALuint id = sources_[static_cast<std::size_t>(source)];
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING)
    alSourcei(id, AL_SAMPLE_OFFSET, 0);
  else
    alSourceRewind(id);
}

bool OpenAlDevice::playing(int source) const {
  if (!valid(source))
    return false;
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<std::size_t>(source)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool OpenAlDevice::looping(int source) const {
  if (!valid(source))
    return false;
  ALint looping = AL_FALSE;
  alGetSourcei(sources_[static_cast<std::size_t>(source)], AL_LOOPING, &looping);
  return looping == AL_TRUE;
}

void OpenAlDevice::setGain(int source, float gain) {
  if (valid(source))
    alSourcef(sources_[static_cast<std::size_t>(source)], AL_GAIN, gain);
}

void OpenAlDevice::setPitch(int source, float factor) {
  // A factor of zero or less is ignored and the former pitch stays.
  if (valid(source) && factor > 0)
    alSourcef(sources_[static_cast<std::size_t>(source)], AL_PITCH, factor);
}

// Asks the open device to change its rate while the context, sources and buffers stay in place.
// False means that no change was made, for instance because the driver lacks the reset function,
// which belongs to the extension tested here.
bool OpenAlDevice::setOutputRate(int hertz) {
  // A loopback device renders at the rate its reader asked for; it is never changed.
  if (loopback_ || !context_ || hertz <= 0 ||
      !alcIsExtensionPresent(alcDevice(device_), "ALC_SOFT_HRTF"))
    return false;
  const auto resetDevice =
      alcFunction<LPALCRESETDEVICESOFT>(alcDevice(device_), "alcResetDeviceSOFT");
  if (!resetDevice)
    return false;
  // The reset takes a complete list, so the source counts are passed again along with the new
  // rate.
  const std::vector<int> attrs = attributes(hertz);
  return resetDevice(alcDevice(device_), attrs.data()) == ALC_TRUE;
}

// The sources are created afresh, so samples, gain, pitch and looping set earlier are gone and
// must be set again.
bool OpenAlDevice::reopen() {
  close();
  return open();
}

// Fills out with interleaved left and right samples, or with silence when there is nothing to
// render from.
void OpenAlDevice::render(std::span<std::int16_t> out) {
  if (!loopback_ || !context_ || !select()) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  const auto renderSamples =
      alcFunction<LPALCRENDERSAMPLESSOFT>(alcDevice(device_), "alcRenderSamplesSOFT");
  if (!renderSamples) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  // The count is in stereo frames, not values: a span of 2048 values asks for 1024 frames.
  renderSamples(alcDevice(device_), out.data(), static_cast<ALCsizei>(out.size() / 2));
}

// Asks the device rather than returning the requested rate, since the two may differ; 0 means no
// device is open.
int OpenAlDevice::outputRate() const {
  if (!device_)
    return 0;
  ALCint rate = 0;
  alcGetIntegerv(alcDevice(device_), ALC_FREQUENCY, 1, &rate);
  return rate;
}

// The device's own figure, which may differ from the number of sources requested.
int OpenAlDevice::monoSourceLimit() const {
  if (!device_)
    return 0;
  ALCint count = 0;
  alcGetIntegerv(alcDevice(device_), ALC_MONO_SOURCES, 1, &count);
  return count;
}

}  // namespace kestro
