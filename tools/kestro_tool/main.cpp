// kestro-tool: the simulator without its windows, for checking data files and for
// scripted drives on the virtual clock.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

// The adjacent literals join into one string, which main prints to standard output for a help
// request and to standard error when the command is missing or unknown. Nothing ties this text to
// the table in commands(), so an option added there must be described here by hand. Backslashes
// meant for the reader are doubled, so that the escapes of --serial-script show as typed instead
// of breaking the line.
constexpr const char* kUsage =
    "usage: kestro-tool COMMAND [options]\n"
    "  check --base DIR [--vehicle FILE] [--line FILE] [--json]\n"
    "                                read the data files as the program does, but go on\n"
    "                                after a fault: every problem one a line, as\n"
    "                                FILE:LINE: GROUP: MESSAGE (HINT), the program's own\n"
    "                                message and what is wrong; then warnings about what\n"
    "                                the program accepts but a driver would not want\n"
    "                                (stations or times out of order, gaps in the speed\n"
    "                                profile, positions beyond the video, missing sound\n"
    "                                files, unknown keys). Exit 0 clean, 1 with errors, 2\n"
    "                                with warnings only; --json prints one JSON object\n"
    "  drive [--base DIR --vehicle FILE --line FILE] --seconds N [--trace FILE]\n"
    "        [--fields a,b,...] [--script FILE] [--wav FILE]\n"
    "        [--screenshot MS:FILE.png]... [--text-mode 0|1]\n"
    "        [--report FILE.json] [--channels FILE.csv]\n"
    "                                set a drive up from the data files (none: an empty\n"
    "                                drive) and run it on the virtual clock; the trace has\n"
    "                                one CSV row per tick; the drive stops early at its end.\n"
    "                                The script has one key event a line, \"MS KEY\" or\n"
    "                                \"MS release KEY\" (KEY: a character, space, Enter,\n"
    "                                F2, Shift+F2, Backspace, PageUp, ...), \"MS set\n"
    "                                calloutsOff|atsBeginnerMode 0|1\", \"MS pause\" or\n"
    "                                \"MS jump N\" (station N, 0 the first); blank lines and\n"
    "                                lines starting with # are skipped. --wav writes the\n"
    "                                drive's sound, mixed in step with the drive's time,\n"
    "                                as 16-bit stereo PCM at 44100 Hz. --screenshot\n"
    "                                (repeatable) paints the driving window's 1260 x 850\n"
    "                                client area right after the first tick at or after\n"
    "                                MS ms into a PNG file; --text-mode 1 shows the texts\n"
    "                                in the labels beside the panel, 0 (the default) over\n"
    "                                the video; --report writes the driver's report: each\n"
    "                                station's stop error in m and times against the\n"
    "                                timetable, overspeeds and protection events with\n"
    "                                place and time, a score, and the lines the driving\n"
    "                                window shows of it. --channels writes, after\n"
    "                                each tick, every channel holding a sound: number,\n"
    "                                file, playing, looping, volume (1/100 dB), pitch\n"
    "        [--save MS:SLOT]... [--restore SLOT | --jump STATION]\n"
    "                                --save (repeatable) saves the driving state into slot\n"
    "                                1 to 3 of the per-user store right after the first\n"
    "                                tick at or after MS, as the Save menu does; --restore\n"
    "                                puts the train at a slot's state and --jump at the stop\n"
    "                                point of a station of the Move menu (its number or\n"
    "                                name), both before the first step, so the script's\n"
    "                                times count from there\n"
    "        [--controller TYPE] [--pad-script FILE] [--serial-script FILE]\n"
    "                                --controller selects keyboard, switch, playstation,\n"
    "                                ohc or pad (0 to 4) as the Controller menu does;\n"
    "                                --pad-script plugs in a virtual controller of that\n"
    "                                type and plays \"MS axis N VALUE\" (raw, -32768 to\n"
    "                                32767), \"MS hat BITS\" (1 up, 2 right, 4 down, 8\n"
    "                                left), \"MS button N down|up\", \"MS unplug\" and\n"
    "                                \"MS plug\", read by the drive's own polling;\n"
    "                                --serial-script hands \"MS TEXT\" (\\r, \\n, \\\\\n"
    "                                escapes) to the serial receive handler as bytes\n"
    "                                from the port\n"
    "  frames --video FILE --index N[,N...] --out DIR\n"
    "                                write the frames as the drive's video reader returns\n"
    "                                them (a number outside the video: the frame shown\n"
    "                                last) as DIR/N.png, and print the frame count\n"
    "  lines [--base DIR] FILE...    read data files with the shared reader and print their\n"
    "                                lines as JSON, or the file's error\n"
    "  load --base DIR [--vehicle FILE] [--line FILE]\n"
    "                                read the data files in the program's order and print\n"
    "                                them as one JSON object, or the file's message\n"
    "  plot --base DIR [--vehicle FILE] --line FILE [--trace CSV] --out FILE.svg\n"
    "                                draw the line's profile against distance (gradients,\n"
    "                                tunnels, speed limits, signals, stations and their stop\n"
    "                                windows) as SVG; with the trace of a drive (its fields\n"
    "                                position, speed and clockTicks), the driven speed and\n"
    "                                the time at each station against the timetable\n"
    "\n"
    "--vehicle and --line name a file as given (from the current folder, or a full path),\n"
    "or else inside --base. --help prints this text.\n"
    "\n"
    "environment:\n"
    "  KESTRO_SETTINGS_FILE=FILE.ini  read the per-user settings (the controller calibration\n"
    "                                under [Tivara], the saved states under [Kestro]) from\n"
    "                                this INI file instead of the user's own store\n"
    "                                (~/.config/Lumeris/ on Linux)\n";

