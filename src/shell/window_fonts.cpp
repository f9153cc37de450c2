/*
 * Both public functions put their own families first and let fontOf append the Noto Sans names,
 * since Qt tries the families of a font in order.
 */
#include "shell/window_fonts.h"

#include <QString>
#include <QStringList>

namespace kestro {
namespace {

QFont fontOf(const QStringList& families, int pixelSize) {
  QFont font;
  font.setFamilies(families + QStringList{"Noto Sans CJK JP", "Noto Sans JP"});
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QFont windowFont(int pixelSize) {
  return fontOf({QString::fromUtf8("ＭＳ Ｐゴシック"), "MS PGothic"}, pixelSize);
}

QFont meiryoUiFont(int pixelSize) {
  return fontOf({"Meiryo UI"}, pixelSize);
}

}  // namespace kestro
