// The skin reader: one skin file's bytes. A skin that reads is then used as the emulator uses it:
// every key code goes through the PC-key mapping, every key region through the hit test at its
// corners and in the full-screen presentation, and the matrix check decides whether the screen
// copy may take it.
#include <QByteArray>
#include <QGuiApplication>
#include <QRect>

#include "shell/skin.h"

namespace {

void UseSkin(QtSkin& skin) {
  (void)skin.HasUsableMatrix();
  const QRect windowed(0, 0, skin.pictureSize.width(), skin.pictureSize.height());
  const QRect fullScreen(0, 0, 1280, 800);
  QtSkin::QtKey found;
  for (const QtSkin::QtKey& key : skin.keys) {
    for (const QList<QKeySequence>* list : {&key.main, &key.shift, &key.alpha})
      for (const QKeySequence& sequence : *list)
        if (!sequence.isEmpty()) (void)skin.findKeyCodeOf(sequence[0]);
    for (QPoint corner : {key.rect.topLeft(), key.rect.bottomRight()}) {
      (void)skin.zqGetKeyRegion(windowed, corner, found);
      (void)skin.zqGetKeyRegion(fullScreen, corner, found);
    }
    skin.addKeyCode(key.code);
    skin.removeKeyCode(key.code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The key-sequence texts are read by the toolkit's GUI part, which needs its application.
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_skin";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  try {
    QtSkin skin(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    UseSkin(skin);
  } catch (const SkinError&) {
  }
  return 0;
}
