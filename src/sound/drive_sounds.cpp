/*
 * Reads the sounds named by the vehicle and line records into the bank's tables, then gives each
 * running, environment, motor and transmission sound its channel. loadDriveSounds goes through
 * loadTable for each table and, once all are filled, through bindRange for each range of the plan.
 * That order matters: bindRange passes the bank addresses of table elements, so a table must have
 * its final size before it is bound.
 */
#include "sound/drive_sounds.h"

#include <algorithm>

#include "platform/file_path.h"

namespace kestro {
namespace {

// The file a data file names, found in any letter case; a name with no match keeps the
// path as written, so that its failure names it.
std::filesystem::path soundPath(const std::filesystem::path& dir, const std::string& name) {
  return resolveDataPath(dir, name).value_or(dir / name);
}

LoadedSound loadNamed(const std::filesystem::path& dir, const std::string& name) {
  // An entry without a name still takes its place in the table, as a default LoadedSound, so the
  // entries after it keep their index and with it their channel.
  return name.empty() ? LoadedSound{} : SoundBank::loadSound(soundPath(dir, name));
}

// Fills table with the sounds of count entries, at most capacity of them.
template <typename NameOf>
void loadTable(std::vector<LoadedSound>& table, std::size_t count, std::size_t capacity,
               const std::filesystem::path& dir, NameOf nameOf) {
  table.clear();
  // nameOf is called only for indices below this size, so the capacity also bounds the caller's
  // lookups: with count 5 and capacity 3, entries 3 and 4 are never asked for.
  table.resize(std::min(count, capacity));
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = loadNamed(dir, nameOf(i));
}

std::size_t countOf(int count) {
  // A negative count cast directly would become a huge size, so it counts as no entries.
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// count may exceed the table when loadTable cut it at its capacity; the channels left over are
// bound to null. With first 10, count 5 and a table of 3, channels 10 to 12 get sounds, 13 and 14
// none.
void bindRange(SoundBank& bank, int first, int count, const std::vector<LoadedSound>& table) {
  for (int i = 0; i < count; ++i) {
    const int channel = first + i;
    if (channel >= SoundChannels::kChannelCount)
      return;  // beyond the device's channels: unbound and silent
    const auto index = static_cast<std::size_t>(i);
    bank.bindChannel(channel, index < table.size() ? &table[index] : nullptr);
  }
}

}  // namespace

std::vector<std::string> loadDriveSounds(SoundBank& bank, const DriveSoundSources& sources,
                                         const std::function<void(std::string_view)>& progress) {
  const auto say = [&](std::string_view text) {
    if (progress)
      progress(text);
  };
  SoundTables& tables = bank.tables();
  // Without a vehicle or a line the phases below skip its tables, so entries of an earlier load
  // must go here.
  tables = SoundTables{};
  std::vector<std::string> messages;
  const VehicleParams* vehicle = sources.vehicle;
  const LineData* line = sources.line;

  say(kLoadingRunningSounds);
  if (vehicle) {
    loadTable(tables.driveWaves, countOf(vehicle->driveSoundCount), SoundTables::kDriveCapacity,
              sources.vehicleDir,
              [&](std::size_t i) -> const std::string& { return vehicle->driveSounds[i]; });
  }

  say(kLoadingEnvironmentSounds);
  if (line) {
    const auto& names = line->envSounds;
    loadTable(tables.envWaves, names.size(), SoundTables::kEnvCapacity, sources.baseDir,
              [&](std::size_t i) -> const std::string& { return names[i]; });
    // Runs over the loaded table, not over names, so entries cut at the capacity are neither
    // measured nor reported.
    for (std::size_t i = 0; i < tables.envWaves.size(); ++i) {
      if (names[i].empty())
        continue;
      const WaveLength length = SoundBank::measureLength(soundPath(sources.baseDir, names[i]));
      tables.soundLength[i] = length.seconds;
      if (!length.error.empty())
        messages.push_back(length.error);
    }
  }

  say(kLoadingCallouts);
  if (line) {
    constexpr auto fixed = static_cast<std::size_t>(LineData::kKankoSound1Count);
    // The fixed files come first and the line's rows follow, so voice kKankoSound1Count is row 0.
    loadTable(tables.calloutVoices, fixed + line->kankoRows.size(), SoundTables::kCalloutCapacity,
              sources.baseDir, [&](std::size_t i) -> const std::string& {
                return i < fixed ? line->kankoFiles[i] : line->kankoRows[i - fixed].fileName;
              });
    loadTable(tables.otherCalloutVoices, line->otherKankos.size(),
              SoundTables::kOtherCalloutCapacity, sources.baseDir,
              [&](std::size_t i) -> const std::string& { return line->otherKankos[i]; });
    loadTable(tables.limitCalloutVoices, line->limitKankos.size(),
              SoundTables::kLimitCalloutCapacity, sources.baseDir,
              [&](std::size_t i) -> const std::string& { return line->limitKankos[i]; });
  }
  // These two tables load under the call-out text, having no progress text of their own.
  if (vehicle) {
    loadTable(tables.motorWaves, countOf(vehicle->motorSoundCount), SoundTables::kMotorCapacity,
              sources.vehicleDir, [&](std::size_t i) -> const std::string& {
                return vehicle->motorSounds[i].fileName;
              });
    loadTable(tables.gearWaves, countOf(vehicle->gearSoundCount), SoundTables::kGearCapacity,
              sources.vehicleDir,
              [&](std::size_t i) -> const std::string& { return vehicle->gearSounds[i].fileName; });
  }

  say(kBindingSounds);
  // Planned from the full counts, not the cut table sizes, so channel numbers still follow the
  // numbering of the data. Counts of 4, 6, 3 and 2 put the environment sounds at 4, motor at 10,
  // transmission at 13, the empty channel at 15 and call-outs at 16.
  const ChannelPlan plan = makeChannelPlan(
      vehicle ? vehicle->driveSoundCount : 0, line ? static_cast<int>(line->envSounds.size()) : 0,
      vehicle ? vehicle->motorSoundCount : 0, vehicle ? vehicle->gearSoundCount : 0);
  bank.setPlan(plan);
  bindRange(bank, plan.driveFirst, plan.driveCount, tables.driveWaves);
  bindRange(bank, plan.envFirst, plan.envCount, tables.envWaves);
  bindRange(bank, plan.motorFirst, plan.motorCount, tables.motorWaves);
  // The call-out channel gets no sound here; kanko_queue_play binds each voice to it when its turn
  // comes.
  bindRange(bank, plan.gearFirst, plan.gearCount, tables.gearWaves);
  for (int channel = 0; channel < SoundChannels::kChannelCount; ++channel)
    bank.stop(channel);
  return messages;
}

}  // namespace kestro
