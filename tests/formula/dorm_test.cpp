// The formula set: beds for the chosen slots, paired and ancillary formulas, the choice between
// bytecode and the object evaluator; the accelerator; and the ON key during a root search.
#include <cstring>

#include "kit/formula/dorm.h"
#include "kit/formula/napier.h"
#include "objects/core/buildins.h"
#include "runtime/calc_services.h"
#include "tests/formula/formula_support.h"

using namespace formulatest;

namespace {

// An app of ten slots whose formulas the test sets: slot s, formula which (0 x, 1 y).
struct TFakeApp {
  zqObj formulas[10][2];
  bool has[10][2] = {};
};
// The callbacks in TAccess are plain functions and carry no context, so they reach the running
// test's app through this pointer. SetUp points it at the fixture and TearDown clears it; the
// callbacks use it unchecked, so they may run only in between.
TFakeApp *Fake = nullptr;

TZQObj *FakeDefn(long slot, long which) { return Fake->has[slot][which] ? Fake->formulas[slot][which].Get() : nullptr; }
// Unlike FakeDefn this does not look at has: a slot asked for its sides must hold a parsed
// equation, since an empty formula would be dereferenced. k is 0 for the left side and 1 for the
// right.
TZQObj *FakeAncillary(long slot, long k) {
  // The two sides of the slot's formula, an equation.
  const TZQObj *f = Fake->formulas[slot][0].Get();
  return f->Function()->Arg(k);
}

CFormulaDorm::TAccess Access(uint64_t flags) {
  CFormulaDorm::TAccess a = CFormulaDorm::access_zeroes;
  a.flags = flags;
  a.GetDefn = FakeDefn;
  a.GetAncillary = FakeAncillary;
  return a;
}

class Dorm : public ::testing::Test {
 protected:
  void SetUp() override {
    state.UpdateModes();
    Fake = &app;
  }
  void TearDown() override { Fake = nullptr; }
  // Without y the slot's second flag stays false, and FakeDefn then answers null for it.
  void Define(long slot, const wchar_t *x, const wchar_t *y = nullptr) {
    app.formulas[slot][0] = Parsed(x);
    app.has[slot][0] = true;
    if (y != nullptr) {
      app.formulas[slot][1] = Parsed(y);
      app.has[slot][1] = true;
    }
  }
  // The accelerator is new for each call, because one that has met a stop gives NaN from then on.
  zqreal Eval(CFormulaDorm &dorm, uint64_t n, const wchar_t *x) {
    zqObj::CEvalAccel accel;
    return dorm.Eval(n, Real(x), accel);
  }

