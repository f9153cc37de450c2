/*
 * Draws a scene's background and then its items in list order, so later items cover earlier ones.
 * The overload with a target rectangle sets up a transform and hands over to the plain one, which
 * picks a paintItem overload by each item's type. Sprites go through the picture cache, texts
 * through the font cache, and video falls back to the last frame copied. Items start from full
 * opacity, so an item that changes it must set it back.
 */
#include "render/scene_painter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <variant>

#include "render/scene_fonts.h"
#include "view/sprite.h"

namespace kestro {
namespace {

QColor colourOf(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb & 0x00FFFFFFu) | 0xFF000000u);
}

}  // namespace

// The size is shifted by two bits to leave room for the style flags: size 12 in bold gives 48 | 1
// = 49. Keys that collide are still told apart by tuple equality.
std::size_t ScenePainter::FontKeyHash::operator()(const FontKey& key) const {
  const auto& [family, size, bold, italic] = key;
  return std::hash<std::string>{}(family) ^
         (static_cast<std::size_t>(size) << 2 | (bold ? 1u : 0u) | (italic ? 2u : 0u));
}

void ScenePainter::paint(QPainter& painter, const Scene& scene) {
  painter.save();
  painter.setOpacity(1.0);
  painter.fillRect(QRectF(0, 0, scene.width, scene.height), colourOf(scene.background));
  for (const SceneItem& item : scene.items)
    std::visit([&](const auto& drawn) { paintItem(painter, drawn); }, item);
  painter.restore();
}

void ScenePainter::paint(QPainter& painter, const Scene& scene, const QRectF& target) {
  if (scene.width <= 0 || scene.height <= 0 || target.isEmpty())
    return;
  painter.save();
  // Translating before scaling keeps the target's corner in unscaled units. A 640 by 480 scene in
  // a 1280 by 960 target gets a factor of 2 both ways.
  painter.translate(target.topLeft());
  const double sx = target.width() / scene.width;
  const double sy = target.height() / scene.height;
  painter.scale(sx, sy);
  if (sx != 1.0 || sy != 1.0)
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paint(painter, scene);
  painter.restore();
}

void ScenePainter::forgetPictures() {
  pictures_.forget();
}

void ScenePainter::forgetVideoFrame() {
  lastFrame_ = QImage();
  lastMovie_.clear();
  // No frame can match -1, since only frames from 0 up are asked for, so the next one shown is
  // copied.
  lastFrameIndex_ = -1;
}

void ScenePainter::paintItem(QPainter& painter, const SceneVideo& video) {
  if (video.width <= 0 || video.height <= 0)
    return;
  const QRectF target(video.x, video.y, video.width, video.height);
  // A negative frame number asks the source for nothing and leads to the stored frame or black
  // below.
  const Picture* picture = video_ != nullptr && video.frame >= 0
                               ? video_->videoFrame(video.movieName, video.frame)
                               : nullptr;
  if (picture != nullptr) {
    const QImage frame = wrapOpaquePicture(*picture);
    if (!frame.isNull()) {
      painter.drawImage(target, frame);
      // Kept for the calls in which the source has nothing new; copied only when the
      // frame changes, not for every picture painted from the same one.
      if (video.frame != lastFrameIndex_ || video.movieName != lastMovie_ ||
          lastFrame_.size() != frame.size()) {
        lastFrame_ = frame.copy();
        lastMovie_ = video.movieName;
        lastFrameIndex_ = video.frame;
      }
      return;
    }
  }
  if (lastFrame_.isNull())
    painter.fillRect(target, Qt::black);
  else
    painter.drawImage(target, lastFrame_);
}

