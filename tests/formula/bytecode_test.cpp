// Notices of bound formulas and the register bytecode: what compiles, how the stages split the
// work, and that the bytecode computes what the object evaluator computes.
#include <cstring>
#include <string>
#include <vector>

#include "kit/formula/bike.h"
#include "decimal/transcendental.h"
#include "objects/core/buildins.h"
#include "tests/formula/formula_support.h"

using namespace formulatest;

namespace {

std::string Narrow(const std::wstring &w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? char(c) : '?';
  return s;
}

class Bound : public ::testing::Test {
 protected:
  void SetUp() override {
    state.UpdateModes();
    bindery.var1 = zqObj::Variable(L"X");
  }
  zqObj Bind(const wchar_t *text) { return bindery.Bound(Parsed(text)); }
  uint64_t Notice(const wchar_t *text) { return bindery.NoticeFor(Bind(text).Get()) & 0x1F; }
  // Compiles with the first cell (and the second when two is set).
  bool Compile(CFormulaBindery::CBike &bike, const zqObj &bound, bool two = false) {
    return bike.Compile(bound.Get(), bindery.cell1.Obj(), two ? bindery.cell2.Obj() : nullptr);
  }

  CTestCalcState state;
  CFormulaBindery bindery;
};

TEST_F(Bound, NoticesOfTheTable) {
  const std::pair<const wchar_t *, uint64_t> cases[] = {
      {L"1/X", 0x05},   {L"1/2", 0},           {L"1/(2-2)", 0x04},     {L"X^2", 0x01},         {L"X^0.5", 0x15},
      {L"2^X", 0x01},   {L"0^X", 0x15},        {L"(-2)^X", 0x15},      {L"√X", 0x15},          {L"√4", 0},
      {L"√(-4)", 0x14}, {L"3 NTHROOT X", 1},   {L"2 NTHROOT X", 0x15}, {L"FLOOR(X)", 3},       {L"X<2", 3},
      {L"i", 0x1F},     {L"SIN(X)+COS(X)", 1}, {L"MAX(X,1,2)", 1},     {L"IFTE(X,1,2)", 0x1F},
  };
  for (const auto &[text, notice] : cases) EXPECT_EQ(Notice(text), notice) << Narrow(text);
}

TEST_F(Bound, ArithmeticStateJoinsTheNotice) {
  state.calcData.angleMode = AngleDegrees;
  state.calcData.ComplexBitField = 1;
  state.UpdateModes();
  EXPECT_EQ(bindery.ArithNoticeFor(Bind(L"X")), 0x01u | 0x100u | uint64_t(AngleDegrees) << 9);
}

TEST_F(Bound, StagesAndMerging) {
  CFormulaBindery::CBike bike;
  ASSERT_TRUE(Compile(bike, Bind(L"2*X+2*X")));
  EXPECT_EQ(bike.InstructionCount(1), 2) << "one product used twice and one sum";
  ASSERT_TRUE(Compile(bike, Bind(L"X*2+2*X")));
  EXPECT_EQ(bike.InstructionCount(1), 2) << "the product is commutative";
  ASSERT_TRUE(Compile(bike, Bind(L"(2-X)+(X-2)")));
  EXPECT_EQ(bike.InstructionCount(1), 3) << "the difference is not";
  ASSERT_TRUE(Compile(bike, Bind(L"SIN(1)+3")));
  EXPECT_EQ(bike.InstructionCount(1), 0) << "constants fold at compilation";
  EXPECT_EQ(Shown(bike.Eval(ZQ_5)), L"3.84147098481");
}

TEST_F(Bound, WhatCompiles) {
  const std::pair<const wchar_t *, bool> cases[] = {
      {L"RANDOM*X", true},    {L"RANDOM(1,6)*X", false}, {L"i*X", false},  {L"#5h*X", false},
      {L"MAX(X,1,2)", false}, {L"IFTE(X>0,1,2)", false}, {L"π*X+e", true}, {L"X>2 AND X≤3", true},
  };
  for (const auto &[text, compiles] : cases) {
    CFormulaBindery::CBike bike;
    EXPECT_EQ(Compile(bike, Bind(text)), compiles) << Narrow(text);
    EXPECT_EQ(bike.Empty(), !compiles);
  }
}

TEST_F(Bound, TwoVariablesUseThreeStages) {
  bindery.var2 = zqObj::Variable(L"Y");
  CFormulaBindery::CBike bike;
  ASSERT_TRUE(Compile(bike, Bind(L"X^2+Y^2"), true));
  EXPECT_EQ(bike.InstructionCount(1), 1) << "X^2";
  EXPECT_EQ(bike.InstructionCount(2), 1) << "Y^2, which may not use X's results";
  EXPECT_EQ(bike.InstructionCount(3), 1) << "the sum";
  EXPECT_EQ(Shown(bike.Eval(ZQ_3, ZQ_4)), L"25");
}

TEST_F(Bound, FailuresGiveNotANumber) {
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {
      {L"1/0+X", L"NaN"}, {L"NOT(1/X)", L"NaN"}, {L"0 AND 1/X", L"0"}, {L"1 OR 1/X", L"1"}, {L"(1/X)==(1/X)", L"NaN"},
  };
  for (const auto &[text, shown] : cases) {
    CFormulaBindery::CBike bike;
    ASSERT_TRUE(Compile(bike, Bind(text))) << Narrow(text);
    EXPECT_EQ(Shown(bike.Eval(ZQ_0)), shown) << Narrow(text);
  }
}

TEST_F(Bound, APowerBeyondTheDoubleRangeIsTheLargestValue) {
  // An exponent near 10^301 takes a base above 1 beyond the range: the largest value, by both
  // paths, where the wide power's intermediate used to leave the double range (the sanitizers
  // stopped the conversion of an infinite value, and then it gave not-a-number).
  const zqObj bound = Bind(L"X!!^(23^221)");
  CFormulaBindery::CBike bike;
  ASSERT_TRUE(Compile(bike, bound));
  const zqreal x = ZQ_2p56;
  EXPECT_EQ(Shown(bike.Eval(x)), L"9.99999999999\u1D07499");
  bindery.cell1.Set(x);
  zqObj::CEvalAccel accel;
  EXPECT_EQ(Shown(accel.Eval(bound)), L"9.99999999999\u1D07499");
}

// A sum of many terms as a balanced tree (the parser would nest it too deep).
TZQObj *Sum(const zqObj &term, long n) {
  if (n == 1) return term.Get();
  return TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], Sum(term, n / 2), Sum(term, n - n / 2));
}

