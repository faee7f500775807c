// The Edit soft key of the one-variable app's Numeric view on the first frame it shows: the editor
// places its cursor when it is first laid out, which the soft-key bar must not run ahead of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// The pixels of the soft-key bar as the screen shows them.
std::vector<unsigned> Bar(CFirmwareHarness &h) {
  const std::vector<unsigned> screen = h.Framebuffer();
  return std::vector<unsigned>(screen.end() - 320 * (240 - softkeys::kBarTop), screen.end());
}

// The bar as drawn, and the bar drawn again from the soft keys' labels now.
struct TBars {
  std::vector<unsigned> shown, redrawn;
};
TBars BarThenRedrawn(CCalcHarness &h) {
  TBars bars{Bar(h), {}};
  h.RunOnFirmware([] { WindowHooks.menuBar->flags |= Cwindow::kRepaint; });
  h.WaitIdle();
  bars.redrawn = Bar(h);
  return bars;
}

TEST(Stat1EditLabel, TheNumericViewShowsEditAsSoonAsItShowsAfterTheSymbolicView) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 2);
  for (const wchar_t *entry : {L"D1:={1,2,2,3,5,8}", L"D2:={1,1,2,1,1,3}", L"SetSample(H2,D2)", L"CHECK(2)"})
    EXPECT_EQ(graphingapp::Value(h, entry).rfind(L"error", 0), std::wstring::npos) << entry;
  // Twice: a second visit opens a new editor, whose cursor again waits for its first layout.
  for (int visit = 0; visit < 2; ++visit) {
    h.PostKey(K_Symb);
    h.WaitIdle();
    h.PostKey(K_Num);
    h.WaitIdle();
    const TBars bars = BarThenRedrawn(h);
    EXPECT_EQ(softkeys::Label(h, 1), L"Edit") << "visit " << visit;
    EXPECT_TRUE(bars.shown == bars.redrawn) << "the first frame shows the Edit key, visit " << visit;
  }
}

}  // namespace
