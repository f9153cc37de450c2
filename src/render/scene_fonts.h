#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "view/scene.h"

namespace kestro {

// The family every Japanese text is drawn in. The window design names Windows fonts
// ("Meiryo", "MS UI Gothic", ...) that a free desktop does not have; this one stands in
// for all of them, so the kana and kanji never fall to whatever fallback the system
// picks, nor to boxes.
inline constexpr char kJapaneseFontFamily[] = "Noto Sans CJK JP";

// The family a scene's font name is drawn in: the name itself when the system has that
// family, the Japanese family for a Windows font, an empty name or any family not
// installed.
QString drawnFontFamily(const std::string& family);

// The font of a scene text: its family as above, at its pixel size, bold and italic as
// it says. Needs a QGuiApplication.
QFont sceneFont(const SceneText& text);

// Width in pixels of the text as the painter draws it (its advance, shadow not counted),
// for the texts the view centres on their width as last drawn. Needs a QGuiApplication.
double sceneTextWidth(const SceneText& text);

}  // namespace kestro
