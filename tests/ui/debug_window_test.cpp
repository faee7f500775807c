// The debug window: logging paced to one redraw per 250 ms, scrolling by whole rows of drag with
// the rest carried, and stopall.
#include <gtest/gtest.h>

#include <string>

#include "runtime/clock.h"
#include "tests/support/harness.h"
#include "ui/windows/debug_window.h"
#include "ui/windows/desktop.h"

namespace {

class DebugWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDebugWindow::clock = CFirmwareHarness::Now;
    h.RunOnFirmware([this] {
      target = new Cwindow(Desktop, 0, 0, 10, 10);
      target->FocusAndRaise();
    });
  }
  void TearDown() override {
    h.RunOnFirmware([this] {
      delete CDebugWindow::w;
      delete target;
    });
    CDebugWindow::clock = KeldaGetNow;
  }

  CFirmwareHarness h;
  Cwindow* target = nullptr;
};

// Counts the window's drawings through its draw hook.
long draws = 0;
bool CountDraw(Cwindow*, bool before) {
  if (before) ++draws;
  return false;
}

TEST_F(DebugWindowTest, TwoHundredFiftyAddsWithin100MsRedrawOnceAndKeepEveryRow) {
  long drawn = -1;
  h.RunOnFirmware([&] {
    CDebugWindow::add(L"first", false);
    CDebugWindow::w->drawHook = CountDraw;
    draws = 0;
    CDebugWindow::w->nextDraw = 0;
    for (int i = 0; i < 250; ++i) CDebugWindow::addf(L"row %d", i);
    drawn = draws;
  });
  EXPECT_EQ(drawn, 1);
  h.RunOnFirmware([&] {
    EXPECT_EQ(std::wstring(CDebugWindow::w->logRows[CDebugWindow::kRows - 1]), L"row 249");
    EXPECT_EQ(std::wstring(CDebugWindow::w->logRows[CDebugWindow::kRows - 200]), L"row 50");
  });
  h.Advance(CDebugWindow::kDrawInterval);
  h.RunOnFirmware([&] {
    draws = 0;
    CDebugWindow::add(L"later", false);
    drawn = draws;
  });
  EXPECT_EQ(drawn, 1);
}

TEST_F(DebugWindowTest, NothingIsLoggedWithoutAKeyTargetAndColourMakesNoWindow) {
  h.RunOnFirmware([] {
    CDebugWindow::color(0xFF0000);
    EXPECT_EQ(CDebugWindow::w, nullptr);
    Cwindow* keys = Desktop->keyTarget;
    Desktop->SetTarget(nullptr, nullptr, nullptr, 0, 0);
    CDebugWindow::add(L"lost", false);
    EXPECT_EQ(CDebugWindow::w, nullptr);
    Desktop->SetTarget(keys, nullptr, nullptr, 0, 0);
  });
}

TEST_F(DebugWindowTest, ADragOf35PixelsScrollsThreeRowsAndCarriesFive) {
  h.RunOnFirmware([] { CDebugWindow::add(L"x", true); });
  h.Touch(100, 100, 0);
  h.Touch(100, 135, 0);
  h.WaitIdle();
  long scroll = 0;
  h.RunOnFirmware([&] { scroll = CDebugWindow::w->logScroll; });
  EXPECT_EQ(scroll, CDebugWindow::kNewestScroll - 3);
  // 5 pixels were carried: 5 more make one more row.
  h.Touch(100, 140, 0);
  h.WaitIdle();
  h.RunOnFirmware([&] { scroll = CDebugWindow::w->logScroll; });
  EXPECT_EQ(scroll, CDebugWindow::kNewestScroll - 4);
  // Up past the newest rows stops at them.
  h.Touch(100, 20, 0);
  h.WaitIdle();
  h.RunOnFirmware([&] { scroll = CDebugWindow::w->logScroll; });
  EXPECT_EQ(scroll, CDebugWindow::kNewestScroll);
  h.Release(0);
}

TEST_F(DebugWindowTest, ATapClearsTheLog) {
  h.RunOnFirmware([] {
    CDebugWindow::add(L"old", true);
    CDebugWindow::color(0xFF0000);
  });
  h.Touch(100, 100, 0);
  h.Release(0);
  h.WaitIdle();
  h.RunOnFirmware([] {
    EXPECT_EQ(std::wstring(CDebugWindow::w->logRows[CDebugWindow::kRows - 1]), L"");
    EXPECT_EQ(CDebugWindow::w->frameColour, 0u);
  });
}

TEST_F(DebugWindowTest, AfterStopallAddAndTopChangeNothingWhileClearStillEmpties) {
  h.RunOnFirmware([] {
    CDebugWindow::add(L"kept", true);
    CDebugWindow::Top(0, L"T%d", 1);
    CDebugWindow::stopall();
    CDebugWindow::add(L"dropped", true);
    CDebugWindow::Top(0, L"T%d", 2);
    EXPECT_EQ(std::wstring(CDebugWindow::w->logRows[CDebugWindow::kRows - 1]), L"kept");
    EXPECT_EQ(std::wstring(CDebugWindow::w->topFields[0]), L"T1");
    CDebugWindow::clear();
    EXPECT_EQ(std::wstring(CDebugWindow::w->logRows[CDebugWindow::kRows - 1]), L"");
  });
}

TEST_F(DebugWindowTest, TextOutWritesStraightIntoTheScreensPixels) {
  h.RunOnFirmware([] {
    CDebugWindow::TextOut(0, 100, L"%s", L"AB");
    EXPECT_EQ(Desktop->pixels[100 * Desktop->width + 0], 0x00FFFFFFu);
    bool inked = false;
    for (long y = 100; y < 108; ++y)
      for (long x = 0; x < 12; ++x) inked |= Desktop->pixels[y * Desktop->width + x] == 0u;
    EXPECT_TRUE(inked);
  });
}

}  // namespace
