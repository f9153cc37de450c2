// kestro-tool frames: the frames of a video as the drive's video reader returns them, as
// PNG files, for checking a video by eye or by script.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "json_writer.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/png_file.h"

namespace kestro::tool {
namespace {

// "N[,N...]": frame numbers, each a whole decimal number (a negative one asks, like any
// number outside the video, for the frame the reader shows there).
std::optional<std::vector<int>> frameNumbers(const std::string& text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const char* first = text.data() + start;
    const char* last = text.data() + comma;
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc() || end != last)
      return std::nullopt;
    numbers.push_back(number);
    start = comma + 1;
  }
  return numbers;
}

}  // namespace

int framesCommand(const ToolArgs& args) {
  const auto video = args.option("video");
  const auto index = args.option("index");
  const auto out = args.option("out");
  if (!video || !index || !out) {
    std::cerr << "kestro-tool frames: --video FILE, --index N[,N...] and --out DIR are required\n";
    return 2;
  }
  const auto numbers = frameNumbers(*index);
  if (!numbers) {
    std::cerr << "kestro-tool frames: --index wants whole numbers separated by commas\n";
    return 2;
  }
  auto reader = makeFfmpegVideoReader();
  if (!reader->open(*video)) {
    std::cerr << "映像ファイルを開けません" << *video << "\n";
    return 1;
  }
  std::error_code error;
  std::filesystem::create_directories(*out, error);
  JsonWriter json;
  json.beginObject();
  json.key("frameCount");
  json.value(reader->frameCount());
  json.key("frames");
  json.beginArray();
  for (const int number : *numbers) {
    Picture picture;
    if (!reader->readFrame(number, picture)) {
      std::cerr << "kestro-tool frames: no frame could be decoded from " << *video << "\n";
      return 1;
    }
    const std::filesystem::path file =
        std::filesystem::path(*out) / (std::to_string(number) + ".png");
    if (!savePng(picture, file)) {
      std::cerr << "kestro-tool frames: cannot write " << file.string() << "\n";
      return 1;
    }
    json.beginObject();
    json.key("index");
    json.value(number);
    json.key("file");
    json.value(file.string());
    json.endObject();
  }
  json.endArray();
  json.endObject();
  std::cout << json.text() << "\n";
  return 0;
}

}  // namespace kestro::tool
