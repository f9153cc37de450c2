// Soak drives on the virtual clock, with every part a drive of the program has: the data
// loaded as the program loads it, the sound bank on OpenAL Soft's loopback device mixed
// in step, and the forward view read from the FFmpeg reader after every fast step as the
// idle loop reads it.
//
//   kestro-soak line DEMO VEHICLE LINE          the train over its whole line to the end
//   kestro-soak random DEMO VEHICLE LINE SECONDS SEED   random keys for SECONDS of drive
//
// The random drive also saves into and restores from the three slots of the Save menu
// (an in-memory store) and jumps to the stations of the Move menu.
//
// Prints the heap in use once the drive is under way (after the first station, or the
// middle of a random drive) and at its end, and fails when it grew by more than
// kHeapSlack, when the line drive does not reach its end, or (through the sanitizers of
// the build) on any memory or undefined-behaviour fault.
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "auto_driver.h"
#include "core/clock.h"
#include "drive/drive_start.h"
#include "drive/saved_slots.h"
#include "drive/saved_state.h"
#include "drive/virtual_clock.h"
#include "heap_since_mark.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/openal/openal_device.h"
#include "platform/sound_channels.h"
#include "resident_memory.h"
#include "view/forward_video.h"
#include "view/idle_frame.h"

#if defined(__SANITIZE_ADDRESS__)
#define KESTRO_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRO_SOAK_ASAN 1
#endif
#endif
#ifdef KESTRO_SOAK_ASAN
// The sanitizer runtime's count of the bytes allocated and not yet freed (GCC 12 ships
// no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kestro::soak {
namespace {

constexpr int kMixRate = 44100;
// Bytes the heap may differ by between the two measurements: a frame more or less in
// the video reader's cache (800 x 450 at 4:2:0 is 576 000 bytes) and the sound bank's
// bookkeeping. A leak of one allocation per tick over a whole line is far more.
constexpr std::int64_t kHeapSlack = 2 << 20;
// The video reader's cache, small enough to be full long before the first station so
// that a full cache is what both measurements see.
constexpr std::size_t kVideoCacheBytes = std::size_t{24} << 20;
// Drive time after which a line drive that has not ended has failed.
constexpr std::int64_t kLineLimitMs = std::int64_t{3} * 3600 * 1000;

std::int64_t heapInUse() {
#ifdef KESTRO_SOAK_ASAN
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  // In use from the arenas and in chunks mapped on their own (video frames are).
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

struct Soak {
  std::unique_ptr<Drive> drive;
  OpenAlDevice* loopback = nullptr;
  std::int64_t framesMixed = 0;
  std::vector<std::int16_t> mix;
  ShownVideo shown;
};

Soak start(const std::string& demo, const std::string& vehicle, const std::string& line) {
  Soak soak;
  DriveStartOptions options;
  options.files = DriveFiles{demo, demo + "/", vehicle, line};
  options.makeVideoReader = [](const DisplayTexts& texts) {
    return makeFfmpegVideoReader(
        {.width = texts.viewWidth, .height = texts.viewHeight, .cacheBytes = kVideoCacheBytes});
  };
  auto device = OpenAlDevice::openLoopback(SoundChannels::kChannelCount, kMixRate);
  if (device->ready())
    soak.loopback = device.get();
  else
    std::cerr << "kestro-soak: no OpenAL loopback device; the drive runs silently\n";
  options.soundDevice = std::move(device);
  soak.drive = startDrive(std::move(options));
  for (const std::string& message : soak.drive->messages())
    std::cerr << message << "\n";
  return soak;
}

// After each step: the sound mixed up to its time, and after a fast step the frame the
// idle loop would read.
void afterStep(Soak& soak, const DriveLock& lock, DriveClock::Step step, std::int64_t ms) {
  if (soak.loopback) {
    const std::int64_t target = ms * kMixRate / 1000;
    if (target > soak.framesMixed) {
      soak.mix.assign(static_cast<std::size_t>(target - soak.framesMixed) * 2, 0);
      soak.loopback->render(soak.mix);
      soak.framesMixed = target;
    }
  }
  if (step == DriveClock::Step::Fast) {
    DriveSession& session = soak.drive->session();
    updateIdleFrame(soak.drive->loaded().video.get(), soak.shown, session.state(lock),
                    session.data(lock).line, true);
  }
}

void press(DriveSession& session, const DriveLock& lock, const Key& key) {
  session.keyDown(lock, key);
  session.keyUp(lock, key);
}

int report(const char* what, std::int64_t underWay, std::int64_t atEnd, bool ended) {
  const std::int64_t growth = atEnd - underWay;
  std::cout << what << ": heap " << underWay << " bytes under way, " << atEnd << " at the end ("
            << (growth >= 0 ? "+" : "") << growth << "), resident " << residentBytes() / 1024
            << " KiB\n";
  if (!ended) {
    std::cerr << "kestro-soak: " << what << " did not reach its end\n";
    return 1;
  }
  if (growth > kHeapSlack) {
    std::cerr << "kestro-soak: " << what << ": the heap grew by " << growth << " bytes\n";
    return 1;
  }
  return 0;
}

int lineDrive(const std::string& demo, const std::string& vehicle, const std::string& line) {
  Soak soak = start(demo, vehicle, line);
  DriveSession& session = soak.drive->session();
  const DriveLock lock = session.lock();
  AutoDriver driver(*session.data(lock).vehicle, *session.data(lock).line);
  VirtualClock clock(session);
  clock.setStepObserver(
      [&](DriveClock::Step step, std::int64_t ms) { afterStep(soak, lock, step, ms); });

  std::optional<std::int64_t> underWay;
  std::vector<std::int64_t> heapAtDepartures;
  int departures = 0;
  int lastTarget = session.state(lock).targetStation;
  // KESTRO_SOAK_HEAP_PROFILE set: what the heap keeps of the stretch after the last
  // departure, allocation by allocation.
  const bool profile = std::getenv("KESTRO_SOAK_HEAP_PROFILE") != nullptr;
  std::int64_t ms = 0;
  while (!session.state(lock).closeRequested && ms < kLineLimitMs) {
    ms += DriveClock::kTickMs;
    clock.runUntil(lock, ms);
    const DriveState& state = session.state(lock);
    if (state.targetStation != lastTarget) {
      lastTarget = state.targetStation;
      heapAtDepartures.push_back(heapInUse());
      if (profile)
        markHeap();
      // The first departure after the start: every part has been met once.
      if (++departures == 2)
        underWay = heapInUse();
    }
    for (const Key& key : driver.decide(state))
      press(session, lock, key);
  }
  // Before the first line of output: standard output's buffer is allocated by its first
  // write, a one-off 4 KiB that is no part of the drive.
  const std::int64_t atEnd = heapInUse();
  const DriveState& state = session.state(lock);
  if (!state.closeRequested) {
    // Where the driver was left, to see why.
    std::cerr << "stuck: speed " << state.speed << " km/h, target station " << state.targetStation
              << " at " << state.stopDistance / 100 << " m, handles " << state.powerNotch << "/"
              << state.brakeNotch << (state.holdBrake ? " hold" : "") << ", reverser "
              << state.reverser << ", emergency " << state.safetyEmergency << ", doors "
              << (state.doorsOpen ? "open" : "closed") << "\n";
  }
  std::cout << vehicle << " on " << line << ": " << ms / 1000 << " s of drive, " << departures
            << " departures, clock " << timecalc(state.clockTicks) << ", ended at "
            << state.position / 100 << " m; heap at each departure:";
  for (const std::int64_t bytes : heapAtDepartures)
    std::cout << " " << bytes;
  if (!heapAtDepartures.empty())
    std::cout << "; since the last " << atEnd - heapAtDepartures.back() << " bytes";
  std::cout << "\n";
  if (profile)
    printHeapSinceMark(std::cout);
  return report((vehicle + " on " + line).c_str(), underWay.value_or(atEnd), atEnd,
                state.closeRequested);
}

// The per-user store of the saved-state slots, in memory: the soak keeps what it saves
// for its own life only.
class MemoryStore final : public SettingsStore {
 public:
  std::optional<std::int32_t> readInteger(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
  std::optional<std::string> readString(std::string_view keyPath,
                                        std::string_view name) const override {
    const auto found = values_.find(std::string(keyPath) + "\\" + std::string(name));
    if (found == values_.end())
      return std::nullopt;
    return found->second;
  }
  bool writeStrings(std::string_view keyPath, std::span<const NamedText> values) override {
    for (const auto& [name, text] : values)
      values_[std::string(keyPath) + "\\" + std::string(name)] = std::string(text);
    return true;
  }

 private:
  std::map<std::string, std::string> values_;
};

// Every key of the keyboard the driving window answers, with Shift and Ctrl variants.
const char* const kRandomKeys[] = {
    ",",         ".",          "/",          "z",        "a",        "q",        "8",
    "2",         "5",          "0",          "3",        "6",        "4",        "d",
    "7",         "r",          "c",          "1",        "-",        "9",        "w",
    "t",         "s",          "x",          "f",        "b",        "n",        "space",
    "Enter",     "Backspace",  "F1",         "F2",       "F3",       "F4",       "Shift+F1",
    "Shift+F2",  "Shift+F3",   "Shift+F5",   "Shift+F6", "Shift+F7", "Shift+F8", "Shift+F9",
    "Shift+F10", "Shift+F11",  "Shift+F12",  "PageUp",   "PageDown", "Up",       "Down",
    "Shift+Up",  "Shift+Down", "ScrollLock", "Ctrl+F1",  "Alt+F1",   "8",        "8",
    "8",         "2",          "space"};

int randomDrive(const std::string& demo, const std::string& vehicle, const std::string& line,
                std::int64_t seconds, unsigned seed) {
  Soak soak = start(demo, vehicle, line);
  DriveSession& session = soak.drive->session();
  const DriveLock lock = session.lock();
  VirtualClock clock(session);
  clock.setStepObserver(
      [&](DriveClock::Step step, std::int64_t ms) { afterStep(soak, lock, step, ms); });
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kRandomKeys) - 1);
  std::uniform_int_distribution<int> pause(0, 20);  // ticks to the next key
  // One event in 40 works the Save and Move menus instead of a key.
  std::uniform_int_distribution<int> menuRoll(0, 39);
  std::uniform_int_distribution<int> slotOf(1, kSlotCount);
  MemoryStore store;
  const std::vector<int> jumpStations = session.data(lock).line->jumpStations;
  int saves = 0;
  int restores = 0;
  int jumps = 0;

  std::optional<std::int64_t> underWay;
  const std::int64_t endMs = seconds * 1000;
  std::int64_t ms = 0;
  int keys = 0;
  for (int wait = 0; ms < endMs && !session.state(lock).closeRequested;) {
    ms += DriveClock::kTickMs;
    clock.runUntil(lock, ms);
    // Half way: the video reader's cache has long been filled by the jumps and runs.
    if (!underWay && ms >= endMs / 2)
      underWay = heapInUse();
    if (--wait > 0)
      continue;
    wait = pause(random);
    if (menuRoll(random) == 0) {
      switch (random() % 3) {
        case 0:
          saves += S2Click(session, lock, store, slotOf(random), line) == kStateSaved;
          break;
        case 1:
          restores += L1Click(session, lock, store, slotOf(random), line).empty();
          break;
        default:
          if (!jumpStations.empty())
            jumps += session.StationClick(lock, jumpStations[random() % jumpStations.size()]);
          break;
      }
      continue;
    }
    const Key key = *keyFromName(kRandomKeys[pick(random)]);
    // The horn and buzzer keys are held a while, as a driver holds them.
    session.keyDown(lock, key);
    if (key.character == '3' || key.character == '4') {
      ms += DriveClock::kTickMs;
      clock.runUntil(lock, ms);
    }
    session.keyUp(lock, key);
    ++keys;
  }
  const std::int64_t atEnd = heapInUse();  // before the first output, as for a line drive
  std::cout << "random keys on " << vehicle << " and " << line << ", seed " << seed << ": " << keys
            << " keys, " << saves << " saves, " << restores << " restores, " << jumps
            << " jumps over " << ms / 1000 << " s of drive, clock "
            << timecalc(session.state(lock).clockTicks) << "\n";
  return report(("random drive on " + vehicle).c_str(), underWay.value_or(atEnd), atEnd, true);
}

}  // namespace
}  // namespace kestro::soak

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "line")
    return kestro::soak::lineDrive(args[1], args[2], args[3]);
  if (args.size() == 6 && args[0] == "random")
    return kestro::soak::randomDrive(args[1], args[2], args[3], std::stoll(args[4]),
                                     static_cast<unsigned>(std::stoul(args[5])));
  std::cerr << "usage: kestro-soak line DEMO VEHICLE LINE\n"
               "       kestro-soak random DEMO VEHICLE LINE SECONDS SEED\n";
  return 2;
}
