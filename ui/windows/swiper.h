// The swiper: before an action that cannot be undone (restoring a backup, starting an exam
// configuration) a window above the soft-key bar explains it, and the user confirms by dragging
// a lock icon to the right. Cancel (soft key) cancels; Esc closes without telling.
//
// The automated test system confirms by sending the text "SWIPED" in a message it marks
// (kTextFromTestSystem); the same text pasted or typed on the PC keyboard confirms nothing.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

struct TMenuItem;

// The swiper's lock, generated from resources/images/swiper.txt.
extern const TBitmap lockIcon;

class CSwiper : public Cwindow {
 public:
  // Told the outcome. When it sets swiper to null, the window is not deleted after the call (the
  // function took care of it).
  using TOnSwipe = void (*)(CSwiper*& swiper, bool confirmed);

  static constexpr long kTextCount = 5;
  // The lock's left edge at rest, and how far it slides back per step.
  static constexpr long kRestX = 46;
  static constexpr long kSlideStep = 8;
  static constexpr unsigned kTimerPeriod = 50;
  static constexpr unsigned kSlidePeriod = 25;

  // On the desktop (0, 0, 320 x 219): the format text (one "%s", filled with inserted), three
  // further texts (id 0: none), a help id and the outcome function. Takes the keys and puts the
  // Cancel soft key on the bar (its definition saved).
  CSwiper(TStringID format, TStringID first, TStringID second, TStringID third, const wchar_t* inserted, THelpID help,
          TOnSwipe onSwipe);
  ~CSwiper() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent* event) override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool TextEvent(TTextEvent* event) override;

  // The Cancel soft key: tells the key target's outcome function "not confirmed".
  static bool OnCancel(const TMenuItem* item, long key);
  static unsigned OnTimer(long id, Cwindow* window);
  // The lock icon's top, and the room kept beside it.
  long LockY() const;
  static long LockPadding();

  long lockX = 32;
  bool dragging = false;
  long swipeTimer = 0;
  TOnSwipe onSwipe;
  // The format, the three further texts and the inserted text (malloc'ed; the further ones may
  // be empty).
  wchar_t* swiperTexts[kTextCount] = {};

 private:
  void init(THelpID help);
  // Tells the outcome and deletes the window unless the function took it.
  void Finish(bool confirmed);
};
