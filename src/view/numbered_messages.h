#pragma once

#include <string>

#include "data/display_texts.h"

namespace kestro {

// The numbered messages of the settings file ("[InfoLabel]"), counted from 0; an absent
// settings file or a number beyond the list reads as an empty message.
class NumberedMessages {
 public:
  explicit NumberedMessages(const DisplayTexts* texts) : texts_(texts) {}

  const std::string& operator[](int n) const {
    static const std::string kEmpty;
    if (!texts_ || n < 0 || n >= DisplayTexts::kInfoLabelCapacity)
      return kEmpty;
    return texts_->infoLabels[static_cast<std::size_t>(n)];
  }

 private:
  const DisplayTexts* texts_;
};

}  // namespace kestro
