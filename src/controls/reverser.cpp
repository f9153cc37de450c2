#include <cmath>

#include "controls/handle_model.h"

namespace kestro {

void setReverser(DriveContext& context, int direction) {
  // The reverser is thrown only at a standstill or a crawl.
  if (std::fabs(context.state.speed) > 1.0L)
    return;
  context.state.reverser = direction;
  masconupdate(context);
}

}  // namespace kestro
