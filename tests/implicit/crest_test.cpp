// The interval interpreter over cells: truth values, branches, domains and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "tests/implicit/implicit_support.h"
#include "tests/support/calc_state.h"

namespace {

TEST(IntervalInterpreter, RelationsOverCells) {
  CTestCalcState calc;
  struct Case {
    const wchar_t *text;
    double x0, x1, y0, y1;
    int expected;
  };
  const Case cases[] = {
      {L"X^2+Y^2<4", 0, 1, 0, 1, 2},
      {L"X^2+Y^2<4", 3, 4, 3, 4, 0},
      {L"X^2+Y^2<4", 1, 2, 1, 2, 1},
      {L"Y=FLOOR(X)", 0.5, 1.5, 5, 6, 0},
      {L"Y=FLOOR(X)", 0.5, 1.5, 0.5, 0.7, 0},
      {L"Y=FLOOR(X)", 0.5, 1.5, 0.5, 1.2, 1},
      // From 2^53 on a step of one does not move a double: the steps were counted for ever.
      {L"Y=FLOOR(X)", 9007199254740992.0, 9007199254740994.0, 0, 1, 0},
      {L"Y=1/X", 0, 0, -10, 10, 0},
      {L"NOT(X<0)", 1, 2, 0, 0, 2},
      {L"NOT(X<0)", -1, 1, 0, 0, 1},
      {L"NOT(X<0)", -2, -1, 0, 0, 0},
      {L"√X>5", -2, -1, 0, 0, 0},
      {L"√X<5", -1, 4, 0, 0, 1},
      {L"SIN(X)<2", -100, 100, 0, 0, 2},
      {L"X^2+Y^2=0", 0.1, 0.2, -0.1, 0, 0},
      {L"X^2+Y^2=0", -0.1, 0.1, -0.1, 0.1, 1},
      {L"X<Y AND Y<3", 0, 1, 2, 2.5, 2},
      {L"X<Y OR Y>3", 5, 6, 0, 1, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(EvaluateOver(c.text, c.x0, c.x1, c.y0, c.y1), c.expected)
        << static_cast<const void *>(c.text) << " [" << c.x0 << "," << c.x1 << "]x[" << c.y0 << "," << c.y1 << "]";
}

// The pieces of the left side of a relation "f < 0" over x.
TRegister PiecesOf(const wchar_t *text, double x0, double x1) {
  TCompiledText c(text);
  CCrest crest(c.compiled);
  crest.SetX({x0, x1});
  crest.Evaluate();
  // The comparison's first operand is the last register before the constant-free result: find
  // the register of the left side by reading the comparison instruction.
  const uint16_t *p = c.compiled.program;
  uint16_t pc = 0, left = 0;
  while (p[pc] != OpExit) {
    const uint16_t props = TINF_Prop::Of(p[pc]);
    const uint16_t at = uint16_t(pc + 1 + ((props & TINF_Prop::CircMask) != 0));
    if (p[pc] == OpLt) left = p[at];
    pc = uint16_t(at + (props & TINF_Prop::ClassMask) + 1);
  }
  return crest.Register(left);
}

TEST(IntervalInterpreter, PiecesOfBranchesDomainsAndPowers) {
  CTestCalcState calc;
  const TRegister reciprocal = PiecesOf(L"1/X<0", -1, 1);
  ASSERT_EQ(reciprocal.size(), 2u) << "opposite branches";
  EXPECT_EQ(reciprocal[0].lower, -N_Infinity);
  EXPECT_EQ(reciprocal[0].upper, -1);
  EXPECT_EQ(reciprocal[1].lower, 1);
  EXPECT_EQ(reciprocal[1].upper, N_Infinity);

  const TRegister root = PiecesOf(L"√X<0", -1, 4);
  ASSERT_EQ(root.size(), 1u);
  EXPECT_EQ(root[0].lower, 0);
  EXPECT_GE(root[0].upper, 2);
  EXPECT_TRUE(root[0].flags & TEvalInterval::Partial);

  const TRegister log = PiecesOf(L"LN(X)<0", 0, 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].lower, -N_Infinity);
  EXPECT_GE(log[0].upper, 0);

  const TRegister cube = PiecesOf(L"X^3<0", -2, 1);
  ASSERT_EQ(cube.size(), 1u);
  EXPECT_EQ(cube[0].lower, -8);
  EXPECT_EQ(cube[0].upper, 1);
  const TRegister square = PiecesOf(L"X^2<0", -2, 1);
  EXPECT_EQ(square[0].lower, 0);
  EXPECT_EQ(square[0].upper, 4);

  const TRegister sine = PiecesOf(L"SIN(X)<0", 1, 2);
  ASSERT_EQ(sine.size(), 1u);
  EXPECT_LE(sine[0].lower, std::sin(1.0));
  EXPECT_EQ(sine[0].upper, 1);
  EXPECT_TRUE(PiecesOf(L"X^0.5<0", -2, -1).empty()) << "no real value below 0";
}

// A value that splits into branches and is used twice: each use takes the same branch at a point,
// so pieces of different branches of one instruction are never combined.
TEST(IntervalInterpreter, PiecesOfDifferentBranchesOfOneInstructionAreNeverCombined) {
  CTestCalcState calc;
  const TRegister square = PiecesOf(L"(1/X)*(1/X)<0", -1, 1);
  ASSERT_FALSE(square.empty());
  for (const TEvalInterval &p : square) EXPECT_GE(p.lower, 1) << "a square of a reciprocal is never negative";

  struct Case {
    const wchar_t *text;
    double x0, x1, y0, y1;
    int expected;
  };
  const Case cases[] = {
      // Across the step at 1: 0 - 0 and 1 - 1 only.
      {L"Y=FLOOR(X)-FLOOR(X)", 0.9, 1.1, 0.9, 1.1, 0},
      {L"Y=FLOOR(X)-FLOOR(X)", 0.9, 1.1, -0.1, 0.1, 1},
      // Parabolic steps that join at every integer: across 1 the values lie near 1, never near
      // 0 or 2.
      {L"Y=FLOOR(X)+(X-FLOOR(X))^2", 0.99, 1.01, 1.9, 2.1, 0},
      {L"Y=FLOOR(X)+(X-FLOOR(X))^2", 0.99, 1.01, -0.1, 0.1, 0},
      {L"Y=FLOOR(X)+(X-FLOOR(X))^2", 0.99, 1.01, 0.9, 1.1, 1},
      // The sign across 0: its square is 0 or 1, never -1.
      {L"Y=SIGN(X)*SIGN(X)", -1, 1, -1.1, -0.9, 0},
      {L"Y=SIGN(X)*SIGN(X)", -1, 1, 0.9, 1.1, 1},
      // The first half of each step only: the end of the lower step is not in it.
      {L"Y=FLOOR(X) AND X-FLOOR(X)<0.5", 0.99, 1.01, -0.01, 0.01, 0},
      {L"Y=FLOOR(X) AND X-FLOOR(X)<0.5", 0.99, 1.01, 0.99, 1.01, 1},
      // A side with no value holds nowhere: the other side decides alone.
      {L"X<0 OR √X>1", -2, -1, 0, 1, 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(EvaluateOver(c.text, c.x0, c.x1, c.y0, c.y1), c.expected)
        << static_cast<const void *>(c.text) << " [" << c.x0 << "," << c.x1 << "]x[" << c.y0 << "," << c.y1 << "]";
}

// A quotient whose numerator and denominator vanish together has its limit over a cell around the
// point, not the whole line; the point itself stays outside the domain.
TEST(IntervalInterpreter, QuotientsWithARemovableSingularityKeepTheirLimit) {
  CTestCalcState calc;
  struct Case {
    const wchar_t *text;
    double x0, x1, y0, y1;
    int expected;
  };
  const Case cases[] = {
      {L"Y=SIN(X)/X", -0.01, 0.01, 1.5, 1.6, 0},
      {L"Y=SIN(X)/X", -0.01, 0.01, -2, 0.99, 0},
      {L"Y=SIN(X)/X", -0.01, 0.01, 0.99, 1.01, 1},
      {L"Y=SIN(X)/X", 0, 0, 0.5, 1.5, 0},
      {L"Y=(1-COS(X))/X^2", -0.01, 0.01, 0.6, 0.7, 0},
      {L"Y=(1-COS(X))/X^2", -0.01, 0.01, 0.49, 0.51, 1},
      {L"Y=(1-COS(X))/(X*X)", -0.01, 0.01, 0.4, 0.49, 0},
      {L"Y=(EXP(X)-1)/X", -0.01, 0.01, 1.1, 1.2, 0},
      {L"Y=(EXP(X)-1)/X", -0.01, 0.01, 0.99, 1.01, 1},
      // Other quotients keep their plain division: across 0 it may take any value.
      {L"Y=SIN(X)/(2*X)", -0.01, 0.01, 1.5, 1.6, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(EvaluateOver(c.text, c.x0, c.x1, c.y0, c.y1), c.expected)
        << static_cast<const void *>(c.text) << " [" << c.x0 << "," << c.x1 << "]x[" << c.y0 << "," << c.y1 << "]";
}

// The mean value form of an equation's difference settles cells that plain evaluation cannot,
// where the two sides nearly cancel; it answers only for smooth sides.
TEST(IntervalInterpreter, TheMeanValueFormOfAnEquationExcludesAndProves) {
  CTestCalcState calc;
  struct Case {
    const wchar_t *text;
    double x0, x1, y0, y1;
    int plain, slopes;
  };
  const Case cases[] = {
      // Beside the crossing of the branches of x^y = y^x at (e, e), no solution.
      {L"X^Y=Y^X", 2.78, 2.785, 2.82, 2.825, 1, 0},
      // Across the line y = x and across the circle: a sign change inside.
      {L"X^Y=Y^X", 2.0, 2.01, 1.99, 2.0125, 1, 2},
      {L"X^2+Y^2=4", 1.99, 2.02, -0.01, 0.01, 1, 2},
      // Not smooth: no answer of the mean value form.
      {L"Y=ABS(X)", -0.01, 0.01, 0, 0.001, 1, 1},
      {L"Y=FLOOR(X)", 0.99, 1.01, 0.5, 1.5, 1, 1},
      {L"X^2+Y^2<4", 1.4, 1.5, 1.4, 1.5, 1, 1},
  };
  for (const Case &c : cases) {
    TCompiledText compiled(c.text);
    CCrest crest(compiled.compiled);
    crest.SetX({c.x0, c.x1});
    crest.SetY({c.y0, c.y1});
    EXPECT_EQ(crest.Evaluate(), c.plain) << static_cast<const void *>(c.text) << " [" << c.x0 << "," << c.x1 << "]";
    EXPECT_EQ(crest.EvaluateSlopes(), c.slopes)
        << static_cast<const void *>(c.text) << " [" << c.x0 << "," << c.x1 << "]";
  }
}

TEST(IntervalInterpreter, OddRootsEncloseTheirValuesAndNegativeBasesFollowTheSign) {
  CTestCalcState calc;
  struct Case {
    double x, root;
  };
  const Case cases[] = {{1e6, 100}, {1e300, 1e100}, {-8, -2}, {27, 3}};
  for (const Case &c : cases) {
    const TRegister p = PiecesOf(L"3 NTHROOT X<0", c.x, c.x);
    ASSERT_FALSE(p.empty()) << c.x;
    bool encloses = false;
    for (const TEvalInterval &piece : p) encloses |= piece.lower <= c.root && c.root <= piece.upper;
    EXPECT_TRUE(encloses) << "the cube root of " << c.x;
  }
  EXPECT_EQ(EvaluateOver(L"Y=3 NTHROOT X", 1e6, 1e6, 100, 100), 1) << "the pixel of the solution stays";
}

TEST(IntervalInterpreter, ManyStepsStayWithinThePieceCap) {
  CTestCalcState calc;
  std::wstring text = L"Y<";
  for (int i = 0; i < 20; ++i) text += L"FLOOR(X+" + std::to_wstring(i) + L".5)+";
  text += L"0";
  TCompiledText c(text.c_str());
  CCrest crest(c.compiled);
  crest.SetX({-3, 3});
  crest.SetY({-1000, -999});
  EXPECT_EQ(crest.Evaluate(), CCrest::Everywhere);
  for (uint16_t r = 0; r < c.compiled.registerCount; ++r) EXPECT_LE(crest.Register(r).size(), CCrest::kMaxPieces);
}

TEST(IntervalInterpreter, TheCallersRoundingModeIsKept) {
  CTestCalcState calc;
  const int saved = fegetround();
  fesetround(FE_TOWARDZERO);
  EvaluateOver(L"SIN(X)+EXP(X)<Y", 0, 1, 0, 1);
  EXPECT_EQ(fegetround(), FE_TOWARDZERO);
  fesetround(saved);
}

// An instruction the caller takes over is handed to its handler and not evaluated; the shared
// record of none takes nothing.
TEST(IntervalInterpreter, InterceptedInstructionsGoToTheirHandler) {
  TCompiledText c(L"X<2");
  CCrest crest(c.compiled);
  EXPECT_EQ(crest.interrupts, &CCrest::no_interrupts);
  EXPECT_EQ(CCrest::no_interrupts.mask, 0u);
  struct TSeen {
    int calls = 0;
    uint16_t opcode = 0, operands = 0, first = 0;
  } seen;
  const CCrest::TInterrupts lessThan = {
      1u << OpLt,
      [](CCrest &, void *data, uint16_t opcode, uint16_t operands, const uint16_t *words) {
        auto *s = static_cast<TSeen *>(data);
        ++s->calls;
        s->opcode = opcode;
        s->operands = operands;
        s->first = words[0];
      },
      &seen};
  crest.interrupts = &lessThan;
  crest.SetX({0, 1});
  EXPECT_EQ(crest.Evaluate(), CCrest::Nowhere) << "the comparison was not evaluated";
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.opcode, OpLt);
  EXPECT_EQ(seen.operands, 2);
  EXPECT_EQ(seen.first, c.compiled.xRegister) << "the words after the opcode: X first";
  crest.interrupts = &CCrest::no_interrupts;
  EXPECT_EQ(crest.Evaluate(), CCrest::Everywhere);
}

// Load and store go to the crest's handlers: a load that answers true skips the words it names.
TEST(IntervalInterpreter, LoadAndStoreGoToTheirHandlers) {
  // r0 the constant 2, r1 X, r2 the result: load 0 (skipping the comparison when it answers
  // true), r2 = r1 < r0, store 2.
  const uint16_t words[] = {OpLoad, 0, 4, OpLt, 1, 0, 2, OpStor, 2, OpExit};
  CCompiled program;
  program.program = static_cast<uint16_t *>(malloc(sizeof words));
  std::memcpy(program.program, words, sizeof words);
  program.programLength = uint16_t(std::size(words));
  program.constants = static_cast<double *>(malloc(sizeof(double)));
  program.constants[0] = 2;
  program.constantCount = 1;
  program.registerCount = 3;
  program.xRegister = 1;
  program.resultRegister = 2;
  struct TSeen {
    bool skip = false;
    uint16_t loaded = 0xFFFF, stored = 0xFFFF;
    size_t storedPieces = 0;
  } seen;
  const CCrest::TLoadStore handlers = {[](const CCrest::TLoadStore &r, uint16_t a, CRegisterBank &) {
                                         auto *s = static_cast<TSeen *>(r.userData);
                                         s->loaded = a;
                                         return s->skip;
                                       },
                                       &seen,
                                       [](const CCrest::TLoadStore &r, uint16_t a, CRegisterBank &bank) {
                                         auto *s = static_cast<TSeen *>(r.userData);
                                         s->stored = a;
                                         s->storedPieces = bank[a].size();
                                       }};
  {
    CCrest crest(program);
    crest.SetX({0, 1});
    EXPECT_EQ(crest.Evaluate(), CCrest::Everywhere) << "without handlers a load skips nothing";
    crest.loadStore = &handlers;
    EXPECT_EQ(crest.Evaluate(), CCrest::Everywhere);
    EXPECT_EQ(seen.loaded, 0);
    EXPECT_EQ(seen.stored, 2);
    EXPECT_EQ(seen.storedPieces, 1u);
  }
  CCrest crest(program);
  crest.loadStore = &handlers;
  seen.skip = true;
  crest.SetX({0, 1});
  EXPECT_EQ(crest.Evaluate(), CCrest::Nowhere) << "the comparison was skipped";
  EXPECT_EQ(seen.storedPieces, 0u);
}

}  // namespace
