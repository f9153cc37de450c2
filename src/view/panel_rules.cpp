/*
 * Carries one snapshot onto the cab panel's sprites: lamps, needles, strips, then the numbered
 * extra pictures. Most lamps and gauges are read or computed from the drive state here, while the
 * speed needle, the ammeter current and the strip frames come from view.panel, where they were
 * already held or smoothed. Sprites are found by name, and a missing one is skipped, so a panel
 * need not have every picture.
 */
#include "view/panel_rules.h"

#include <string>
#include <string_view>

#include "data/vehicle_params.h"
#include "view/panel_frames.h"
#include "view/panel_lamps.h"
#include "view/panel_needles.h"
#include "view/panel_others.h"

namespace kestro {
namespace {

void show(SceneSprites& sprites, std::string_view name, bool visible) {
  if (Sprite* sprite = sprites.find(name))
    sprite->visible = visible;
}

void turn(SceneSprites& sprites, std::string_view name, int rotation) {
  if (Sprite* sprite = sprites.find(name))
    sprite->rotation = rotation;
}

// Stores the index unchecked; the range test against the strip belongs to heldFrame, before the
// value reaches the panel record.
void frame(SceneSprites& sprites, std::string_view name, int index) {
  if (Sprite* sprite = sprites.find(name))
    sprite->frame = index;
}

// Four lamps are worked out by the functions of panel_lamps; the others copy a flag of the state.
void showLamps(const DriveState& s, const VehicleParams& v, SceneSprites& sprites) {
  show(sprites, "img_Lamp_Door", s.doorPilotLamp);
  show(sprites, "img_Lamp_Power", powerLampLit(s, v));
  show(sprites, "img_Lamp_EB", s.vigilanceLamp);
  show(sprites, "img_Lamp_Gen", regenerationLampLit(s, v));
  show(sprites, "img_Lamp_Air", airBrakeLampLit(s));
  show(sprites, "img_Lamp_fin", s.lampFinVisible);
  show(sprites, "img_Lamp_Ele", electricLampLit(s, v));
  show(sprites, "img_Lamp_Ats1", s.atsNormalLamp);
  show(sprites, "img_Lamp_Ats2", s.atsAlarmLamp);
  show(sprites, "img_Lamp_Atsp1", s.atspPatternLamp);
  show(sprites, "img_Lamp_Atsp2", s.atspBrakeLamp);
  show(sprites, "img_Lamp_Fwd", s.lampFwdVisible);
  show(sprites, "img_Lamp_Bck", s.lampBckVisible);
  show(sprites, "img_Lamp_stopalert", s.stopAlertLamp);
  show(sprites, "img_Lamp_const", s.constantSpeed);
}

void showNeedles(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  const DriveState& s = snapshot.state;
  const VehicleParams& v = *snapshot.vehicle;
  const PanelLayout& p = v.panelLayout;
  // Read once so that the dial and the bar gauge show the same cylinder pressure.
  const long double bc = shownBrakeCylinder(s, v.mc);
  // Already a sprite rotation, so it must not go through needleRotation again.
  turn(sprites, "img_Needle_speed", snapshot.view.panel.speedNeedleRotation);
  // With the reverser at 0 the deflection is multiplied away and the needle rests at its zero
  // angle.
  turn(sprites, "img_Needle_I",
       ammeterRotation(p.needleI, snapshot.view.panel.ammeterCurrent, s.reverser));
  turn(sprites, "img_Needle_V", meterRotation(p.needleV, s.lineVoltage.value()));
  turn(sprites, "img_Needle_BC", meterRotation(p.needleBc, bc));
  turn(sprites, "img_Needle_BP", meterRotation(p.needleBp, s.bpPressure));
  // The dial adds mrNeedleOffset to the pressure; the bar gauge below shows the pressure without
  // it.
  turn(sprites, "img_Needle_MR",
       meterRotation(p.needleMr, s.mrPressure.value() + s.mrNeedleOffset.value()));
  turn(sprites, "img_Needle_SAP", meterRotation(p.needleSap, s.sapPressure.value()));
  turn(sprites, "img_Needle_ER", meterRotation(p.needleEr, s.erPressure.value()));
  // A bar moves instead of turning: with the zero line at 300 and a scale of 0.5, a value of 400
  // puts its top at 300 - 200 = 100, so a higher pressure raises it.
  if (Sprite* bar = sprites.find("img_Needle_BC_L"))
    bar->y = barTop(p.needleBcLinear, bc);
  if (Sprite* bar = sprites.find("img_Needle_MR_L"))
    bar->y = barTop(p.needleMrLinear, s.mrPressure.value());
}

void showStrips(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  const DriveState& s = snapshot.state;
  const PanelShown& shown = snapshot.view.panel;
  frame(sprites, "img_lamp_p", shown.powerFrame);
  show(sprites, "img_lamp_p", s.lampPVisible);
  // The brake and gear strips receive only a frame here; their visibility is left as it was.
  frame(sprites, "img_lamp_b", shown.brakeFrame);
  frame(sprites, "img_lamp_p2", shown.power2Frame);
  show(sprites, "img_lamp_p2", s.lampP2Visible);
  frame(sprites, "img_lamp_b2", shown.brake2Frame);
  frame(sprites, "img_lamp_gear", shown.gearFrame);
  frame(sprites, "img_gearlever", shown.gearLeverFrame);
  frame(sprites, "img_digi_speed", shown.digiSpeedFrame);
  frame(sprites, "img_cabsignal", shown.cabSignalFrame);
  const bool atc = snapshot.vehicle->atsType == AtsType::kAtc;
  // The pattern flag counts only on an ATC vehicle, the speed flag on every vehicle, matching the
  // choice of frame in updatePanelStrips. While hidden, the strip still keeps its last frame.
  show(sprites, "img_cabsignal", (atc && s.cabSignalVisible) || s.cabSpeedVisible);
  frame(sprites, "img_mon", shown.monitorFrame);
}

void showOtherImages(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  const int count = snapshot.vehicle->panelLayout.otherImageCount;
  for (int row = 0; row < count; ++row) {
    // The name is built from the row number, so row 2 sets img_other2. Rows above 6 have no rule
    // in otherImageShown and are hidden.
    show(sprites, "img_other" + std::to_string(row),
         otherImageShown(row, snapshot.state, *snapshot.vehicle, snapshot.line));
  }
}

}  // namespace

void showCabPanel(const SceneSnapshot& snapshot, SceneSprites& sprites) {
  // The steps below dereference the vehicle without a test of their own; without one the sprites
  // stay untouched.
  if (!snapshot.vehicle)
    return;
  showLamps(snapshot.state, *snapshot.vehicle, sprites);
  showNeedles(snapshot, sprites);
  showStrips(snapshot, sprites);
  showOtherImages(snapshot, sprites);
}

}  // namespace kestro
