// The Linear Solver on a running calculator: coefficients typed into the dialog give the solution
// text and the home variables, the size keys keep the shared coefficients, the fraction key, the
// app variables and functions and their refusals, and a damaged record.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "apps/solvers/linsolve_app.h"
#include "calc/core/views.h"
#include "widgets/cmdline/command_line.h"
#include "decimal/constants.h"
#include "kit/core/app_record.h"
#include "decimal/packed.h"
#include "objects/eval/numserv.h"
#include "objects/persist/persist.h"
#include "runtime/resfile.h"
#include "tests/e2e_solvers/solvers_session.h"
#include "tests/support/soft_keys.h"
#include "widgets/dialog/dialog_internal.h"

namespace {

using namespace solverssession;
using linsolve::TLinearSolver;

// Types the values into the fields from the first on.
void TypeSystem(CCalcHarness &h, std::initializer_list<const wchar_t *> values) {
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = KeyDialog();
    ASSERT_NE(d, nullptr);
    d->SetCurrentField(kFieldEdit, 0);
  });
  // Each entry moves the focus on to the next field.
  for (const wchar_t *v : values) TypeValue(h, v);
}

std::wstring Solution(CCalcHarness &h) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) { text = linsolve::ShownSolution(); });
  return text;
}

std::wstring String(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

TEST(LinearSolver, TwoByTwoSolvesAsTypedAndStoresXAndY) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  softkeys::Tap(h, 2);  // the 2 x 2 dialog
  TypeSystem(h, {L"1", L"1", L"3", L"1", L"-1", L"1"});
  EXPECT_EQ(Solution(h), L"X:\u00A02  Y:\u00A01");
  EXPECT_NE(h.KeyTargetText().find(L"X:\u00A02  Y:\u00A01"), std::wstring::npos) << "the tester reads the solution";
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EvalOn(L"X"), L"2");
    EXPECT_EQ(EvalOn(L"Y"), L"1");
  });
}

TEST(LinearSolver, NoSolutionAndInfinitelyManyShowTheirTextsAndStoreNothing) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  softkeys::Tap(h, 2);
  TypeSystem(h, {L"1", L"1", L"1", L"1", L"1", L"2"});
  h.RunOnCalc([&](CCalc &) { EXPECT_EQ(linsolve::ShownSolution(), String(4117)); });
  // While the coefficients were typed the systems on the way had solutions; X is set aside now.
  h.PostKey(K_Home);
  h.WaitIdle();
  homeentry::EnterAndWait(h, L"X:=7");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { KeyDialog()->SetCurrentField(kFieldEdit, 5); });
  TypeValue(h, L"3");
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(linsolve::ShownSolution(), String(4117));
    EXPECT_EQ(EvalOn(L"X"), L"7") << "nothing is stored without a unique solution";
    EXPECT_EQ(EvalOn(L"LSystem:=[[1,2,3],[2,4,6]]"), L"[[1,2,3],[2,4,6]]");
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(linsolve::ShownSolution(), String(4116) + L"\n 1*X+ 2*Y= 3");
    EXPECT_EQ(EvalOn(L"X"), L"7");
  });
}

// Backspace on a coefficient sets it to 0 (never a value that is no number), and a coefficient
// stored as no finite real gives no solution set.
TEST(LinearSolver, BackspaceOnACoefficientStoresZero) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  softkeys::Tap(h, 2);
  TypeSystem(h, {L"1", L"1", L"3", L"1", L"-1", L"1"});
  h.RunOnCalc([](CCalc &) { KeyDialog()->SetCurrentField(kFieldEdit, 0); });
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    const auto *block = linsolve::Current();
    ASSERT_NE(block, nullptr);
    zqreal first{};
    fUnpack(block->words[0], &first);
    EXPECT_TRUE(zqIsFinite(&first) && zqIsZero(&first)) << Printed(zqObj(TZQObj::NewReal(&first)).Get());
    EXPECT_EQ(linsolve::ShownSolution(), L"X:\u00A04  Y:\u00A03") << "0X+Y=3, X-Y=1";
  });
  // A coefficient that is no number (as an older record may hold) leaves the system undefined.
  h.RunOnCalc([](CCalc &) {
    TLinearSolver *block = linsolve::Current();
    block->words[1] = fPack(&ZQ_NaN);
  });
  h.RunOnCalc([](CCalc &) { KeyDialog()->SetCurrentField(kFieldEdit, 4); });
  TypeValue(h, L"-2");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(linsolve::ShownSolution(), L""); });
}

