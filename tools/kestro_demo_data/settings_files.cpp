/*
 * Writes the display wording, the controller codes, the help text, an HTML readme and the title
 * screen's pictures into the output folder. The three .dat texts are gathered line by line in a
 * DataLines and handed over in one piece through writeCp932; the readme goes through writeUtf8, in
 * step with the charset it declares. Pictures are drawn on a Raster from back to front and then
 * written as JPEG or BMP. The readme and the menu picture read lines.front(), so the list must
 * hold at least one line, and its first entry must be the down direction, as the readme's table
 * heading says.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_lines.h"
#include "demo_data.h"

namespace kestro::demo {
namespace {

// The order of the calls is the order of the lines in the file. Some values stand under a
// bracketed key and others on bare lines, so a bare line is known by its place alone.
void writeTexts(const OutputFolder& out) {
  DataLines d;
  d.line("青葉線デモデータの表示と文言の設定");
  d.line("[Disp]").row(30, 2);
  d.line(std::to_string(kViewWidth))
      .line(std::to_string(kViewWidth))
      .line(std::to_string(kViewHeight));
  d.line(std::to_string(kPanelHeight));
  d.key("[Path]", kVideoFolder);
  d.key("[Forward]", "前進").key("[Neutral]", "中立").key("[Reverse]", "後進");
  d.key("[Stop]", " 停車").key("[Pass]", " 通過").key("[Stop2]", " 運転停車");
  d.key("[Neut]", "ブレーキ緩め").key("[Neut2]", "切");
  d.key("[Apply]", "重なり前").key("[Maintain]", "保ち").key("[Remove]", "緩め");
  d.key("[Hold]", "重なり").key("[Hold2]", "抑速").key("[EB]", "非常");
  d.key("[Const]", "定速").key("[Cars]", "両編成");
  d.key("[TC]", "信号が変わりました");
  d.key("[Stops]", "停止位置まで", "次の信号まで");
  d.key("[Doors]", "左側のドアが開きます", "右側のドアが開きます");
  d.key("[Gears]", "中立", "変速", "直結");
  // The numbered messages, by the rule that shows each: 0 the next-station text of a stop
  // of kind 3, 1 the one-man boarding text; 2 to 7 pieces of the notices composed as
  // "10km/h " 3 "120m" (towards a stop signal or a station stop), "60km/h " 4 "320m",
  // 5 "45km/h " 7 ")" or 6 ")"; 10 to 21 the advice line (18 is appended to another
  // advice, hence its leading blank).
  d.line("[InfoLabel]");
  // A message's number is its place in this list, counted from 0, so each entry takes one number
  // even if it is blank. Dropping or inserting one would shift those after it: the pass-waiting
  // advice must stay at 10 and the turn-back advice at 21.
  for (const char* text : {"次は 臨時停車",
                           "乗降終了 ドアを閉めてください",
                           "ATS-P 停車駅パターン接近",
                           "停止目標まで ",
                           "制限まで ",
                           "(次 ",
                           "照査",
                           "制限",
                           "",
                           "",
                           "通過待ちです。ノッチを切ってください",
                           "保安装置のブレーキが動作しています",
                           "停車しました。ブレーキを非常位置にしてRキーで復帰してください",
                           "ATS警報 ブレーキを掛けて確認ボタン(Space)を押してください",
                           "EB装置 ハンドルを操作してください",
                           "注意信号 55km/h以下に落としてください",
                           "減速信号 75km/h以下に落としてください",
                           "警戒信号 25km/h以下に落としてください",
                           " 停車駅が近づいています",
                           "",
                           "ATSが切れています",
                           "折り返し位置です。Backspaceで折り返します"})
    d.line(text);
  d.end();
  // In a Windows menu caption the letter after & is the access key. The five here are S, M, D, C
  // and V, so none clashes; Save has V because S already belongs to Start.
  d.key("[Start]", "開始(&S)").key("[Move]", "駅へ移動(&M)").key("[Display]", "表示(&D)");
  d.key("[Control]", "コントローラ(&C)").key("[Save]", "保存(&V)");
  out.writeCp932("lumeris.dat", d.lines());
}

// Codes of the serial master controller, one message prefix per line: power 1 to 6,
// neutral, brake 1 to 9, reverser forward, neutral and reverse, then the keys blank, 3,
// 7 and 1.
void writeControllerCodes(const OutputFolder& out) {
  DataLines d;
  for (int k = 1; k <= 6; ++k)
    d.line("TSP0" + std::to_string(k));
  d.line("TSN00");
  // The 0 in the literal pads a single digit, giving TSB01 to TSB09; a tenth step would come out
  // one character longer, as TSB010.
  for (int k = 1; k <= 9; ++k)
    d.line("TSB0" + std::to_string(k));
  d.line("TSRF1").line("TSRN0").line("TSRR1");
  d.line("TSK20").line("TSK03").line("TSK07").line("TSK01");
  d.end();
  out.writeCp932("mascon.dat", d.lines());
}

void writeHelp(const OutputFolder& out) {
  DataLines d;
  d.line("操作説明");
  for (const char* text :
       {"青葉線デモデータ：桜坂から青葉浜まで５駅、約５km の架空の路線です。", "",
        "Z / A　：　力行ノッチを上げる・下げる（ワンハンドル車はブレーキ側にも動きます）",
        ", / .　：　ブレーキを強める・弱める", "/ 　　：　非常ブレーキ",
        "↑ / ↓：　レバーサを前進・後進へ", "Enter ：　喚呼（指差確認）", "Space ：　警笛",
        "1 / 3 / 7：　ATS の確認・復帰", "F3　　：　値の表示", "",
        "停車駅では停止位置に合わせて止まり、ドアが閉まったら発車してください。"})
    d.line(text);
  out.writeCp932("operation.dat", d.lines());
}

void writeReadme(const OutputFolder& out, const std::vector<RecordedLine>& lines) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Kestro demo data</title>\n</head>\n<body>\n"
      "<h1>青葉線 デモデータ</h1>\n"
      "<p>このフォルダのデータはすべて kestro-demo-data が作ったものです。映像は仮想の記録走行から"
      "描いたもので、路線ファイルの記録速度と駅・信号・標識の位置は同じ走行から書かれています。</"
      "p>\n"
      "<h2>駅</h2>\n<table border=\"1\">\n<tr><th>駅</th><th>下り 停止位置 (m)</th></tr>\n";
  // The stops come from the recorded layout, the same one the recording run belongs to. The cast
  // drops the fraction instead of rounding, so a stop at 1234.9 m is listed as 1234.
  for (const StationSite& station : lines.front().layout.stations)
    html += "<tr><td>" + station.name + " (" + station.roman + ")</td><td>" +
            std::to_string(static_cast<int>(station.stop)) + "</td></tr>\n";
  html +=
      "</table>\n<h2>列車</h2>\n<ul>\n"
      "<li>KZ500: ノッチ制御の電車、ワンハンドル（抑速付き）、電磁直通ブレーキ、ATS-P</li>\n"
      "<li>KZ700 (2両・3両): 電流制御の電車、ツーハンドル、電気指令ブレーキ、ATC</li>\n"
      "<li>KZ103: 直列・並列の旧型電車、自動空気ブレーキ、ATS-S</li>\n"
      "<li>KZ401: 気動車、変速1段・直結2段、ATS-S（速度照査付き）、EB装置</li>\n"
      "</ul>\n<h2>路線</h2>\n<ul>\n"
      "<li>各駅停車 (local): 全駅に停車</li>\n"
      "<li>快速 (rapid): 桜坂・中央台・青葉浜に停車</li>\n"
      "<li>ワンマン (tr): 全駅に停車、運転士がドアを扱います</li>\n"
      "<li>_A の付く路線: 夕方の時刻の同じ列車（Shift を押しながら選びます）</li>\n"
      "</ul>\n</body>\n</html>\n";
  out.writeUtf8("readme.html", html);
}

// Variant must be 0 to 5, as it indexes the six sky colours; it also shifts the hills and moves
// the train, so that one routine yields six different pictures.
Raster titlePicture(int variant) {
  static const std::uint32_t skies[6] = {0x5A8FD8, 0xE08850, 0x283C78,
                                         0x7FB0E0, 0xD06080, 0x406048};
  Raster r(800, 600, skies[variant]);
  for (int y = 0; y < 600; ++y) {
    // The shade grows from 0 in the top row to 59 in the bottom row, which lightens the sky
    // towards the horizon.
    const auto shade = static_cast<std::uint32_t>(y * 60 / 600);
    const std::uint32_t c = skies[variant];
    // Each channel is capped at 255 before packing, otherwise it would carry into its neighbour:
    // the blue of variant 3 is 0xE0 = 224, and 224 + 59 = 283 would spill into green.
    const std::uint32_t rr = std::min<std::uint32_t>(255, ((c >> 16) & 0xFF) + shade);
    const std::uint32_t gg = std::min<std::uint32_t>(255, ((c >> 8) & 0xFF) + shade);
    const std::uint32_t bb = std::min<std::uint32_t>(255, (c & 0xFF) + shade);
    r.fillRect(0, y, 800, 1, (rr << 16) | (gg << 8) | bb);
  }
  // Hills, the track and a train in silhouette.
  for (int x = 0; x < 800; ++x) {
    // The crest swings 40 pixels around row 380, so it stays between 340 and 420, above the track
    // bed at 470 that is painted over the slope afterwards.
    const int hill = 380 + static_cast<int>(40.0 * std::sin((x + variant * 97) / 70.0));
    r.fillRect(x, hill, 1, 600 - hill, 0x3C5A2A);
  }
  r.fillRect(0, 470, 800, 14, 0x8A8478);
  r.fillRect(0, 472, 800, 3, 0xD8D8D0);
  r.fillRect(0, 480, 800, 3, 0xD8D8D0);
  // The body spans rows 400 to 469 and so rests on the track bed. For variant 5 it starts at 120 +
  // 300 = 420 and ends at 750, still inside the 800 pixel picture.
  r.fillRect(120 + variant * 60, 400, 330, 70, 0xE8E8E0);
  r.fillRect(120 + variant * 60, 430, 330, 10, 0x2E7D32);
  for (int w = 0; w < 6; ++w)
    r.fillRect(140 + variant * 60 + w * 52, 408, 36, 18, 0x304050);
  r.text(60, 60, "KESTRO", 12, 0xFFFFFF);
  r.text(64, 160, "AOBA LINE DEMO", 4, 0xFFFFFF);
  return r;
}

Raster menuPicture(const std::vector<RecordedLine>& lines) {
  Raster r(800, 600, 0x1E2A3A);
  r.text(40, 30, "AOBA LINE", 5, 0xFFFFFF);
  r.fillRect(80, 520, 640, 6, 0xC0C0C0);
  const LineLayout& down = lines.front().layout;
  for (const StationSite& station : down.stations) {
    // Scales the distance along the line to the 640 pixel bar that starts at 80: a stop halfway
    // gives x = 400. This needs a line length above zero.
    const int x = 80 + static_cast<int>(station.stop / down.length * 640.0);
    // Row 523 is the middle of the 6 pixel bar. The smaller disc must come second, since it leaves
    // a 4 pixel ring of the larger one.
    r.fillCircle(x, 523, 10, 0xF0F0F0);
    r.fillCircle(x, 523, 6, 0x2E7D32);
    r.text(x - textWidth(station.roman, 1) / 2, 545, station.roman, 1, 0xFFFFFF);
  }
  return r;
}

Raster button(int width, int height, const std::string& text, std::uint32_t colour) {
  Raster r(width, height, colour);
  r.frameRect(0, 0, width, height, 0xFFFFFF);
  r.frameRect(1, 1, width - 2, height - 2, 0x101010);
  // The larger text is used when it leaves at least 8 pixels over, 4 on each side, which keeps it
  // clear of the two one-pixel frames. CLICK TO START is 166 wide at scale 2, and 166 + 8 fits in
  // 240, so it starts at x = 37.
  const int scale = textWidth(text, 2) + 8 <= width ? 2 : 1;
  r.text((width - textWidth(text, scale)) / 2, (height - 7 * scale) / 2, text, scale, 0xFFFFFF);
  return r;
}

void writeTitlePictures(const OutputFolder& out, const std::vector<RecordedLine>& lines) {
  for (int k = 0; k < 6; ++k)
    out.writeJpeg("image\\title\\title0" + std::to_string(k + 1) + ".jpg", titlePicture(k), 88);
  out.writeJpeg("image\\title\\title2.jpg", menuPicture(lines), 88);
  const char* lineNames[6] = {"DOWN LOCAL", "DOWN RAPID", "DOWN ONE-MAN",
                              "UP LOCAL",   "UP RAPID",   "UP ONE-MAN"};
  // The first three names are the down services and the last three the up services; the k < 3 test
  // that picks the colour relies on that order.
  for (int k = 0; k < 6; ++k)
    out.writeBmp("image\\title\\line0" + std::to_string(k + 1) + ".bmp",
                 button(200, 36, lineNames[k], k < 3 ? 0x2E6DA4 : 0xA4552E));
  const char* trainNames[3] = {"KZ500", "KZ700", "KZ103/401"};
  for (int k = 0; k < 3; ++k)
    out.writeBmp("image\\title\\train0" + std::to_string(k + 1) + ".bmp",
                 button(160, 36, trainNames[k], 0x2E7D32));
  out.writeBmp("image\\title\\cts.bmp", button(240, 36, "CLICK TO START", 0x404040));
  out.writeBmp("image\\title\\quit.bmp", button(100, 32, "QUIT", 0x803030));
  out.writeBmp("image\\title\\help.bmp", button(100, 32, "HELP", 0x305080));
  out.writeBmp("image\\title\\back.bmp", button(100, 32, "BACK", 0x505050));
  Raster cursor(24, 24, 0xFF00FF);
  // Builds a triangle pointing right: the row width is 0 at y = 0, the full 24 at y = 12 and 2
  // again at y = 23.
  for (int y = 0; y < 24; ++y)
    cursor.fillRect(0, y, 24 - std::abs(12 - y) * 2, 1, 0xF0D020);
  out.writeBmp("image\\title\\cursor.bmp", cursor);
}

}  // namespace

void writeSettingsFiles(const OutputFolder& out, const std::vector<RecordedLine>& lines) {
  writeTexts(out);
  writeControllerCodes(out);
  writeHelp(out);
  writeReadme(out, lines);
  writeTitlePictures(out, lines);
}

}  // namespace kestro::demo
