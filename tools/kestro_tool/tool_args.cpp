#include "tool_args.h"

namespace kestro::tool {

std::optional<std::string> ToolArgs::option(const std::string& name) const {
  const auto it = options.find(name);
  if (it == options.end())
    return std::nullopt;
  return it->second;
}

std::vector<std::string> ToolArgs::optionValues(const std::string& name) const {
  const auto it = repeated.find(name);
  if (it == repeated.end())
    return {};
  return it->second;
}

std::optional<ToolArgs> parseToolArgs(int argc, char** argv, int first, std::string* error) {
  ToolArgs args;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return std::nullopt;
      }
      const std::string name = arg.substr(2);
      args.options[name] = argv[++i];
      args.repeated[name].push_back(argv[i]);
    } else {
      args.words.push_back(arg);
    }
  }
  return args;
}

}  // namespace kestro::tool
