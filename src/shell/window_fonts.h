#pragma once

#include <QFont>

namespace kestro {

// The fonts the windows were designed with, and Noto Sans CJK JP where the system has
// none of them (as on Linux). Sizes in pixels.
QFont windowFont(int pixelSize);    // "ＭＳ Ｐゴシック"
QFont meiryoUiFont(int pixelSize);  // "Meiryo UI"

}  // namespace kestro
