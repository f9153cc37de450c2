// kestro-tool: the simulator without its windows, for checking data files and for
// scripted drives on the virtual clock.
#include <iostream>
#include <string>

#include "commands.h"

namespace {

constexpr const char* kUsage =
    "usage: kestro-tool COMMAND [options]\n"
    "  check --base DIR FILE...      read data files with the shared reader and print their\n"
    "                                lines as JSON, or the file's error\n"
    "  drive [--base DIR --vehicle FILE --line FILE] --seconds N [--trace FILE]\n"
    "        [--fields a,b,...] [--script FILE] [--wav FILE]\n"
    "        [--screenshot MS:FILE.png]... [--text-mode 0|1]\n"
    "                                set a drive up from the data files (none: an empty\n"
    "                                drive) and run it on the virtual clock; the trace has\n"
    "                                one CSV row per tick; the drive stops early at its end.\n"
    "                                The script has one key event a line, \"MS KEY\" or\n"
    "                                \"MS release KEY\" (KEY: a character, space, Enter,\n"
    "                                F2, Shift+F2, Backspace, PageUp, ...); blank lines and\n"
    "                                lines starting with # are skipped. --wav writes the\n"
    "                                drive's sound, mixed in step with the drive's time,\n"
    "                                as 16-bit stereo PCM at 44100 Hz. --screenshot\n"
    "                                (repeatable) paints the driving window's 1260 x 850\n"
    "                                client area right after the first tick at or after\n"
    "                                MS ms into a PNG file; --text-mode 1 shows the texts\n"
    "                                in the labels beside the panel, 0 (the default) over\n"
    "                                the video\n"
    "        [--save MS:SLOT]... [--restore SLOT | --jump STATION]\n"
    "                                --save (repeatable) saves the driving state into slot\n"
    "                                1 to 3 of the per-user store right after the first\n"
    "                                tick at or after MS, as the Save menu does; --restore\n"
    "                                puts the train at a slot's state and --jump at the stop\n"
    "                                point of a station of the Move menu (its number or\n"
    "                                name), both before the first step, so the script's\n"
    "                                times count from there\n"
    "  frames --video FILE --index N[,N...] --out DIR\n"
    "                                write the frames as the drive's video reader returns\n"
    "                                them (a number outside the video: the frame shown\n"
    "                                last) as DIR/N.png, and print the frame count\n"
    "  load --base DIR [--vehicle FILE] [--line FILE]\n"
    "                                read the data files in the program's order and print\n"
    "                                them as one JSON object, or the file's message\n"
    "\n"
    "environment:\n"
    "  KESTRO_SETTINGS_FILE=FILE.ini  read the per-user settings (the controller calibration\n"
    "                                under [Tivara], the saved states under [Kestro]) from\n"
    "                                this INI file instead of the user's own store\n"
    "                                (~/.config/Lumeris/ on Linux)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = argv[1];
  std::string error;
  const auto args = kestro::tool::parseToolArgs(argc, argv, 2, &error);
  if (!args) {
    std::cerr << "kestro-tool: " << error << "\n" << kUsage;
    return 2;
  }
  if (command == "check")
    return kestro::tool::checkCommand(*args);
  if (command == "drive")
    return kestro::tool::driveCommand(*args);
  if (command == "frames")
    return kestro::tool::framesCommand(*args);
  if (command == "load")
    return kestro::tool::loadCommand(*args);
  std::cerr << "kestro-tool: unknown command " << command << "\n" << kUsage;
  return 2;
}