TEST_F(Bound, AFormulaBeyondTheWordLimitIsNotCompiled) {
  // Tree words, registers and variable marks share 16-bit words: more than 0x3FFF words would
  // wrap into the marks. The formula is left to the object evaluator.
  const zqObj x = zqObj::Variable(L"X");
  const zqObj big(Sum(x, 6000));
  const zqObj bound = bindery.Bound(big);
  CFormulaBindery::CBike bike;
  EXPECT_FALSE(Compile(bike, bound));
  EXPECT_TRUE(bike.Empty());
  const zqObj small(Sum(x, 1000));
  EXPECT_TRUE(Compile(bike, bindery.Bound(small)));
  const zqreal sum = bike.Eval(ZQ_2), expected = ZQLit("2000");
  EXPECT_TRUE(fEQ(&sum, &expected));
}

// The differential check: bytecode and object evaluator on the same bound formula.
const wchar_t *const Formulas[] = {L"X^3-2*X^2+SIN(X)/(1+X^2)",
                                   L"2*X+2*X",
                                   L"-X",
                                   L"X\uE004",
                                   L"X²",
                                   L"√X",
                                   L"X!",
                                   L"SIN(X)",
                                   L"ASIN(X)",
                                   L"SINH(X)",
                                   L"ASINH(X)",
                                   L"COS(X)",
                                   L"ACOS(X)",
                                   L"COSH(X)",
                                   L"ACOSH(X)",
                                   L"TAN(X)",
                                   L"ATAN(X)",
                                   L"TANH(X)",
                                   L"ATANH(X)",
                                   L"CSC(X)",
                                   L"ACSC(X)",
                                   L"SEC(X)",
                                   L"ASEC(X)",
                                   L"COT(X)",
                                   L"ACOT(X)",
                                   L"ALOG(X)",
                                   L"LOG(X)",
                                   L"LN(X)",
                                   L"EXP(X)",
                                   L"EXPM1(X)",
                                   L"LNP1(X)",
                                   L"FLOOR(X)",
                                   L"CEILING(X)",
                                   L"IP(X)",
                                   L"FP(X)",
                                   L"SIGN(X)",
                                   L"MANT(X)",
                                   L"ABS(X)",
                                   L"NOT(X)",
                                   L"X-3",
                                   L"X/3",
                                   L"X^X",
                                   L"e^X",
                                   L"3 NTHROOT X",
                                   L"X MOD 3",
                                   L"X AND 2",
                                   L"X OR 0",
                                   L"X XOR 1",
                                   L"MAX(X,2)",
                                   L"MIN(X,2)",
                                   L"X==2",
                                   L"X≠2",
                                   L"X<2",
                                   L"X>2",
                                   L"X≤2",
                                   L"X≥2",
                                   L"π*X",
                                   L"(X+1)*(X-1)"};

