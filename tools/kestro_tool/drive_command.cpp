/*
 * Runs a whole drive from the command line on a virtual clock. The options and scripts are judged
 * first, then the drive is set up and, if asked, put at a saved state or a station. Key and
 * controller scripts are merged and played tick by tick, while a step observer writes the trace
 * and channel rows and feeds the report, the sound mix, the screenshots and the saves. The report
 * and the recording are written after the last step, and only then is it decided whether each
 * request was met. One lock is held from set-up to the end.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "channel_monitor.h"
#include "commands.h"
#include "controller_scripts.h"
#include "data/load_error.h"
#include "drive/drive_report.h"
#include "drive/drive_script.h"
#include "drive/drive_session.h"
#include "drive/drive_start.h"
#include "drive/drive_trace.h"
#include "drive/saved_slots.h"
#include "drive/saved_state.h"
#include "drive/virtual_clock.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "report_json.h"
#include "screenshots.h"
#include "sound/callout_queue.h"
#include "tool_inputs.h"
#include "tool_slots.h"
#include "tool_sound.h"
#include "view/panel_frames.h"
#include "wav_recording.h"

namespace kestro::tool {
namespace {

// The whole text must be a number that fits an int and is not negative: "90" gives 90, while
// "90s", "1.5", "-3" and an empty text give nothing.
std::optional<int> wholeSeconds(const std::string& text) {
  int seconds = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (failure != std::errc() || end != text.data() + text.size() || seconds < 0)
    return std::nullopt;
  return seconds;
}

// A drive set up from the data files the options name, or on no data without --base.
std::unique_ptr<Drive> setUp(const ToolArgs& args, ToolSound& sound,
                             const QtSettingsStore& settings) {
  DriveStartOptions options;
  if (args.option("base")) {
    options.files = driveFiles(args);
    options.settings = &settings;
    // The reader is made through a callback because its picture size comes from the display texts,
    // which are not known yet at this point.
    options.makeVideoReader = [](const DisplayTexts& texts) {
      return makeFfmpegVideoReader({.width = texts.viewWidth, .height = texts.viewHeight});
    };
  }
  // The sound device is handed over with or without --base, so a drive on no data has one too.
  options.soundDevice = sound.takeDevice();
  std::unique_ptr<Drive> drive = startDrive(std::move(options));
  // What the program shows as the drive begins; none of it stops the drive.
  for (const std::string& message : drive->messages())
    std::cerr << message << "\n";
  return drive;
}

}  // namespace

// Returns 2 for options that make no sense, 1 when a file cannot be used or a request was not met,
// and 0 after a complete drive.
int driveCommand(const ToolArgs& args) {
  // A missing --seconds becomes an empty text, which is refused, so the option is required.
  const std::optional<int> seconds = wholeSeconds(args.option("seconds").value_or(""));
  if (!seconds) {
    std::cerr << "kestro-tool drive: --seconds needs a whole number of seconds\n";
    return 2;
  }
  std::string unknown;
  // The field names are checked even when no --trace is given.
  const auto fields = selectTraceFields(args.option("fields").value_or(""), &unknown);
  if (!fields) {
    std::cerr << "kestro-tool drive: no field " << unknown << " in the drive state\n";
    return 2;
  }

  std::vector<ScreenshotRequest> screenshots;
  for (const std::string& value : args.optionValues("screenshot")) {
    const std::optional<ScreenshotRequest> request = parseScreenshot(value);
    if (!request) {
      std::cerr << "kestro-tool drive: --screenshot wants MS:FILE.png, not " << value << "\n";
      return 2;
    }
    // The product is formed in 64 bits, as 3000000 seconds in milliseconds no longer fit an int. A
    // screenshot exactly at the end is allowed.
    if (request->ms > std::int64_t{*seconds} * 1000) {
      std::cerr << "kestro-tool drive: --screenshot " << value << " lies beyond --seconds\n";
      return 2;
    }
    screenshots.push_back(*request);
  }
  // The driving window's default: the texts over the video.
  bool textMode = false;
  if (const auto mode = args.option("text-mode")) {
    if (*mode != "0" && *mode != "1") {
      std::cerr << "kestro-tool drive: --text-mode is 0 (texts over the video) or 1 (labels)\n";
      return 2;
    }
    textMode = *mode == "1";
  }

  std::vector<SaveRequest> saves;
  for (const std::string& value : args.optionValues("save")) {
    const std::optional<SaveRequest> request = parseSaveRequest(value);
    if (!request) {
      std::cerr << "kestro-tool drive: --save wants MS:SLOT with SLOT 1 to 3, not " << value
                << "\n";
      return 2;
    }
    saves.push_back(*request);
  }
  // The observer walks through the saves with a single index, so they must be in time order. The
  // stable sort keeps saves of the same time in the order given, and the later one then has the
  // last word on a shared slot.
  std::stable_sort(saves.begin(), saves.end(),
                   [](const SaveRequest& a, const SaveRequest& b) { return a.ms < b.ms; });
  std::optional<int> restoreSlot;
  if (const auto slot = args.option("restore")) {
    restoreSlot = parseSlot(*slot);
    if (!restoreSlot) {
      std::cerr << "kestro-tool drive: --restore wants a slot 1 to 3, not " << *slot << "\n";
      return 2;
    }
  }
  const std::optional<std::string> jump = args.option("jump");
  if (restoreSlot && jump) {
    std::cerr << "kestro-tool drive: --restore and --jump each put the train somewhere: give one\n";
    return 2;
  }
  // Checked before any loading: saving, restoring and jumping are refused on a drive without data
  // files.
  if ((restoreSlot || jump || !saves.empty()) && !args.option("base")) {
    std::cerr << "kestro-tool drive: --save, --restore and --jump need a line (--base)\n";
    return 2;
  }

  std::vector<ScriptEvent> script;
  if (const auto path = args.option("script")) {
    std::error_code folderError;
    // Tested apart from the open below, because on some systems a folder opens as a stream without
    // an error.
    if (std::filesystem::is_directory(*path, folderError)) {
      std::cerr << "kestro-tool drive: --script " << *path << " is a folder, not a script file\n";
      return 2;
    }
    std::ifstream in(*path);
    if (!in) {
      std::cerr << "kestro-tool drive: cannot read " << *path << "\n";
      return 1;
    }
    try {
      script = readDriveScript(in);
    } catch (const DriveScriptError& error) {
      std::cerr << "kestro-tool drive: " << *path << ": " << error.what() << "\n";
      return 1;
    }
  }

  // Before the drive: the virtual controller outlives the session that polls it.
  int controllerExit = 0;
  // Locals are destroyed in reverse order, so standing above the drive is what lets the
  // controllers outlive it. Keep it declared there.
  std::optional<ControllerScripts> controllers = ControllerScripts::read(args, controllerExit);
  if (!controllers)
    return controllerExit;

  // sound and settings stand above the drive too, as the drive is given the device of the one and
  // a pointer to the other.
  ToolSound sound(args.option("wav").has_value());
  QtSettingsStore settings = settingsStore();
  std::unique_ptr<Drive> drive;
  try {
    drive = setUp(args, sound, settings);
  } catch (const LoadError& error) {
    std::cerr << error.message() << "\n" << error.detail() << "\n";
    return 1;
  }
  DriveSession& session = drive->session();
  // One thread runs the whole drive: it holds the drive's lock throughout.
  const DriveLock lock = session.lock();
  // Stays empty when no screenshot was asked for, and the observer tests that at each step. The
  // optionals for channels, report and recording work the same way.
  std::optional<Screenshots> shots;
  if (!screenshots.empty())
    shots.emplace(std::move(screenshots), drive->loaded(),
                  args.option("base") ? driveFiles(args) : DriveFiles{}, textMode);
  bool screenshotFailed = false;
  const std::string lineFileName = args.option("line").value_or("");
  // The train is put at the slot's state or the station before the first step: the
  // script's times count from there.
  if (restoreSlot) {
    // An empty text means that the state was restored; otherwise it is the reason for the refusal.
    const std::string refused = L1Click(session, lock, settings, *restoreSlot, lineFileName);
    if (!refused.empty()) {
      std::cerr << refused << "\n";
      return 1;
    }
  }
  if (jump) {
    const std::optional<LineData>& line = drive->loaded().line;
    // One message covers three cases: no line loaded, no station that matches, and a station the
    // session refuses to move to.
    const std::optional<int> station = line ? jumpStation(*line, *jump) : std::nullopt;
    if (!station || !session.StationClick(lock, *station)) {
      std::cerr << "kestro-tool drive: the Move menu has no station " << *jump << "\n";
      return 1;
    }
  }
  std::size_t savesDone = 0;
  bool saveFailed = false;

  std::ofstream traceFile;
  if (const auto path = args.option("trace")) {
    traceFile.open(*path);
    if (!traceFile) {
      std::cerr << "kestro-tool drive: cannot write " << *path << "\n";
      return 1;
    }
    // The header goes out before the first step, so the rows from the observer follow it.
    traceFile << traceHeader(*fields) << "\n";
  }
  // --channels: every channel holding a sound, after each tick.
  std::ofstream channelsFile;
  std::optional<ChannelMonitor> channels;
  if (const auto path = args.option("channels")) {
    channelsFile.open(*path);
    if (!channelsFile) {
      std::cerr << "kestro-tool drive: cannot write " << *path << "\n";
      return 1;
    }
    channelsFile << ChannelMonitor::header() << "\n";
    channels.emplace(channelsFile, drive->sound(), drive->loaded());
  }
  // --report: the driver's report, from the state after each tick.
  const std::optional<std::string> reportPath = args.option("report");
  std::optional<DriveReportBuilder> report;
  if (reportPath) {
    if (!drive->loaded().line) {
      std::cerr << "kestro-tool drive: --report needs a line (--line)\n";
      return 2;
    }
    const auto& vehicle = drive->loaded().vehicle;
    // The report cannot do without a line but can do without a vehicle, which is then passed as
    // null.
    report.emplace(*drive->loaded().line, vehicle ? &*vehicle : nullptr);
  }
  // --wav: the mix of every step's drive time, kept as it is rendered.
  const std::optional<std::string> wavPath = args.option("wav");
  std::optional<WavRecording> recording;
  if (wavPath)
    recording.emplace(ToolSound::kRate);
  VirtualClock clock(session);
  // The observer is called while the player runs and captures the locals by reference, so the
  // clock must not step after they are gone. Within one tick the order counts: the trace, channel
  // and report entries are taken before a screenshot or a save of that tick.
  clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
    // The mix moves on at every kind of step, not only at ticks, so the recording has no holes
    // between them.
    if (recording) {
      sound.advanceTo(ms);  // the mix moves on with the drive's time
      recording->append(sound.lastMix());
    }
    // A call-out voice that could not be played: the program shows the message once.
    if (session.state(lock).calloutErrorPending) {
      std::cerr << kCalloutPlayError << "\n";
      // Cleared after printing; otherwise the message would come again at each following step.
      session.state(lock).calloutErrorPending = false;
    }
    if (traceFile.is_open() && step == DriveClock::Step::Tick)
      traceFile << traceRow(ms, session.state(lock), session.view(lock), *fields) << "\n";
    if (channels && step == DriveClock::Step::Tick)
      channels->afterTick(ms);
    if (report && step == DriveClock::Step::Tick)
      report->afterTick(ms, session.state(lock));
    // The window draws between the steps, and the panel's memory of drawn frames (the
    // ammeter's swing) moves once a frame: here one frame a fast step.
    if (shots && step == DriveClock::Step::Fast && session.data(lock).vehicle) {
      noteDrawnFrame(session.view(lock).panel, session.state(lock), *session.data(lock).vehicle,
                     session.data(lock).line);
    }
    // A failed screenshot does not stop the drive; it is noted here and changes the exit code at
    // the end.
    if (shots && step == DriveClock::Step::Tick && !shots->afterTick(ms, session, lock))
      screenshotFailed = true;
    // Makes all saves that are due, each at the first tick at or after its time. With ticks at 990
    // and 1020, saves for 1000 and 1005 are both made at 1020. The index moves on after a failed
    // save too, so none is tried twice.
    for (; step == DriveClock::Step::Tick && savesDone < saves.size() && saves[savesDone].ms <= ms;
         ++savesDone) {
      const std::string message =
          S2Click(session, lock, settings, saves[savesDone].slot, lineFileName);
      std::cerr << message << "\n";
      // The message is printed either way; any text other than the one for success marks the run
      // as failed.
      saveFailed = saveFailed || message != kStateSaved;
    }
  });
  // The order matters: start attaches the device that playRecordedPad reuses, and playRecordedPad
  // must fill in the script's actions before the script is moved into the merged list.
  std::vector<ScriptEvent> controllerEvents = controllers->start(session, lock);
  controllers->playRecordedPad(script, session, lock);
  ScriptPlayer player(session, clock, mergedEvents(std::move(script), std::move(controllerEvents)));
  // Tick by tick, so that a drive that reaches its end stops at the tick that ended it.
  const std::int64_t endMs = std::int64_t{*seconds} * 1000;
  // The request to close is tested before each tick, so no further tick is run once the drive has
  // ended.
  for (std::int64_t ms = DriveClock::kTickMs; ms <= endMs && !session.state(lock).closeRequested;
       ms += DriveClock::kTickMs) {
    player.runUntil(lock, ms);
  }
  // Covers the rest when the duration is no multiple of a tick: with a tick of 33 ms and an end at
  // 1000, the loop stops at 990 and this runs the last 10 ms.
  if (!session.state(lock).closeRequested)
    player.runUntil(lock, endMs);

  if (report) {
    std::ofstream out(*reportPath);
    out << driveReportJson(report->report()) << "\n";
    // One test after writing is enough to notice a file that did not open, since writing to it
    // leaves the stream failed.
    if (!out) {
      std::cerr << "kestro-tool drive: cannot write " << *reportPath << "\n";
      return 1;
    }
  }
  if (recording && !recording->write(*wavPath)) {
    std::cerr << "kestro-tool drive: cannot write " << *wavPath << "\n";
    return 1;
  }
  // Looked at only now, so that the report and the recording are written even when a screenshot or
  // a save failed.
  if (screenshotFailed || saveFailed)
    return 1;
  // Saves left over mean that the drive closed early or that their time lies past the end; unlike
  // screenshots, saves are not compared with --seconds beforehand.
  if (savesDone < saves.size()) {
    std::cerr << "kestro-tool drive: the drive ended at " << clock.nowMs()
              << " ms, before the save at " << saves[savesDone].ms << " ms\n";
    return 1;
  }
  // The same for screenshots: as their times were checked against --seconds, one that is still
  // waiting points to a drive that ended early.
  if (shots && !shots->pending().empty()) {
    std::cerr << "kestro-tool drive: the drive ended at " << clock.nowMs()
              << " ms, before the screenshot at " << shots->pending().front().ms << " ms\n";
    return 1;
  }
  std::cout << "drove " << clock.nowMs() << " ms: " << clock.schedule().fastSteps()
            << " fast steps, " << clock.schedule().ticks() << " ticks, clock "
            << session.view(lock).clockText << "\n";
  return 0;
}

}  // namespace kestro::tool
