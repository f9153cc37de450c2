/*
 * Turns the demo's Japanese texts into wave files and gives the demo's sound files their names.
 * writeVoices passes each text to speak, which has espeak-ng talk into a temporary file and hands
 * back samples from -1 to 1; encodeWave then packs them for the output folder. A text that cannot
 * be spoken doesn't stop the run: a tone takes its place and the text goes into the returned list.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "demo_data.h"
#include "sound_synth.h"
#include "wave_file.h"

namespace kestro::demo {
namespace {

// Readings of the call-outs, by call-out number: 0 to 5 signal aspects, 6 to 12 the
// time differences, 13 to 18 late, early and on time in two wordings, 19 departure,
// 20 first power, 21 shunting signals; 22 on the line's own call-outs.
const std::vector<std::string>& calloutTexts() {
  // The position in this list is the number in the file name, so entry 22 becomes voice\k22.wav.
  // Inserting a text anywhere but at the end renumbers those behind it.
  static const std::vector<std::string> texts{"しゅっぱつ しんこう",
                                              "げんそく",
                                              "ちゅうい",
                                              "けいかい",
                                              "ていし",
                                              "よくしん",
                                              "さんじゅうびょう",
                                              "よんじゅうごびょう",
                                              "いっぷん",
                                              "いっぷん じゅうごびょう",
                                              "いっぷん さんじゅうびょう",
                                              "いっぷん よんじゅうごびょう",
                                              "にふん",
                                              "おくれ",
                                              "おくれ です",
                                              "はやい",
                                              "はやい です",
                                              "ていじ",
                                              "ていじ です",
                                              "しゅっぱつ しんこう",
                                              "りきこう",
                                              "ゆうどう",
                                              "ふみきり よし",
                                              "ていしいち よし",
                                              "きてき",
                                              "せいげん ろくじゅう"};
  return texts;
}

// Spoken by espeak-ng's Japanese voice into a temporary file, then rewritten with the
// canonical header. Returns nothing when the command or its output failed.
std::optional<std::vector<double>> speak(const OutputFolder& out, const std::string& text) {
  // Every call uses the same two temporary names, so calls must run one after another.
  const auto textPath = out.pathOf("voice\\speak.txt");
  const auto wavePath = out.pathOf("voice\\speak.wav");
  std::filesystem::create_directories(textPath.parent_path());
  {
    // The inner block closes the stream, so the text is fully on disk before espeak-ng opens it.
    std::ofstream file(textPath, std::ios::binary | std::ios::trunc);
    file << text << "\n";
  }
  // The text travels in a file, which keeps it out of the shell's quoting; only the two paths
  // stand on the command line.
  const std::string command = "espeak-ng -v ja -s 140 -w '" + wavePath.string() + "' -f '" +
                              textPath.string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // Removed before the status is looked at, so the text file goes after a failed command too.
  std::filesystem::remove(textPath);
  if (status != 0)
    return std::nullopt;
  std::ifstream file(wavePath, std::ios::binary);
  // A wave file that could not be opened leaves this empty. The length test comes first in the
  // check below, so the header bytes are read only when they exist.
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
  file.close();
  std::filesystem::remove(wavePath);
  // espeak-ng writes mono 16-bit PCM at 22050 Hz with a 44-byte header.
  if (bytes.size() <= 44 || bytes[22] != 1 || bytes[34] != 16 ||
      (bytes[24] | bytes[25] << 8) != kSampleRate)
    return std::nullopt;
  std::vector<double> samples;
  // The bound i + 1 drops an odd byte at the end instead of reading past it.
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // Low byte first; the cast brings back the sign, so bytes 00 80 give -32768 and thus -1.0.
    const auto v = static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8);
    samples.push_back(v / 32768.0);
  }
  // Under 100 samples, about 4.5 ms, counts as a failure.
  if (samples.size() < 100)
    return std::nullopt;
  return samples;
}

}  // namespace

namespace files {
std::string runSound(int band) {
  // Padded to two digits, so band 5 gives sound\run05.wav; the buffer has room for any int.
  char name[32];
  std::snprintf(name, sizeof name, "sound\\run%02d.wav", band);
  return name;
}
std::string calloutVoice(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "voice\\k%02d.wav", n);
  return name;
}
std::string announceVoice(Direction direction, int station) {
  // Direction and station index alone make the name, as in voice\announce_down_3.wav, so two lines
  // of one direction would write to the same files.
  return std::string("voice\\announce_") + (direction == Direction::Down ? "down" : "up") + "_" +
         std::to_string(station) + ".wav";
}
}  // namespace files

std::vector<std::string> writeVoices(const OutputFolder& out,
                                     const std::vector<RecordedLine>& lines) {
  // Holds texts, not file names: entries 0 and 19 read the same, so that text can appear twice.
  std::vector<std::string> failed;
  auto voice = [&](const std::string& name, const std::string& text) {
    std::optional<std::vector<double>> samples = speak(out, text);
    if (!samples) {
      failed.push_back(text);
      // A short two-tone signal in place of the voice keeps the call-out audible.
      samples = tone(880, 0.25, 0.3);
      mixInto(*samples, tone(660, 0.25, 0.3), 0.25);
      fadeEnds(*samples, 0.01);
    }
    out.writeBytes(name, encodeWave(*samples));
  };
  const auto& texts = calloutTexts();
  for (std::size_t k = 0; k < texts.size(); ++k)
    voice(files::calloutVoice(static_cast<int>(k)), texts[k]);
  voice("voice\\overrun.wav", "ただいま ていしいちを こえました。 しょうしょう おまちください。");
  for (const RecordedLine& line : lines)
    for (std::size_t i = 1; i < line.layout.stations.size(); ++i) {
      // Counting starts at 1, so the first station has no announcement; the last one is announced
      // as the terminus.
      const StationSite& station = line.layout.stations[i];
      const bool last = i + 1 == line.layout.stations.size();
      voice(files::announceVoice(line.layout.direction, static_cast<int>(i)),
            "まもなく " + station.kana + (last ? " しゅうてん です。" : " です。"));
    }
  return failed;
}

}  // namespace kestro::demo
