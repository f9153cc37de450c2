// kestro-tool load with a vehicle file: the built program on real data folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/vehicle_fields.h"
#include "json_value.h"
#include "run_tool.h"
#include "vehicle_folder.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::parseJson;
using test::runTool;
using test::VehicleFolder;

const fs::path kSettings = fs::path(KESTRO_FIXTURE_DIR) / "settings";

// The names the vehicle's field table gives the members of the object at path, a path of
// object names separated by "." ("" the vehicle itself).
std::vector<std::string> tableNames(std::string_view path) {
  // Walks the whole field table but keeps only the names met while the open objects and lists
  // spell out the wanted path. The stack open_ holds the names of those now open, outermost first,
  // so each begin call has to be matched by its end call.
  class Names final : public FieldVisitor {
   public:
    explicit Names(std::string_view path) : path_(path) {}
    // A plain value is noted without being opened, as it has no members of its own; its content
    // plays no part.
    void value(std::string_view name, const FieldValue&) override { note(name); }
    void beginList(std::string_view name) override { open(name); }
    void endList() override { open_.pop_back(); }
    void beginObject(std::string_view name) override { open(name); }
    void endObject() override { open_.pop_back(); }
    std::vector<std::string> names;

   private:
    // Joins the open names with dots and compares the result with the wanted path. With
    // panelLayout and needleSpeed open the place is "panelLayout.needleSpeed"; with nothing open
    // it is "", which is how the vehicle's own members are collected.
    void note(std::string_view name) {
      std::string at;
      for (const std::string& step : open_)
        at += (at.empty() ? "" : ".") + step;
      // The match is exact, so members of deeper objects are left out: for "panelLayout" the name
      // needleSpeed is kept, but not the names inside it.
      if (at == path_)
        names.emplace_back(name);
    }
    // The name is noted before it is pushed, since an object or list is a member of the one around
    // it. Pushed first, panelLayout would be looked for inside itself and be missing from the
    // names of the vehicle.
    void open(std::string_view name) {
      note(name);
      open_.emplace_back(name);
    }
    std::string path_;
    std::vector<std::string> open_;
  } collect(path);
  // A default vehicle is enough: the names come from the field table, not from the values of a
  // loaded file.
  visitFields(VehicleParams{}, vehicleFields(), collect);
  return collect.names;
}

// The vehicle's folder doubles as the program's folder.
test::ToolRun loadVehicle(const VehicleFolder& folder, const std::string& vehicle) {
  // skip_existing leaves alone a settings file the folder already has; a plain copy_file would
  // throw on it.
  for (const char* file : {"lumeris.dat", "mascon.dat"})
    fs::copy_file(kSettings / file, folder.path() / file, fs::copy_options::skip_existing);
  // The vehicle is passed on just as given, so callers choose between a name with its folder and a
  // bare one.
  return runTool({"load", "--base", folder.path().string(), "--vehicle", vehicle},
                 {{"KESTRO_SETTINGS_FILE", (kSettings / "calibration.ini").string()}});
}