// The empty text stands for not-a-number; 90 and 100 are poles in degrees and grads.
const wchar_t *const Values[] = {L"0",      L"-2.5",   L"1.5",           L"-1", L"1",   L"2", L"1E499",
                                 L"-1E499", L"1E-499", L"1.57079632679", L"90", L"100", L""};

// Where the opcode table and the evaluator differ by design, the bytecode's value: the power takes
// 0^0 as undefined; TAN keeps its infinite result at a pole; the sign, the logical operators and
// the comparisons answer not-a-number for a not-a-number operand.
struct TExplained {
  const wchar_t *formula;
  const wchar_t *value;
  int mode;  // -1: every angle mode
  const wchar_t *bytecode;
};
constexpr TExplained ExplainedCases[] = {
    {L"X^X", L"0", -1, L"NaN"},
    {L"TAN(X)", L"90", AngleDegrees, L"+Inf"},
    {L"TAN(X)", L"100", AngleGrads, L"+Inf"},
    {L"SIGN(X)", L"", -1, L"NaN"},
    {L"NOT(X)", L"", -1, L"NaN"},
    {L"X AND 2", L"", -1, L"NaN"},
    {L"X OR 0", L"", -1, L"NaN"},
    {L"X XOR 1", L"", -1, L"NaN"},
    {L"X==2", L"", -1, L"NaN"},
    {L"X≠2", L"", -1, L"NaN"},
    {L"X<2", L"", -1, L"NaN"},
    {L"X>2", L"", -1, L"NaN"},
    {L"X≤2", L"", -1, L"NaN"},
    {L"X≥2", L"", -1, L"NaN"},
};

const TExplained *Explained(const wchar_t *formula, const wchar_t *value, int mode) {
  for (const TExplained &e : ExplainedCases)
    if (wcscmp(formula, e.formula) == 0 && wcscmp(value, e.value) == 0 && (e.mode < 0 || e.mode == mode)) return &e;
  return nullptr;
}

bool SameReal(const zqreal &a, const zqreal &b) {
  if (zqIsNaN(&a) || zqIsNaN(&b)) return zqIsNaN(&a) && zqIsNaN(&b);
  return a.kind == b.kind && a.exp == b.exp && a.mant == b.mant;
}

TEST_F(Bound, BytecodeAgreesWithTheEvaluatorInEveryAngleMode) {
  long compared = 0;
  for (TAngleMode mode : {AngleRadians, AngleDegrees, AngleGrads}) {
    state.calcData.angleMode = mode;
    state.UpdateModes();
    for (const wchar_t *text : Formulas) {
      const zqObj bound = Bind(text);
      CFormulaBindery::CBike bike;
      ASSERT_TRUE(Compile(bike, bound)) << Narrow(text);
      zqObj::CEvalAccel accel;
      for (const wchar_t *v : Values) {
        const zqreal x = v[0] != 0 ? Real(v) : ZQ_NaN;
        const zqreal fast = bike.Eval(x);
        bindery.cell1.Set(x);
        const zqreal slow = accel.Eval(bound);
        if (const TExplained *e = Explained(text, v, mode)) {
          EXPECT_EQ(Shown(fast), e->bytecode) << Narrow(text) << " at " << Narrow(v);
          continue;
        }
        EXPECT_TRUE(SameReal(fast, slow)) << Narrow(text) << " at " << Narrow(v) << " in mode " << mode << ": bytecode "
                                          << Narrow(Shown(fast)) << ", evaluator " << Narrow(Shown(slow));
      }
      compared += long(std::size(Values));
    }
  }
  EXPECT_EQ(compared, long(3 * std::size(Formulas) * std::size(Values)));
}

