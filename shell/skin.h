// A skin: the picture of the calculator with the place of its screen, its 51 keys and the PC keys
// that stand for each, its LEDs, its full-screen cut-out and its names in each language; read from
// one XML file. The skin also turns PC key events into calculator key codes, finds the key under
// a point, presses keys for mouse clicks and the Control key, and paints pressed and hovered keys.
#pragma once

#include <QException>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/events/key_codes.h"

class QFile;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPixmap;
class QWidget;
class QXmlStreamReader;

// A skin that cannot be read or installed; whoever catches it shows the message.
class SkinError : public QException {
 public:
  explicit SkinError(QString text) : message(std::move(text)) {}
  void raise() const override { throw *this; }
  SkinError* clone() const override { return new SkinError(*this); }
  QString message;
};

// The pictures a skin paints from, owned by the emulator widget.
struct TSkinPictures {
  const QPixmap* picture = nullptr;
  const QPixmap* pressedPicture = nullptr;
  const QPixmap* hoverPicture = nullptr;
  bool hasPressedPicture = false;
  bool hasHoverPicture = false;
};

class QtSkin : public QObject {
  Q_OBJECT

 public:
  static constexpr int kKeyCount = 51;
  static constexpr int kMatrixWidth = 320;
  static constexpr int kMatrixHeight = 240;
  // Numbers of a skin file are kept within this magnitude, so that the arithmetic of the hit test
  // and the toolkit's rectangles never overflows on a hostile file; real pictures are far smaller.
  static constexpr int kNumberLimit = 1 << 24;

  struct QtKey {
    int code = -1;
    QRect rect;  // inclusive corners; null contains no point
    QList<QKeySequence> main, shift, alpha, shalpha;
  };

  // Reads the whole skin from a file open for reading; throws SkinError "parse skin xml: ...".
  explicit QtSkin(QFile& file);
  // The same from bytes already read (the file's whole content).
  explicit QtSkin(const QByteArray& bytes);

  // Whether the skin's screen matrix is the framebuffer's size, which the screen copy needs.
  bool HasUsableMatrix() const { return matrixSize == QSize(kMatrixWidth, kMatrixHeight); }

  // ---- Key mapping and hit testing --------------------------------------------------------------
  // The key combination of the event (Qt key plus modifier bits), or -1.
  int keyEventToKeycode(const QKeyEvent* event);
  // A key whose code is the calculator key of the event: 0-50, +51 shifted, +102 alpha, or -1.
  QtKey findKeyCode(const QKeyEvent* event);
  // The same for a key combination already computed.
  int findKeyCodeOf(int combination) const;
  bool addKeyCode(int code);
  void removeKeyCode(int code);
  // The picture's rectangle of calculator key code (any plane); null for a key the skin lacks.
  QRect keyRect(int code) const;
  // True, with the key copied into key, when point (in a widget of the given rectangle) is on a
  // key.
  bool zqGetKeyRegion(const QRect& widget, QPoint point, QtKey& key) const;
  bool buttonPressedEvent(const QRect& widget, Qt::MouseButton button, QPoint point);
  bool buttonReleasedEvent();

  // ---- Painting, over the picture at offset ---------------------------------------------------
  void paintKeys(QPainter& painter, QPoint offset, const TSkinPictures& pictures) const;
  void paintHover(QPainter& painter, QPoint offset, const QtKey& key, const TSkinPictures& pictures) const;
  void paintLeds(QPainter& painter, QPoint offset, unsigned ledState) const;
  void pressKeyRegion(QPainter& painter, QPoint offset, const QtKey& key, const TSkinPictures& pictures) const;
  void hoverKeyRegion(QPainter& painter, QPoint offset, const QtKey& key, const TSkinPictures& pictures) const;

  QtKey hoverKey;
  QString pictureFile, hoverPictureFile, pressedPictureFile;
  QSize pictureSize{-1, -1};
  QSize screenSize{-1, -1};
  QRect screenRect;
  QSize matrixSize{-1, -1};
  QPoint redLed, greenLed, blueLed;
  int ledRadius = 0;
  QMap<QString, QString> names;
  QList<QtKey> keys;
  int mouseKey = -1;
  QList<int> pressedKeys;
  QRect maximizedRect{0, 0, 0, 0};
  // The part of the picture that full screen shows at the right edge: maximizedRect, or the whole
  // picture when the skin has none (so that its keys stay on the screen and can be clicked).
  QRect FullScreenPart() const {
    return maximizedRect.height() != 0 ? maximizedRect : QRect(QPoint(0, 0), pictureSize);
  }
  int xOffset = 0, yOffset = 0;
  double xScale = 1.0, yScale = 1.0;
  bool showAll = false;

 Q_SIGNALS:
  // The pressed keys changed outside a widget event.
  void repaintRequested();

 public Q_SLOTS:
  // Presses the calculator's Shift for the PC key that stands for it, and shows it pressed.
  void handleControl();

 private:
  void Read(QXmlStreamReader& xml);
  QtKey parseKey(QXmlStreamReader& xml) const;
  void parseKeys(QXmlStreamReader& xml);
  QString parsePicture(QXmlStreamReader& xml);
  QRect parseScreen(QXmlStreamReader& xml) const;
  QSize parseMatrix(QXmlStreamReader& xml) const;
  QPair<QString, QString> parseLanguage(QXmlStreamReader& xml) const;
  QList<int> parseMaximized(QXmlStreamReader& xml) const;
  QList<int> parseLeds(QXmlStreamReader& xml) const;
  void PressCalcKey(int code);
};
