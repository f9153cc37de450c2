// The cab panel's sprites built from a vehicle file's panel with real BMP pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/load_error.h"
#include "platform/image/picture_loader.h"
#include "vehicle_folder.h"
#include "view/panel_sprites.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::VehicleFolder;

// One row of the tables below: where a sprite must stand and how large it must be right after it
// is built, before any panel rule has touched it.
struct Expected {
  const char* name;
  int z;
  double x;
  double y;
  bool visible;
  int width;  // drawn size: the frame cell, or the whole picture
  int height;
};

// Also checks that the sprite's picture carries the sprite's own name and that frame and rotation
// start at 0. The ASSERTs leave this helper and not the calling test, so one missing sprite does
// not hide the results for the rest of the table.
void expectSprite(const SpriteLayer& layer, const Expected& e) {
  SCOPED_TRACE(e.name);
  const Sprite* sprite = layer.findSprite(e.name);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->picture, nullptr);
  EXPECT_EQ(sprite->picture->name, e.name);
  EXPECT_EQ(sprite->z, e.z);
  EXPECT_EQ(sprite->x, e.x);
  EXPECT_EQ(sprite->y, e.y);
  EXPECT_EQ(sprite->visible, e.visible);
  EXPECT_EQ(sprite->width, e.width);
  EXPECT_EQ(sprite->height, e.height);
  EXPECT_EQ(sprite->frame, 0);
  EXPECT_EQ(sprite->rotation, 0);
}

// createPatternSprites takes no loader and no folder, so the strips' pictures must already be in
// the layout once the vehicle is loaded. The other panel pictures are read later, by buildPanel.
TEST(PanelSprites, PatternStripsOnTheirLayers) {
  const VehicleFolder folder("panel.dat");
  const VehicleParams vehicle = folder.load();
  SpriteLayer layer;
  createPatternSprites(layer, vehicle.panelLayout);
  const Expected expected[] = {
      {"img_cabsignal", 30, 400, 10, true, 16, 8},
      {"img_lamp_p", 31, 10, 300, true, 8, 6},
      {"img_lamp_b", 32, 20, 300, true, 8, 6},
      {"img_lamp_b2", 34, 40, 300, true, 8, 6},
      // A frame size of 0: the whole picture is one frame.
      {"img_lamp_gear", 35, 50, 300, true, 40, 10},
      {"img_gearlever", 32, 60, 300, true, 16, 6},
      {"img_digi_speed", 37, 70, 300, true, 10, 10},
  };
  for (const Expected& e : expected)
    expectSprite(layer, e);
  // "[NotchImageP2]" named no picture.
  EXPECT_EQ(layer.findSprite("img_lamp_p2"), nullptr);
  // Equals the number of rows in the table, so a strip that is built without being listed fails
  // here.
  EXPECT_EQ(layer.spriteCount(), 7u);
  const LayerPicture* strip = layer.findPicture("img_lamp_b");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->patternWidth, 8);
  EXPECT_EQ(strip->patternHeight, 6);
  // The bottom row of the 6 px high cell, at its left edge: the pixel whose colour is made
  // transparent.
  EXPECT_EQ(pixelAlpha(strip->picture.pixel(0, 5)), 0u);
}

