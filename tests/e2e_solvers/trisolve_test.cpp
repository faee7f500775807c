// The Triangle Solver on a running calculator: the dispatch of given values (solved, checked, the
// ambiguous case, right triangles), the statuses of input that makes no triangle, the tolerance,
// the app functions, and the dialog driven by keys.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/app_record.h"
#include "apps/solvers/trisolve_app.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "objects/eval/numserv.h"
#include "runtime/resfile.h"
#include "objects/persist/persist.h"
#include "tests/e2e_solvers/solvers_session.h"
#include "tests/support/soft_keys.h"
#include "widgets/dialog/dialog_internal.h"

namespace {

using namespace solverssession;
using namespace trisolveapp;

zqreal Real(const char *text) {
  zqreal x{};
  const std::wstring wide(text, text + strlen(text));
  const zqObj v(EvalText(wide.c_str()));
  EXPECT_TRUE(!v.IsDefault() && NumservGetReal(v.Get(), &x)) << text;
  return x;
}

std::wstring Text(const zqreal &x) {
  std::wstring s = CStrung(x).text;
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

// A record from six texts ("" not given) and the flag word.
TTriangleSolver Record(std::initializer_list<const char *> values, uint32_t flags = 0) {
  TTriangleSolver r = TTriangleSolver::defaults;
  long f = 0;
  for (const char *v : values) {
    if (*v != 0) r.values[f] = Real(v);
    ++f;
  }
  r.flags = flags;
  return r;
}

// The six values of the record after the solve, "" where not given.
std::vector<std::wstring> Values(const TTriangleSolver &r) {
  std::vector<std::wstring> out;
  for (const zqreal &v : r.values) out.push_back(Given(v) ? Text(v) : L"");
  return out;
}

TEST(TriangleSolver, SolvesChecksAndRefusesAsTheGivenValuesAsk) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    const struct {
      std::initializer_list<const char *> given;
      TAngleMode mode;
      TSolveAnswer answer;
      std::vector<std::wstring> after;
    } cases[] = {
        {{"3", "4", "5", "", "", ""},
         AngleDegrees,
         AnswerSolved,
         {L"3", L"4", L"5", L"36.8698976458", L"53.1301023542", L"90"}},
        {{"2", "2", "2", "", "", ""}, AngleDegrees, AnswerSolved, {L"2", L"2", L"2", L"60", L"60", L"60"}},
        {{"", "", "", "30", "60", "90"}, AngleDegrees, AnswerNoSide, {L"", L"", L"", L"30", L"60", L"90"}},
        {{"1", "", "", "100", "100", ""}, AngleDegrees, AnswerAnglesTooLarge, {L"1", L"", L"", L"100", L"100", L""}},
        {{"0", "0", "0", "", "", ""}, AngleDegrees, AnswerAllSidesZero, {L"0", L"0", L"0", L"", L"", L""}},
        {{"3", "4", "", "", "", ""}, AngleDegrees, AnswerNotEnough, {L"3", L"4", L"", L"", L"", L""}},
        {{"3", "4", "8", "", "", ""}, AngleDegrees, AnswerNoTriangle, {L"3", L"4", L"8", L"", L"", L""}},
        // Two angles and a side, each arrangement.
        {{"", "", "10", "30", "60", ""},
         AngleDegrees,
         AnswerSolved,
         {L"5", L"8.66025403784", L"10", L"30", L"60", L"90"}},
        {{"5", "", "", "30", "", "90"},
         AngleDegrees,
         AnswerSolved,
         {L"5", L"8.66025403784", L"10", L"30", L"60", L"90"}},
        // Two sides and the angle between them.
        {{"", "4", "3", "90", "", ""},
         AngleDegrees,
         AnswerSolved,
         {L"5", L"4", L"3", L"90", L"53.1301023542", L"36.8698976458"}},
        // A further given value agrees (checked) or not.
        {{"3", "4", "5", "", "", "90"},
         AngleDegrees,
         AnswerSolved,
         {L"3", L"4", L"5", L"36.8698976458", L"53.1301023542", L"90"}},
        {{"3", "4", "5", "", "", "80"}, AngleDegrees, AnswerNoTriangle, {L"3", L"4", L"5", L"", L"", L"80"}},
        // Two sides and an angle opposite one: one right triangle, none.
        {{"5", "10", "", "30", "", ""},
         AngleDegrees,
         AnswerSolved,
         {L"5", L"10", L"8.66025403784", L"30", L"90", L"60"}},
        {{"4", "10", "", "30", "", ""}, AngleDegrees, AnswerNoTriangle, {L"4", L"10", L"", L"30", L"", L""}},
        {{"3", "4", "5", "", "", ""},
         AngleRadians,
         AnswerSolved,
         {L"3", L"4", L"5", L"0.643501108793", L"0.927295218002", L"1.57079632679"}},
    };
    for (const auto &c : cases) {
      TTriangleSolver r = Record(c.given);
      TTriangleResults results{};
      EXPECT_EQ(Solve(r, results, c.mode), c.answer) << Text(r.values[0]) << " " << Text(r.values[3]);
      EXPECT_EQ(Values(r), c.after);
    }
  });
}

