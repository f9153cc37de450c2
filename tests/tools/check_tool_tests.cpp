// kestro-tool check on data folders with planted faults: every fault of every file in
// one run, each at its file and line with the program's own message, then the warnings
// about what the program accepts but a driver would not want.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "json_value.h"
#include "line_folder.h"
#include "run_tool.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = KESTRO_FIXTURE_DIR;

// A data folder of the line fixture (with its pictures), the settings files and, when
// named, the faulty texts file and a vehicle of the vehicle cases.
class CheckFolder {
 public:
  CheckFolder(const std::string& line, bool faultyTexts, const std::string& vehicle = "")
      : folder_("cases/" + line) {
    const fs::path settings = kFixtures / "settings";
    fs::copy_file(settings / "mascon.dat", path() / "mascon.dat");
    fs::copy_file(faultyTexts ? settings / "cases" / "check_faults" / "lumeris.dat"
                              : settings / "lumeris.dat",
                  path() / "lumeris.dat");
    if (!vehicle.empty())
      fs::copy_file(kFixtures / "vehicle" / "cases" / vehicle, path() / vehicle);
  }
  const fs::path& path() const { return folder_.path(); }

 private:
  test::LineFolder folder_;
};

struct Found {
  std::string severity;
  std::string file;  // name without folder
  int line;
  std::string group;
  std::string message;
  auto operator<=>(const Found&) const = default;
};

std::set<Found> problemsOf(const test::JsonValue& json, const std::string& severity) {
  std::set<Found> found;
  for (const test::JsonValue& p : json.at("problems").items) {
    if (p.at("severity").text != severity)
      continue;
    found.insert({severity, fs::path(p.at("file").text).filename().string(),
                  std::stoi(p.at("line").text), p.at("group").text, p.at("message").text});
  }
  return found;
}

TEST(CheckTool, EveryPlantedFaultIsReportedAtItsFileAndLineInOneRun) {
  const CheckFolder folder("line_check_faults.dat", true, "train_check_faults.dat");
  const std::vector<std::string> args = {"--base",    folder.path().string(),
                                         "--vehicle", "train_check_faults.dat",
                                         "--line",    "line_check_faults.dat"};
  std::vector<std::string> check = {"check", "--json"};
  check.insert(check.end(), args.begin(), args.end());
  const auto run = test::runTool(check);
  ASSERT_EQ(run.exitCode, 1) << run.err;
  const test::JsonValue json = test::parseJson(run.out);

  const std::string vehicle = "車両ファイルに誤りがあります- 列車の基本設定";
  const std::string line = "路線ファイルに誤りがあります。";
  const std::set<Found> errors = {
      {"error", "lumeris.dat", 5, "[Disp]", "stringファイルに誤りがあります"},
      {"error", "train_check_faults.dat", 7, "[Power]", vehicle},
      {"error", "train_check_faults.dat", 9, "[EBPress]", vehicle},
      {"error", "train_check_faults.dat", 17, "", vehicle},  // [Tons] 0, checked at the end
      {"error", "train_check_faults.dat", 0, "brake steps",
       "ブレーキの段数を3段以上に設定してください"},  // "[Brak]" left the brake without steps
      {"error", "line_check_faults.dat", 7, "[StartPos]", line + "その他:1S0"},
      {"error", "line_check_faults.dat", 11, "[Staf]", "pic\\stafff.bmpが見つかりません"},
      {"error", "line_check_faults.dat", 15, "[Friction]", line + "その他:0,35"},
      {"error", "line_check_faults.dat", 96, "[Sound]", line + "[Sound]:3,280"},
      {"error", "line_check_faults.dat", 102, "[Doppler]", line + "[Doppler]:3,150,5000,0,x"},
      {"error", "line_check_faults.dat", 105, "[Tunnel]", line + "[Tunnel]:300,abc,128"},
      {"error", "line_check_faults.dat", 148, "[SpeedLimit]", line + "[SpeedLimit]:60,4,1,450,,0"},
      {"error", "line_check_faults.dat", 199, "[Time]", line + "[Time]:400,480"},
  };
  EXPECT_EQ(problemsOf(json, "error"), errors);
  EXPECT_EQ(json.at("errors").text, std::to_string(errors.size()));

  // The misspelt section names, which the program reads as comment lines.
  const std::set<Found> warnings = problemsOf(json, "warning");
  EXPECT_TRUE(
      warnings.contains({"warning", "train_check_faults.dat", 4, "[Brak]", "unknown key [Brak]"}));
  EXPECT_TRUE(warnings.contains(
      {"warning", "line_check_faults.dat", 112, "[Statoin]", "unknown key [Statoin]"}));

  // The text form: one problem a line, the hint after the program's message.
  check.erase(check.begin() + 1);
  const auto text = test::runTool(check);
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_NE(text.out.find("line_check_faults.dat:105: [Tunnel]: " + line +
                          "[Tunnel]:300,abc,128 (not an integer: \"abc\")\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("train_check_faults.dat:4: [Brak]: warning: unknown key [Brak] (did "
                          "you mean [Brake]? the section is read as comment lines)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("13 error(s), "), std::string::npos) << text.out;

  // The program's own load path still stops at the first faulty file.
  std::vector<std::string> load = {"load"};
  load.insert(load.end(), args.begin(), args.end());
  const auto loaded =
      test::runTool(load, {{"KESTRO_SETTINGS_FILE", (folder.path() / "x.ini").string()}});
  EXPECT_EQ(loaded.exitCode, 1);
  EXPECT_EQ(loaded.err.substr(0, loaded.err.find('\n')), "stringファイルに誤りがあります");
}

TEST(CheckTool, ALineTheProgramAcceptsGivesItsWarningsAndExitTwo) {
  const CheckFolder folder("line_check_warnings.dat", false);
  const auto run = test::runTool(
      {"check", "--json", "--base", folder.path().string(), "--line", "line_check_warnings.dat"});
  ASSERT_EQ(run.exitCode, 2) << run.out << run.err;
  const test::JsonValue json = test::parseJson(run.out);
  EXPECT_EQ(json.at("errors").text, "0");
  struct Expected {
    int line;
    const char* group;
    const char* hint;  // a part of it
  };
  const Expected expected[] = {
      {116, "[Station]", "通過駅 stands at 420, not after 中間駅 at 450"},
      {115, "[Station]", "中間駅 departs at 06:59:26, before 始発駅 at 07:00:00"},
      {191, "[SpeedUnit]", "gap from 580 to 600"},
      {44, "[Pre_Train]", "names station 7, but the line has 4"},
      {0, "[SoundData]", "sound file sound\\arrive.wav and 3 more not found"},
      {0, "[DataName]", "映像ファイルを開けません"},
  };
  for (const Expected& e : expected) {
    bool found = false;
    for (const test::JsonValue& p : json.at("problems").items) {
      found =
          found || (p.at("line").text == std::to_string(e.line) && p.at("group").text == e.group &&
                    p.at("hint").text.find(e.hint) != std::string::npos);
    }
    EXPECT_TRUE(found) << e.group << " " << e.hint << "\n" << run.out;
  }
}

}  // namespace
}  // namespace kestro
