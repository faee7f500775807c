// A program run from Home that changes the view: the change waits for the entry to finish, so the
// Home view it leaves is closed after its Enter, with the entry line cleared as after any Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <chrono>
#include <thread>
#include <cwchar>

#include "builtins/graphics.h"
#include "runtime/calc_services.h"
#include "calc/core/calc.h"
#include "home/home_list.h"
#include "tests/support/calc_programs.h"
#include "tests/support/home_entries.h"
#include "widgets/cmdline/command_line.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

std::wstring Hex(long v) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%lX", v);
  return text;
}

constexpr unsigned kF1Blue = 0x0000FF;

// The text of the entry line.
std::wstring LineText(CCalcHarness &h) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    CCommandLine *line = TheCommandLine();
    ASSERT_NE(line, nullptr);
    // The line's own text, kept by the line.
    if (const wchar_t *t = line->GetText(false, false)) text = t;
  });
  return text;
}

long BlueColumnsNow(CCalcHarness &h) {
  long columns = 0;
  for (long x = 0; x < 320; x += 4) {
    bool blue = false;
    for (long y = 20; y < 220 && !blue; ++y) blue = (h.Pixel(x, y) & 0xFFFFFF) == kF1Blue;
    if (blue) ++columns;
  }
  return columns;
}

// The columns F1's colour reaches once the sketch, which fills in while the calculator is idle,
// has drawn more than 40 of them (up to 20 s).
long BlueColumns(CCalcHarness &h) {
  long columns = BlueColumnsNow(h);
  for (int i = 0; i < 2000 && columns <= 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    h.WaitIdle();
    columns = BlueColumnsNow(h);
  }
  return columns;
}

TEST(ProgramViews, StartViewFromHomeOpensThePlotAfterTheEntryAndClearsTheLine) {
  CCalcFolder folder;
  {
    CCalcHarness h;
    h.RunOnCalc([](CCalc &calc) {
      AddProgram(calc, L"SV", L"EXPORT SV()\nBEGIN\nF1:=\"SIN(X)\";\nCHECK(1);\nSTARTVIEW(1,1);\nEND;");
    });
    ASSERT_TRUE(h.PostText(L"SV()"));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
    EXPECT_GT(BlueColumns(h), 40) << "the Plot view shows F1";
    ASSERT_TRUE(h.PostKey(K_Home));
    h.WaitIdle();
    EXPECT_EQ(LineText(h), L"") << "the entry line is empty after the Enter";
    // A second run from the same Home, and a stop while the Plot view is open.
    ASSERT_TRUE(h.PostText(L"SV()"));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
    EXPECT_GT(BlueColumns(h), 40);
  }
  CCalcHarness again;
  ASSERT_TRUE(again.PostKey(K_Home));
  again.WaitIdle();
  EXPECT_EQ(LineText(again), L"") << "no entry line restored after a restart";
}

TEST(ProgramViews, StartAppFromHomeOpensTheAppAfterTheEntry) {
  CCalcFolder folder;
  CCalcHarness h;
  ASSERT_TRUE(h.PostText(L"STARTAPP(\"Function\")"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(K_Home));
  h.WaitIdle();
  EXPECT_EQ(LineText(h), L"");
}

// Asks the running firmware for its screen as the window's frame tick does, until shown() holds or
// five seconds pass.
bool ShownWhileRunning(CCalcHarness &h, const std::function<bool()> &shown) {
  for (int i = 0; i < 200; ++i) {
    CalcEvalState.screenWanted.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (shown()) return true;
  }
  return false;
}

// ON held: the running loop stops.
void StopTheProgram(CCalcHarness &h) {
  h.SetKeysDown(CalcOnKeyBit);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  h.SetKeysDown(0);
  h.WaitIdle();
}

// The screen follows a running program: what it drew before its key loop, and the lines it
// printed, are presented while the loop still runs.
TEST(ProgramViews, TheScreenFollowsARunningProgram) {
  CCalcFolder folder;
  CCalcHarness h;
  const auto red = [&] { return (h.Pixel(60, 60) & 0xFFFFFF) == 0xFF0000; };
  ASSERT_TRUE(h.PostText(L"RECT_P(20,20,120,120,#FF0000h);FOR N FROM 1 TO 300000000 DO END"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  EXPECT_TRUE(ShownWhileRunning(h, red)) << "the rectangle shows while the loop runs";
  StopTheProgram(h);
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  const std::vector<unsigned> before = h.Framebuffer();
  const auto printed = [&] {
    const std::vector<unsigned> now = h.Framebuffer();
    long changed = 0;
    for (long y = 20; y < 60; ++y)
      for (long x = 0; x < 320; ++x) changed += now[y * 320 + x] != before[y * 320 + x];
    return changed > 100;
  };
  ASSERT_TRUE(h.PostText(L"PRINT(\"HELLO\");FOR N FROM 1 TO 300000000 DO END"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  EXPECT_TRUE(ShownWhileRunning(h, printed)) << "the printed line shows before the loop ends";
  StopTheProgram(h);
}

// FREEZE keeps what the program drew on the screen until the next key.
TEST(ProgramViews, FreezeKeepsTheDrawingUntilAKey) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"RECT_P(0,0,320,240,#FF0000h);FREEZE");
  h.WaitIdle();
  for (int i = 0; i < 3; ++i) h.WaitIdle();
  for (long y : {5L, 120L, 230L}) EXPECT_EQ(h.Pixel(160, y) & 0xFFFFFF, 0xFF0000u) << y;
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  EXPECT_NE(h.Pixel(160, 120) & 0xFFFFFF, 0xFF0000u) << "Home is back";
}

// Once its form has gone, the program that goes on running shows the windows the form covered, not
// the form.
TEST(ProgramViews, TheFormGoesFromTheScreenWhileTheProgramRunsOn) {
  CCalcFolder folder;
  CCalcHarness h;
  const std::vector<unsigned> home = h.Framebuffer();
  homeentry::Enter(h, L"INPUT(A);WAIT(2)");
  h.WaitIdle();
  // The form is a box in the middle of the screen, where Home shows nothing.
  const auto rowLikeHome = [&](long y) {
    const std::vector<unsigned> now = h.Framebuffer();
    return std::equal(now.begin() + y * 320, now.begin() + (y + 1) * 320, home.begin() + y * 320);
  };
  ASSERT_FALSE(rowLikeHome(120)) << "the form shows";
  ASSERT_TRUE(h.PostText(L"5"));
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(K_Enter));  // the value taken, the form closes and the program waits
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(rowLikeHome(120)) << "Home shows again under the running program";
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"A"), L"5");
}

