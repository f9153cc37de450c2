/*
 * Runs the program's loaders and the steps after them over the data files the options name, and
 * prints all findings as text or JSON. Loaders with a collecting mode add to one LoadProblems,
 * while a LoadError thrown by the other steps is caught and turned into a CheckProblem. What was
 * loaded then goes to the consistency checks, and the three sets of findings are joined, counted
 * and turned into the exit code. Vehicle and line are each looked at only when their file name is
 * given.
 */
#include <iostream>
#include <memory>

#include "commands.h"
#include "data/controller_calibration_loader.h"
#include "data/display_texts_loader.h"
#include "data/load_error.h"
#include "data/load_problems.h"
#include "data/vehicle_loader.h"
#include "data_checks.h"
#include "json_writer.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/file_path.h"
#include "platform/image/picture_loader.h"
#include "route/line_loader.h"
#include "tool_inputs.h"
#include "view/forward_video.h"
#include "view/overlay_sprites.h"
#include "view/panel_sprites.h"

namespace kestro::tool {
namespace {

// A key the loader does not know is a warning; every other kind of load problem counts as an
// error. The loader's reason becomes the hint.
CheckProblem fromLoad(const LoadProblem& p) {
  if (p.kind == LoadProblem::Kind::kUnknownKey)
    return {CheckProblem::Severity::kWarning, p.file, p.line, p.group, p.message, p.reason};
  return {CheckProblem::Severity::kError, p.file, p.line, p.group, p.message, p.reason};
}

// The file named in the error wins; the caller's file is the fallback for an error that names
// none.
CheckProblem fromError(const LoadError& e, const std::string& file, const std::string& group) {
  return {CheckProblem::Severity::kError,
          e.file().empty() ? file : e.file(),
          e.line(),
          group,
          e.message(),
          e.reason()};
}

// "file:line: group: message (hint)", leaving out what is not known.
std::string problemLine(const CheckProblem& p) {
  std::string text = p.file;
  if (p.line > 0)
    text += ":" + std::to_string(p.line);
  text += ": ";
  if (!p.group.empty())
    text += p.group + ": ";
  if (p.severity == CheckProblem::Severity::kWarning)
    text += "warning: ";
  // With a message the hint follows in brackets. A consistency warning has no message, so its hint
  // stands alone, as in "a.dat:12: [Station]: warning: hint".
  if (!p.message.empty())
    text += p.message + (p.hint.empty() ? "" : " (" + p.hint + ")");
  else
    text += p.hint;
  return text;
}

void writeJson(const std::vector<CheckProblem>& problems, int errors, int warnings) {
  JsonWriter json;
  json.beginObject().key("errors").value(errors).key("warnings").value(warnings);
  json.key("problems").beginArray();
  for (const CheckProblem& p : problems) {
    json.beginObject()
        .key("severity")
        .value(p.severity == CheckProblem::Severity::kError ? "error" : "warning")
        .key("file")
        .value(p.file)
        .key("line")
        .value(p.line)
        .key("group")
        .value(p.group)
        .key("message")
        .value(p.message)
        .key("hint")
        .value(p.hint)
        .endObject();
  }
  json.endArray().endObject();
  std::cout << json.text() << "\n";
}

}  // namespace

// Returns 1 when there is any error, 2 when there are warnings alone or --base is missing, and 0
// when nothing was found.
int checkCommand(const ToolArgs& args) {
  if (!args.option("base")) {
    std::cerr << "kestro-tool check: --base DIR is required\n";
    return 2;
  }
  const DriveFiles files = driveFiles(args);
  LoadProblems loadProblems;
  std::vector<CheckProblem> problems;
  const auto noteError = [&](const LoadError& e, const std::string& file,
                             const std::string& group) {
    problems.push_back(fromError(e, file, group));
  };

  // The program's order: calibration, texts, vehicle, line, then the panel.
  try {
    // The codes themselves are not kept: only a thrown LoadError matters here.
    loadMasconCodes(files.baseDir);
  } catch (const LoadError& e) {
    noteError(e, (files.baseDir / "mascon.dat").string(), "");
  }
  DisplayTexts texts = loadDisplayTexts(files.baseDir, &loadProblems);
  // A faulty texts file must not stop the files after it from being checked.
  if (texts.ticksPerSecond < 1)
    texts.ticksPerSecond = 30;

  SpriteLayer sprites;
  std::optional<VehicleParams> vehicle;
  // When the file cannot be resolved, the plain joined path stands in, so that findings still have
  // a file to name.
  const std::filesystem::path vehicleFile =
      resolveDataPath(files.vehicleDir, files.vehicleFileName)
          .value_or(std::filesystem::path(files.vehicleDir) / files.vehicleFileName);
  if (!files.vehicleFileName.empty()) {
    vehicle =
        loadVehicleParams(files.vehicleDir, files.vehicleFileName, loadPicture, &loadProblems);
    // Panel and brake steps have a try block each, so a panel that cannot be built does not keep
    // the brake steps from being checked.
    try {
      createPatternSprites(sprites, vehicle->panelLayout);
      buildPanel(sprites, vehicle->panelLayout, files.vehicleDir, files.vehicleFileName,
                 loadPicture);
    } catch (const LoadError& e) {
      noteError(e, vehicleFile.string(), "cab panel");
    }
    try {
      checkBrakeSteps(*vehicle);
    } catch (const LoadError& e) {
      noteError(e, vehicleFile.string(), "brake steps");
    }
  }

  std::optional<LineData> line;
  std::optional<int> videoFrames;
  const std::filesystem::path lineFile = resolveDataPath(files.baseDir, files.lineFileName)
                                             .value_or(files.baseDir / files.lineFileName);
  if (!files.lineFileName.empty()) {
    // The line is read with the tick rate from the texts, which is why the texts are loaded first.
    line = loadLineFile(LineFileContext{files.baseDir, texts.ticksPerSecond, files.vehicleFileName},
                        files.lineFileName, loadPicture, &loadProblems);
    try {
      createMonitorSprite(sprites, line->monitor);
      createOverlaySprites(sprites, *line, texts.viewWidth, texts.viewHeight);
    } catch (const LoadError& e) {
      noteError(e, lineFile.string(), "trackside pictures");
    }
    // Only whether the video opens and how many frames it has is used here, so a small picture
    // size will do.
    ForwardVideo video(makeFfmpegVideoReader({.width = 64, .height = 48}), files.baseDir,
                       texts.dataPath, line->videoName);
    // A video that does not open is a warning, not an error. videoFrames then stays empty, and the
    // check for positions beyond the video's end is skipped.
    if (video.openMain()) {
      videoFrames = video.frameCount();
    } else {
      problems.push_back(
          {CheckProblem::Severity::kWarning, lineFile.string(), 0, "[DataName]", "",
           video.openFailureMessage(line->videoName) + ": the drive runs without picture"});
    }
  }

  std::vector<CheckProblem> all;
  for (const LoadProblem& p : loadProblems.all())
    all.push_back(fromLoad(p));
  all.insert(all.end(), problems.begin(), problems.end());
  // A null vehicle or line makes the checks skip that part. An empty vehicle folder is passed on
  // as the current one.
  for (CheckProblem& warning : consistencyWarnings(
           {vehicle ? &*vehicle : nullptr, vehicleFile,
            std::filesystem::path(files.vehicleDir.empty() ? "." : files.vehicleDir),
            line ? &*line : nullptr, lineFile, files.baseDir, videoFrames}))
    all.push_back(std::move(warning));

  int errors = 0;
  int warnings = 0;
  // The conditional picks which of the two counters is raised.
  for (const CheckProblem& p : all)
    ++(p.severity == CheckProblem::Severity::kError ? errors : warnings);
  if (args.has("json")) {
    writeJson(all, errors, warnings);
  } else {
    for (const CheckProblem& p : all)
      std::cout << problemLine(p) << "\n";
    std::cout << errors << " error(s), " << warnings << " warning(s)\n";
  }
  // Errors outweigh warnings: 1 error and 3 warnings give 1, 0 errors and 3 warnings give 2.
  return errors > 0 ? 1 : warnings > 0 ? 2 : 0;
}

}  // namespace kestro::tool