// One row of the command table: main finds the row by its name, hands options and takesWords to
// parseToolArgs, and passes the parsed result to run. The int that run returns becomes the exit
// status of the program. The name is a view of a string literal, so nothing has to own its
// characters.
struct Command {
  std::string_view name;
  int (*run)(const kestro::tool::ToolArgs&);
  std::vector<kestro::tool::OptionSpec> options;
  // False by default, so a row that takes options alone can leave it out; lines sets it because
  // its FILE arguments stand without an option name.
  bool takesWords = false;
};

// The table is built on the first call and lives until the program ends, so main can keep a
// reference and an iterator into it. The order of the rows does not matter as long as the names
// differ, since the lookup takes the first match.
const std::vector<Command>& commands() {
  using namespace kestro::tool;
  // A new row is enough for a command to be found and to be offered as a suggestion after a
  // misspelling. The false on json sets it apart from the other options: the usage shows it
  // without a value after it.
  static const std::vector<Command> table = {
      {"drive",
       driveCommand,
       {{"base"},
        {"vehicle"},
        {"line"},
        {"seconds"},
        {"trace"},
        {"fields"},
        {"script"},
        {"wav"},
        {"screenshot"},
        {"text-mode"},
        {"save"},
        {"restore"},
        {"jump"},
        {"report"},
        {"channels"},
        {"controller"},
        {"pad-script"},
        {"serial-script"}}},
      {"check", checkCommand, {{"base"}, {"vehicle"}, {"line"}, {"json", false}}},
      {"frames", framesCommand, {{"video"}, {"index"}, {"out"}}},
      {"lines", linesCommand, {{"base"}}, true},
      {"load", loadCommand, {{"base"}, {"vehicle"}, {"line"}}},
      {"plot", plotCommand, {{"base"}, {"vehicle"}, {"line"}, {"trace"}, {"out"}}},
  };
  return table;
}

// Looks through the whole command line before any parsing, so "kestro-tool drive --help" works
// although the drive row lists no such option. The bare word help counts in the first place alone:
// "kestro-tool lines help" still means a file called help. Because the scan knows nothing of
// options, a value spelled -h asks for help too.
bool asksForHelp(int argc, char** argv) {
  // Starts at 1 to pass over the program's own name; with no arguments the loop does not run and
  // the answer is false.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || (i == 1 && arg == "help"))
      return true;
  }
  return false;
}

}  // namespace

// Goes from the help request through the command lookup and the option parsing to the command
// itself. A command line that fails one of these steps gives 2, and help gives 0; after that the
// command's own result counts.
int main(int argc, char** argv) {
  // Help comes before the checks below, so it wins even when the rest of the line would be
  // rejected. As requested output it goes to standard output, where it can be piped into a pager.
  if (asksForHelp(argc, argv)) {
    std::cout << kUsage;
    return 0;
  }
  // This has to come before argv[1] is read: with no arguments argv[1] is a null pointer, from
  // which a string_view must not be built.
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string_view name = argv[1];
  // A reference, not a copy: the iterator found below points into this table and is used until the
  // command runs.
  const auto& table = commands();
  const auto command =
      std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == name; });
  if (command == table.end()) {
    // The names are gathered for nearestName on this failing path, so a correct command does not
    // pay for it.
    std::vector<std::string_view> names;
    for (const Command& c : table)
      names.push_back(c.name);
    // The message is put together in pieces: the suggestion appears when nearestName finds one,
    // and the line break after it ends both forms.
    std::cerr << "kestro-tool: unknown command " << name;
    if (const auto near = kestro::tool::nearestName(name, names))
      std::cerr << " (did you mean " << *near << "?)";
    std::cerr << "\n" << kUsage;
    return 2;
  }
  // Filled in by parseToolArgs through the pointer, and read below when no arguments come back.
  std::string error;
  // The 2 is the index of the first argument after the command name: in "kestro-tool load --base
  // data", argv[0] is the program, argv[1] is load and argv[2] is --base.
  const auto args =
      kestro::tool::parseToolArgs(argc, argv, 2, command->options, command->takesWords, &error);
  if (!args) {
    // A wrong option gets a pointer to --help rather than the full usage text, which would push
    // the actual message far up the terminal.
    std::cerr << "kestro-tool " << name << ": " << error << "\n"
              << "(kestro-tool --help lists the commands and their options)\n";
    return 2;
  }
  return command->run(*args);
}
