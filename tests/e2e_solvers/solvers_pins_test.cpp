// The two solvers' main screens and struct files after a fixed setup, pinned: however the apps are
// put together, their dialogs keep their pixels and their files keep their bytes.
#include <gtest/gtest.h>

#include "apps/solvers/linsolve_app.h"
#include "apps/solvers/trisolve_app.h"
#include "tests/support/app_pins.h"
#include "tests/support/host_clock.h"

// The test world's Qt headers come after the firmware's, whose names their keyword macros clash with.
#include "tests/apps/stored_pins.h"

namespace {

// The app of the type made current, the entries evaluated as a program would, then the digest of
// its Numeric screen (its dialog) and of its Symbolic setup screen.
struct TSolverPins {
  uint64_t num, symbSetup;
};
TSolverPins PinSolver(CCalcHarness &h, long type, std::initializer_list<const wchar_t *> setup) {
  graphingapp::StartAppOfType(h, type);
  for (const wchar_t *entry : setup) {
    const std::wstring value = graphingapp::Value(h, entry);
    EXPECT_EQ(value.rfind(L"error", 0), std::wstring::npos) << entry << " gave " << value;
  }
  TSolverPins pins{};
  pins.num = apppins::ViewDigest(h, K_Num);
  pins.symbSetup = apppins::ViewDigest(h, KS_Symb);
  return pins;
}

TEST(SolversPins, TheLinearSolversDialogKeepsItsPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const TSolverPins pins = PinSolver(h, 9, {L"LSystem:=[[1,1,3],[1,-1,1]]"});
  EXPECT_EQ(pins.num, 1617490326656956873u) << "the Numeric view";
  EXPECT_EQ(pins.symbSetup, 2841960061652730828u) << "the Symbolic setup view";
}

TEST(SolversPins, TheTriangleSolversDialogKeepsItsPixels) {
  CFixedHostClock clock(2026, 1, 2, 10, 30, 0);
  CCalcFolder folder;
  CCalcHarness h;
  const TSolverPins pins = PinSolver(h, 10, {L"SideA:=3", L"SideB:=4", L"SideC:=5"});
  EXPECT_EQ(pins.num, 12561780772312236591u) << "the Numeric view";
  EXPECT_EQ(pins.symbSetup, 7090249029400117234u) << "the Symbolic setup view";
}

class SolversStoredPin : public StoredFormPin {
 protected:
  void SetUp() override {
    StoredFormPin::SetUp();
    LinearSolverAppInstall();
    TriangleSolverAppInstall();
  }
};

TEST_F(SolversStoredPin, StructFilesKeepTheirBytes) {
  EXPECT_EQ(FileDigest(9, {{L"LSystem", L"[[1,1,3],[1,-1,1]]"}}), 13566689498778674921u) << "the Linear Solver";
  EXPECT_EQ(FileDigest(10, {{L"TriType", L"1"}}), 12511653801552131510u) << "the Triangle Solver";
}

}  // namespace
