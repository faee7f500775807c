// The quadratic explorer's test mode: seeded targets within their ranges, the count of checks, the
// comparison by level, the success message that empties the check keys, the answer shown, the
// menus picked again on re-entry from the stored record.
#include "builtins/random.h"
#include "tests/e2e_quadexp/quad_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/message_box.h"

namespace {

using namespace quadsession;

TEST_F(QuadExplorer, HalfUnitTargetsStayInTheirRanges) {
  h.RunOnCalc([](CCalc &) { CurrentRandomState().RandomSeed = 0x123456789; });
  Press(4);  // Test
  for (int i = 0; i < 40; ++i) {
    Press(0);  // half units, a new target
    const TQuadExplorer r = Record();
    EXPECT_EQ(r.increment, 2);
    EXPECT_GE(r.testa[1], -50);
    EXPECT_LE(r.testa[1], -5);
    EXPECT_EQ(r.testa[1] % 5, 0);
    EXPECT_GE(r.testa[2], -50);
    EXPECT_LE(r.testa[2], 45);
    EXPECT_GE(r.testa[0], -50);
    EXPECT_LE(r.testa[0], 20);
    EXPECT_EQ(r.test, quadexpapp::TestRunning);
    EXPECT_EQ(r.a[0], 10);
  }
  for (int i = 0; i < 40; ++i) {
    Press(1);  // whole units
    const TQuadExplorer r = Record();
    EXPECT_EQ(r.increment, 0);
    EXPECT_EQ(r.testa[1] % 10, 0);
    EXPECT_GE(r.testa[1], -50);
    EXPECT_LE(r.testa[1], 50);
    EXPECT_EQ(r.testa[2] % 10, 0);
    EXPECT_GE(r.testa[2], -70);
    EXPECT_LE(r.testa[2], 70);
  }
}

TEST_F(QuadExplorer, ChecksCountOncePerChangeAndLevelThreeNeedsAllThree) {
  Press(4);
  With([](TQuadExplorer &r, CQuadExp &) {
    r.testa[0] = 20;
    r.testa[1] = 10;
    r.testa[2] = -30;
  });
  Press(3);  // check: wrong
  Press(3);  // no change since: not counted
  EXPECT_EQ(Record().test >> 8, 1);
  With([](TQuadExplorer &r, CQuadExp &) {
    r.a[0] = 20;
    r.a[1] = 10;
  });
  Key(K_Neg);  // a change of the equation (a back as it was)
  Key(K_Neg);
  Press(3);
  EXPECT_EQ(Record().test >> 8, 2);
  EXPECT_EQ(Record().test & 3, quadexpapp::TestRunning) << "v is still wrong";
  EXPECT_FALSE(MessageShown());
  With([](TQuadExplorer &r, CQuadExp &) {
    r.a[2] = -30;
    r.blink[quadexpapp::BlinkChanged] = 1;
  });
  Press(3);
  const TQuadExplorer r = Record();
  EXPECT_EQ(r.test, 3 * 256 + quadexpapp::TestSolved);
  EXPECT_TRUE(MessageShown());
  EXPECT_NE(h.KeyTargetText().find(L"3"), std::wstring::npos) << "the count is in the message";
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(softkeys::Label(4), L"");
    EXPECT_EQ(softkeys::Label(5), L"");
  });
  Key(K_Enter);
  EXPECT_FALSE(MessageShown());
}

TEST_F(QuadExplorer, LowerLevelsCompareOnlyTheirParameter) {
  Press(3);  // level 0
  EXPECT_EQ(Record().level, 0);
  Press(4);
  const TQuadExplorer target = Record();
  EXPECT_EQ(target.testa[1], 0);
  EXPECT_EQ(target.testa[2], 0);
  With([&](TQuadExplorer &r, CQuadExp &) {
    r.a[0] = target.testa[0];
    r.a[1] = 30;  // ignored at this level
    r.blink[quadexpapp::BlinkChanged] = 1;
  });
  Press(3);
  EXPECT_EQ(Record().test & 3, quadexpapp::TestSolved);
}

TEST_F(QuadExplorer, ShowAnswerAndReentryPickTheMenuFromTheRecord) {
  Press(4);
  Press(4);  // answer
  TQuadExplorer r = Record();
  EXPECT_EQ(r.test, quadexpapp::TestSolved);
  EXPECT_EQ(r.a[0], r.testa[0]);
  EXPECT_EQ(r.a[2], r.testa[2]);
  Key(K_Home);
  Open();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(softkeys::Label(4), L"") << "the solved menu";
    EXPECT_EQ(softkeys::Label(6), classroom::Text(27));
  });
  With([](TQuadExplorer &rec, CQuadExp &) { rec.test = 2 * 256 + quadexpapp::TestSolved; });
  Key(K_Home);
  Open();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(softkeys::Label(4), classroom::Text(1029)) << "the test menu"; });
  EXPECT_EQ(Record().blink[quadexpapp::BlinkGraph], 0);
  Press(5);  // leave
  r = Record();
  EXPECT_EQ(r.test, 0);
  EXPECT_EQ(r.level, 3);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(softkeys::Label(5), classroom::Text(4102)); });
}

}  // namespace