void ScenePainter::paintItem(QPainter& painter, const SpriteDraw& sprite) {
  if (sprite.picture == nullptr || sprite.width <= 0 || sprite.height <= 0 || sprite.opacity <= 0)
    return;
  const QImage& image = pictures_.image(*sprite.picture);
  if (image.isNull())
    return;
  // The layer never hands out a cell outside its picture; the clip guards a scene made
  // by other hands from reading outside it.
  const QRectF source =
      QRectF(sprite.source.x, sprite.source.y, sprite.source.width, sprite.source.height)
          .intersected(QRectF(image.rect()));
  if (source.isEmpty())
    return;
  painter.setOpacity(std::min(sprite.opacity, 255) / 255.0);
  const QRectF target(sprite.x, sprite.y, sprite.width, sprite.height);
  // Whole turns drop out here, so a sprite turned by one or more full turns takes the unrotated
  // path.
  const int turn = sprite.rotation % kRotationUnitsPerTurn;
  if (turn == 0) {
    painter.drawImage(target, image, source);
  } else {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With the origin at the target's centre the sprite turns about its middle; a 40 by 20 target
    // is then drawn from (-20, -10).
    painter.translate(target.center());
    // Clockwise on screen, as Qt's y axis points down.
    painter.rotate(turn * 360.0 / kRotationUnitsPerTurn);
    painter.drawImage(
        QRectF(-target.width() / 2, -target.height() / 2, target.width(), target.height()), image,
        source);
    painter.restore();
  }
  painter.setOpacity(1.0);
}

// Keyed by the family as requested, so a hit skips the family lookup and the metrics. References
// into an unordered_map survive later insertions, which lets the caller hold the entry.
const ScenePainter::FontEntry& ScenePainter::fontOf(const SceneText& text) {
  const FontKey key{text.fontFamily, text.pixelSize, text.bold, text.italic};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    FontEntry entry;
    entry.font = sceneFont(text);
    entry.ascent = QFontMetricsF(entry.font).ascent();
    it = fonts_.emplace(key, std::move(entry)).first;
  }
  return it->second;
}

void ScenePainter::paintItem(QPainter& painter, const SceneText& text) {
  if (text.text.empty())
    return;
  const FontEntry& font = fontOf(text);
  const QString string = QString::fromStdString(text.text);
  painter.setFont(font.font);
  const bool boxed = text.boxWidth > 0 && text.boxHeight > 0;
  if (boxed) {
    painter.save();
    painter.setClipRect(QRectF(text.x, text.y, text.boxWidth, text.boxHeight), Qt::IntersectClip);
  }
  double x = text.x;
  if (!text.rightAlignedTo.empty()) {
    const QFontMetricsF metrics(font.font);
    // If the reference text is 80 wide and this one 50, x moves right by 30 and both end at the
    // same place; a wider text moves left.
    x += metrics.horizontalAdvance(QString::fromStdString(text.rightAlignedTo)) -
         metrics.horizontalAdvance(string);
  }
  // The scene gives the top of the text's line; QPainter places the baseline.
  const QPointF origin(x, text.y + font.ascent);
  // Drawn first so that the text itself lies over it.
  if (text.shadow) {
    painter.setPen(colourOf(text.shadowColour));
    painter.drawText(origin + QPointF(text.shadowOffset, text.shadowOffset), string);
  }
  painter.setPen(colourOf(text.colour));
  painter.drawText(origin, string);
  if (boxed)
    painter.restore();
}

void ScenePainter::paintItem(QPainter& painter, const SceneLine& line) {
  QPen pen(colourOf(line.colour));
  // A width of 0 makes a cosmetic pen, one pixel wide under any scale.
  pen.setWidthF(line.width);
  painter.setPen(pen);
  painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
}

void ScenePainter::paintItem(QPainter& painter, const SceneRect& rect) {
  if (rect.width > 0 && rect.height > 0)
    painter.fillRect(QRect(rect.x, rect.y, rect.width, rect.height), colourOf(rect.colour));
}

void ScenePainter::paintItem(QPainter& painter, const ScenePicture& picture) {
  // Owned by the scene and drawn anew each time: wrapped, never cached.
  const QImage image = wrapPicture(picture.picture);
  if (!image.isNull())
    painter.drawImage(QPointF(picture.x, picture.y), image);
}

QRectF fittedRect(const QSizeF& scene, const QSizeF& area) {
  if (scene.isEmpty() || area.isEmpty())
    return {};
  // A 640 by 480 scene in a 1920 by 1080 area becomes 1440 by 1080, with 240 left free on either
  // side.
  const QSizeF size = scene.scaled(area, Qt::KeepAspectRatio);
  return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
          size.height()};
}

}  // namespace kestro
