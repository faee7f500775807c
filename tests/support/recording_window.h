// A window that takes the keys below the menus and records every text event it receives: the
// text, the cursor adjustment and the flags. Built and read on the firmware thread.
#pragma once

#include <string>
#include <vector>

#include "ui/windows/desktop.h"
#include "ui/windows/window.h"

struct TRecordedText {
  std::wstring text;
  int cursor;
  unsigned flags;
};

class CRecordingWindow : public Cwindow {
 public:
  CRecordingWindow() : Cwindow(Desktop, 0, 20, 320, 180) {
    flags &= ~kTakesNoText;
    Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  }
  bool TextEvent(TTextEvent *event) override {
    received.push_back({event->text, int(int16_t(event->cursorBack & 0xFFFF)), event->flags});
    return true;
  }
  bool KeyEvent(TKeyEvent *) override { return false; }
  std::vector<TRecordedText> received;
};