TEST(LinearSolver, ThreeByThreeAndTheSizeKeysKeepTheSharedCoefficients) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  // The fresh app opens on 3 x 3: x+y+z=6, x-y=0 (y=x), z=3.
  TypeSystem(h, {L"1", L"1", L"1", L"6", L"1", L"-1", L"0", L"0", L"0", L"0", L"1", L"3"});
  EXPECT_EQ(Solution(h), L"X:\u00A01.5  Y:\u00A01.5  Z:\u00A03");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(EvalOn(L"Z"), L"3"); });
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EvalOn(L"LSystem"), L"[[1,1,6],[1,-1,0]]") << "the Z column and the third row leave the 2 x 2 view";
  });
  softkeys::Tap(h, 3);
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EvalOn(L"LSystem"), L"[[1,1,6],[1,-1,0]]");
    EXPECT_EQ(KeyDialog()->def->editCount, 6);
  });
  // The size key of the current size beeps and changes nothing.
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(EvalOn(L"LSystem"), L"[[1,1,6],[1,-1,0]]"); });
}

TEST(LinearSolver, TheFractionKeySwitchesTheShownFormOnly) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  softkeys::Tap(h, 2);
  // 3x = 1, 3y = 2.
  TypeSystem(h, {L"3", L"0", L"1", L"0", L"3", L"2"});
  const std::wstring plain = Solution(h);
  std::wstring x;
  h.RunOnCalc([&](CCalc &) { x = EvalOn(L"X"); });
  h.PostKey(K_Abc);
  h.WaitIdle();
  EXPECT_EQ(Solution(h), L"X:\u00A01/3  Y:\u00A02/3") << plain;
  h.PostKey(K_Abc);
  h.WaitIdle();
  EXPECT_EQ(Solution(h), plain);
  h.RunOnCalc([&](CCalc &) { EXPECT_EQ(EvalOn(L"X"), x) << "the stored value stays as it was"; });
}

TEST(LinearSolver, FunctionsAndVariables) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *text;
      const wchar_t *value;
    } values[] = {
        {L"Solve2x2(1,1,3,1,-1,1)", L"{2,1}"},
        {L"Solve3x3(1,0,0,1,0,1,0,2,0,0,1,3)", L"{1,2,3}"},
        {L"LinSolve([[2,0,4],[0,4,2]])", L"{2,0.5}"},
        {L"LSystem:=[[1,1,3],[1,-1,1]]", L"[[1,1,3],[1,-1,1]]"},
        {L"LSolution", L"{2,1}"},
        {L"LSolution(2)", L"1"},
        {L"LSystem(2,3)", L"1"},
        {L"LSystem(1)", L"[1,1,3]"},
        {L"LSystem(2,2):=5", L"5"},
        {L"LSystem", L"[[1,1,3],[1,5,1]]"},
    };
    for (const auto &c : values) EXPECT_EQ(EvalOn(c.text), c.value) << c.text;
    const struct {
      const wchar_t *text;
      long code;
    } errors[] = {
        {L"Solve2x2(1,1,3,1,\"a\",1)", ERBadArguementType},
        {L"Solve2x2(1,1,1,1,1,2)", ERNoSol},
        {L"Solve2x2(1,2,3,2,4,6)", ERMainySol},
        {L"LinSolve([[1,2],[3,4]])", ERInvalidInput},
        {L"LinSolve(5)", ERInvalidInput},
        {L"LSolution(3)", ERInvalidInput},
        {L"LSolution(0)", ERInvalidInput},
        {L"LSystem(4,1):=5", ERInvalidInput},
        {L"LSystem(1,1):=1+2*i", ERInvalidInput},
        {L"LSystem:=[[1,2],[3,4]]", ERInvalidInput},
        {L"LSystem:=[[1,2,3],[4,5,6+i]]", ERInvalidInput},
        {L"LSystem(5)", ERInvalidInput},
    };
    for (const auto &c : errors) EXPECT_EQ(ErrorOf(c.text), c.code) << c.text;
    EXPECT_EQ(EvalOn(L"LSystem"), L"[[1,1,3],[1,5,1]]") << "the refused stores left the system as it was";
  });
}