TEST(TriangleSolver, TheAmbiguousCaseGivesBothTriangles) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    TTriangleSolver r = Record({"6", "10", "", "30", "", ""});
    TTriangleResults results{};
    ASSERT_EQ(Solve(r, results, AngleDegrees), AnswerSolved);
    EXPECT_EQ(results.second, 1);
    EXPECT_EQ(results.computed, FieldBit(SideC) | FieldBit(AngleB) | FieldBit(AngleC));
    EXPECT_EQ(Text(results.results[1]), L"56.4426902381");
    EXPECT_EQ(Text(results.results[4]), L"123.557309762");
    // The sides and angles of each triangle add up.
    for (long set : {0, 3}) {
      zqreal sum = ZQ_30, off = ZQ_0;
      fradd(&sum, &results.results[set + 1], &sum);
      fradd(&sum, &results.results[set + 2], &sum);
      fradd(&sum, &ZQ_180, &off, true);
      fiabs2(&off, &off);
      const zqreal digits = ZQLit("1E-9");
      EXPECT_TRUE(fLE(&off, &digits)) << set << " " << Text(sum);
    }
    // A given angle of the second triangle picks it (the first one does not meet it).
    TTriangleSolver picked = Record({"6", "10", "", "30", "123.557309762", ""});
    ASSERT_EQ(Solve(picked, results, AngleDegrees), AnswerSolved);
    EXPECT_EQ(results.second, 0);
    EXPECT_EQ(Text(picked.values[AngleC]), L"26.4426902381");
  });
}

TEST(TriangleSolver, ToleranceFollowsTheSizesAndTheAngleUnit) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    TTriangleResults results{};
    // b sin A = 0.005 is more than a = 0.004: no triangle, however small the sides.
    TTriangleSolver tiny = Record({"0.004", "0.01", "", "30", "", ""});
    EXPECT_EQ(Solve(tiny, results, AngleDegrees), AnswerNoTriangle);
    // In radians a right angle half a degree off is no right angle of 3, 4, 5.
    TTriangleSolver off = Record({"3", "4", "5", "", "", "1.5795229730"});
    EXPECT_EQ(Solve(off, results, AngleRadians), AnswerNoTriangle);
    // A thousandth of a degree off passes.
    TTriangleSolver close = Record({"3", "4", "5", "", "", "90.001"});
    EXPECT_EQ(Solve(close, results, AngleDegrees), AnswerSolved);
  });
}

TEST(TriangleSolver, RightTriangleModeFixesC) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    for (TAngleMode mode : {AngleDegrees, AngleRadians, AngleGrads}) {
      TTriangleSolver r = Record({"3", "4", "", "", "", ""}, RightTriangleFlag);
      TTriangleResults results{};
      ASSERT_EQ(Solve(r, results, mode), AnswerSolved) << mode;
      EXPECT_EQ(Text(r.values[SideC]), L"5") << mode;
      EXPECT_EQ(Text(r.values[AngleC]), Text(RightAngle(mode)));
    }
  });
}

