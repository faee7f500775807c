// The two solvers' main screens and struct files after a fixed setup, pinned: however the apps are
// put together, their dialogs keep their pixels and their files keep their bytes.
#include <gtest/gtest.h>

#include <cwchar>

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

// The rows the solvers' types give the name resolution and the menus, pinned: the variables then
// the Home modes, the functions alone; a variable is case sensitive, a function is not; each is
// listed in the app section of the menus and carries its app's exam id. The default records carry
// their blocks' versions.
TEST(SolversPins, TheRowsOfTheVariablesAndFunctionsKeepTheirFields) {
  constexpr uint16_t Var = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive, Fn = VarFuncAppVisible;
  struct TRowCase {
    const TApp *app;
    bool function;
    const wchar_t *name;
    uint8_t minArgs, maxArgs;
    uint16_t mask, flags;
    uint32_t help;
    uint16_t command, exam;
  };
  const TRowCase cases[] = {
      {&AppLinearSolver, false, L"LSystem", 0, 2, 0x3, Var, 437, 0, 220},
      {&AppLinearSolver, false, L"LSolution", 0, 1, 0x1, Var, 438, 221, 220},
      {&AppLinearSolver, true, L"Solve2x2", 6, 6, 0x3F, Fn, 440, 222, 220},
      {&AppLinearSolver, true, L"Solve3x3", 12, 12, 0xFFF, Fn, 441, 223, 220},
      {&AppLinearSolver, true, L"LinSolve", 1, 1, 0xFFF, Fn, 442, 224, 220},
      {&AppTriangleSolver, false, L"SideA", 0, 0, 0xFFFF, Var, 456, 0, 231},
      {&AppTriangleSolver, false, L"AngleC", 0, 0, 0xFFFF, Var, 461, 0, 231},
      {&AppTriangleSolver, false, L"TriType", 0, 0, 0xFFFF, Var, 462, 0, 231},
      {&AppTriangleSolver, true, L"AAS", 3, 3, 0xFFFF, Fn, 464, 232, 231},
      {&AppTriangleSolver, true, L"DoSolve", 0, 0, 0xFFFF, Fn, 469, 237, 231},
  };
  EXPECT_EQ(AppLinearSolver.version, 7) << "the default record carries the block's version";
  EXPECT_EQ(AppTriangleSolver.version, 9);
  for (const TApp *app : {&AppLinearSolver, &AppTriangleSolver}) {
    const TBaseApp *base = app->base;
    ASSERT_EQ(base->varGroupCount, 2);
    EXPECT_EQ(base->varGroups[0].titleId, 8207u);
    EXPECT_EQ(base->varGroups[1].rows.rows, ModesVarsGroup.rows.rows) << "the Home modes after the app's own";
    ASSERT_EQ(base->funcGroupCount, 1);
    EXPECT_EQ(base->funcGroups[0].titleId, 20u);
  }
  for (const TRowCase &c : cases) {
    const TVarGroup &group = c.function ? c.app->base->funcGroups[0] : c.app->base->varGroups[0];
    const TZQVarFuncDef *row = nullptr;
    for (long i = 0; i < group.rows.count; ++i)
      if (std::wcscmp(group.rows.rows[i].name, c.name) == 0) row = &group.rows.rows[i];
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->minArgs, c.minArgs) << c.name;
    EXPECT_EQ(row->maxArgs, c.maxArgs) << c.name;
    EXPECT_EQ(row->evalMask, c.mask) << c.name;
    EXPECT_EQ(row->flags, c.flags) << c.name;
    EXPECT_EQ(row->helpId, c.help) << c.name;
    EXPECT_EQ(row->menuSections[1], 0x4E) << c.name;
    EXPECT_EQ(row->commandId, c.command) << c.name;
    EXPECT_EQ(row->commandId2, c.exam) << c.name;
    EXPECT_EQ(row->store == nullptr, c.function || std::wcscmp(c.name, L"LSolution") == 0) << c.name;
  }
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