// Pairs of formulas whose trigonometric instructions meet side by side in every way: the same
// argument, another one, more in one formula than in the other, none, nested, beside the rows
// taken alone (COT, SEC, CSC), failures, a formula without instructions of the variable's stage.
TEST_F(Bound, TwoBikesSideBySideGiveWhatEachGivesAlone) {
  const std::pair<const wchar_t *, const wchar_t *> pairs[] = {
      {L"8*COS(X)", L"8*SIN(X)"},
      {L"3*COS(X)", L"3*SIN(3*X)"},
      {L"SIN(X)+COS(X)", L"TAN(X)"},
      {L"X^2", L"SIN(X)"},
      {L"TAN(SIN(X))", L"COS(COS(X))*SIN(2*X)"},
      {L"SIN(X)", L"X"},
      {L"COT(X)+SEC(X)", L"CSC(X)*SIN(X)"},
      {L"1/SIN(X)", L"SIN(1/X)"},
      {L"SIN(1)+3", L"COS(X)"},
  };
  std::vector<zqreal> xs;
  for (const wchar_t *v : Values) xs.push_back(v[0] != 0 ? Real(v) : ZQ_NaN);
  for (int i = -60; i <= 60; ++i) xs.push_back(Real(std::to_wstring(i * 0.37).c_str()));
  for (TAngleMode mode : {AngleRadians, AngleDegrees, AngleGrads}) {
    state.calcData.angleMode = mode;
    state.UpdateModes();
    for (const auto &[ta, tb] : pairs) {
      CFormulaBindery::CBike a, b, aloneA, aloneB;
      ASSERT_TRUE(Compile(a, Bind(ta)) && Compile(b, Bind(tb)) && Compile(aloneA, Bind(ta)) &&
                  Compile(aloneB, Bind(tb)))
          << Narrow(ta) << ", " << Narrow(tb);
      for (const zqreal &x : xs) {
        zqreal ra, rb;
        CFormulaBindery::CBike::EvalTwo(a, b, x, ra, rb);
        const zqreal wa = aloneA.Eval(x), wb = aloneB.Eval(x);
        EXPECT_TRUE(std::memcmp(&ra, &wa, sizeof ra) == 0 && std::memcmp(&rb, &wb, sizeof rb) == 0)
            << Narrow(ta) << ", " << Narrow(tb) << " at " << Narrow(Shown(x)) << " in mode " << mode << ": "
            << Narrow(Shown(ra)) << ", " << Narrow(Shown(rb)) << ", alone " << Narrow(Shown(wa)) << ", "
            << Narrow(Shown(wb));
      }
    }
  }
}

// A formula with the sine and cosine of its variable beside it: its first trigonometric
// instruction, if any, taken with them; the angle mode of the sine and cosine the calculator's own
// or another one.
TEST_F(Bound, BikeBesideSineAndCosineGivesWhatEachGivesAlone) {
  const wchar_t *const formulas[] = {L"3*SIN(3*X)", L"TAN(SIN(X))*COS(X)", L"X^2", L"COT(X)+SEC(X)", L"1/SIN(X)",
                                     L"SIN(1)+3",   L"CSC(X)*COS(2*X)"};
  std::vector<zqreal> xs;
  for (const wchar_t *v : Values) xs.push_back(v[0] != 0 ? Real(v) : ZQ_NaN);
  for (int i = -60; i <= 60; ++i) xs.push_back(Real(std::to_wstring(i * 0.37).c_str()));
  constexpr TAngleMode modes[] = {AngleRadians, AngleDegrees, AngleGrads};
  for (TAngleMode own : modes) {
    state.calcData.angleMode = own;
    state.UpdateModes();
    for (const wchar_t *text : formulas) {
      CFormulaBindery::CBike bike, alone;
      ASSERT_TRUE(Compile(bike, Bind(text)) && Compile(alone, Bind(text))) << Narrow(text);
      for (TAngleMode mode : {own, modes[(int(own) + 1) % 3]})
        for (const zqreal &x : xs) {
          zqreal s = ZQ_NaN, c = ZQ_NaN, sa = ZQ_NaN, ca = ZQ_NaN;  // the outputs keep their headers
          const zqreal r = bike.EvalBesideSinCos(x, mode, &s, &c), ra = alone.Eval(x);
          fisincos(&x, &sa, &ca, mode);
          EXPECT_TRUE(std::memcmp(&r, &ra, sizeof r) == 0 && std::memcmp(&s, &sa, sizeof s) == 0 &&
                      std::memcmp(&c, &ca, sizeof c) == 0)
              << Narrow(text) << " at " << Narrow(Shown(x)) << " in mode " << own << ", sine and cosine in mode "
              << mode << ": " << Narrow(Shown(r)) << ", " << Narrow(Shown(s)) << ", " << Narrow(Shown(c)) << ", alone "
              << Narrow(Shown(ra)) << ", " << Narrow(Shown(sa)) << ", " << Narrow(Shown(ca));
        }
    }
  }
}

TEST_F(Bound, WhichStagesDrawRandomNumbers) {
  const std::pair<const wchar_t *, bool> cases[] = {
      {L"RANDOM*X", true}, {L"X+RANDOM", true}, {L"SIN(X)*2", false}, {L"COS(2)*X", false}};
  for (const auto &[text, draws] : cases) {
    CFormulaBindery::CBike bike;
    ASSERT_TRUE(Compile(bike, Bind(text))) << Narrow(text);
    EXPECT_EQ(bike.DrawsRandom(1), draws) << Narrow(text);
  }
}

}  // namespace
