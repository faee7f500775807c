// The skin as the keyboard: PC key events to calculator key codes, the key under a point, and the
// keys pressed by the mouse and by the PC Control key.
#include <QKeyEvent>
#include <QMouseEvent>

#include "shell/firmware_input.h"
#include "shell/skin.h"

namespace {

// The modifier values sit in bits above the key codes, so a key and its modifiers can be ORed into
// one int, the form in which a QKeySequence holds a chord.
constexpr int kShiftBit = Qt::ShiftModifier;
constexpr int kControlBit = Qt::ControlModifier;
constexpr int kAltBit = Qt::AltModifier;
constexpr int kMetaBit = Qt::MetaModifier;

// Codes come in three planes of kKeyCount each: main, shifted, alpha. Codes 5, 5 + kKeyCount and 5
// + 2 * kKeyCount all reduce to position 5, while -1 stays negative.
int Plane(int code) { return code % QtSkin::kKeyCount; }

}  // namespace

int QtSkin::keyEventToKeycode(const QKeyEvent* event) {
  const int key = event->key();
  if (key == 0 || key == Qt::Key_Shift || key == Qt::Key_Meta || key == Qt::Key_unknown) return -1;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  int combination = key;
  if (modifiers & Qt::ShiftModifier) combination |= kShiftBit;
  // Control pressed by itself may report its own modifier. It stays a plain Key_Control here, so
  // that a skin can bind the bare key.
  if ((modifiers & Qt::ControlModifier) && combination != Qt::Key_Control) combination |= kControlBit;
  if (modifiers & Qt::AltModifier) combination |= kAltBit;
  if (modifiers & Qt::MetaModifier) combination |= kMetaBit;
  return combination;
}

// The first key in skin order wins, and within a key main goes before shift and alpha. A main
// sequence matches on its first chord whatever its length; the other two must be exactly one chord
// long.
int QtSkin::findKeyCodeOf(int combination) const {
  if (combination == -1) return -1;
  const QKeySequence typed(combination);
  for (const QtKey& key : keys) {
    for (const QKeySequence& sequence : key.main)
      if (!sequence.isEmpty() && sequence[0] == combination) return key.code;
    for (const QKeySequence& sequence : key.shift)
      if (sequence.count() == 1 && sequence.matches(typed) == QKeySequence::ExactMatch) return key.code + kKeyCount;
    for (const QKeySequence& sequence : key.alpha)
      if (sequence.count() == 1 && sequence.matches(typed) == QKeySequence::ExactMatch) return key.code + 2 * kKeyCount;
  }
  return -1;
}

QtSkin::QtKey QtSkin::findKeyCode(const QKeyEvent* event) {
  QtKey found;
  found.code = findKeyCodeOf(keyEventToKeycode(event));
  return found;
}

// pressedKeys holds positions, not full codes, each once. False means that the position was
// already held, in whichever plane.
bool QtSkin::addKeyCode(int code) {
  if (pressedKeys.contains(Plane(code))) return false;
  pressedKeys.append(Plane(code));
  return true;
}

void QtSkin::removeKeyCode(int code) { pressedKeys.removeOne(Plane(code)); }

QRect QtSkin::keyRect(int code) const {
  const int position = Plane(code);
  return position >= 0 && position < keys.size() ? keys[position].rect : QRect();
}

void QtSkin::handleControl() {
  ShellPressKey(kShiftKey);
  if (!pressedKeys.contains(kShiftKey)) pressedKeys.append(kShiftKey);
  Q_EMIT repaintRequested();
}

// The point is relative to the widget. With a widget 1920 wide and a part at x 100, width 400, the
// point x = 1920 maps to 1920 + 100 + 400 - 1920 = 500, the part's right edge. On a miss, key is
// left untouched.
bool QtSkin::zqGetKeyRegion(const QRect& widget, QPoint point, QtKey& key) const {
  const int w = widget.width(), h = widget.height();
  int x = point.x(), y = point.y();
  if (w != pictureSize.width() || h != pictureSize.height()) {
    // Full screen: the cut-out stands against the right edge, centred vertically.
    const QRect part = FullScreenPart();
    x = x + part.x() + part.width() - w;
    y = part.y() + y + part.height() / 2 - h / 2;
  }
  for (const QtKey& candidate : keys) {
    if (candidate.rect.contains(x, y)) {
      key = candidate;
      return true;
    }
  }
  return false;
}

// A key whose bit is already set is not pressed a second time.
void QtSkin::PressCalcKey(int code) {
  if (!ShellKeyBit(code)) ShellPressKey(code);
}

bool QtSkin::buttonPressedEvent(const QRect& widget, Qt::MouseButton button, QPoint point) {
  if (button == Qt::RightButton) {
    if (!pressedKeys.contains(kShiftKey)) {
      pressedKeys.append(kShiftKey);
      PressCalcKey(kShiftKey);
      mouseKey = kShiftKey;
    }
    return true;
  }
  // A key the mouse still holds is let go before the new one is looked up, so mouseKey names at
  // most one key.
  if (mouseKey != -1) {
    ShellClearKeyBit(mouseKey);
    removeKeyCode(mouseKey);
    mouseKey = -1;
  }
  QtKey key;
  if (!zqGetKeyRegion(widget, point, key)) {
    pressedKeys.clear();
    return true;
  }
  // mouseKey is set only when this press added the key. One already held from the keyboard is not
  // taken over, and the mouse release leaves it down.
  if (key.code >= 0 && !pressedKeys.contains(Plane(key.code))) {
    pressedKeys.append(Plane(key.code));
    PressCalcKey(key.code);
    mouseKey = key.code;
  }
  return true;
}

bool QtSkin::buttonReleasedEvent() {
  if (!pressedKeys.isEmpty() && mouseKey != -1) {
    ShellClearKeyBit(mouseKey);
    removeKeyCode(mouseKey);
    mouseKey = -1;
  }
  return true;
}