// A running program sees touches: a tap ends WAIT(-1) with the touch's event, and MOUSE in a loop
// sees the finger pressed.
TEST(ProgramViews, ProgramsSeeTouches) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"WAIT(-1)");
  h.Touch(100, 90, 0);
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"Ans"), L"{#0:64h,#64:-16h,#5A:-16h}") << "down at (100, 90)";
  homeentry::Enter(h, L"REPEAT A:=MOUSE(0) UNTIL A>=0;{A,MOUSE(1)}");
  h.Touch(150, 80, 0);
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"Ans"), L"{150,#50:-16h}") << "x 150, y 80";
  h.Release(0);
  h.WaitIdle();
}

// The press a program's WAIT(-1) took is the program's: its lift and tap, read after the program
// has ended, never reach the Home history under the finger (a tap there would select the row).
TEST(ProgramViews, TheLiftOfAPressAProgramTookNeverReachesHome) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"11*11");
  h.WaitIdle();
  // A point of the screen on the history's row of 11*11.
  long x = -1, y = -1;
  h.RunOnCalc([&](CCalc &calc) {
    auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
    ASSERT_NE(list, nullptr);
    for (long at = 20; at < 200 && y < 0; ++at)
      if (list->GetItemAt(20, at) >= 0) x = 20 + list->x, y = at + list->y;
  });
  ASSERT_GE(y, 0);
  Cwindow *keys = nullptr;
  h.RunOnCalc([&](CCalc &) { keys = Desktop->keyTarget; });
  homeentry::Enter(h, L"WAIT(-1)");
  // The press ends the wait and the program; the finger is lifted after that, at Home.
  h.Touch(x, y, 0);
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"Ans"), L"{#0:64h,#" + Hex(x) + L":-16h,#" + Hex(y) + L":-16h}");
  h.Release(0);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selected, -1) << "no history row selected";
    EXPECT_EQ(Desktop->keyTarget, keys) << "the keys stay where they were";
  });
  // A tap of Home's own afterwards selects the row.
  h.Touch(x, y, 0);
  h.Release(0);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->selected, 0);
  });
}

// TEXTOUT puts no limit on the count of characters: the whole text is drawn in its colour and
// the result is the column past its end.
TEST(ProgramViews, TextOutDrawsTheWholeTextAndGivesTheColumnPastIt) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"DIMGROB_P(G1,320,60)");
  homeentry::Enter(h, L"TEXTOUT_P(\"Hello\",G1,10,10,4,#FF0000h)");
  h.WaitIdle();
  const long past = std::wcstol(homeentry::Eval(h, L"Ans").c_str(), nullptr, 10);
  EXPECT_GT(past, 40);
  long red = 0, lastRedColumn = 0;
  h.RunOnCalc([&](CCalc &) {
    const Cbitmap *g1 = GraphicsBitmap(1);
    ASSERT_NE(g1, nullptr);
    for (long y = 0; y < g1->height; ++y)
      for (long x = 0; x < g1->width; ++x)
        if (const unsigned p = g1->pixels[y * g1->width + x]; (p >> 16 & 0xFF) > 0xC0 && (p >> 8 & 0xFF) < 0x80) {
          ++red;
          lastRedColumn = std::max(lastRedColumn, x);
        }
  });
  EXPECT_GT(red, 40) << "the text is drawn";
  EXPECT_GT(lastRedColumn, past - 8) << "up to its last letter";
  EXPECT_LE(lastRedColumn, past);
}

}  // namespace
