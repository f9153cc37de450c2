#include "render/scene_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <string_view>

namespace kestro {
namespace {

// Families of the Windows desktop that the data and the window design name, by their
// English and Japanese names. Some of them exist under fontconfig as aliases that resolve
// to a Latin font without kanji, so they are replaced even where the database lists them.
constexpr std::array<std::string_view, 14> kWindowsFamilies = {
    "Meiryo",        "Meiryo UI",   "メイリオ",        "MS UI Gothic", "MS Gothic",
    "ＭＳ ゴシック", "MS PGothic",  "ＭＳ Ｐゴシック", "MS Mincho",    "ＭＳ 明朝",
    "MS PMincho",    "ＭＳ Ｐ明朝", "Yu Gothic",       "游ゴシック"};

bool namesWindowsFamily(const std::string& family) {
  const QString name = QString::fromStdString(family);
  return std::any_of(kWindowsFamilies.begin(), kWindowsFamilies.end(), [&](std::string_view w) {
    return name.compare(QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size())),
                        Qt::CaseInsensitive) == 0;
  });
}

}  // namespace

QString drawnFontFamily(const std::string& family) {
  if (family.empty() || namesWindowsFamily(family))
    return QString::fromLatin1(kJapaneseFontFamily);
  const QString name = QString::fromStdString(family);
  return QFontDatabase::hasFamily(name) ? name : QString::fromLatin1(kJapaneseFontFamily);
}

QFont sceneFont(const SceneText& text) {
  QFont font(drawnFontFamily(text.fontFamily));
  font.setPixelSize(std::max(text.pixelSize, 1));
  font.setBold(text.bold);
  font.setItalic(text.italic);
  return font;
}

double sceneTextWidth(const SceneText& text) {
  return QFontMetricsF(sceneFont(text)).horizontalAdvance(QString::fromStdString(text.text));
}

}  // namespace kestro