TEST(LinearSolver, LinSolveTakesSystemsOfAnySize) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    // A 20 x 21 diagonal system: row i reads (i+1)*x_i = 2*(i+1), every x_i is 2.
    constexpr long n = 20;
    TZQMatrice *m = MatNew(2, n, n + 1, 1, false);
    ASSERT_NE(m, nullptr);
    for (long i = 0; i < n; ++i) {
      zqreal d{}, c{};
      const zqObj one(TZQObj::NewReal(i + 1)), two(TZQObj::NewReal(2 * (i + 1)));
      ZQ_Complex e{};
      NumservGetReal(one.Get(), &d);
      NumservGetReal(two.Get(), &c);
      e.re = d;
      m->put(i, i, &e);
      e.re = c;
      m->put(i, n, &e);
    }
    const zqObj matrix(TZQObj::FromMatrix(m));
    const TZQObj *args[] = {matrix.Get()};
    const zqObj answer(linsolve::LinSolve(nullptr, args, 1));
    ASSERT_FALSE(answer->IsError()) << answer->Error()->Code();
    ASSERT_EQ(answer->Kind(), ZQObjList);
    ASSERT_EQ(long(answer->length), n);
    for (long i = 0; i < n; ++i) EXPECT_EQ(Printed(answer->List()->Items()[i]), L"2") << i;
  });
}

// A view change while a field is being typed in (a peer's, a program's) closes the dialog and
// brings the calculator's command line down: the line lives on for Home and for the calculator
// to delete at its end.
TEST(LinearSolver, AViewChangeWhileAFieldIsTypedKeepsTheCommandLine) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = KeyDialog();
    ASSERT_NE(d, nullptr);
    d->SetCurrentField(kFieldEdit, 0);
  });
  ASSERT_TRUE(h.PostText(L"5"));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(calc.commandLine, nullptr);
    ASSERT_EQ(Desktop->keyTarget, static_cast<Cwindow *>(calc.commandLine)) << "the line edits the field";
    calc.SetView(&SystemViews.rows[ViewHome], false);
    EXPECT_EQ(TheCommandLine(), calc.commandLine) << "the calculator's line is still published";
  });
  homeentry::EnterAndWait(h, L"6*7");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(EvalOn(L"Ans"), L"42") << "Home types on its command line"; });
}

TEST(LinearSolver, ARecordOfAnotherShapeLoadsTheDefaults) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    for (const auto &shape : {std::pair{4, 5}, std::pair{1, 12}, std::pair{3, 3}}) {
      TLinearSolver block = TLinearSolver::defaults;
      block.head.rows = shape.first;
      block.head.cols = shape.second;
      EXPECT_FALSE(block.Sound()) << shape.first << "x" << shape.second;
      TPersistedTypeBase::TPointerSizePair data = {&block, long(sizeof block)};
      TLinearSolver::persisted_type->loadCB(TPersistedTypeBase::LStageEnd, data, nullptr, nullptr, 0, nullptr);
      EXPECT_EQ(block.head.rows, 3);
      EXPECT_EQ(block.head.cols, 4);
    }
    TLinearSolver two = TLinearSolver::defaults;
    two.Narrow();
    two.head.type |= TLinearSolver::FractionFlag;
    EXPECT_TRUE(two.Sound()) << "2 x 3 with the fraction display is a sound record";
  });
}

TEST(LinearSolver, TheStoredRecordKeepsTheSystemAndItsSize) {
  LinearSolverAppInstall();
  TLinearSolver block = TLinearSolver::defaults;
  block.Narrow();
  block.head.type |= TLinearSolver::FractionFlag;
  const zqreal five = ZQLit("5");
  block.words[4] = fPack(&five);
  TApp record = AppLinearSolver;
  record.data = &block;
  CPersistenceMemoryStream out;
  ASSERT_EQ(SaveStruct(out, AppRecordType(AppLinearSolver.base, false), &record, nullptr), 0);
  TApp back = AppLinearSolver;
  back.data = nullptr;
  void *object = &back;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  ASSERT_EQ(LoadStruct(in, AppRecordType(AppLinearSolver.base, false), object, nullptr), 0);
  const auto *loaded = static_cast<const TLinearSolver *>(back.data);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->head.rows, 2);
  EXPECT_EQ(loaded->head.cols, 3);
  EXPECT_TRUE(loaded->Fraction());
  EXPECT_EQ(loaded->words[4], block.words[4]);
  free(back.data);
}