// The strips are created as the file names them, so of two on one layer the one named
// later is drawn over the other.
TEST(PanelSprites, PatternStripsInTheOrderTheFileNamesThem) {
  struct Case {
    const char* fixture;
    std::vector<std::string> drawn;
  };
  // In panel.dat img_lamp_b and img_gearlever share layer 32 and the lever comes second.
  // pattern_order.dat names them the other way round, and the drawn order must turn with it.
  const Case cases[] = {
      {"panel.dat",
       {"img_cabsignal", "img_lamp_p", "img_lamp_b", "img_gearlever", "img_lamp_b2",
        "img_lamp_gear", "img_digi_speed"}},
      {"pattern_order.dat", {"img_lamp_p", "img_gearlever", "img_lamp_b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const VehicleFolder folder(c.fixture);
    const VehicleParams vehicle = folder.load();
    SpriteLayer layer;
    createPatternSprites(layer, vehicle.panelLayout);
    std::vector<std::string> drawn;
    // Draw order goes by layer first, and within one layer by creation. Sorting the strips by name
    // or by type before creating them would break the second rule.
    for (const Sprite* sprite : layer.inDrawOrder())
      drawn.push_back(sprite->name);
    EXPECT_EQ(drawn, c.drawn);
  }
}

// Covers the sprites that buildPanel makes, which do not include the pattern strips. The ATS, stop
// alert, reverse and constant-speed lamps and the other images start hidden until the rules show
// them.
TEST(PanelSprites, TheRestOfThePanel) {
  const VehicleFolder folder("panel.dat");
  const VehicleParams vehicle = folder.load();
  SpriteLayer layer;
  // The loader is passed in, and the pictures are read during this call from the vehicle's folder,
  // so the folder's files must still be there.
  buildPanel(layer, vehicle.panelLayout, folder.path(), folder.fileName(), loadPicture);
  // Lamps are 4 x 2, needles 6 x 2, bars 2 x 8; lamp i of the file stands at
  // (100 + i, 10 + i).
  const Expected expected[] = {
      {"img_Panel", 0, 0, 0, true, 16, 8},
      {"img_Panel2", 50, 1, 2, true, 16, 8},
      {"img_Lamp_Door", 51, 100, 10, true, 4, 2},
      {"img_Lamp_Power", 52, 101, 11, true, 4, 2},
      {"img_Lamp_EB", 53, 102, 12, true, 4, 2},
      {"img_Lamp_Gen", 54, 103, 13, true, 4, 2},
      {"img_Lamp_Air", 54, 104, 14, true, 4, 2},
      {"img_Lamp_fin", 55, 105, 15, true, 4, 2},
      {"img_Lamp_Ele", 26, 106, 16, true, 4, 2},
      {"img_Lamp_Ats1", 57, 107, 17, false, 4, 2},
      {"img_Lamp_Ats2", 58, 108, 18, false, 4, 2},
      {"img_Lamp_Atsp1", 59, 109, 19, false, 4, 2},
      {"img_Lamp_Atsp2", 60, 110, 20, false, 4, 2},
      {"img_Lamp_Fwd", 11, 116, 26, true, 4, 2},
      {"img_Lamp_Bck", 12, 117, 27, false, 4, 2},
      {"img_Lamp_stopalert", 63, 119, 29, false, 4, 2},
      {"img_Needle_speed", 64, 200, 50, true, 6, 2},
      {"img_Needle_MR", 65, 250, 50, true, 6, 2},
      {"img_Needle_ER", 66, 230, 50, true, 6, 2},
      {"img_Needle_BC", 67, 210, 50, true, 6, 2},
      {"img_Needle_BP", 68, 240, 50, true, 6, 2},
      {"img_Needle_SAP", 69, 220, 50, true, 6, 2},
      {"img_Needle_V", 70, 260, 50, true, 6, 2},
      {"img_Needle_I", 71, 270, 50, true, 6, 2},
      {"img_Lamp_const", 72, 118, 28, false, 4, 2},
      {"img_Needle_BC_L", 23, 300, 0, true, 2, 8},
      {"img_Needle_MR_L", 24, 310, 0, true, 2, 8},
      {"img_other0", 60, 5, 6, false, 4, 2},
      {"img_other2", 62, 9, 10, false, 4, 2},
  };
  for (const Expected& e : expected)
    expectSprite(layer, e);
  // Row 1 of "[Others]" named no picture; lamps G to R have no sprite.
  EXPECT_EQ(layer.findSprite("img_other1"), nullptr);
  // Makes the table complete: together with the check of each row, an equal count means that no
  // further sprite was built.
  EXPECT_EQ(layer.spriteCount(), std::size(expected));

  // Present but never seen.
  EXPECT_EQ(layer.findSprite("img_Panel2")->opacity, 0);
  EXPECT_EQ(layer.findSprite("img_Panel")->opacity, 255);
  // The background is opaque; every other picture loses its bottom-left colour.
  EXPECT_EQ(pixelAlpha(layer.findPicture("img_Panel")->picture.pixel(0, 7)), 255u);
  // Pixel (0, 7) is the bottom-left corner of a 16 x 8 picture. For the 4 x 2 lamp the corner is
  // (0, 1), and its neighbour (1, 1) has another colour and stays opaque.
  EXPECT_EQ(pixelAlpha(layer.findPicture("img_Panel2")->picture.pixel(0, 7)), 0u);
  EXPECT_EQ(pixelAlpha(layer.findPicture("img_Lamp_Door")->picture.pixel(0, 1)), 0u);
  EXPECT_EQ(pixelAlpha(layer.findPicture("img_Lamp_Door")->picture.pixel(1, 1)), 255u);
  EXPECT_EQ(pixelAlpha(layer.findPicture("img_Needle_BC_L")->picture.pixel(0, 7)), 0u);

  // Drawn first: the background; last: the ammeter and constant-speed lamp layers.
  const std::vector<const Sprite*> order = layer.inDrawOrder();
  // The background is on layer 0 and the constant-speed lamp on 72, one above the ammeter needle
  // on 71.
  EXPECT_EQ(order.front()->name, "img_Panel");
  EXPECT_EQ(order.back()->name, "img_Lamp_const");
}

// The folder and layout are the same as in the test above; the file name passed in is the sole
// difference. It moves the door lamp from layer 51 to 49, below img_Panel2 on layer 50.
TEST(PanelSprites, DoorLampLayerOfOneVehicle) {
  const VehicleFolder folder("panel.dat");
  const VehicleParams vehicle = folder.load();
  SpriteLayer layer;
  buildPanel(layer, vehicle.panelLayout, folder.path(), "train_KZ401.dat", loadPicture);
  EXPECT_EQ(layer.findSprite("img_Lamp_Door")->z, 49);
}

TEST(PanelSprites, APictureThatCannotBeReadNamesItself) {
  const VehicleFolder folder("panel.dat");
  const VehicleParams vehicle = folder.load();
  // Removed after the load and before the build. The vehicle itself therefore loads without
  // trouble, and the failure comes from buildPanel reading the needle's picture.
  fs::remove(folder.path() / "panel" / "needle.bmp");
  SpriteLayer layer;
  try {
    buildPanel(layer, vehicle.panelLayout, folder.path(), folder.fileName(), loadPicture);
    // Reached if nothing was thrown; without it a build that ignored the missing picture would
    // pass.
    FAIL() << "built";
  } catch (const LoadError& error) {
    // The message must match in full, with the path relative to the vehicle folder and a backslash
    // as separator. The detail is checked just for the file name, as the rest of its wording is
    // left open.
    EXPECT_EQ(error.message(), "panel\\needle.bmpの生成エラー");
    EXPECT_NE(error.detail().find("needle.bmp"), std::string::npos) << error.detail();
  }
}

}  // namespace
}  // namespace kestro
