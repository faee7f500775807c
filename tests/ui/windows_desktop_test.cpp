// The desktop: key target, auto-repeat, cursor, title clock, draw pass and snapshot.
#include <algorithm>
#include <climits>
#include <vector>

#include "tests/decimal/zq_test_util.h"
#include "tests/ui/windows_test_util.h"
#include "ui/gfx/text.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"

namespace {

using Desk = WindowsFixture;

// Drives the desktop through the fixture's fake clock and compares its pixels, flags, timers and
// key target with what is expected. Most cursor checks compare the whole 320 by 240 screen, so a
// stray pixel anywhere fails them. TWatched and TRepeat stand in as callbacks and record their
// calls in static members, which outlive a test and must be set or cleared before use. Advance
// moves the clock and lets the repeat and blink timers fire, and DoDraw runs a drawing pass by
// hand.
std::vector<unsigned> Screen(const CDesktop* d) { return std::vector<unsigned>(d->pixels, d->pixels + 320 * 240); }

// Writes straight into the pixel array and assumes a screen of 320 × 240, or 76800 pixels.
void FillScreen(CDesktop* d, unsigned colour) { std::fill(d->pixels, d->pixels + 320 * 240, colour); }

// Records the focus changes a window is asked about and answers as told.
struct TWatched {
  static inline std::vector<std::pair<Cwindow*, bool>> asked;
  // This window answers no both to gaining and to losing the focus; null lets each change through.
  static inline Cwindow* refuses = nullptr;
  static bool Watch(Cwindow* w, bool focused) {
    asked.push_back({w, focused});
    return w != refuses;
  }
};

TEST_F(Desk, ARefusedFocusChangeLeavesTheOldTarget) {
  Cwindow a(desktop, 0, 0, 10, 10), b(desktop, 0, 0, 10, 10);
  // Both windows share one recorder, so the list also shows the order in which they were asked.
  a.focusWatcher = b.focusWatcher = TWatched::Watch;
  TWatched::refuses = nullptr;
  ASSERT_TRUE(desktop->SetTarget(&a, nullptr, nullptr, 0, 0));

  // The old target refuses to let go: the new one is never asked.
  TWatched::asked.clear();
  TWatched::refuses = &a;
  EXPECT_FALSE(desktop->SetTarget(&b, nullptr, nullptr, 0, 0));
  EXPECT_EQ(desktop->keyTarget, &a);
  EXPECT_EQ(TWatched::asked, (std::vector<std::pair<Cwindow*, bool>>{{&a, false}}));

  // The new target refuses: the old one has already been told it lost the focus, yet keeps it.
  TWatched::asked.clear();
  TWatched::refuses = &b;
  EXPECT_FALSE(desktop->SetTarget(&b, nullptr, nullptr, 0, 0));
  EXPECT_EQ(desktop->keyTarget, &a);
  EXPECT_EQ(TWatched::asked, (std::vector<std::pair<Cwindow*, bool>>{{&a, false}, {&b, true}}));

  // The desktop's own watcher refuses.
  TWatched::refuses = nullptr;
  desktop->focusWatcher = [](Cwindow*, bool) { return false; };
  EXPECT_FALSE(desktop->SetTarget(&b, nullptr, nullptr, 0, 0));
  EXPECT_EQ(desktop->keyTarget, &a);
  desktop->focusWatcher = nullptr;
  // With no watcher on the desktop and no refusing window, the same request now goes through.
  EXPECT_TRUE(desktop->SetTarget(&b, nullptr, nullptr, 0, 0));
  EXPECT_EQ(desktop->keyTarget, &b);
  EXPECT_TRUE(b.HasFocus());
}

TEST_F(Desk, FocusAndRaiseStillRaisesWhenTheFocusIsRefused) {
  Cwindow old(desktop, 0, 0, 10, 10), w(desktop, 0, 0, 10, 10), top(desktop, 0, 0, 10, 10);
  // Puts this window above w, so w reaches position 0 only if it is really raised.
  desktop->AddChild(&top, 0);
  ASSERT_TRUE(desktop->SetTarget(&old, nullptr, nullptr, 0, 0));
  // Agrees to lose the focus but not to gain it.
  w.focusWatcher = [](Cwindow*, bool focused) { return !focused; };
  w.FocusAndRaise();
  EXPECT_EQ(desktop->keyTarget, &old);
  // The window to return to is noted even though the focus never moved.
  EXPECT_EQ(w.returnFocus, &old);
  EXPECT_EQ(desktop->GetChildPosFromTop(&w), 0);
}

// Records when the repeat callback ran and answers as told.
struct TRepeat {
  static inline std::vector<uint32_t> at;
  // The answer sets the next delay: 0 stops the repeat, 1 picks the standard 500 and then 200 ms,
  // and 50 means 50 ms.
  static inline unsigned answer = 1;
  static inline bool firstCallFlag = false;
  static unsigned Callback(Cwindow*, void*, long key) {
    at.push_back(WindowsFixture::FakeClock());
    // The call has already added its time, so a size of 1 means the first call, provided the list
    // was cleared before. The flag has to be read here because it is off again once SetTarget
    // returns.
    if (at.size() == 1) firstCallFlag = Desktop->DeskFlag(kDeskRepeatFirstCall);
    return answer;
  }
};

TEST_F(Desk, AKeyRepeatsFirstAfter500MsThenEvery200MsWhileHeld) {
  TRepeat::at.clear();
  TRepeat::answer = 1;
  Cwindow w(desktop, 0, 0, 10, 10);
  unsigned long long mask = 1ull << PhysicalKey(K_5);
  CalcEvalState.keyDownMask = mask;
  // SetTarget runs the callback at once, at 1000 on the fake clock, before any timer fires.
  ASSERT_TRUE(desktop->SetTarget(&w, TRepeat::Callback, nullptr, K_5, mask));
  EXPECT_TRUE(TRepeat::firstCallFlag);
  EXPECT_FALSE(desktop->DeskFlag(kDeskRepeatFirstCall));
  long key = 0;
  unsigned long long seen = 0;
  EXPECT_TRUE(EventHost.keyRepeat(&key, &seen));
  EXPECT_EQ(key, K_5);
  EXPECT_EQ(seen, mask);
  for (int i = 0; i < 10; ++i) Advance(100);  // to 2000
  // The first gap is 500 ms and the later ones 200 ms; the next call would be due at 2100, after
  // the loop has ended.
  EXPECT_EQ(TRepeat::at, (std::vector<uint32_t>{1000, 1500, 1700, 1900}));

  // Releasing the key stops the repeat at the next timer call.
  CalcEvalState.keyDownMask = 0;
  // This reaches 2100, when the repeat is due. The timer finds the key up and stops without
  // running the callback, so the count stays at 4.
  Advance(100);
  EXPECT_EQ(desktop->repeatTimer, 0);
  EXPECT_TRUE(desktop->NothingToRedraw());
  for (int i = 0; i < 5; ++i) Advance(100);
  EXPECT_EQ(TRepeat::at.size(), 4u);
  EXPECT_FALSE(EventHost.keyRepeat(&key, &seen));
}

TEST_F(Desk, TheRepeatCallbackChoosesItsDelaysAndCanStop) {
  TRepeat::at.clear();
  TRepeat::answer = 50;
  Cwindow w(desktop, 0, 0, 10, 10);
  CalcEvalState.keyDownMask = 1;
  ASSERT_TRUE(desktop->SetTarget(&w, TRepeat::Callback, nullptr, K_Apps, 1));
  // Twelve steps of 10 ms end at 1120, so calls at 1000, 1050 and 1100 fit and the one due at 1150
  // does not.
  for (int i = 0; i < 12; ++i) Advance(10);
  EXPECT_EQ(TRepeat::at, (std::vector<uint32_t>{1000, 1050, 1100}));
  TRepeat::answer = 0;
  // Reaches 1170, past the call due at 1150. That fourth call answers 0, which ends the repeat.
  Advance(50);
  EXPECT_EQ(desktop->repeatTimer, 0);
  Advance(500);
  EXPECT_EQ(TRepeat::at.size(), 4u);

  // A first answer of 0 starts no timer; a new key target stops a running repeat.
  ASSERT_TRUE(desktop->SetTarget(&w, TRepeat::Callback, nullptr, K_Apps, 1));
  EXPECT_EQ(desktop->repeatTimer, 0);
  TRepeat::answer = 1;
  ASSERT_TRUE(desktop->SetTarget(&w, TRepeat::Callback, nullptr, K_Apps, 1));
  EXPECT_NE(desktop->repeatTimer, 0);
  Cwindow other(desktop, 0, 0, 10, 10);
  ASSERT_TRUE(desktop->SetTarget(&other, nullptr, nullptr, 0, 0));
  EXPECT_EQ(desktop->repeatTimer, 0);
}

TEST_F(Desk, ARepeatOnAHiddenWindowShowsIt) {
  Cwindow w(desktop, 0, 0, 10, 10);
  w.Hide();
  TRepeat::answer = 0;
  // The callback answers 0, so the window is shown even by a repeat that ends with its first call.
  ASSERT_TRUE(desktop->SetTarget(&w, TRepeat::Callback, nullptr, K_1, 0));
  EXPECT_FALSE(w.IsHidden());
}

class DeskCursor : public WindowsFixture {
 protected:
  // The base has to run first because it provides the desktop. The pattern is saved before the
  // target is set, so the comparisons also require that SetTarget draws nothing.
  void SetUp() override {
    WindowsFixture::SetUp();
    target = new Cwindow(desktop, 50, 50, 100, 40);
    // A pattern under the cursor, so that restoring it is seen.
    for (long y = 0; y < 240; ++y)
      for (long x = 0; x < 320; ++x) desktop->pixels[y * 320 + x] = 0x00010101u * unsigned((x * 7 + y * 3) % 200);
    original = Screen(desktop);
    ASSERT_TRUE(desktop->SetTarget(target, nullptr, nullptr, 0, 0));
  }
  // The window sits on the desktop, so it is deleted before the base takes the desktop down.
  void TearDown() override {
    delete target;
    WindowsFixture::TearDown();
  }
  // The original screen with a line cursor of this height at (x, y) of the target.
  std::vector<unsigned> WithLine(long x, long y, long h) const {
    std::vector<unsigned> expected = original;
    // The target's corner is at (50, 50), so a cursor at (10, 5) with height 12 covers column 60,
    // rows 55 to 66, one pixel wide.
    for (long row = 0; row < h; ++row) expected[(50 + y + row) * 320 + 50 + x] = 0x00000000u;
    return expected;
  }
  Cwindow* target = nullptr;
  std::vector<unsigned> original;
};

TEST_F(DeskCursor, TwoSetCursorCallsLeaveOneCursor) {
  desktop->SetCursor(10, 5, 12, false);
  EXPECT_EQ(Screen(desktop), WithLine(10, 5, 12));
  // The first line has to be taken off and its pattern put back before the second is drawn, or
  // both would be on the screen.
  desktop->SetCursor(30, 8, 9, false);
  EXPECT_EQ(Screen(desktop), WithLine(30, 8, 9));
  EXPECT_TRUE(desktop->DeskFlag(kDeskCursorShown));
  // The cursor is drawn straight onto the screen, so it must not ask for a full drawing pass.
  EXPECT_TRUE(desktop->NothingToRedraw());
  desktop->ClearCursor();
  EXPECT_EQ(Screen(desktop), original);
  EXPECT_EQ(desktop->cursorTimer, 0);
}

TEST_F(DeskCursor, TheCursorBlinksEvery500Ms) {
  desktop->SetCursor(10, 5, 12, false);
  // 3 ms before the blink is due, which is just outside that tolerance, so the line must still be
  // there.
  Advance(497);  // the timer table fires up to 2 ms early
  EXPECT_EQ(Screen(desktop), WithLine(10, 5, 12));
  Advance(3);
  EXPECT_EQ(Screen(desktop), original);
  Advance(500);
  EXPECT_EQ(Screen(desktop), WithLine(10, 5, 12));
  // Changing the key target takes the cursor off and stops its timer.
  Cwindow other(desktop, 0, 0, 10, 10);
  ASSERT_TRUE(desktop->SetTarget(&other, nullptr, nullptr, 0, 0));
  EXPECT_EQ(Screen(desktop), original);
  EXPECT_EQ(desktop->cursorTimer, 0);
}

TEST_F(DeskCursor, AnImageCursorKeysOutTheBackgroundColour) {
  // 2 by 2: foreground, background / background, red.
  unsigned image[4] = {0x00000000u, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FF0000u};
  // The picture only points to the local array, which therefore has to live as long as the cursor
  // is shown.
  TBitmap picture{};
  picture.width = 2;
  picture.height = 2;
  picture.pixels = image;
  desktop->SetCursor(4, 4, &picture, false);
  std::vector<unsigned> expected = original;
  // Position (4, 4) in the target is (54, 54) on the screen. The two white pixels of the image are
  // left out, so the pattern shows through at (55, 54) and (54, 55).
  expected[54 * 320 + 54] = 0x00000000u;
  expected[55 * 320 + 55] = 0x00FF0000u;
  EXPECT_EQ(Screen(desktop), expected);
  desktop->SetCursor(10, 5, 3, false);  // back to a line cursor: the image is taken off
  EXPECT_EQ(Screen(desktop), WithLine(10, 5, 3));
}

TEST_F(Desk, WithNothingToRedrawOnlyTheTitleIsDrawn) {
  struct TTitled : TScriptWindow {
    using TScriptWindow::TScriptWindow;
    void DrawIndicClockTitle() override {
      ++titleDraws;
      // Fills just the 20 title rows, so the pixel check can tell a title draw from a draw of the
      // whole window.
      SetPixels(0, 0, 320, 20, 0x00CC0000);
    }
  } view(desktop, 0, 0, 320, 240);
  FillScreen(desktop, 0x00123456);
  // The first flag holds back the window tree, and the second still asks for the title, so the
  // pass below draws the strip alone.
  desktop->SetDeskFlags(kDeskNothingToRedraw | kDeskClockRedraw);
  desktop->DoDraw();
  EXPECT_EQ(view.draws, 0);
  EXPECT_EQ(view.titleDraws, 1);
  EXPECT_FALSE(desktop->DeskFlag(kDeskTitleBits));
  for (long y = 0; y < 240; ++y)
    for (long x = 0; x < 320; x += 7) ASSERT_EQ(Pixel(x, y), y < 20 ? 0x00CC0000u : 0x00123456u) << x << "," << y;

  // Without the flag the whole tree is drawn, and the title only when asked for.
  desktop->SetNothingToRedraw(false);
  desktop->DoDraw();
  EXPECT_EQ(view.draws, 1);
  EXPECT_EQ(view.titleDraws, 1);
  // The white of the window's own drawing has replaced the red strip, since no title draw was
  // asked for this time.
  EXPECT_EQ(Pixel(5, 5), 0x00FFFFFFu);
  EXPECT_FALSE(desktop->drawing);
}

TEST_F(Desk, TheRedrawBitNeverTouchesTheFlagsWord) {
  TScriptWindow w(desktop, 0, 0, 10, 10);
  w.onKey = [&](TKeyEvent*) {
    desktop->SetNothingToRedraw(true);  // drew straight onto the screen
    return true;
  };
  ASSERT_TRUE(desktop->SetTarget(&w, nullptr, nullptr, 0, 0));
  // The whole word is compared at the end, so keeping the redraw state in it would fail the test.
  unsigned flagsBefore = desktop->flags;
  desktop->SetNothingToRedraw(true);  // no redraw pending before the pass
  TKeyEvent key{msgKey, K_1};
  ASSERT_TRUE(queue.Post(nullptr, &key, false, nullptr));
  queue.ProcessMessages(nullptr);
  EXPECT_TRUE(desktop->NothingToRedraw());
  TMouseEvent tap{msgTap, 0, 0, 0, 0, 0, nullptr};
  // Cleared on purpose, so the check after the tap shows that MouseEvent leaves the redraw state
  // set.
  desktop->SetNothingToRedraw(false);
  EXPECT_TRUE(desktop->MouseEvent(&tap, false));
  EXPECT_TRUE(desktop->NothingToRedraw());
  EXPECT_EQ(desktop->flags, flagsBefore);
}

TEST_F(Desk, TheClockIsDueAtTheNextFullMinute) {
  // The result is 60000 less the milliseconds already gone: at 56.250 s that is 60000 - 56250 =
  // 3750. A full minute gives 60000, not 0.
  struct Case {
    long second, millisecond;
    unsigned ms;
  } const cases[] = {{56, 250, 3750}, {0, 0, 60000}, {59, 999, 1}, {30, 500, 29500}};
  for (const Case& c : cases) EXPECT_EQ(CDesktop::MsToNextMinute(c.second, c.millisecond), c.ms);
  desktop->SetClockTimer();
  long id = desktop->clockTimer;
  ASSERT_NE(id, 0);
  desktop->SetClockTimer();
  EXPECT_EQ(desktop->clockTimer, id);  // one clock timer at most
  // Timer ids start at 1, because 0 means no timer, so the slot index is one less.
  EXPECT_LE(timers.slots[id - 1].period, 60000u);
  // Called directly in place of the timer. Its answer is the delay to the next call, here at least
  // 2 ms although MsToNextMinute itself can give 1.
  unsigned next = CDesktop::BlinkClock(id, desktop);
  EXPECT_TRUE(desktop->DeskFlag(kDeskClockRedraw));
  EXPECT_TRUE(desktop->NothingToRedraw());
  EXPECT_GE(next, 2u);
  EXPECT_LE(next, 60000u);
  desktop->ClearClock();
  EXPECT_EQ(desktop->clockTimer, 0);
  // A period of 0 marks the slot as no longer in use.
  EXPECT_EQ(timers.slots[id - 1].period, 0u);
}

TEST_F(Desk, IndicatorsFollowTheShiftAndAlphaState) {
  // Shift swaps the alpha case: alpha with shift shows lower, and alpha with shift and lower alpha
  // shows upper. Shift without alpha sets its own bit only.
  struct Case {
    unsigned long state;
    unsigned indicators;
  } const cases[] = {
      {0, 0},
      {kCalcShift, kIndicatorShift},
      {kCalcAlpha, kIndicatorAlphaUpper},
      {kCalcAlpha | kCalcLowerAlpha, kIndicatorAlphaLower},
      {kCalcAlpha | kCalcShift, kIndicatorShift | kIndicatorAlphaLower},
      {kCalcAlpha | kCalcShift | kCalcLowerAlpha, kIndicatorShift | kIndicatorAlphaUpper},
  };
  desktop->indicators = 0x100;  // bits of others are kept
  for (const Case& c : cases) {
    CalcEvalState.stateWord = c.state;
    desktop->DoDraw();
    EXPECT_EQ(desktop->indicators, c.indicators | 0x100) << c.state;
  }
}

TEST_F(Desk, ASnapshotKeepsItsRectangleThroughTheDrawPass) {
  Cwindow view(desktop, 0, 0, 320, 240);
  FillScreen(desktop, 0x00445566);
  // The pixels are copied only outside a drawing pass, so the flag is cleared first.
  desktop->drawing = false;
  EXPECT_TRUE(desktop->TakeSnapshot(300, 230, 40, 20, false));  // reaches past the screen's corner
  desktop->DoDraw();
  // The rectangle reaches to (340, 250) and is cut to the 20 by 10 pixels on the screen. This
  // pixel just outside its corner takes the window's white, while those inside keep the old
  // colour.
  EXPECT_EQ(Pixel(299, 229), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(300, 230), 0x00445566u);
  EXPECT_EQ(Pixel(319, 239), 0x00445566u);
  // Restoring only ends the protection; the kept pixels stay until the next pass paints over them.
  desktop->RestoreSnapshot();
  EXPECT_FALSE(desktop->snapshotActive);
  desktop->DoDraw();
  EXPECT_EQ(Pixel(319, 239), 0x00FFFFFFu);
  // A copy only into a buffer too small for it is refused.
  EXPECT_FALSE(desktop->TakeSnapshot(0, 0, 100, 100, true));
  EXPECT_TRUE(desktop->TakeSnapshot(0, 0, 10, 10, true));
  // While drawing the rectangle is stored but nothing is copied.
  desktop->drawing = true;
  // False here means only that nothing was copied: the snapshot is active all the same.
  EXPECT_FALSE(desktop->TakeSnapshot(0, 0, 10, 10, false));
  EXPECT_TRUE(desktop->snapshotActive);
}

TEST_F(Desk, TheTitleIsVisibleWhenAWindowShowingItOwnsPartOfTheStrip) {
  struct TNoTitle : Cwindow {
    using Cwindow::Cwindow;
    bool ShowsScreenTitle() override { return false; }
  };
  EXPECT_TRUE(desktop->ScreenTitleIsVisible());
  TNoTitle full(desktop, 0, 0, 320, 240);
  EXPECT_FALSE(desktop->ScreenTitleIsVisible());
  // Starts at row 20, just below the title rows, so it owns no part of the strip.
  Cwindow low(desktop, 0, 20, 100, 100);
  desktop->AddChild(&low, 0);
  EXPECT_FALSE(desktop->ScreenTitleIsVisible());
  // Covers rows 10 to 19 of the strip from column 100 to 149, and that part is enough to make the
  // title visible.
  Cwindow high(desktop, 100, 10, 50, 50);
  desktop->AddChild(&high, 0);
  EXPECT_TRUE(desktop->ScreenTitleIsVisible());
  high.Hide();
  EXPECT_FALSE(desktop->ScreenTitleIsVisible());
}

TEST_F(Desk, TheDesktopPublishesItselfWhileItExists) {
  Cwindow w(desktop, 0, 0, 10, 10);
  EXPECT_EQ(EventHost.desktop, desktop);
  EXPECT_EQ(EventHost.idleByte, &CalcEvalState.idleByte);
  ASSERT_TRUE(desktop->SetTarget(&w, nullptr, nullptr, 0, 0));
  EXPECT_EQ(EventHost.keyTarget(), &w);
  CalcEvalState.stateWord = 0x3C;
  EXPECT_EQ(EventHost.calcState(), 0x3Cu);
  // The window is a local object, so it is taken off before the desktop is deleted and does not
  // stay tied to it.
  desktop->RemoveChild(&w, true);
  delete desktop;
  EXPECT_EQ(EventHost.desktop, nullptr);
  EXPECT_EQ(EventHost.keyTarget, nullptr);
  EXPECT_EQ(Desktop, nullptr);
  // Leaves the fixture with a live desktop again; its pointer would otherwise refer to the deleted
  // one when the test ends.
  desktop = new CDesktop(320, 240);
}

TEST_F(Desk, DebugTextIsDrawnOverEveryWindow) {
  Cwindow cover(desktop, 0, 0, 320, 240);
  FillScreen(desktop, 0x00336699);
  desktop->DebugDisplay(L"Debug 42", 10, 100);
  // The same text on a bare bitmap of the screen's size.
  Cbitmap bare(nullptr, 0, 0, 320, 240);
  std::fill(bare.pixels, bare.pixels + 320 * 240, 0x00336699u);
  bare.TextOut(L"Debug 42", 10, 100, CTextOutFlags{256, LONG_MAX, 0xA02, 0x00000000u, 0x00FFFFFFu}, nullptr, nullptr);
  std::vector<unsigned> expected(bare.pixels, bare.pixels + 320 * 240);
  // Makes sure the text left a mark on the bare bitmap; otherwise two empty pictures would match
  // below.
  EXPECT_NE(expected, std::vector<unsigned>(320 * 240, 0x00336699u));
  EXPECT_EQ(Screen(desktop), expected);
  // The text is drawn without a window of its own, so the child list is unchanged.
  EXPECT_EQ(desktop->firstChild, &cover);
  EXPECT_EQ(desktop->childCount, 1);
}

TEST(DeskCoordinates, DecimalCoordinatesBecomePixels) {
  // The pixel is (v - low) × n / (high - low), cut toward zero. For the reversed range that is
  // (2.5 - 10) × 240 / (0 - 10) = 180. Results beyond the int range stop at its limits, and an
  // empty range, which would divide by 0, gives the upper limit for this v below low.
  struct Case {
    const char *low, *high, *v;
    long n;
    int pixel;
  } const cases[] = {
      {"0", "10", "5", 320, 160},
      {"-10", "10", "0", 320, 160},
      {"-10", "10", "-10", 320, 0},
      {"0", "3", "1", 100, 33},              // truncated
      {"0", "3", "-1", 100, -33},            // toward zero
      {"0", "1", "0.1", 3, 0},               // 0.3
      {"10", "0", "2.5", 240, 180},          // a reversed range
      {"0", "1E-20", "1", 320, 2147483647},  // saturates
      {"0", "1E-20", "-1", 320, -2147483647 - 1},
      {"5", "5", "1", 320, 2147483647},  // an empty range
  };
  for (const Case& c : cases) {
    zqreal low = zqtest::Z(c.low), high = zqtest::Z(c.high), v = zqtest::Z(c.v);
    EXPECT_EQ(CDesktop::CoorToPix(&low, &high, &v, c.n), c.pixel) << c.low << " " << c.high << " " << c.v;
  }
}

}  // namespace
