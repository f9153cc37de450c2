#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data_lines.h"
#include "demo_data.h"
#include "panel_pictures.h"

namespace kestro::demo {
namespace {

// Environment sounds, in "[SoundData]" order: the same in every line file.
enum EnvSound {
  kArrivalChime = 0,
  kDepartureMelody,
  kStationAir,
  kCrossingBell,
  kTunnelRoar,
  kOverrunAnnouncement,
  kFirstStationAnnouncement,  // then one per further station of the direction
};

// Call-out voices beyond the 22 fixed ones, in "[KankoSound2]" order.
enum Callout { kCrossingClear = 22, kStopPositionOk, kWhistle, kLimit60 };

enum class Service { Local, Rapid, OneMan };

struct ServicePlan {
  Service service;
  const char* key;     // in the file name
  const char* name;    // in the line name
  int firstDeparture;  // clockTicks at the first station
};

// Clock ticks are 1/30 s since midnight.
constexpr int kTicksPerSecond = 30;
constexpr int kHour = 3600 * kTicksPerSecond;
constexpr int kDwellSeconds = 30;
constexpr int kTerminusLayover = 3600 * kTicksPerSecond;
// Positions either side of the junction station's stop point within which a standing
// train starts its passing movie: about 10 m at platform speed.
constexpr int kPassingRange = 60;
// Positions before the end of a position switch's stretch from which it may return.
constexpr int kPositionSwitchReturn = 6;

bool stopsAt(Service service, std::size_t station, std::size_t count) {
  if (service != Service::Rapid)
    return true;
  return station == 0 || station == count / 2 || station + 1 == count;
}

std::string clockText(int ticks) {
  const int seconds = ticks / kTicksPerSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// Departure (or passing) time of every station: the recording's running time with a
// margin for the simulated train's braking and starting, and the dwell at each stop.
std::vector<int> timetable(const RecordedLine& line, Service service, int firstDeparture) {
  const auto& stations = line.layout.stations;
  std::vector<int> times{firstDeparture};
  for (std::size_t i = 1; i < stations.size(); ++i) {
    const int from = line.run.positionAt(stations[i - 1].stop);
    const int to = line.run.positionAt(stations[i].stop);
    const double recorded = (to - from) / 30.0;
    const bool stopped = stopsAt(service, i - 1, stations.size());
    const bool stopping = stopsAt(service, i, stations.size());
    const double running = recorded * 1.05 + (stopped ? 20 : 0) + (stopping ? 20 : 0);
    const double dwell = stopping ? kDwellSeconds : 0;
    const int seconds = static_cast<int>(std::lround((running + dwell) / 5.0) * 5);
    times.push_back(times.back() + seconds * kTicksPerSecond);
  }
  return times;
}

std::string dirKey(Direction direction) {
  return direction == Direction::Down ? "down" : "up";
}

void writeStations(DataLines& d, const RecordedLine& line, Service service,
                   const std::vector<int>& times) {
  const auto& stations = line.layout.stations;
  d.line("[Station]");
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const bool stop = stopsAt(service, i, stations.size());
    const int kind = stop ? 0 : 1;
    // ATS-P stop patterns for the stops ahead; the first station, where every drive
    // starts, has none.
    const bool pattern = stop && i > 0;
    // At the terminus the drive ends once the train stands there with its doors open,
    // but only while the departure time is still ahead: it lies well beyond any arrival.
    const bool terminus = i + 1 == stations.size();
    const int departure = terminus ? times[i] + kTerminusLayover : times[i];
    d.row(stations[i].name, kind, line.run.positionAt(stations[i].stop), 150,
          static_cast<int>(kArrivalChime), static_cast<int>(kDepartureMelody),
          static_cast<int>(kStationAir), departure, 75, pattern ? 1 : 0, 0, 0, 0, 0, 100);
  }
  d.end();
}

// One row of "[Signal]", in metres along the line. The signal is in view (and, for the
// ATC, its cab-signal step in force) from `from` up to `to`, where it stands.
struct SignalPlan {
  int control = 0;  // 0 worked by the preceding train, 2 fixed aspect
  int type = 2;
  double from = 0;
  double to = 0;
  double warning = 0;  // first ATS beacon
  double stop = 0;     // second ATS beacon and ATS-P target
  int aspect = 0;      // fixed aspect (control 2)
};

// Aspect steps of the ATC lines: a type-6 signal gives the ATC the steps of its images
// 22 to 25, that is entries 0 to 3 here: 0 (emergency), 25, 60 and 75 km/h.
const std::vector<int> kAtcSignalSpeeds{0, 25, 60, 75, 85, 95};
const std::vector<int> kSignalSpeeds{0, 25, 45, 65, 75, 95};
constexpr int kAtcSignalType = 6;
constexpr int kAtcStep0 = 1;   // aspect shown as image 22: any movement brakes in emergency
constexpr int kAtcStep25 = 2;  // image 23
constexpr int kAtcStep60 = 3;  // image 24
constexpr int kAtcClear = 5;   // image 25, 75 km/h

// The end of the line: fixed ATC steps of 60 km/h and then 25 km/h towards the terminus
// (an ATC train at 100 km/h is braked to them in time), a 0 step from just beyond the
// stopping window and a stop signal before the buffer stop whose beacons every ATS
// sees. A train that overruns is braked in emergency well before the buffer stop,
// whatever its protection.
constexpr double kEnd60Step = 650.0;  // m before the stop point, at the latest
constexpr double kEnd25Step = 250.0;
constexpr double kEndZeroStep = 4.0;  // m beyond the stop point
constexpr double kAtcRelease = 2.0;   // m, more than a tick's run at 25 km/h
constexpr double kEndSignal = 35.0;   // m beyond the stop point
constexpr double kEndSignalView = 20.0;
constexpr double kEndWarningBeacon = 8.0;
constexpr double kEndStopBeacon = 30.0;
// Where the 60 km/h ATC step begins before the limit: braking from 75 km/h.
constexpr double kAtcLimitLead = 150.0;

bool atcLine(Service service) {
  return service == Service::Rapid;
}

std::vector<SignalPlan> signalPlans(const LineLayout& layout, Service service) {
  std::vector<SignalPlan> plans;
  const double terminus = layout.stations.back().stop;
  // The end steps begin beyond the last block signal, so that no two rows are in view
  // at once.
  const double endSteps = std::max(terminus - kEnd60Step, layout.signals.back());
  auto fixed = [](int type, double to, int aspect) {
    SignalPlan p;
    p.control = 2;
    p.type = type;
    p.to = to;
    p.warning = to;
    p.stop = to;
    p.aspect = aspect;
    return p;
  };
  if (atcLine(service)) {
    // Cab signalling: each row governs the stretch from the row before it, so exactly
    // one step is in force everywhere and each change is met once.
    for (const double s : layout.signals) {
      SignalPlan p;
      p.type = kAtcSignalType;
      p.to = s;
      p.warning = s - 200;
      p.stop = s;
      plans.push_back(p);
    }
    for (const LimitStretch& limit : layout.limits) {
      plans.push_back(fixed(kAtcSignalType, limit.from - kAtcLimitLead, kAtcClear));
      plans.push_back(fixed(kAtcSignalType, limit.to, kAtcStep60));
    }
    if (endSteps > layout.signals.back() + 1)
      plans.push_back(fixed(kAtcSignalType, endSteps, kAtcClear));
    std::sort(plans.begin(), plans.end(),
              [](const SignalPlan& a, const SignalPlan& b) { return a.to < b.to; });
    double from = 0;
    for (SignalPlan& p : plans) {
      p.from = from;
      from = p.to;
    }
  } else {
    for (const double s : layout.signals) {
      SignalPlan p;
      p.from = s - 300;
      p.to = s;
      p.warning = s - 200;
      p.stop = s;
      plans.push_back(p);
    }
  }
  SignalPlan sixty = fixed(kAtcSignalType, terminus - kEnd25Step, kAtcStep60);
  sixty.from = endSteps;
  SignalPlan slow = fixed(kAtcSignalType, terminus + kEndZeroStep, kAtcStep25);
  slow.from = sixty.to;
  // A short unsupervised stretch before the 0 step: the ATC releases the brake of the
  // 25 step there and meets the 0 step afresh.
  SignalPlan gap = fixed(kAtcSignalType, terminus + kEndZeroStep + kAtcRelease, 0);
  gap.from = slow.to;
  SignalPlan zero = fixed(kAtcSignalType, terminus + kEndSignalView, kAtcStep0);
  zero.from = gap.to;
  SignalPlan end = fixed(kAtcSignalType, terminus + kEndSignal, 0);
  end.from = zero.to;
  end.warning = terminus + kEndWarningBeacon;
  end.stop = terminus + kEndStopBeacon;
  plans.insert(plans.end(), {sixty, slow, gap, zero, end});
  return plans;
}

// The local service follows a train that stands on the open line before the third
// station, close beyond the last block signal (precedingTrainPlan), and holds that
// signal at stop while the local runs up to it from the second station: it leaves when
// the local has stood there for most of a minute, runs on at 60 km/h and is gone before
// the fourth station.
constexpr int kPrecedingDepartureAfter = 80;  // s after the local leaves the second station
constexpr int kPrecedingSpeed = 60;           // km/h

void writePrecedingTrain(DataLines& d, const RecordedLine& line, const std::vector<int>& times) {
  const auto& stations = line.layout.stations;
  const RecordingRun& run = line.run;
  const int start = run.positionAt(precedingTrainPlan(line.layout).front);
  const int gone = run.positionAt(stations[3].stop - 30);
  d.line("[Pre_Train]").row(start, gone);
  // It stands between the second and third stations, and passes the third.
  d.row(1, kPrecedingSpeed, times[1] + kPrecedingDepartureAfter * kTicksPerSecond);
  d.row(2, kPrecedingSpeed, 0);
  d.row(3, kPrecedingSpeed, 0);
  d.end();
}

void writeTrackside(DataLines& d, const RecordedLine& line, Service service) {
  const LineLayout& layout = line.layout;
  const RecordingRun& run = line.run;
  auto pos = [&](double s) { return run.positionAt(s); };
  d.line("[Signal]");
  for (const SignalPlan& p : signalPlans(layout, service))
    d.row(p.control, 0, 0, p.type, pos(p.from), pos(p.to), pos(p.warning), pos(p.stop), p.aspect, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  d.end();
  d.line("[Slope]");
  for (const SlopeStretch& slope : layout.slopes)
    d.row(slope.permil, pos(slope.from), pos(slope.to));
  d.end();
  // The whistle board: other-sign pattern 1 over the 150 m before it.
  d.line("[Sign]").row(1, pos(layout.whistleBoard - 150), pos(layout.whistleBoard), 0).end();
  d.line("[SignalKanko]").row(9, 0, 0).row(40, 0, 0).end();
  d.line("[StationKanko]");
  for (std::size_t i = 0; i < layout.stations.size(); ++i)
    if (stopsAt(service, i, layout.stations.size()))
      d.row(static_cast<int>(i), 4, static_cast<int>(kStopPositionOk));
  d.end();
  d.line("[SpeedLimit]");
  for (const LimitStretch& limit : layout.limits)
    d.row(limit.speed, 1, 1, pos(limit.from), pos(limit.to), 0);
  d.end();
  // Speed checks of the ATS-S with speed checking: at the limit and before the terminus.
  d.line("[SpeedCheck1]");
  for (const LimitStretch& limit : layout.limits)
    d.row(limit.speed, limit.speed + 5, pos(limit.from), 0);
  const double terminus = layout.stations.back().stop;
  // A gentle approach to the buffer stop: about 2 km/h/s from line speed passes them.
  d.row(60, 60, pos(terminus - 250), 0).row(40, 40, pos(terminus - 100), 0);
  d.row(25, 25, pos(terminus - 30), 0);
  d.end();
  d.line("[SpeedCheck2]");
  for (const LimitStretch& limit : layout.limits)
    d.row(limit.speed + 5, 0, pos(limit.from), pos(limit.to));
  d.end();
}

// Pictures of the boards over the video: pattern 0 stands for no board, so it is all
// see-through.
Raster boardStrip(int size, const std::vector<std::string>& labels, std::uint32_t text,
                  std::uint32_t back) {
  Raster r = labelStrip(size, size, labels, text, back);
  r.fillRect(0, 0, size, size, kKeyColour);
  return r;
}

// The gradient board of each "[Slope]" row in the line's order, pattern row + 1: the
// figure in per mille under a bar that rises or falls in the direction of travel.
Raster gradientBoards(const LineLayout& layout) {
  constexpr int kSize = 48;
  std::vector<std::string> labels{""};
  for (const SlopeStretch& slope : layout.slopes)
    labels.push_back(std::to_string(static_cast<int>(std::lround(std::abs(slope.permil)))));
  Raster r = boardStrip(kSize, labels, 0x101010, 0xF4F4F0);
  for (std::size_t k = 0; k < layout.slopes.size(); ++k) {
    const int x = static_cast<int>(k + 1) * kSize;
    const bool up = layout.slopes[k].permil > 0;
    for (int t = 0; t < 3; ++t)
      r.line(x + 6, (up ? 12 : 4) + t, x + kSize - 7, (up ? 4 : 12) + t, 0x101010);
    r.text(x + kSize / 2 - textWidth("PERMIL", 1) / 2, 35, "PERMIL", 1, 0x404040);
  }
  return r;
}

// The remaining-distance scale: four strips 2 * viewHeight high, of which the board shows
// the lower part as a bar hanging from the top of the view; its lower end is the stop
// point and reaches the bottom of the view there. Pattern 0 is shown from 200 m, 1 from
// 100 m, 2 from 50 m (and, within 20 m, at ten times the scale), 3 beyond the stop
// point, where its marks count the metres of the overrun at the 20 m scale.
Raster remainingDistanceStrip(int width, int viewHeight) {
  const int height = 2 * viewHeight;
  const std::uint32_t body[4] = {0x2E8B57, 0xD8B020, 0xE07020, 0xC02828};
  Raster r(4 * width, height, 0x202020);
  for (int k = 0; k < 4; ++k) {
    const int x = k * width;
    r.fillRect(x + 3, 0, width - 6, height, body[k]);
    // Marks every 10 m at the 200 m scale (every metre at the 20 m scale).
    for (int m = 1; m * viewHeight / 20 < height; ++m) {
      const int y = height - 1 - m * viewHeight / 20;
      r.fillRect(x + 3, y, m % 5 == 0 ? width - 6 : (width - 6) / 2, 2, 0xF0F0F0);
      if (k == 3 && m % 5 == 0 && m <= 20)
        r.text(x + width / 2 - textWidth(std::to_string(m), 1) / 2, y - 9, std::to_string(m), 1,
               0xFFFFFF);
    }
    // The stop point at the lower end.
    r.fillRect(x, height - 8, width, 8, 0xF8F8F8);
  }
  return r;
}

void writeImageLists(DataLines& d, Direction direction) {
  d.line("[SignImageList]");
  d.row(std::string("pic\\teimoku.bmp"), 48);
  d.row(std::string("pic\\line_s.bmp"), 4).row(std::string("pic\\line_m.bmp"), 4);
  d.row(std::string("pic\\line_e.bmp"), 4);
  d.row("pic\\slope_" + dirKey(direction) + ".bmp", 48).row(std::string("pic\\limit.bmp"), 48);
  d.row(std::string("pic\\remain.bmp"), 32).row(std::string("pic\\other.bmp"), 48);
  d.line("[SignalImageList]");
  d.row(740, 20, 24, 56, std::string("pic\\signal.bmp"));
  d.row(24, 24, std::string("pic\\signal_s.bmp")).row(24, 24, std::string("pic\\signal_l.bmp"));
  d.row(24, 24, std::string("pic\\signal_r.bmp"));
}

void writeLineFile(const OutputFolder& out, const RecordedLine& line, const ServicePlan& plan,
                   bool evening) {
  const LineLayout& layout = line.layout;
  const RecordingRun& run = line.run;
  auto pos = [&](double s) { return run.positionAt(s); };
  const std::string dir = dirKey(layout.direction);
  const std::string dirName = layout.direction == Direction::Down ? "下り" : "上り";
  const int first = plan.firstDeparture + (evening ? 10 * kHour : 0);
  const std::vector<int> times = timetable(line, plan.service, first);

  DataLines d;
  d.line(std::string("青葉線 ") + dirName + " " + plan.name + (evening ? "（夕方）" : "") + " " +
         clockText(first) + "発");
  d.key("[LineName]",
        std::string("青葉線 ") + dirName + " " + plan.name + (evening ? "（夕方）" : ""));
  d.key("[LineName2]", "青葉線");
  d.key("[StartPos]", pos(layout.stations.front().stop));
  d.key("[FrameRate]", 30);
  d.key("[Staf]", "pic\\staf_" + dir + "_" + plan.key + (evening ? "_A" : "") + ".bmp",
        "pic\\title_" + dir + ".bmp", std::string("pic\\sub.bmp"));
  d.key("[Friction]", 0.35);
  d.line("[StafSwitch]").line("0").end();
  // Turning back is not part of this line: the turnback position lies beyond the video.
  d.line("[MovieStop]").line(std::to_string(run.frameCount * 2 + 1000)).end();
  if (plan.service == Service::Local) {
    d.line("[MovieSwitch]");
    // By position: the stretch up to the signal the preceding train holds, with the
    // train standing ahead. The movie's counter is the position less the stretch's
    // start. The main video takes over at the stretch's end, from a tick that finds the
    // counter within kPositionSwitchReturn of it: a train that runs through at speed
    // is found there as well (it covers fewer positions a tick), and one that leaves
    // the signal slowly jumps by a position or two.
    const int from = precedingMovieFrom(line);
    const int to = precedingMovieTo(line);
    d.row(0, from, to, precedingMovieName(layout.direction), to - from - kPositionSwitchReturn, to,
          0, to - from + 1000, static_cast<int>(kStationAir));
    if (layout.direction == Direction::Down) {
      // Timed: standing at the junction station the train sees the passing movie once,
      // then the main video again at the station's stop point. The movie's counter runs
      // at 30 a second and shows frame counter / 2; its sound is never reached.
      const int at = pos(layout.stations[kPassingStation].stop);
      const int end = 2 * (kPassingMovieFrames - 1);
      d.row(2, at - kPassingRange, at + kPassingRange, std::string(kPassingMovie), end,
            kPassingStation, 0, end + 100, static_cast<int>(kStationAir));
    }
    d.end();
  }
  d.line("[Speed_Signal]");
  for (const int v : atcLine(plan.service) ? kAtcSignalSpeeds : kSignalSpeeds)
    d.line(std::to_string(v));
  d.end();
  if (plan.service == Service::Local)
    writePrecedingTrain(d, line, times);
  d.key("[DataName]", line.videoName);
  // Stop lines drawn on the track as the camera sees it: the ground at the bottom edge
  // lies 6.7 m ahead and the horizon 270 pixels above the bottom.
  d.key("[Perspective]", 6.7, 270);
  d.key("[OneMan]", plan.service == Service::OneMan ? 1 : 0);

  d.line("[SoundData]");
  d.line("sound\\chime_arrive.wav").line("sound\\melody_depart.wav").line("sound\\station_air.wav");
  d.line("sound\\crossing_bell.wav").line("sound\\tunnel.wav").line("voice\\overrun.wav");
  for (std::size_t i = 1; i < layout.stations.size(); ++i)
    d.line(files::announceVoice(layout.direction, static_cast<int>(i)));
  d.end();
  d.line("[Announce]").line(std::to_string(kOverrunAnnouncement));
  for (std::size_t i = 1; i < layout.stations.size(); ++i)
    if (stopsAt(plan.service, i, layout.stations.size()))
      d.row(static_cast<int>(kFirstStationAnnouncement + i - 1), 1, static_cast<int>(i), 400);
  d.end();
  d.line("[KankoSound1]");
  for (int k = 0; k < 22; ++k)
    d.line(files::calloutVoice(k));
  d.line("[KankoSound2]");
  for (int k = 22; k <= kLimit60; ++k)
    d.line(files::calloutVoice(k));
  d.end();
  d.line("[Sound]").line(";音,始点,終点,基準速度,ループ,音程,音量,速度で開始");
  d.row(static_cast<int>(kTunnelRoar), pos(layout.tunnel.from), pos(layout.tunnel.to), 60, 1, 1, 1,
        0);
  d.end();
  d.line("[Doppler]");
  for (const double c : layout.crossings)
    d.row(static_cast<int>(kCrossingBell), pos(c), 25000, 0, 0);
  d.end();
  d.line("[Tunnel]").row(pos(layout.tunnel.from), pos(layout.tunnel.to), 160).end();
  d.line("[Atten]").row(pos(layout.tunnel.from), pos(layout.tunnel.to), 0, 60).end();
  d.key("[TunnelR]", 5);
  writeStations(d, line, plan.service, times);
  writeTrackside(d, line, plan.service);
  writeImageLists(d, layout.direction);
  d.line("[OtherKanko]").line("").line(files::calloutVoice(kWhistle)).end();
  d.line("[LimitKanko]").line("").line(files::calloutVoice(kLimit60)).end();
  d.line("[AnimImageList]").line("pic\\anim.bmp").end();
  d.line("[TrafficSignalImageList]").line("pic\\traffic.bmp").end();
  d.line("[SpeedUnit]");
  for (const SpeedUnitRow& row : run.profile) {
    char text[96];
    std::snprintf(text, sizeof text, "%d,%d,%.2Lf,%.2Lf", row.fromPos, row.toPos, row.speedAtFrom,
                  row.speedAtTo);
    d.line(text);
  }
  d.end();
  d.line("[CrossImageList]").line("pic\\cross.bmp").end();
  d.line("[Cross]");
  for (const double c : layout.crossings)
    d.row(1, static_cast<int>(kCrossingClear), pos(c - 150), pos(c + 5), 0);
  d.end();
  // A timing point at each block signal between stations.
  d.line("[Time]");
  for (std::size_t i = 0; i + 1 < layout.stations.size(); ++i) {
    const double a = layout.stations[i].stop;
    const double b = layout.stations[i + 1].stop;
    const double mid = (a + b) / 2;
    const double share = (pos(mid) - pos(a)) / static_cast<double>(pos(b) - pos(a));
    const int at = times[i] + static_cast<int>((times[i + 1] - times[i]) * share * 0.8);
    d.row(pos(mid - 60), pos(mid + 60), at);
  }
  d.end();
  d.line("[Switch]");
  for (const double s : layout.switches)
    d.row(pos(s), 1);
  d.end();

  const std::string file = "line_" + dir + "_" + plan.key + (evening ? "_A" : "") + ".dat";
  out.writeCp932(file, d.lines());

  // The driver's timetable card of this train.
  Raster staf(200, 300, 0xF4F0E0);
  staf.frameRect(0, 0, 200, 300, 0x303030);
  staf.text(10, 10, std::string("AOBA ") + (dir == "down" ? "DOWN" : "UP"), 2, 0x101010);
  staf.text(10, 32, plan.key, 2, 0x101010);
  for (std::size_t i = 0; i < layout.stations.size(); ++i) {
    const int y = 70 + static_cast<int>(i) * 40;
    const bool stop = stopsAt(plan.service, i, layout.stations.size());
    staf.text(10, y, layout.stations[i].roman, 1, 0x101010);
    staf.text(10, y + 12, stop ? clockText(times[i]) : "PASS " + clockText(times[i]), 2,
              stop ? 0x101010 : 0x606060);
  }
  out.writeBmp("pic\\staf_" + dir + "_" + plan.key + (evening ? "_A" : "") + ".bmp", staf);
}

}  // namespace

void writeLineFiles(const OutputFolder& out, const RecordedLine& line) {
  const bool down = line.layout.direction == Direction::Down;
  const int base = 7 * kHour + (down ? 0 : 5 * 60 * kTicksPerSecond);
  const std::vector<ServicePlan> services{
      {Service::Local, "local", "各駅停車", base},
      {Service::Rapid, "rapid", "快速", base + 10 * 60 * kTicksPerSecond},
      {Service::OneMan, "tr", "ワンマン", base + 20 * 60 * kTicksPerSecond},
  };
  for (const ServicePlan& plan : services)
    for (const bool evening : {false, true})
      writeLineFile(out, line, plan, evening);

  out.writeBmp("pic\\slope_" + dirKey(line.layout.direction) + ".bmp", gradientBoards(line.layout));

  Raster title(kViewWidth, kViewHeight, 0x1E2A3A);
  title.text(60, 140, "AOBA LINE", 8, 0xFFFFFF);
  title.text(64, 230, down ? "DOWN - FOR AOBAHAMA" : "UP - FOR SAKURAZAKA", 3, 0xE0E0E0);
  title.text(64, 300, "PRESS START", 2, 0xB0B0B0);
  out.writeBmp("pic\\title_" + dirKey(line.layout.direction) + ".bmp", title);
}

void writeLinePictures(const OutputFolder& out) {
  Raster sub(200, 150, 0x202830);
  sub.text(10, 10, "AOBA LINE", 2, 0xFFFFFF);
  sub.text(10, 40, "KESTRO DEMO", 1, 0xC0C0C0);
  out.writeBmp("pic\\sub.bmp", sub);

  // The stop-position board of station i is pattern i + 1.
  std::vector<std::string> stopBoards{""};
  stopBoards.resize(lineLayout(Direction::Down).stations.size() + 1, "STOP");
  out.writeBmp("pic\\teimoku.bmp", boardStrip(48, stopBoards, 0x101010, 0xFF9020));
  for (const auto& [name, colour] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"line_s", 0xF0E040}, {"line_m", 0xF04040}, {"line_e", 0xF0E040}}) {
    Raster line(kViewWidth, 4, colour);
    line.fillRect(0, 3, 1, 1, kKeyColour);
    out.writeBmp("pic\\" + name + ".bmp", line);
  }
  out.writeBmp("pic\\limit.bmp", boardStrip(48, {"", "60", "END"}, 0x101010, 0xF8F8F8));
  out.writeBmp("pic\\remain.bmp", remainingDistanceStrip(32, kViewHeight));
  out.writeBmp("pic\\other.bmp", boardStrip(48, {"", "W", "W"}, 0x101010, 0xF8F8F8));

