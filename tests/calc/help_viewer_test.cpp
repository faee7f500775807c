// The help viewer on the running calculator: Help at Home opens the Home topic, Help in the
// command line opens the topic of the command at the cursor, hidden topics never open, and OK
// gives the keys back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "calc/calc.h"
#include "calc/cmdline_parse.h"
#include "calc/help_viewer.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(HelpViewer, HelpAtHomeOpensTheHomeTopicAndOkClosesIt) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cwindow *before = nullptr;
  firmware.RunOnCalc([&](CCalc &) { before = Desktop->keyTarget; });
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CurrentHelp != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CurrentHelp, nullptr);
    EXPECT_EQ(_help::CurrentHelp->helpId, 4u);
    EXPECT_EQ(Desktop->keyTarget, _help::CurrentHelp);
  });
  ASSERT_TRUE(firmware.PostKey(215));  // soft key 6, OK
  Settle(firmware, [](CCalc &) { return _help::CurrentHelp == nullptr; });
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(_help::CurrentHelp, nullptr);
    EXPECT_EQ(Desktop->keyTarget, before) << "the keys go back";
  });
}

TEST(HelpViewer, HelpAfterACommandOpensItsTopic) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostText(L"SIN("));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CurrentHelp != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    long start = 0, length = 0;
    const THelpID sin = FindHelpAt(L"SIN(", 4, &start, &length);
    ASSERT_NE(sin, NoCommandHelpId);
    ASSERT_NE(_help::CurrentHelp, nullptr);
    EXPECT_EQ(_help::CurrentHelp->helpId, sin);
    EXPECT_EQ(_help::CurrentHelp->wordLength, length);
    _help::CloseHelp();
  });
}

TEST(HelpViewer, HiddenTopicsNeverOpen) {
  for (THelpID id : {1476u, 229u, 1678u, 0u}) EXPECT_FALSE(_help::ValidHelpIdForVersion(id)) << id;
  for (THelpID id : {1u, 4u, 576u, 1431u}) EXPECT_TRUE(_help::ValidHelpIdForVersion(id)) << id;
}

}  // namespace
