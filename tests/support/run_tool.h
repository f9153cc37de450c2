#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestro::test {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the built kestro-tool with args and waits for it. env changes the environment
// the tool inherits: a name with a value sets it, a name with nothing removes it.
// KESTRO_SETTINGS_FILE is always removed unless env sets it, so that no run reads the
// user's own settings by accident of the test's environment.
ToolRun runTool(const std::vector<std::string>& args,
                const std::map<std::string, std::optional<std::string>>& env = {});

}  // namespace kestro::test
