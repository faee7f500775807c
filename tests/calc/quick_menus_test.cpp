// The quick grids: the relation, character and template keys open their grids over Home, and a
// pick types the cell's text; templates in RPN entry open a quoted expression first.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "calc/core/calc.h"
#include "calc/views/menus/quick_menus.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

// Null when there is no desktop, no key target or a key target of another type, so the same call
// tells both that a grid has opened and that it has closed.
CChoose2 *KeyChooser() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

// Polls up to 400 times, 5 ms apart, so it gives up after two seconds or a little more. It reports
// nothing on giving up, so callers must check the state themselves.
void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(QuickMenus, TemplatesCarryTheirCursorMovesAndOpenAQuotedExpressionInRpn) {
  // A negative cursor counts back from the end of the text: -2 in "logb(,)" lands just after the
  // opening parenthesis, and -7 in "[[,],[,]]" in the first element. Cell 0 in RPN gives two
  // events with context 4 but one with context 3.
  const struct {
    long cell;
    bool rpn;
    long context;
    long count;
    const wchar_t *last;
    long cursor;
  } cases[] = {
      {0, false, 0, 1, L"/", 0}, {5, false, 0, 1, L"[[,],[,]]", -7}, {16, false, 0, 1, L"logb(,)", -2},
      {0, true, 4, 2, L"/", 0},  {0, true, 3, 1, L"/", 0},           {17, false, 0, 1, L"\u00B0\u2032\u2033", -2},
  };
  for (const auto &c : cases) {
    const quickMenus::TTemplateEvents e = quickMenus::TemplateEvents(c.cell, c.rpn, c.context);
    // Must stop the test on a mismatch, because count - 1 is the index below.
    ASSERT_EQ(e.count, c.count) << c.cell;
    EXPECT_EQ(std::wstring(e.text[c.count - 1]), c.last) << c.cell;
    EXPECT_EQ(e.cursor[c.count - 1], c.cursor) << c.cell;
    EXPECT_EQ(e.flags[c.count - 1], 0x04u) << "no Ans before a lone operator";
    // The quotes come first with the cursor moved back between them, so the template that follows
    // lands inside.
    if (c.count == 2) {
      EXPECT_EQ(std::wstring(e.text[0]), L"''");
      EXPECT_EQ(e.cursor[0], -1);
    }
  }
  EXPECT_EQ(quickMenus::TemplateEvents(18, false, 0).count, 0);
}

// Opens the grid of key, picks cell and returns the command line's text.
std::wstring Pick(long key, long cell) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(firmware.PostKey(key));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr; });
  firmware.RunOnCalc([cell](CCalc &) {
    if (KeyChooser() != nullptr) KeyChooser()->SetSelected(cell);
  });
  EXPECT_TRUE(firmware.PostKey(K_Enter));
  // Until the grid has closed, the key target is the grid and not the command line whose text is
  // returned.
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  firmware.WaitIdle();
  return firmware.KeyTargetText();
}

TEST(QuickMenus, PicksTypeTheirCells) {
  EXPECT_EQ(Pick(KS_6, 10), L"EQ()");
  EXPECT_EQ(Pick(KS_6, 6), L" AND ");
  EXPECT_EQ(Pick(KS_9, 8), L"\u03B1");
  const std::wstring fraction = Pick(K_Templ, 0);
  // An empty text would also pass the search for "Ans", so it is ruled out first.
  EXPECT_FALSE(fraction.empty());
  EXPECT_EQ(fraction.find(L"Ans"), std::wstring::npos) << "no Ans on an empty line: " << fraction.size();
}

}  // namespace
