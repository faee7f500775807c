// Relations into trees and programs: the translation with its refusals, the rewrites, and the
// register programs the compiler writes.
#include <gtest/gtest.h>

#include <vector>

#include "apps/implicit/interval/raw_pool.h"
#include "tests/implicit/implicit_support.h"
#include "tests/support/calc_state.h"

namespace {

// Feeds relation texts through translation, rewriting and compilation and compares the outcome
// with expected trees, program words or refusals. Translated and Rewritten first ask CanNew, where
// null means the text can be translated, and only then build, print and free the tree. Nodes come
// from one shared pool, so a tree left unfreed shows in the live counts that several tests check.
std::string Translated(const wchar_t *text, TOpReturnType type = ReturnBool) {
  CParsed p(text);
  if (TInternalNode::CanNew(p.get(), type) != nullptr) return "refused";
  TInternalNode *tree = TInternalNode::New(p.get(), type);
  std::string s = TreeText(tree);
  tree->Free();
  return s;
}

// Both passes work in place: the pointer from New is still printed and freed afterwards, even when
// the root itself changes, as when X>Y ends as <(y,x).
std::string Rewritten(const wchar_t *text) {
  CParsed p(text);
  if (TInternalNode::CanNew(p.get(), ReturnBool) != nullptr) return "refused";
  TInternalNode *tree = TInternalNode::New(p.get(), ReturnBool);
  tree->ExpandMacros();
  tree->RewriteRatExp();
  std::string s = TreeText(tree);
  tree->Free();
  return s;
}

TEST(IntervalTrees, RelationsTranslateAndTheWrongTypesAreRefused) {
  CTestCalcState calc;
  struct Case {
    const wchar_t *text;
    std::string tree;
  };
  // A choice becomes an or of ?: pairs of condition and value, the fallback guarded by the negated
  // conditions before it. 0.25 is exact in binary and stays a constant; 0.1 is not, and becomes a
  // product built from 1 and 10.
  const Case cases[] = {
      {L"X^2+Y^2<4", "<(+(^(x,2),^(y,2)),4)"},
      {L"1<X<Y", "and(<(1,x),<(x,y))"},
      {L"X>Y", "2004(x,y)"},
      {L"IFTE(X>0,1)<Y", "<(or(?:(2004(x,0),1),?:(not(2004(x,0)),0)),y)"},
      {L"PIECEWISE(X<0,-1,1)=Y", "=(or(?:(<(x,0),-(1)),?:(not(or(<(x,0))),1)),y)"},
      {L"0.25<X", "<(0.25,x)"},
      {L"0.1<X", "<(*(1,2007(10)),x)"},
      {L"SIN(X)", "refused"},
      {L"1<X>Y", "refused"},
      {L"IFTE(X>0)<Y", "refused"},
      {L"PIECEWISE()<Y", "refused"},
      {L"X!<Y", "refused"},
      {L"X=[1,2]", "refused"},
  };
  for (const Case &c : cases) EXPECT_EQ(Translated(c.text), c.tree) << static_cast<const void *>(c.text);
  EXPECT_EQ(Translated(L"X^2+Y^2<4", ReturnReal), "refused") << "a relation is not a real";
  EXPECT_EQ(TInternalNode::Pool().LiveCount(), 0u) << "every tree went back";
}

TEST(IntervalTrees, TheCulpritIsTheSentinelOrThePartThatCannotBeTranslated) {
  CTestCalcState calc;
  CParsed sine(L"SIN(X)"), factorial(L"X!<2");
  EXPECT_EQ(TInternalNode::CanNew(sine.get(), ReturnBool), &TInternalNode::not_an_open_sentence);
  const TZQObj *culprit = TInternalNode::CanNew(factorial.get(), ReturnBool);
  ASSERT_NE(culprit, nullptr);
  EXPECT_NE(culprit, &TInternalNode::not_an_open_sentence);
  EXPECT_EQ(culprit->Kind(), ZQObjCall) << "the factorial call itself";
}

TEST(IntervalTrees, RewritesLeaveNativeOpcodesWithExactExponents) {
  CTestCalcState calc;
  struct Case {
    const wchar_t *text;
    std::string tree;
  };
  // The suffix gives the parity of the exponent's numerator and denominator: 2 is 2/1, so ^e/o;
  // 0.5 is 1/2, so ^o/e; 1/3 gives ^o/o. A variable or computed exponent keeps the plain ^.
  const Case cases[] = {
      {L"TAN(X)<Y", "<(/(sin(x),cos(x)),y)"},
      {L"X^2<Y", "<(^e/o(x,2),y)"},
      {L"X^0.5<Y", "<(^o/e(x,0.5),y)"},
      {L"X^Y<1", "<(^(x,y),1)"},
      {L"X^(MAX(1,2))<1", "<(^(x,max(1,2)),1)"},
      // The cube root's exponent no double holds: its two-double enclosure.
      {L"3 NTHROOT X<Y", "<(^o/o(x,[,](0.33333333333333331,0.33333333333333337)),y)"},
      {L"X^(2/3)<Y", "<(^e/o(x,[,](0.66666666666666663,0.66666666666666674)),y)"},
      {L"X>Y", "<(y,x)"},
      {L"FP(X)<Y", "<(-(x,trnc(x)),y)"},
  };
  for (const Case &c : cases) EXPECT_EQ(Rewritten(c.text), c.tree) << static_cast<const void *>(c.text);
  EXPECT_EQ(TInternalNode::Pool().LiveCount(), 0u);
}

TEST(IntervalPrograms, TheCompilerSharesSubexpressionsAndWritesTheWordsOfTheExample) {
  CTestCalcState calc;
  TCompiledText product(L"X*Y<1");
  const CCompiled &c = product.compiled;
  ASSERT_TRUE(c.HasProgram());
  const std::vector<uint16_t> words(c.program, c.program + c.programLength);
  // Read by instruction: 9 2 1 3 multiplies registers 2 and 1 into 3; 3 3 0 4 compares register 3
  // with the constant in register 0 into 4; 1 exits.
  EXPECT_EQ(words, (std::vector<uint16_t>{9, 2, 1, 3, 3, 3, 0, 4, 1}));
  EXPECT_EQ(c.registerCount, 5);
  EXPECT_EQ(c.constantCount, 1);
  EXPECT_EQ(c.resultRegister, 4);
  EXPECT_EQ(c.xRegister, 1);
  EXPECT_EQ(c.yRegister, 2);

  // Steps from opcode to opcode, because an operand word may equal an opcode's number. An
  // instruction takes its opcode, its operands, a result word and perhaps a circumstance word:
  // four words for a plain addition.
  auto count = [](const CCompiled &cc, uint16_t op) {
    int n = 0;
    for (uint16_t pc = 0; cc.program[pc] != OpExit;) {
      const uint16_t props = TINF_Prop::Of(cc.program[pc]);
      n += cc.program[pc] == op;
      pc = uint16_t(pc + 2 + (props & TINF_Prop::ClassMask) + ((props & TINF_Prop::CircMask) != 0));
    }
    return n;
  };
  TCompiledText sum(L"X+Y+X+Y<1"), shared(L"SIN(X)+SIN(X)<SIN(X)");
  ASSERT_TRUE(sum.compiled.HasProgram());
  // Added from left to right, the sum would need three additions; two suffice once x+y is added to
  // itself.
  EXPECT_EQ(count(sum.compiled, OpAdd), 2) << "x+y formed once";
  EXPECT_EQ(count(shared.compiled, OpSin), 1) << "one sine for three";
  // A branch-making operator carries its circumstance word.
  TCompiledText floor(L"Y=FLOOR(X)");
  EXPECT_EQ(floor.compiled.program[0], OpFloor);
  // Floor takes four words (opcode, circumstance, operand, result), the equality four (opcode, two
  // operands, result) and the exit one.
  EXPECT_EQ(floor.compiled.programLength, 9);
}

TEST(IntervalPrograms, RefusedFormulasHaveNoProgramAndSayWhy) {
  CTestCalcState calc;
  TCompiledText notRelation(L"SIN(X)"), reference(L"A<X");
  EXPECT_FALSE(notRelation.compiled.HasProgram());
  EXPECT_EQ(notRelation.compiled.refusal, CCompiled::NotTranslatable);
  EXPECT_FALSE(reference.compiled.HasProgram());
  EXPECT_EQ(reference.compiled.refusal, CCompiled::References);
  EXPECT_EQ(reference.compiled.resultRegister, CCompiled::kNoRegister);
  // Both compiled texts are still alive here, so a compiled formula must hold no tree nodes.
  EXPECT_EQ(TInternalNode::Pool().LiveCount(), 0u);
}

}  // namespace