TEST(VehicleTool, PrintsEveryFieldOfAnElectricVehicle) {
  const VehicleFolder folder("electric_notch.dat");
  const test::ToolRun run = loadVehicle(folder, folder.vehicleDir() + folder.fileName());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::JsonValue json = parseJson(run.out);
  EXPECT_EQ(json.memberNames(), (std::vector<std::string>{"calibration", "texts", "vehicle"}));
  const test::JsonValue& v = json.at("vehicle");
  // The expected names are taken from the field table, so a field added there is expected in the
  // output without a change to this test. Their order is compared too.
  EXPECT_EQ(v.memberNames(), tableNames(""));
  EXPECT_EQ(v.at("brakeStepCount").text, "8");
  // Fixed-point values with their four places.
  EXPECT_EQ(v.at("brakeRate.2").text, "80.1234");
  EXPECT_EQ(v.at("tons").text, "260.7500");
  EXPECT_EQ(v.at("mt").text, "120.5000");
  EXPECT_EQ(v.at("hornAir").text, "3.0000");
  EXPECT_EQ(v.at("brakeRate2").text, "0.0125");
  EXPECT_EQ(v.at("soundBa").items.size(), 11u);
  // The list index is a step of the path like any member name, counted from 0: this is the ninth
  // of the eleven sounds.
  EXPECT_EQ(v.at("soundBa.8").text, "38");
  EXPECT_EQ(v.at("switchSounds").items.size(), 3u);
  EXPECT_EQ(v.at("switchSounds.1").memberNames(),
            (std::vector<std::string>{"soundNumber", "speedBound", "switchKind"}));
  EXPECT_EQ(v.at("switchSounds.1.speedBound").text, "200");
  // Tables up to their row count, each row an object of its fields.
  ASSERT_EQ(v.at("notchRows").items.size(), 6u);
  EXPECT_EQ(v.at("notchRows.3").memberNames(),
            (std::vector<std::string>{"startAccel", "ratedAccel", "ratedSpeed", "powerSpeed",
                                      "decayBase", "mode"}));
  EXPECT_EQ(v.at("notchRows.3.startAccel").text, "-1");
  EXPECT_EQ(v.at("notchRows.5.decayBase").text, "0.995");
  EXPECT_EQ(v.at("modeFirstRow.1").text, "3");
  EXPECT_EQ(v.at("powerModes.1.modeLabel").text, "並列");
  EXPECT_EQ(v.at("motorSounds.1.pitch2").text, "1.1");
  EXPECT_EQ(v.at("driveSounds").items.size(), 4u);
  EXPECT_EQ(v.at("driveSounds.0").text, "sound\\run0.wav");
  // The tables of the other kinds of control, current and diesel, are expected as empty lists for
  // this notch vehicle.
  EXPECT_EQ(v.at("currentP.rows").items.size(), 0u);
  EXPECT_EQ(v.at("engineRows").items.size(), 0u);

  const test::JsonValue& p = v.at("panelLayout");
  EXPECT_EQ(p.memberNames(), tableNames("panelLayout"));
  EXPECT_EQ(p.at("needleSpeed").memberNames(), tableNames("panelLayout.needleSpeed"));
  // The same path serves both sides, one inside the printed vehicle and one inside the field
  // table, here two objects below the panel layout.
  EXPECT_EQ(p.at("notchImageP.picture").memberNames(),
            tableNames("panelLayout.notchImageP.picture"));
  EXPECT_EQ(p.at("clockHand").text, "18");
  // The name is expected with its backslash and its capitals, not as a path adapted to the file
  // system.
  EXPECT_EQ(p.at("panel.fileName").text, "Panel\\Back.BMP");
  EXPECT_EQ(p.at("notchImageP.patternWidth").text, "8");
  EXPECT_EQ(p.at("notchImageP.picture.width").text, "32");
  EXPECT_EQ(p.at("notchImageP.picture.height").text, "6");
  EXPECT_EQ(p.at("notchImageP.readOrder").text, "1");
  EXPECT_EQ(p.at("needleSpeed.fileName").text, "");
  EXPECT_EQ(p.at("otherImages").items.size(), 0u);
}