  // Signal heads by image index (0 blank): red, yellow or green lit as the aspect says.
  std::vector<std::string> heads(41);
  Raster signal(24 * 41, 56, kKeyColour);
  for (int k = 1; k < 41; ++k) {
    const int x = 24 * k;
    signal.fillRect(x + 2, 2, 20, 52, 0x141414);
    // The images of a stop and of a clear aspect, by signal type; the rest show caution.
    static const std::vector<int> stops{1, 4, 7, 10, 13, 17, 21, 26, 30, 35};
    static const std::vector<int> clears{3, 6, 9, 12, 16, 20, 25, 28, 29, 33, 34, 40};
    const auto has = [&](const std::vector<int>& list) {
      return std::find(list.begin(), list.end(), k) != list.end();
    };
    const int lit = has(stops) ? 0 : has(clears) ? 2 : 1;  // 0 red, 1 yellow, 2 green
    const std::uint32_t colours[3] = {0xFF3030, 0xFFC020, 0x30FF70};
    for (int lamp = 0; lamp < 3; ++lamp)
      signal.fillCircle(x + 12, 12 + lamp * 16, 6, lamp == 2 - lit ? colours[lit] : 0x303030);
  }
  out.writeBmp("pic\\signal.bmp", signal);
  for (const char* name : {"signal_s", "signal_l", "signal_r"})
    out.writeBmp(std::string("pic\\") + name + ".bmp",
                 boardStrip(24, {"", "1", "2", "3"}, 0xF0F0F0, 0x141414));
  for (const char* name : {"anim", "traffic", "cross"}) {
    Raster picture(32, 32, 0x404040);
    picture.text(4, 12, name, 1, 0xF0F0F0);
    out.writeBmp(std::string("pic\\") + name + ".bmp", picture);
  }
}

}  // namespace kestro::demo