  // Declared before app, so that the formulas in app are destroyed while the calculator state
  // still exists.
  CTestCalcState state;
  TFakeApp app;
};

TEST_F(Dorm, MaskZeroLeavesNoBeds) {
  CFormulaDorm dorm;
  const CFormulaDorm::TAccess access = Access(0);
  dorm.Set(&access, zqObj::Variable(L"X"), 0);
  EXPECT_EQ(dorm.BedCount(), 0u);
  EXPECT_EQ(NumSetBits(0), 0);
  // The last argument is the answer when there is no such bit. The index counts from zero: 0x0A
  // has bits 1 and 3, so index 1 gives 3.
  EXPECT_EQ(NthSetBitIndex(0, 0, 7), 7);
  EXPECT_EQ(NthSetBitIndex(0x0A, 1, 7), 3);
  EXPECT_EQ(LowestSetBitIndex(0x30000), 0) << "only the low 16 bits";
  EXPECT_EQ(LowestSetBitIndex(0x18), 3);
}

TEST_F(Dorm, PairedSlotsFillTheirBedsInOrder) {
  Define(1, L"X+1", L"X+2");
  Define(3, L"X+3", L"X+4");
  CFormulaDorm dorm;
  const CFormulaDorm::TAccess access = Access(CFormulaDorm::AccessPaired);
  // Mask 0x0A chooses slots 1 and 3. Each takes two beds, x before y, so beds 0 to 3 hold X+1,
  // X+2, X+3 and X+4, while the groups count slots and number two.
  dorm.Set(&access, zqObj::Variable(L"X"), 0x0A);
  ASSERT_EQ(dorm.MainCount(), 4u);
  EXPECT_EQ(dorm.GroupCount(), 2);
  EXPECT_EQ(dorm.GroupSlot(0), 1);
  EXPECT_EQ(dorm.GroupSlot(1), 3);
  const wchar_t *const expected[] = {L"11", L"12", L"13", L"14"};
  for (uint64_t n = 0; n < 4; ++n) EXPECT_EQ(Shown(Eval(dorm, n, L"10")), expected[n]) << n;
}

TEST_F(Dorm, BitsFromTenUpAreIgnored) {
  // The groups hold ten 4-bit slot numbers: a slot from 10 up would not fit.
  Define(1, L"X");
  CFormulaDorm dorm;
  const CFormulaDorm::TAccess access = Access(0);
  // Of this mask only bit 1 lies below ten; the rest are bits 10 to 31.
  dorm.Set(&access, zqObj::Variable(L"X"), 0xFFFFFC02);
  EXPECT_EQ(dorm.BedCount(), 1u);
  EXPECT_EQ(dorm.GroupCount(), 1);
  EXPECT_EQ(dorm.GroupSlot(0), 1);
}

TEST_F(Dorm, AncillariesFollowTheMainBeds) {
  Define(2, L"X^2=4");
  Define(5, L"X=X+1");
  CFormulaDorm dorm;
  // The number of ancillaries per slot, here two, sits in the flags from bit 1 up. With two slots
  // chosen that makes 2 main beds and 2 * 2 ancillary ones, six in all.
  const CFormulaDorm::TAccess access = Access(2 << 1);
  dorm.Set(&access, zqObj::Variable(L"X"), 0x24);
  ASSERT_EQ(dorm.MainCount(), 2u);
  ASSERT_EQ(dorm.BedCount(), 6u);
  zqObj::CEvalAccel accel;
  // The first argument is the group's position among the chosen slots, not the slot number: 0 is
  // slot 2 and 1 is slot 5. At X = 3 the sides are 3^2 = 9, the constant 4, and 3 + 1 = 4.
  EXPECT_EQ(Shown(dorm.EvalAncil(0, 0, ZQ_3, ZQ_0, accel)), L"9") << "the left side of slot 2";
  EXPECT_EQ(Shown(dorm.EvalAncil(0, 1, ZQ_3, ZQ_0, accel)), L"4");
  EXPECT_EQ(Shown(dorm.EvalAncil(1, 1, ZQ_3, ZQ_0, accel)), L"4") << "the right side of slot 5";
}

TEST_F(Dorm, NoticesPickTheEvaluator) {
  Define(0, L"X^2");
  Define(1, L"1/X");
  Define(2, L"√X");
  Define(3, L"FLOOR(X)");
  CFormulaDorm dorm;
  const CFormulaDorm::TAccess access = Access(0);
  dorm.Set(&access, zqObj::Variable(L"X"), 0x0F);
  // The low five bits of each notice. Only the plain value 1, that of X^2, makes a bed rancor, yet
  // with complex mode off all four beds can use the bytecode.
  const uint64_t notices[] = {1, 5, 0x15, 3};
  for (uint64_t n = 0; n < 4; ++n) {
    EXPECT_EQ(dorm.Bed(n).notice & 0x1F, notices[n]) << n;
    EXPECT_EQ(dorm.Bed(n).IsRancor(), n == 0) << n;
    EXPECT_TRUE(dorm.CanBikeFunction(n)) << n;
  }
  // In complex mode a formula that can turn complex goes through the object evaluator.
  state.calcData.ComplexBitField = 1;
  // The dorm is not set again: its choice of evaluator follows the current modes, once UpdateModes
  // has taken the new field over.
  state.UpdateModes();
  EXPECT_TRUE(dorm.CanBikeFunction(0));
  EXPECT_FALSE(dorm.CanBikeFunction(2));
  EXPECT_EQ(Shown(Eval(dorm, 2, L"4")), L"2");
  // BikeFunction answers null where the bytecode may not be used, so a caller has to test it.
  // Function still serves such a bed, and both return the value in y.
  EXPECT_EQ(dorm.BikeFunction(2), nullptr);
  ASSERT_NE(dorm.BikeFunction(0), nullptr);
  EXPECT_EQ(Shown(dorm.BikeFunction(0)->Evaluate(ZQ_3).y), L"9");
  EXPECT_EQ(Shown(dorm.Function(2)->Evaluate(ZQ_9).y), L"3");
}

TEST_F(Dorm, EvaluatorsOfTheBeds) {
  Define(0, L"X");
  Define(1, L"2*X");
  CFormulaDorm dorm;
  const CFormulaDorm::TAccess access = Access(0);
  dorm.Set(&access, zqObj::Variable(L"X"), 0x03);
  // Parametric takes two neighbouring beds: bed 0 gives x and bed 1 gives y, so 3 yields the point
  // (3, 6).
  const TPix_ZQ_Real p = dorm.Parametric(0)->Evaluate(ZQ_3);
  EXPECT_EQ(Shown(p.x), L"3");
  EXPECT_EQ(Shown(p.y), L"6");
  // Bed 1 gives the radius, 2 * 0 = 0, and a zero radius puts x at 0 whatever the angle.
  const TPix_ZQ_Real q = dorm.Polar(1)->Evaluate(ZQ_0);
  EXPECT_EQ(Shown(q.x), L"0");
  EXPECT_EQ(Shown(dorm.Function(7)->Evaluate(ZQ_0).y), L"NaN") << "an unused bed";
}

TEST(Accelerator, UnitsStopsAndZeroFunctions) {
  CTestCalcState state;
  zqObj::CEvalAccel accel;
  // A unit whose dimensions cancel is reduced to its factor: m/m leaves 2, and cm/m below gives 2
  // * 0.01 = 0.02.
  EXPECT_EQ(Shown(accel.Eval(Parsed(L"2_(m/m)"))), L"2");
  EXPECT_EQ(Shown(accel.Eval(Parsed(L"2_m"))), L"NaN") << "a unit with a dimension";
  EXPECT_EQ(Shown(accel.Eval(BuildInsAdd, ZQ_2, ZQ_3)), L"5");
  EXPECT_EQ(Shown(accel.Eval(Parsed(L"2_(cm/m)"))), L"0.02");
  // This error stops the accelerator itself, not just the one evaluation, so the checks that need
  // a working accelerator come before it.
  EXPECT_EQ(Shown(accel.Eval(ZQStaticError(ERBreakContinueKill))), L"NaN");
  EXPECT_TRUE(accel.Stopped());
  EXPECT_EQ(Shown(accel.Eval(Parsed(L"1+1"))), L"NaN") << "stopped for good";

  // An equation becomes its left side minus its right, whose zeros are the solutions; an object
  // that is no equation gives an error object.
  EXPECT_EQ(PrintedText(Parsed(L"X^2=4").AsZeroFunction().Get()), L"X^2-4");
  EXPECT_EQ(CodeOf(Parsed(L"X^2").AsZeroFunction().Get()), ERInvalidObject);
  const zqreal ofString = Parsed(L"\"A\"").AsReal();
  EXPECT_TRUE(zqIsNaN(&ofString)) << "a string has no real value";
}

TEST(Accelerator, BuiltInRowsOnReals) {
  CTestCalcState state;
  zqObj::CEvalAccel accel;
  // The evaluator takes a row's index in BuildIns, so the pointer found is turned into its
  // distance from the start of the table.
  const long pi = long(FindBuildInAll(L"π") - BuildIns);
  const long sqrt = BuildInsSqrtSymbol;
  EXPECT_EQ(Shown(accel.Eval(pi)), L"3.14159265359");
  EXPECT_EQ(Shown(accel.Eval(sqrt, ZQ_9)), L"3");
  // Nullary and Unary build an object and compute nothing, which is why the symbol is printed and
  // not its digits.
  EXPECT_EQ(PrintedText(zqObj::Nullary(pi).Unary(BuildInsParenthesis).Get()), L"(π)");
  COwnedZQReal cell;
  cell.Set(ZQ_2p56);
  // The text is allocated for the caller, who must free it.
  wchar_t *text = cell.NaturallyStrung();
  EXPECT_STREQ(text, L"2.56");
  free(text);
}

TEST(Slot, DefaultInitTakesTheDefaultText) {
  CTestCalcState state;
  TFormula defaults = {const_cast<wchar_t *>(L"X+1"), {nullptr}};
  TFormula slot = {};
  slot.DefaultInit(defaults);
  ASSERT_NE(slot.obj.f, nullptr);
  EXPECT_EQ(PrintedText(slot.obj.f), L"X+1");
  const TFormula none = {};
  // Emptied first, so that the second DefaultInit starts from a slot without an object.
  slot.Clear();
  slot.DefaultInit(none);
  EXPECT_EQ(slot.obj.f, nullptr);
}

TEST_F(Dorm, AFormulaAddedWithoutASlot) {
  CFormulaDorm dorm;
  const CFormulaDorm::TAccess access = Access(0);
  Define(0, L"X");
  dorm.Set(&access, zqObj::Variable(L"X"), 0x3);
  EXPECT_EQ(dorm.Count(), 1u) << "slot 1 has no formula: its bed stays free";
  // The added formula takes the free bed 1, where X = 2 gives 10. The temporary that owns the
  // parsed object ends with this statement, so the later evaluation cannot lean on the caller's
  // reference.
  EXPECT_TRUE(dorm.AddGroupFormula(Parsed(L"X*5").Get()));
  EXPECT_FALSE(dorm.AddGroupFormula(Parsed(L"X").Get())) << "no bed left";
  EXPECT_EQ(Shown(Eval(dorm, 1, L"2")), L"10");
}

TEST(Accelerator, AnErrorOperandPassesThrough) {
  CTestCalcState state;
  const zqObj error(ZQStaticError(ERooBounds));
  EXPECT_EQ(error.Unary(BuildInsParenthesis).Get(), ZQStaticError(ERooBounds));
  // A static error comes back as the very same object, but this allocated one is replaced by the
  // static invalid-object error, so its own code is lost.
  const zqObj heap(TZQObj::NewError(TStringID(5)));
  EXPECT_EQ(heap.Binary(BuildInsAdd, zqObj(ZQ_1)).Get(), ZQStaticError(ERInvalidObject));
}

// The ON key as the root search sees it: a press that began after the search stops it; a key
// held from before does not, until it is pressed again.
TEST(OnKey, OnlyANewPressStopsTheSearch) {
  CTestCalcState state;
  constexpr unsigned long long On = 1ull << 46;
  CFormulaBindery bindery;
  bindery.var1 = zqObj::Variable(L"X");
  const zqObj f = bindery.Bound(Parsed(L"X-1"));
  // The key must be down before the formula object is constructed: held and fresh differ at their
  // first callback only in the key's state at construction.
  CalcEvalState.keyDownMask = On;
  CNapierFormula held(bindery, f);
  EXPECT_FALSE(CNapierFormula::ZeroFinderUICB(nullptr, nullptr, nullptr, nullptr, &held, 1));
  // The callback has to see the key up once before a further press counts for held.
  CalcEvalState.keyDownMask = 0;
  EXPECT_FALSE(CNapierFormula::ZeroFinderUICB(nullptr, nullptr, nullptr, nullptr, &held, 2));
  CalcEvalState.keyDownMask = On;
  EXPECT_TRUE(CNapierFormula::ZeroFinderUICB(nullptr, nullptr, nullptr, nullptr, &held, 3));
  CalcEvalState.keyDownMask = 0;
  CNapierFormula fresh(bindery, f);
  CalcEvalState.keyDownMask = On;
  EXPECT_TRUE(CNapierFormula::ZeroFinderUICB(nullptr, nullptr, nullptr, nullptr, &fresh, 1));
  CalcEvalState.keyDownMask = 0;
  // A search that nothing stops finds its root.
  const TSoln s = bindery.SolnOf(0, f, ZQ_5);
  EXPECT_EQ(s.kind, 0);
  EXPECT_EQ(Shown(s.value), L"1");
}

}  // namespace
