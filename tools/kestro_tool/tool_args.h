#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::tool {

// One option a command knows: "--name VALUE", or "--name" alone for a switch.
struct OptionSpec {
  std::string_view name;
  bool takesValue = true;
};

// The options of one command: "--name value" pairs and the words without a name. An
// option given more than once keeps its last value in options and every value, in
// order, in repeated. A switch holds the value "1".
struct ToolArgs {
  std::map<std::string, std::string> options;
  std::map<std::string, std::vector<std::string>> repeated;
  std::vector<std::string> words;

  std::optional<std::string> option(const std::string& name) const;
  bool has(const std::string& name) const { return options.contains(name); }
  // Every value of the option in the order given; empty when it is absent.
  std::vector<std::string> optionValues(const std::string& name) const;
};

// Parses argv from the command's first argument on against the options the command
// knows. An option it does not know (named in *error with the nearest known one, when
// one is close) and a value-taking option at the end are errors; so are words, unless
// the command takes them.
std::optional<ToolArgs> parseToolArgs(int argc, char** argv, int first,
                                      std::span<const OptionSpec> known, bool takesWords,
                                      std::string* error);

// The known name nearest to name by edit distance, when it is near enough to be a slip
// of the keyboard (two letters or a third of the name at most).
std::optional<std::string> nearestName(std::string_view name,
                                       const std::vector<std::string_view>& known);

}  // namespace kestro::tool
