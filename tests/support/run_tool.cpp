/*
 * Runs the tool as a child process: its arguments and an edited copy of the test's environment are
 * built first, then the child starts with both output streams sent to temporary files, which are
 * read back and removed once it has ended. Because the streams go to files and not to pipes, long
 * output can't block the child while the parent waits. The run counter is a plain int, so calls
 * must not overlap in one process.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace kestro::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ToolRun runTool(const std::vector<std::string>& args,
                const std::map<std::string, std::optional<std::string>>& env) {
  static int runs = 0;
  const fs::path base =
      fs::temp_directory_path() /
      ("kestro-tool-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  const std::string outPath = base.string() + ".out";
  const std::string errPath = base.string() + ".err";

  std::map<std::string, std::optional<std::string>> changes = env;
  // Does nothing when env already holds the name, so the caller's value wins.
  changes.try_emplace("KESTRO_SETTINGS_FILE", std::nullopt);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // Changed names are skipped here and added below, so none occurs twice; "A=b=c" has the name
    // "A".
    if (!changes.contains(text.substr(0, text.find('='))))
      environment.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value)
      environment.push_back(name + "=" + *value);
  }

  std::vector<std::string> argv = {KESTRO_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argvPointers;
  // The pointers lead into the strings, so the vector must not grow after this.
  for (std::string& arg : argv)
    argvPointers.push_back(arg.data());
  argvPointers.push_back(nullptr);
  std::vector<char*> envPointers;
  for (std::string& entry : environment)
    envPointers.push_back(entry.data());
  envPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ToolRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                  envPointers.data()) == 0) {
    int status = 0;
    // exitCode stays -1 when the spawn fails or a signal ends the tool.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = readAll(outPath);
  run.err = readAll(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return run;
}

}  // namespace kestro::test
