#include <charconv>
#include <fstream>
#include <iostream>

#include "commands.h"
#include "drive/drive_session.h"
#include "drive/drive_trace.h"
#include "drive/virtual_clock.h"

namespace kestro::tool {

int driveCommand(const ToolArgs& args) {
  const std::string secondsText = args.option("seconds").value_or("");
  int seconds = 0;
  const auto [end, error] =
      std::from_chars(secondsText.data(), secondsText.data() + secondsText.size(), seconds);
  if (error != std::errc() || end != secondsText.data() + secondsText.size() || seconds < 0) {
    std::cerr << "kestro-tool drive: --seconds needs a whole number of seconds\n";
    return 2;
  }
  std::string unknown;
  const auto fields = selectTraceFields(args.option("fields").value_or(""), &unknown);
  if (!fields) {
    std::cerr << "kestro-tool drive: no field " << unknown << " in the drive state\n";
    return 2;
  }

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (const auto path = args.option("trace")) {
    traceFile.open(*path);
    if (!traceFile) {
      std::cerr << "kestro-tool drive: cannot write " << *path << "\n";
      return 1;
    }
    trace = &traceFile;
  }

  DriveSession session;
  session.initialiseDrive();
  VirtualClock clock(session);
  if (trace)
    *trace << traceHeader(*fields) << "\n";
  clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
    if (trace && step == DriveClock::Step::Tick) {
      *trace << traceRow(ms, session.state(), *fields) << "\n";
    }
  });
  clock.runUntil(static_cast<std::int64_t>(seconds) * 1000);

  std::cout << "drove " << clock.nowMs() << " ms: " << clock.schedule().fastSteps()
            << " fast steps, " << clock.schedule().ticks() << " ticks, clock "
            << session.state().clockText << "\n";
  return 0;
}

}  // namespace kestro::tool
