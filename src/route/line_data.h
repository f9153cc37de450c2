#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/fixed4.h"
#include "platform/picture.h"
#include "route/ats_target.h"
#include "route/line_sound_rows.h"
#include "route/line_video_rows.h"
#include "route/station_data.h"
#include "route/trackside_rows.h"

namespace kestro {

// Everything one line file gives, with the distances and tables set-up derives from it.
// Read-only during a drive: what a drive changes of its rows (switches done, checks
// passed, signal aspects, light phases) is the drive state's LineRunState. Every table holds
// only the rows its last section read, at most its capacity; an absent section leaves
// its values 0, empty or without rows.
struct LineData {
  static constexpr int kMovieSwitchCapacity = 100;
  static constexpr int kMovieStopCapacity = 100;
  static constexpr int kSpeedUnitCapacity = 30000;
  static constexpr int kPreTrainCapacity = 999;
  static constexpr int kStafSwitchCapacity = 10;
  static constexpr int kSpeedSignalCapacity = 11;
  static constexpr int kSoundDataCapacity = 501;
  static constexpr int kKankoSound1Count = 22;
  static constexpr int kKankoSound2Capacity = 278;
  static constexpr int kOtherKankoCapacity = 1000;
  static constexpr int kLimitKankoCapacity = 1000;
  // The trackside and sound tables, stations and their lists.
  static constexpr int kTableCapacity = 501;
  static constexpr int kCrossCapacity = 1000;
  static constexpr int kTimeCapacity = 100;
  static constexpr int kSignImageCount = 8;
  static constexpr int kSignalImageCount = 4;

  // Header.
  std::string lineName;
  std::string lineName2;
  int startPos = 0;
  // Counts per second of a timed switch movie's frame counter; 1 to ticksPerSecond.
  int switchFrameRate = 0;
  std::string stafImage;  // file names as written, against baseDir
  std::string titleImage;
  std::string subDisplayImage;
  Picture stafPicture;  // empty when the name is empty
  Picture titlePicture;
  Picture subDisplayPicture;
  Fixed4 friction;
  std::vector<int> stafSwitches;
  std::vector<int> movieStops;
  std::vector<MovieSwitchData> movieSwitches;
  std::vector<int> signalSpeeds;  // km/h by signal indication, entry 0 first
  std::string videoName;          // dataPath + videoName + ".avi"
  long double perspectiveDistance = 0;
  int perspectiveHeight = 0;
  int preTrainStart = 0;
  int preTrainLimit = 0;
  std::vector<PreTrainRow> preTrainRows;
  int oneMan = 0;  // 0 with a conductor; above 0 the driver works the doors
  std::vector<SpeedUnitRow> speedProfile;

  // Sounds and call-outs.
  std::vector<std::string> envSounds;      // an empty entry keeps its number, without sound
  std::vector<AnnounceRow> announcements;  // row 0: the over-run announcement
  std::array<std::string, kKankoSound1Count> kankoFiles;
  std::vector<Kanko> kankoRows;
  std::vector<LineSoundRow> lineSounds;
  std::vector<CabSoundRow> cabSounds;
  std::vector<DopplerRow> dopplers;
  std::vector<TunnelRow> tunnels;
  std::vector<AttenRow> attens;
  int tunnelResistance = 0;
  std::vector<SignalKankoRow> signalKankos;
  std::vector<StationKankoRow> stationKankos;
  std::vector<std::string> otherKankos;
  std::vector<std::string> limitKankos;
  std::vector<SwitchRow> switches;
  MonitorData monitor;

  // Stations and timetable.
  std::vector<StationData> stations;
  std::vector<int> stopSounds;
  std::vector<TimeCheckRow> timeChecks;
  // Stations offered by the station jump menu, in menu order: every station but the
  // last whose kind is 0 or 2. Each item's component name is "Sta" + the number.
  std::vector<int> jumpStations;

  // Trackside objects.
  std::vector<SignalRow> signals;
  std::vector<TrafficSignalRow> trafficSignals;
  std::vector<SlopeRow> slopes;
  std::vector<SignRow> signs;
  std::vector<AnimRow> anims;
  std::vector<SpeedLimitRow> speedLimits;
  std::vector<SpeedCheck1Row> speedChecks1;
  std::vector<SpeedCheck2Row> speedChecks2;
  std::vector<CrossRow> crossings;
  // Stop board, front, middle and rear stop lines, gradient board, limit board,
  // remaining-distance board, other-sign board.
  std::array<SignImage, kSignImageCount> signImages;
  int signalImageX = 0;  // base point of every signal placement
  int signalImageY = 0;
  // Main signal, then sub-signals S, L and R.
  std::array<SignalImage, kSignalImageCount> signalImages;
  std::vector<ListImage> animImages;
  std::vector<ListImage> trafficSignalImages;
  std::vector<ListImage> crossImages;

  // ATS-P targets, sorted by ascending distance; equal distances keep set-up order.
  std::vector<AtsTarget> atsTargets;

  int stationCount() const { return static_cast<int>(stations.size()); }
  int timeCheckCount() const { return static_cast<int>(timeChecks.size()); }
  // Number of call-outs: the 22 fixed ones and those of "[KankoSound2]".
  int calloutCount() const { return kKankoSound1Count + static_cast<int>(kankoRows.size()); }
  // The end of the outward run in the main video: the first "[MovieStop]" entry, 0 if none.
  int turnbackPos() const { return movieStops.empty() ? 0 : movieStops.front(); }

  // Station or signal number n as another table names it: a number outside the table
  // reads an empty row (all fields 0), never memory outside it.
  const StationData& stationAt(int n) const;
  const SignalRow& signalAt(int n) const;
};

}  // namespace kestro