TEST(VehicleTool, PrintsTheTablesOfCurrentControlAndDiesel) {
  {
    // Each block has its own folder, run and parsed vehicle, so nothing of the first vehicle can
    // satisfy a check on the second.
    const VehicleFolder folder("electric_current.dat");
    const test::ToolRun run = loadVehicle(folder, folder.vehicleDir() + folder.fileName());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A copy, not a reference: the document parseJson returns is gone after this statement.
    const test::JsonValue v = parseJson(run.out).at("vehicle");
    EXPECT_EQ(v.at("currentP.maxCurrent").text, "400");
    EXPECT_EQ(v.at("currentP.cpSpeed").text, "35.5");
    // Only the names of one row are listed here; its index 3 also means that the table needs at
    // least four rows.
    EXPECT_EQ(v.at("currentP.rows.3").memberNames(),
              (std::vector<std::string>{"minNotch", "currentK", "stageSpeed", "stageMark"}));
    EXPECT_EQ(v.at("currentP.rows.3.currentK").text, "21000");
    EXPECT_EQ(v.at("brakeCurrentLimit.3").text, "400");
    EXPECT_EQ(v.at("currentB.2.brakeSpeed").text, "15.5");
    EXPECT_EQ(v.at("panelLayout.needleI.ammeterMode").text, "1");
  }
  {
    const VehicleFolder folder("diesel.dat");
    const test::ToolRun run = loadVehicle(folder, folder.vehicleDir() + folder.fileName());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const test::JsonValue v = parseJson(run.out).at("vehicle");
    EXPECT_EQ(v.at("engineRates.2.rateSlope").text, "10.25");
    EXPECT_EQ(v.at("gearType").text, "1");
    EXPECT_EQ(v.at("engineRows.1.effort2").text, "1500");
    EXPECT_EQ(v.at("engineSounds.engineStopSound").text, "93");
    EXPECT_EQ(v.at("gearSounds.0.fileName").text, "sound\\gear1.wav");
    EXPECT_EQ(v.at("panelLayout.gearLeverImage.picture.width").text, "32");
    EXPECT_EQ(v.at("panelLayout.otherImages.0.x").text, "5");
  }
}

// A bare name is found in the current directory, as the built-in vehicles are.
TEST(VehicleTool, ABareNameIsReadFromTheCurrentDirectory) {
  const VehicleFolder folder("diesel.dat");
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole test process, so the old one is saved before the
  // change.
  fs::current_path(folder.path());
  const test::ToolRun run = loadVehicle(folder, "diesel.dat");
  // Put back before the first check: a failed ASSERT_EQ leaves the test at once and would leave
  // later tests in this folder.
  fs::current_path(before);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(parseJson(run.out).at("vehicle.cars").text, "2");
}

TEST(VehicleTool, AFaultyVehiclePrintsItsMessageAndExitsOne) {
  struct Case {
    const char* fixture;
    const char* message;
  };
  const Case cases[] = {
      {"cases/tons_word.dat", "車両ファイルに誤りがあります- 列車の基本設定"},
      {"cases/notch_before_engine_type.dat", "動力が気動車なのにNotch指定があります"},
      {"cases/notch_p_missing_picture.dat", "車両ファイルに誤りがあります[NotchImageP]"},
  };
  // The checks in the loop are not fatal, so one failing case does not hide the others; the trace
  // names the fixture concerned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const VehicleFolder folder(c.fixture);
    const test::ToolRun run = loadVehicle(folder, folder.vehicleDir() + folder.fileName());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // Only the first line has to equal the message, so further lines of detail may follow it.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
  }
  // A missing file: the message alone.
  const VehicleFolder folder("diesel.dat");
  // The folder is a good one and only the file name is wrong. The exact comparison below also
  // shows that no section name follows the message, unlike the "tons_word" case above.
  const test::ToolRun run = loadVehicle(folder, folder.vehicleDir() + "none.dat");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "車両ファイルに誤りがあります");
}

// The panel is built once every file is read: a picture it cannot read stops the load.
TEST(VehicleTool, APanelPictureThatCannotBeReadStopsTheLoad) {
  const VehicleFolder folder("diesel.dat");
  // The vehicle file stays as it is and still names the picture, so the load gets past the
  // vehicle's text and fails on the panel.
  fs::remove(folder.path() / "panel" / "lamp.bmp");
  const test::ToolRun run = loadVehicle(folder, folder.vehicleDir() + folder.fileName());
  EXPECT_EQ(run.exitCode, 1);
  // The message begins with the picture's name, with a backslash, although the file was removed by
  // its Linux path.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "panel\\lamp.bmpの生成エラー");
}

}  // namespace
}  // namespace kestro