TEST(TriangleSolver, FunctionsAnswerListsOrErrors) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Triangle Solver");
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *text;
      const wchar_t *value;
    } values[] = {
        {L"SSS(3,4,5)", L"{36.8698976458,53.1301023542,90}"},
        {L"SAS(4,90,3)", L"{5,36.8698976458,53.1301023542}"},
        {L"SSA(6,10,30)", L"{11.9768788282,56.4426902381,93.5573097619}"},
        {L"AAS(30,60,5)", L"{8.66025403784,10,90}"},
        {L"ASA(30,10,60)", L"{5,8.66025403784,90}"},
    };
    for (const auto &c : values) EXPECT_EQ(EvalOn(c.text), c.value) << c.text;
    const struct {
      const wchar_t *text;
      long code;
    } errors[] = {
        {L"SSA(4,10,30)", ERUndefinedResult}, {L"SSA(9,10,120)", ERUndefinedResult}, {L"SSS(-3,4,5)", ERInvalidInput},
        {L"SSS(3,4,\"a\")", ERInvalidInput},  {L"AAS(100,100,5)", ERInvalidInput},   {L"SAS(4,200,3)", ERInvalidInput},
    };
    for (const auto &c : errors) EXPECT_EQ(ErrorOf(c.text), c.code) << c.text;
    // DoSolve on the app's record: the computed values, then two lists in the ambiguous case.
    EXPECT_EQ(EvalOn(L"SideA:=3"), L"3");
    EXPECT_EQ(EvalOn(L"SideB:=4"), L"4");
    EXPECT_EQ(EvalOn(L"SideC:=5"), L"5");
    EXPECT_EQ(EvalOn(L"DoSolve()"), L"{36.8698976458,53.1301023542,90}");
    EXPECT_EQ(EvalOn(L"AngleA"), L"36.8698976458");
    EXPECT_EQ(EvalOn(L"DoSolve()"), L"{}") << "all six given and consistent: nothing computed";
    EvalOn(L"SideA:=6");
    EvalOn(L"SideB:=10");
    EvalOn(L"SideC:=-1");
    EvalOn(L"AngleA:=30");
    EvalOn(L"AngleB:=-1");
    EvalOn(L"AngleC:=-1");
    EXPECT_EQ(EvalOn(L"DoSolve()"),
              L"{{11.9768788282,56.4426902381,93.5573097619},{5.34362924749,123.557309762,26.4426902381}}");
    EvalOn(L"SideA:=0");
    EvalOn(L"SideB:=0");
    EvalOn(L"SideC:=0");
    EXPECT_EQ(ErrorOf(L"DoSolve()"), ERMainySol);
    for (const wchar_t *name : {L"SideB", L"SideC", L"AngleA", L"AngleB", L"AngleC"})
      EvalOn((std::wstring(name) + L":=-1").c_str());
    EvalOn(L"SideA:=3");
    EXPECT_EQ(ErrorOf(L"DoSolve()"), ERInvalidInput) << "one side alone";
    EXPECT_EQ(EvalOn(L"TriType:=1"), L"1");
    EXPECT_EQ(EvalOn(L"TriType"), L"1");
  });
}

// The app's functions typed at Home reckon in the app's own angle unit (degrees) while it is the
// current app, as the calculator's other functions there do.
TEST(TriangleSolver, FunctionsAtHomeUseTheAppsAngleUnit) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Triangle Solver");
  h.PostKey(K_Home);
  h.WaitIdle();
  homeentry::EnterAndWait(h, L"SSA(6,10,30)");
  EXPECT_EQ(homeentry::Ans(h), L"{11.9768788282,56.4426902381,93.5573097619}");
  homeentry::EnterAndWait(h, L"AAS(30,60,1)");
  EXPECT_EQ(homeentry::Ans(h), L"{1.73205080757,2,90}");
  homeentry::EnterAndWait(h, L"SIN(30)");
  EXPECT_EQ(homeentry::Ans(h), L"0.5");
}

