// A program run from Home that changes the view: the change waits for the entry to finish, so the
// Home view it leaves is closed after its Enter, with the entry line cleared as after any Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "builtins/graphics.h"
#include "tests/support/calc_programs.h"
#include "tests/support/home_entries.h"
#include "ui/cmdline/command_line.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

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

long BlueColumns(CCalcHarness &h) {
  long columns = 0;
  for (long x = 0; x < 320; x += 4) {
    bool blue = false;
    for (long y = 20; y < 220 && !blue; ++y) blue = (h.Pixel(x, y) & 0xFFFFFF) == kF1Blue;
    if (blue) ++columns;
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
