/*
 * Keeps named pictures in the order of adding and searches from the newest back, so adding a name
 * again hides the earlier picture but leaves references to it valid.
 */
#include "view/picture_set.h"

#include <utility>

namespace kestro {

const LayerPicture& PictureSet::add(std::string name, Picture picture, int patternWidth,
                                    int patternHeight) {
  return pictures_.emplace_back(
      LayerPicture{std::move(name), std::move(picture), patternWidth, patternHeight});
}

const LayerPicture* PictureSet::find(std::string_view name) const {
  for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
    if (it->name == name)
      return &*it;
  }
  return nullptr;
}

}  // namespace kestro
