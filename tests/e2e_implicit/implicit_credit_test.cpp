// The Implicit Plot view's credit notice on the fake clock: at the first plot of a run its caption
// rises over a strip that credits the plotter, holds, comes back down and never shows again; the
// user's first key ends it at once, and so does the key of the full menu.
#include <gtest/gtest.h>

#include <vector>

#include "apps/implicit/implicit_plot_ui.h"
#include "kit/plot/plot_state.h"
#include "kit/plot/view/caption.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;
using plotsession::Tick;

constexpr unsigned kRgb = 0xFFFFFF;

struct TCaptionSeen {
  long y = -1;
  unsigned phase = 0;
  bool stepping = false;
};

class ImplicitCredit : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 17);
    Value(h, L"V1:=\"X^2+Y^2=4\"");
    Value(h, L"CHECK(1)");
  }
  void Plot() {
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  TCaptionSeen See() {
    TCaptionSeen seen;
    h.RunOnCalc([&](CCalc &) {
      ABCPlotUI *view = ABCPlotUI::BaseThis();
      if (!view || !view->Caption()) return;
      seen.y = view->Caption()->y;
      seen.phase = view->State().creditPhase;
      seen.stepping = (view->Anim().flags & ABCPlotUI::CAnim::CaptionSteps) != 0;
    });
    return seen;
  }
  // Pixels of the strip under the lifted caption (the soft-key row) that are not the caption's
  // background: the credit's (smoothed) letters.
  long InkInStrip() {
    unsigned background = 0;
    h.RunOnCalc([&](CCalc &) { background = ABCCaption::TextBackground() & kRgb; });
    long ink = 0;
    for (long y = ABCCaption::kY + 1; y < ABCCaption::kY + ABCCaption::kHeight; ++y)
      for (long x = 0; x < ABCCaption::kWidth; ++x) ink += (h.Pixel(x, y) & kRgb) != background;
    return ink;
  }

  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace

TEST_F(ImplicitCredit, TheCaptionRisesOverTheCreditHoldsComesDownAndNeverShowsAgain) {
  Plot();
  TCaptionSeen s = See();
  ASSERT_TRUE(s.stepping) << "the first draw of the caption starts the notice";
  EXPECT_EQ(s.y, ABCCaption::kY);
  Tick(h, 1);
  std::vector<long> lifts{See().y - ABCCaption::kY};
  long inkHeld = 0;
  for (int tick = 0; tick < 16 && See().stepping; ++tick) {
    Tick(h, 166);
    lifts.push_back(See().y - ABCCaption::kY);
    if (lifts.back() == -20) inkHeld = InkInStrip();
  }
  EXPECT_EQ(lifts, (std::vector<long>{-3, -9, -15, -20, -20, -20, -20, -20, -20, -20, -15, -9, -3, 0}));
  // The strip is filled with the caption's background and carries a line of letters.
  EXPECT_GT(inkHeld, 100) << "the credit is written in the strip the caption uncovers";
  EXPECT_LT(inkHeld, 2500) << "on the caption's background";
  s = See();
  EXPECT_EQ(s.phase, TPlotState::NoticeEnded);
  EXPECT_FALSE(s.stepping);
  EXPECT_EQ(s.y, ABCCaption::kY);

  // Once per run: the next entry into the view keeps the caption down.
  h.PostKey(K_Symb);
  h.WaitIdle();
  Plot();
  for (int tick = 0; tick < 4; ++tick) Tick(h, 166);
  s = See();
  EXPECT_FALSE(s.stepping);
  EXPECT_EQ(s.y, ABCCaption::kY);
}

TEST_F(ImplicitCredit, TheFirstKeyOnTheSketchEndsTheNoticeWithTheCaptionDown) {
  Plot();
  Tick(h, 1);
  Tick(h, 166);
  ASSERT_LT(See().y, ABCCaption::kY) << "lifted";
  h.PostKey(K_Right);
  h.WaitIdle();
  TCaptionSeen s = See();
  EXPECT_EQ(s.phase, TPlotState::NoticeEnded);
  EXPECT_FALSE(s.stepping);
  EXPECT_EQ(s.y, ABCCaption::kY);
  Tick(h, 166);
  EXPECT_EQ(See().y, ABCCaption::kY);
}

TEST_F(ImplicitCredit, TheFullMenuKeyEndsTheNotice) {
  Plot();
  Tick(h, 1);
  Tick(h, 166);
  ASSERT_TRUE(See().stepping);
  softkeys::Tap(h, 6);
  const TCaptionSeen s = See();
  EXPECT_EQ(s.phase, TPlotState::NoticeEnded);
  EXPECT_FALSE(s.stepping);
  EXPECT_EQ(s.y, ABCCaption::kY);
}
