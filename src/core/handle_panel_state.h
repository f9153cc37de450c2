#pragma once

namespace kestro {

// What the handles show on the cab panel: the reverser lamps, the handle position
// indicators and the indicators of the commands the brakes receive. Frames index the
// indicator pictures' cells; the panel sets its sprites from these, and a sprite the
// panel has not got ignores them.
struct HandlePanelState {
  bool lampFwdVisible = false;  // "img_Lamp_Fwd"
  bool lampBckVisible = false;  // "img_Lamp_Bck"
  int lampPFrame = 0;           // "img_lamp_p": power handle position
  bool lampPVisible = true;
  int lampBFrame = 0;   // "img_lamp_b": brake handle position
  int lampP2Frame = 0;  // "img_lamp_p2": power command in effect
  bool lampP2Visible = true;
  int lampB2Frame = 0;     // "img_lamp_b2": brake command in effect
  int gearLeverFrame = 0;  // "img_gearlever": diesel transmission lever
};

}  // namespace kestro
