/*
 * Turns a vehicle's panel layout into pictures and sprites on a sprite layer. Pattern strips and
 * the train monitor arrive with their pictures already read and are registered with their frame
 * sizes; the other pictures are read here through the caller's loader. An element without a file
 * name gets no sprite, so a later search by name must expect nullptr. The layer numbers given here
 * decide what covers what, and on equal numbers the order of creation decides, so moving a call
 * can change the panel's look.
 */
#include "view/panel_sprites.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/load_error.h"
#include "platform/format_fault.h"
#include "platform/picture.h"

namespace kestro {
namespace {

struct PatternSprite {
  // A member pointer, so one constant table serves whatever layout is passed in.
  const PatternImage PanelLayout::*image;
  const char* name;
  int z;
};

// The brake notch and the gear lever share layer 32, so which covers the other is settled by
// readOrder. The table's own order matters just for equal readOrder values, because the sort is
// stable.
constexpr PatternSprite kPatternSprites[] = {
    {&PanelLayout::cabSignalImage, "img_cabsignal", 30},
    {&PanelLayout::notchImageP, "img_lamp_p", 31},
    {&PanelLayout::notchImageB, "img_lamp_b", 32},
    {&PanelLayout::notchImageP2, "img_lamp_p2", 36},
    {&PanelLayout::notchImageB2, "img_lamp_b2", 34},
    {&PanelLayout::gearImage, "img_lamp_gear", 35},
    {&PanelLayout::gearLeverImage, "img_gearlever", 32},
    {&PanelLayout::digiSpeed, "img_digi_speed", 37},
};

// Where buildPanel reads its pictures.
struct PanelFiles {
  // Both members are references to buildPanel's arguments, so this must not be kept beyond that
  // call.
  const std::filesystem::path& vehicleDir;
  const PictureLoader& loadPicture;
};

// A picture of buildPanel with the sprite showing it, which is named as the picture.
// Returns nullptr when the element has no file name.
Sprite* addPanelSprite(SpriteLayer& layer, const PanelFiles& files, const std::string& fileName,
                       const std::string& name, int x, int y, int z,
                       Transparency transparency = Transparency::bottomLeftPixel()) {
  if (fileName.empty())
    return nullptr;
  Picture picture;
  try {
    picture = files.loadPicture(files.vehicleDir, fileName, transparency);
  } catch (const FormatFault& fault) {
    // A format fault is rethrown as the loader's error, with the name as written in the message
    // and the full path beside it. Other exceptions pass through unchanged.
    throw LoadError(fileName + "の生成エラー", (files.vehicleDir / fileName).string(), 0,
                    fault.what());
  }
  // No frame size is given, so the sprite shows the whole picture. The sprite keeps a pointer to
  // the added entry, which the picture set never moves.
  const LayerPicture& added = layer.addPicture(name, std::move(picture));
  return &layer.createSprite(name, added, x, y, z);
}

Sprite* addLamp(SpriteLayer& layer, const PanelFiles& files, const Lamp& lamp,
                const std::string& name, int z, bool visible = true) {
  Sprite* sprite = addPanelSprite(layer, files, lamp.fileName, name, lamp.x, lamp.y, z);
  // Without a file name there is no sprite to set, and the caller gets nullptr and must test it.
  if (sprite)
    sprite->visible = visible;
  return sprite;
}

void addMeter(SpriteLayer& layer, const PanelFiles& files, const Meter& meter, const char* name,
              int z) {
  addPanelSprite(layer, files, meter.fileName, name, meter.x, meter.y, z);
}

}  // namespace

void createPatternSprites(SpriteLayer& layer, const PanelLayout& panel) {
  // In the order the file named the pictures: two on one layer (the brake notch and the
  // gear lever strips) are drawn in their creation order.
  std::vector<const PatternSprite*> read;
  for (const PatternSprite& entry : kPatternSprites) {
    if (!(panel.*entry.image).fileName.empty())
      read.push_back(&entry);
  }
  std::stable_sort(read.begin(), read.end(),
                   [&panel](const PatternSprite* a, const PatternSprite* b) {
                     return (panel.*a->image).readOrder < (panel.*b->image).readOrder;
                   });
  // With the gear lever read before the brake strip, the lever is created first and the brake
  // strip is drawn over it.
  for (const PatternSprite* entry : read) {
    const PatternImage& image = panel.*entry->image;
    // The layout is const, so the layer takes a copy of the picture and the layout keeps its own.
    const LayerPicture& picture =
        layer.addPicture(entry->name, image.picture, image.patternWidth, image.patternHeight);
    layer.createSprite(entry->name, picture, image.x, image.y, entry->z);
  }
}

void createMonitorSprite(SpriteLayer& layer, const MonitorData& monitor) {
  if (!monitor.present || monitor.fileName.empty())
    return;
  const LayerPicture& picture =
      layer.addPicture("img_mon", monitor.picture, monitor.patternWidth, monitor.patternHeight);
  // Layer 51 lies just above the second panel picture on 50.
  layer.createSprite("img_mon", picture, monitor.monitorX, monitor.monitorY, 51);
}

void buildPanel(SpriteLayer& layer, const PanelLayout& p, const std::filesystem::path& vehicleDir,
                std::string_view vehicleFileName, const PictureLoader& loadPicture) {
  const PanelFiles files{vehicleDir, loadPicture};
  // Layer 0 is the lowest used here, so the background lies under all the other elements.
  addPanelSprite(layer, files, p.panel.fileName, "img_Panel", p.panel.x, p.panel.y, 0,
                 Transparency::none());
  // Present from the start but never seen during a drive.
  if (Sprite* panel2 = addLamp(layer, files, p.panel2, "img_Panel2", 50))
    panel2->opacity = 0;
  // That vehicle's door lamp lies under its second panel picture.
  addLamp(layer, files, p.lampDoor, "img_Lamp_Door",
          vehicleFileName == "train_KZ401.dat" ? 49 : 51);
  addLamp(layer, files, p.lampPower, "img_Lamp_Power", 52);
  addLamp(layer, files, p.lampEb, "img_Lamp_EB", 53);
  addLamp(layer, files, p.lampGen, "img_Lamp_Gen", 54);
  // Shares layer 54 with the lamp before it and is drawn over that one, being created later.
  addLamp(layer, files, p.lampAir, "img_Lamp_Air", 54);
  addLamp(layer, files, p.lampFin, "img_Lamp_fin", 55);
  addLamp(layer, files, p.lampEle, "img_Lamp_Ele", 26);
  // Lamps passed false start hidden and stay so until a rule shows them; the others start visible.
  addLamp(layer, files, p.lampAts1, "img_Lamp_Ats1", 57, false);
  addLamp(layer, files, p.lampAts2, "img_Lamp_Ats2", 58, false);
  addLamp(layer, files, p.lampAtsp1, "img_Lamp_Atsp1", 59, false);
  addLamp(layer, files, p.lampAtsp2, "img_Lamp_Atsp2", 60, false);
  addLamp(layer, files, p.lampFwd, "img_Lamp_Fwd", 11);
  addLamp(layer, files, p.lampBack, "img_Lamp_Bck", 12, false);
  addLamp(layer, files, p.lampStop, "img_Lamp_stopalert", 63, false);
  addMeter(layer, files, p.needleSpeed, "img_Needle_speed", 64);
  addMeter(layer, files, p.needleMr, "img_Needle_MR", 65);
  addMeter(layer, files, p.needleEr, "img_Needle_ER", 66);
  addMeter(layer, files, p.needleBc, "img_Needle_BC", 67);
  addMeter(layer, files, p.needleBp, "img_Needle_BP", 68);
  addMeter(layer, files, p.needleSap, "img_Needle_SAP", 69);
  addMeter(layer, files, p.needleV, "img_Needle_V", 70);
  addMeter(layer, files, p.needleI, "img_Needle_I", 71);
  addLamp(layer, files, p.lampConst, "img_Lamp_const", 72, false);
  // Bar gauges start at their element's x, y; the frame rules move them to their zero
  // line and above it.
  addMeter(layer, files, p.needleBcLinear, "img_Needle_BC_L", 23);
  addMeter(layer, files, p.needleMrLinear, "img_Needle_MR_L", 24);
  // The count must not exceed the size of otherImages, as nothing else bounds the index. An entry
  // without a file name leaves a gap in the names, so "img_other2" is still the entry at index 2.
  // Layers rise with k and meet those above: k = 4 gives 64, the speed needle's layer, where the
  // further picture covers the needle because it is created later.
  for (int k = 0; k < p.otherImageCount; ++k) {
    addLamp(layer, files, p.otherImages[static_cast<std::size_t>(k)],
            "img_other" + std::to_string(k), 60 + k, false);
  }
}

}  // namespace kestro