std::wstring Status(CCalcHarness &h) {
  TStringID id = 0;
  h.RunOnCalc([&](CCalc &) { id = trisolveapp::Status(); });
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

TEST(TriangleSolver, TheDialogSolvesAndShowsTheOtherTriangle) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Triangle Solver");
  h.RunOnCalc([](CCalc &) { ASSERT_NE(KeyDialog(), nullptr); });
  // Each entry moves the focus on to the next side.
  for (const wchar_t *v : {L"3", L"4", L"5"}) TypeValue(h, v);
  softkeys::Tap(h, 6);
  EXPECT_EQ(Status(h), CResourceFile::StringFromID(10763, 0));
  EXPECT_EQ(h.KeyTargetText(), L"36.8698976458,53.1301023542,90,") << "the tester reads the computed fields";
  // Reset, then the ambiguous case: the Alt key shows the other triangle.
  h.PostKey(KS_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = KeyDialog();
    d->SetCurrentField(kFieldEdit, SideA);
  });
  TypeValue(h, L"6");
  h.RunOnCalc([](CCalc &) { KeyDialog()->SetCurrentField(kFieldEdit, SideB); });
  TypeValue(h, L"10");
  h.RunOnCalc([](CCalc &) { KeyDialog()->SetCurrentField(kFieldEdit, AngleA); });
  TypeValue(h, L"30");
  softkeys::Tap(h, 6);
  EXPECT_EQ(h.KeyTargetText(), L"11.9768788282,56.4426902381,93.5573097619,");
  softkeys::Tap(h, 5);
  EXPECT_EQ(h.KeyTargetText(), L"5.34362924749,123.557309762,26.4426902381,");
  softkeys::Tap(h, 5);
  EXPECT_EQ(h.KeyTargetText(), L"11.9768788282,56.4426902381,93.5573097619,");
}

TEST(TriangleSolver, TheDialogRefusesNegativesAndKeepsTheRightAngle) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Triangle Solver");
  // A negative side is refused and the field stays empty.
  TypeValue(h, L"-3");
  // The refusal's message and the command line are put away.
  for (int i = 0; i < 3; ++i) {
    bool back = false;
    h.RunOnCalc([&](CCalc &) { back = KeyDialog() != nullptr; });
    if (back) break;
    h.PostKey(K_Esc);
    h.WaitIdle();
  }
  h.RunOnCalc([](CCalc &) {
    EXPECT_FALSE(Given(Current()->values[SideA]));
    EXPECT_EQ(KeyDialog()->GetEditFieldText(SideA), std::wstring());
  });
  // Right-triangle mode: C is the right angle and the status says two values are enough.
  softkeys::Tap(h, 4);
  EXPECT_EQ(Status(h), CResourceFile::StringFromID(10767, 0));
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Text(Current()->values[AngleC]), L"90"); });
  TypeValue(h, L"3");
  h.RunOnCalc([](CCalc &) { KeyDialog()->SetCurrentField(kFieldEdit, SideB); });
  TypeValue(h, L"4");
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Text(Current()->values[SideC]), L"5"); });
  // The unit key turns the given angles into radians.
  softkeys::Tap(h, 3);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(CalcAngleMode(), AngleRadians);
    EXPECT_EQ(Text(Current()->values[AngleC]), L"1.57079632679");
  });
}

