#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace kestro {

// A picture registered for drawing, with the size of its frames: a strip or grid of
// equal cells, laid out left to right, then top to bottom. A pattern size of 0 or below
// along an axis means the picture is one cell along it.
struct LayerPicture {
  std::string name;
  Picture picture;  // transparent colour already applied
  int patternWidth = 0;
  int patternHeight = 0;
};

// The named pictures of a drawing layer (the image list). Entries are never removed or
// moved, so references to them stay valid for the life of the set.
class PictureSet {
 public:
  const LayerPicture& add(std::string name, Picture picture, int patternWidth, int patternHeight);
  // The picture added last under this name (exact spelling), or nullptr.
  const LayerPicture* find(std::string_view name) const;
  std::size_t size() const { return pictures_.size(); }

 private:
  std::deque<LayerPicture> pictures_;
};

}  // namespace kestro
