/*
 * Builds a load failure and joins its known parts into one line of text.
 */
#include "data/load_error.h"

namespace kestro {

// The base class is initialised first, so it copies message before the member below moves from it.
LoadError::LoadError(std::string message, std::string file, int line, std::string reason)
    : std::runtime_error(message),
      message_(std::move(message)),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

std::string LoadError::detail() const {
  std::string text = file_;
  if (line_ > 0)
    text += (text.empty() ? "line " : ", line ") + std::to_string(line_);
  if (!reason_.empty())
    text += (text.empty() ? "" : ": ") + reason_;
  return text;
}

}  // namespace kestro