TEST(TriangleSolver, TheStoredRecordKeepsTheValuesAndTheMode) {
  TriangleSolverAppInstall();
  TTriangleSolver block = TTriangleSolver::defaults;
  block.values[SideB] = ZQ_4;
  block.flags = RightTriangleFlag;
  TApp record = AppTriangleSolver;
  record.data = &block;
  CPersistenceMemoryStream out;
  ASSERT_EQ(SaveStruct(out, AppRecordType(AppTriangleSolver.base, false), &record, nullptr), 0);
  TApp back = AppTriangleSolver;
  back.data = nullptr;
  void *object = &back;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  ASSERT_EQ(LoadStruct(in, AppRecordType(AppTriangleSolver.base, false), object, nullptr), 0);
  const auto *loaded = static_cast<const TTriangleSolver *>(back.data);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(fEQ(&loaded->values[SideB], &ZQ_4));
  EXPECT_FALSE(Given(loaded->values[SideA]));
  EXPECT_TRUE(loaded->Right());
  EXPECT_EQ(back.angleMode, 2) << "the app's own angle mode is degrees";
  free(back.data);
}

}  // namespace

namespace {

using namespace solverssession;

// The picture at the right above the status line: a general triangle 92 by 48 pixels, its apex 60
// pixels right of its left corner, and after the right-triangle key a right triangle 64 by 74 with
// the mark of its right angle, 5 pixels from the screen's right edge. Its sides in ink (black),
// the page's shade inside them, and the general triangle's apex gone once the right one shows.
TEST(TriangleSolver, ThePictureDrawsTheTriangleOfTheMode) {
  CCalcFolder folder;
  CCalcHarness h;
  StartApp(h, L"Triangle Solver");
  long lineHeight = 0;
  unsigned paper = 0;
  h.RunOnCalc([&](CCalc &) {
    long width = 0;
    Desktop->TextSize(L"X", &width, &lineHeight, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
    paper = DialogColour(kDialogShade) & 0xFFFFFF;
  });
  ASSERT_GT(lineHeight, 0);
  auto ink = [&](long x, long y) { return (h.Pixel(x, y) & 0xFFFFFF) == 0; };
  // Ink in one of the rows around y of column x (a slanted side's row rounds within one).
  auto inkNear = [&](long x, long y) { return ink(x, y - 1) || ink(x, y) || ink(x, y + 1); };
  const long bottom = 214 - lineHeight - 1;
  {
    const long x = 320 - 92 - 5, top = bottom - 47, apex = x + 60;
    for (long c = x; c < x + 92; ++c) EXPECT_TRUE(ink(c, bottom)) << "the base at column " << c;
    EXPECT_TRUE(ink(apex, top));
    EXPECT_TRUE(inkNear(x + 30, bottom - 47 * 30 / 60)) << "halfway up the left side";
    EXPECT_TRUE(inkNear(x + 75, top + 47 * 15 / 31)) << "halfway down the right side";
    for (const auto &[c, up] : {std::pair{45L, 8L}, {60L, 20L}, {70L, 10L}})
      EXPECT_EQ(h.Pixel(x + c, bottom - up) & 0xFFFFFF, paper) << "inside at " << c << "," << up;
    EXPECT_NE(paper, 0u);
  }
  softkeys::Tap(h, 4);
  {
    const long x = 320 - 64 - 5, top = bottom - 73;
    for (long c = x; c < x + 64; ++c) EXPECT_TRUE(ink(c, bottom)) << "the base at column " << c;
    for (long r = top; r <= bottom; ++r) EXPECT_TRUE(ink(x, r)) << "the upright side at row " << r;
    EXPECT_TRUE(inkNear(x + 32, top + 73 * 32 / 63)) << "halfway down the long side";
    EXPECT_TRUE(ink(x + 6, bottom - 3)) << "the right angle's mark";
    EXPECT_TRUE(ink(x + 3, bottom - 6)) << "the right angle's mark";
    EXPECT_EQ(h.Pixel(x + 3, bottom - 3) & 0xFFFFFF, paper) << "inside the mark";
    EXPECT_EQ(h.Pixel(x + 15, bottom - 20) & 0xFFFFFF, paper) << "inside the triangle";
    EXPECT_EQ(h.Pixel(320 - 92 - 5 + 60, bottom - 47) & 0xFFFFFF, paper) << "the general apex is gone";
  }
}

}  // namespace
