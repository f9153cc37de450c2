#include "view/panel_rules.h"

namespace kestro {

// The panel's rules are not written yet: every sprite shows as the set-up built it.
void showCabPanel(const SceneSnapshot& /*snapshot*/, SceneSprites& /*sprites*/) {}

}  // namespace kestro
