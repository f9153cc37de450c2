/*
 * Turns a picture back into the number its bars spell, averaging a patch of each bar and giving up
 * at the first one that is unclear.
 */
#include "frame_pattern.h"

#include <algorithm>

namespace kestro::test {

std::optional<int> frameNumberOf(const Picture& picture) {
  if (picture.width < 16 || picture.height < 8)
    return std::nullopt;
  int number = 0;
  const int barWidth = picture.width / 8;
  // For a picture 800 wide a bar is 100 and the patch reaches 25 each way from its centre, leaving
  // out the blurred edges.
  const int patch = std::max(1, barWidth / 4);
  for (int bit = 0; bit < 8; ++bit) {
    const int centreX = bit * barWidth + barWidth / 2;
    const int centreY = picture.height / 2;
    int sum = 0;
    int count = 0;
    for (int y = centreY - patch; y <= centreY + patch; ++y) {
      for (int x = centreX - patch; x <= centreX + patch; ++x) {
        const std::uint32_t rgb = pixelRgb(picture.pixel(x, y));
        sum += static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
        ++count;
      }
    }
    const int mean = sum / count;
    // A mean of 90 still counts as dark and 160 as light; 91 to 159 gives no number.
    if (mean > 90 && mean < 160)
      return std::nullopt;
    // The leftmost bar is read first and doubled most often: 00101101 gives 45.
    number = number * 2 + (mean >= 160 ? 1 : 0);
  }
  return number;
}

}  // namespace kestro::test
