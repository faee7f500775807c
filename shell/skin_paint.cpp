// Painting over the skin picture: the LEDs, the hovered key and the pressed keys.
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "shell/skin.h"

// pressedKeys may hold a position for which the skin has no key; it is skipped.
void QtSkin::paintKeys(QPainter& painter, QPoint offset, const TSkinPictures& pictures) const {
  for (int position : pressedKeys)
    if (position >= 0 && position < keys.size()) pressKeyRegion(painter, offset, keys[position], pictures);
}

void QtSkin::pressKeyRegion(QPainter& painter, QPoint offset, const QtKey& key, const TSkinPictures& pictures) const {
  // The key's rectangle is in picture coordinates. Only the target moves with the offset; the
  // source rectangle must stay as it is, because the pressed picture shares the layout of the main
  // one.
  const QRect target = key.rect.translated(offset);
  if (pictures.hasPressedPicture && pictures.pressedPicture != nullptr) {
    painter.drawPixmap(target, *pictures.pressedPicture, key.rect);
    return;
  }
  if (pictures.picture == nullptr) return;
  // Without a pressed picture the key's own pixels are shown inverted: yellow (255, 255, 0)
  // becomes blue (0, 0, 255). InvertRgb leaves alpha alone, so transparent parts stay transparent.
  QImage pixels = pictures.picture->copy(key.rect).toImage();
  pixels.invertPixels(QImage::InvertRgb);
  painter.drawImage(target, pixels);
}

void QtSkin::paintHover(QPainter& painter, QPoint offset, const QtKey& key, const TSkinPictures& pictures) const {
  // With showAll set, the key passed in is ignored and the first kKeyCount keys are marked, or
  // fewer if the skin has fewer.
  if (!showAll) {
    hoverKeyRegion(painter, offset, key, pictures);
    return;
  }
  for (int position = 0; position < kKeyCount && position < keys.size(); ++position)
    hoverKeyRegion(painter, offset, keys[position], pictures);
}

void QtSkin::hoverKeyRegion(QPainter& painter, QPoint offset, const QtKey& key, const TSkinPictures& pictures) const {
  const QRect target = key.rect.translated(offset);
  // showAll goes before the hover picture. The fills are translucent, alpha 200 and 40 of 255, so
  // the key's legend shows through.
  if (showAll) {
    painter.fillRect(target, QColor(255, 255, 0, 200));
  } else if (pictures.hasHoverPicture && pictures.hoverPicture != nullptr) {
    painter.drawPixmap(target, *pictures.hoverPicture, key.rect);
  } else {
    painter.fillRect(target, QColor(0, 0, 0, 40));
  }
}

// The LEDs stay at their picture coordinates whatever the offset: in the full-screen presentation
// they do not follow the moved picture.
void QtSkin::paintLeds(QPainter& painter, QPoint, unsigned ledState) const {
  const int r = ledRadius;
  // A radius of zero draws no LEDs at all.
  if (r == 0) return;
  painter.setPen(QColor(Qt::lightGray));
  // Each LED has its own bit, so they light independently: a state of 5 lights red and blue and
  // paints green black.
  const struct {
    QPoint centre;
    unsigned bit;
    QColor on;
  } leds[] = {{redLed, 4, QColor(255, 0, 0)}, {greenLed, 2, QColor(0, 255, 0)}, {blueLed, 1, QColor(0, 0, 255)}};
  for (const auto& led : leds) {
    painter.setBrush((ledState & led.bit) != 0 ? led.on : QColor(0, 0, 0));
    // The ellipse fills a square around the centre: for centre (100, 50) and radius 6 it starts at
    // (94, 44) and is 12 by 12.
    painter.drawEllipse(QRect(led.centre - QPoint(r, r), QSize(2 * r, 2 * r)));
  }
}
