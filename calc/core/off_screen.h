// The screen of a calculator switched off in simulation: a dark window over everything that any
// key takes away, after which the automatic power-off counts again.
#pragma once

#include "ui/windows/window.h"

class COffScreen : public Cwindow {
 public:
  // Covers the whole desktop, takes the key focus and saves what it covers.
  COffScreen();
  // Re-arms the auto-off timer, gives the focus back and repaints the desktop.
  ~COffScreen() override;

  bool Draw() override;
  // Any key removes the window and does nothing else.
  bool KeyEvent(TKeyEvent *event) override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  static constexpr unsigned kColour = 0x111111;
  static constexpr unsigned kFlag = 0x20;
};
