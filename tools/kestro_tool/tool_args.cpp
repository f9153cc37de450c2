/*
 * Splits a command line into options and plain words, checked against the list of options a
 * command knows. parseToolArgs fills both maps of ToolArgs together, which is why option() can
 * give the last value and optionValues() the full list. It stops at the first error, and for an
 * unknown option asks nearestName for a suggestion.
 */
#include "tool_args.h"

#include <algorithm>

#include "data/edit_distance.h"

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

std::optional<std::string> nearestName(std::string_view name,
                                       const std::vector<std::string_view>& known) {
  std::optional<std::string> best;
  // One more than the largest distance accepted, since the test below is strict: a name of 5
  // letters allows 2 edits, one of 12 letters allows 4.
  std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
  for (const std::string_view candidate : known) {
    const std::size_t distance = editDistance(name, candidate);
    // On a tie the earlier candidate stays.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::string(candidate);
    }
  }
  return best;
}

std::optional<ToolArgs> parseToolArgs(int argc, char** argv, int first,
                                      std::span<const OptionSpec> known, bool takesWords,
                                      std::string* error) {
  ToolArgs args;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    // Only a leading "--" marks an option, so "-x" counts as a word.
    if (arg.rfind("--", 0) != 0) {
      if (!takesWords) {
        *error = "unexpected argument " + arg;
        return std::nullopt;
      }
      args.words.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    const auto spec = std::find_if(known.begin(), known.end(),
                                   [&](const OptionSpec& option) { return option.name == name; });
    if (spec == known.end()) {
      std::vector<std::string_view> names;
      for (const OptionSpec& option : known)
        names.push_back(option.name);
      *error = "unknown option " + arg;
      if (const auto near = nearestName(name, names))
        *error += " (did you mean --" + *near + "?)";
      return std::nullopt;
    }
    std::string value = "1";
    if (spec->takesValue) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken whatever it looks like, even one starting with "--", and the
      // increment keeps it from being parsed again.
      value = argv[++i];
    }
    args.options[name] = value;
    args.repeated[name].push_back(value);
  }
  return args;
}

}  // namespace kestro::tool
