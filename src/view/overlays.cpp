#include "view/overlays.h"

namespace kestro {

// The overlays' rules are not written yet: their sprites show as the set-up built them.
void showOverlays(const SceneSnapshot& /*snapshot*/, SceneSprites& /*sprites*/) {}

}  // namespace kestro