// A stored system whose words are no packed reals (a damaged or forged file) is refused at load:
// the matrix keeps its defaults, and solving it reads only reals.
TEST(LinearSolver, AStoredSystemOfWordsThatAreNoRealsLoadsTheDefaults) {
  LinearSolverAppInstall();
  TLinearSolver block = TLinearSolver::defaults;
  const zqreal five = ZQLit("5");
  block.words[0] = fPack(&five);
  block.words[5] = 0x0FFFFFFFFFFFF001ull;
  ASSERT_FALSE(fPackedIsWellFormed(block.words[5]));
  TApp record = AppLinearSolver;
  record.data = &block;
  CPersistenceMemoryStream out;
  ASSERT_EQ(SaveStruct(out, AppRecordType(AppLinearSolver.base, false), &record, nullptr), 0);
  TApp back = AppLinearSolver;
  back.data = nullptr;
  void *object = &back;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  LoadStruct(in, AppRecordType(AppLinearSolver.base, false), object, nullptr);
  const auto *loaded = static_cast<const TLinearSolver *>(back.data);
  ASSERT_NE(loaded, nullptr);
  for (long i = 0; i < TLinearSolver::Slots; ++i)
    EXPECT_EQ(loaded->words[i], TLinearSolver::defaults.words[i]) << "slot " << i;
  const zqObj matrix(loaded->NewMatrixObject());
  ASSERT_FALSE(matrix->IsError());
  linsolve::SolveAugmented(matrix->Matrix(), false);
  free(back.data);
}

}  // namespace

namespace {

using namespace solverssession;

// A field's box: its left edge, top and width as the dialog places it (its frame runs two pixels
// left and right of it and one above).
struct TBox {
  long x, y, width;
};

// The grid of coefficient boxes is the view's picture: in the 3 x 3 dialog three rows of four
// boxes, after the 2 x 2 key two rows of three, wider. Each frame's top edge in the frame colour,
// white inside the box right of its value, the page's shade beside it; and no frame left where the
// third row stood.
TEST(LinearSolver, TheBoxesOfTheCoefficientsFollowTheSize) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Linear Solver");
  unsigned frame = 0, white = 0, shade = 0;
  h.RunOnCalc([&](CCalc &) {
    frame = DialogColour(kDialogFrame) & 0xFFFFFF;
    white = GetColorBG() & 0xFFFFFF;
    shade = DialogColour(kDialogShade) & 0xFFFFFF;
  });
  ASSERT_NE(frame, shade);
  ASSERT_NE(white, shade);
  auto colour = [&](long x, long y) { return h.Pixel(x, y) & 0xFFFFFF; };
  auto check = [&](const TBox &b, const char *size) {
    // The first box has the focus, whose frames are drawn over its own.
    if (b.x != 6 || b.y != 24) {
      for (long c = b.x - 2; c <= b.x + b.width + 1; ++c)
        EXPECT_EQ(colour(c, b.y - 1), frame) << size << " box at " << b.x << "," << b.y << ", column " << c;
    }
    EXPECT_EQ(colour(b.x + b.width - 3, b.y + 3), white) << size << " box at " << b.x << "," << b.y;
    EXPECT_EQ(colour(b.x + b.width + 4, b.y - 1), shade) << size << " right of the box at " << b.x << "," << b.y;
  };
  const long rows[] = {24, 50, 76};
  const std::pair<long, long> columns3[] = {{6, 56}, {87, 56}, {169, 56}, {250, 62}};
  for (const long y : rows)
    for (const auto &[x, w] : columns3) check({x, y, w}, "3 x 3");
  softkeys::Tap(h, 2);
  const std::pair<long, long> columns2[] = {{6, 87}, {119, 87}, {232, 81}};
  for (const long y : {rows[0], rows[1]})
    for (const auto &[x, w] : columns2) check({x, y, w}, "2 x 2");
  for (long c = 4; c < 316; ++c) EXPECT_EQ(colour(c, rows[2] - 1), shade) << "the third row's top, column " << c;
}

}  // namespace
