#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestro::tool {

// The options of one command: "--name value" pairs and the words without a name. An
// option given more than once keeps its last value in options and every value, in
// order, in repeated.
struct ToolArgs {
  std::map<std::string, std::string> options;
  std::map<std::string, std::vector<std::string>> repeated;
  std::vector<std::string> words;

  std::optional<std::string> option(const std::string& name) const;
  // Every value of the option in the order given; empty when it is absent.
  std::vector<std::string> optionValues(const std::string& name) const;
};

// Parses argv from the command's first argument on. Every "--name" takes the next
// argument as its value; a "--name" at the end is an error, reported in *error.
std::optional<ToolArgs> parseToolArgs(int argc, char** argv, int first, std::string* error);

}  // namespace kestro::tool
