// The text-to-tree parser: the nodes it builds, its measuring probes, and the calls of known
// names that become templates.
#include "eqw/build/parser.h"

#include "decimal/realtext.h"
#include "runtime/calc_services.h"
#include "tests/eqw/eqw_test_util.h"

using namespace eqwtest;

namespace {

// The line returned by ParseToLine belongs to the caller. Its shape is copied into a string first,
// so the line can be deleted before returning.
std::wstring Parsed(const wchar_t* text, bool writable = false) {
  CEqw5NodeLine* line = ParseToLine(text, writable);
  std::wstring shape = Shape(line);
  delete line;
  return shape;
}

// Sets a comma-decimal separator mode while it lives.
struct TCommaDecimal {
  // The same index is used in both separator tables, which pairs the decimal comma with the
  // semicolon between arguments; mixing indices could give both roles to one character.
  TNumberModes modes{modes::DecSeparators[4], modes::ArgSeparators[4], nullptr, 0, 11, 3};
  TCalcServices services{};
  // The global chain points into this object's own members, so the object must stay where it was
  // built until the destructor clears CalcServices.
  TCommaDecimal() {
    services.numberModes = &modes;
    CalcServices = &services;
  }
  ~TCommaDecimal() { CalcServices = nullptr; }
};

struct TParseCase {
  const wchar_t* text;
  const wchar_t* shape;
};

TEST(Eqw5Parser, BuildsTemplatesFromText) {
  // A fraction takes the whole product on its left, so a*b/c has a*b on top, and a/b/c nests to
  // the left while a^b^c nests to the right. Brackets round an operand are dropped, except in
  // (1,2)/3, where they hold a comma. The root accepts the minus U+2212 but not the ASCII hyphen,
  // which leaves it empty. An underscore opens a unit only after a number, so x_m is one name.
  const TParseCase cases[] = {
      {L"", L"[\"\"]"},
      {L"  ", L"[\"  \"]"},
      {L"1/2", L"[\"\" frac([\"1\"] [\"2\"]) \"\"]"},
      {L"a*b/c", L"[\"\" frac([\"a*b\"] [\"c\"]) \"\"]"},
      {L"a/b/c", L"[\"\" frac([\"\" frac([\"a\"] [\"b\"]) \"\"] [\"c\"]) \"\"]"},
      {L"(a+b)/(c+d)", L"[\"\" frac([\"a+b\"] [\"c+d\"]) \"\"]"},
      {L"(1,2)/3", L"[\"\" frac([\"\" b( \"1,2\" b) \"\"] [\"3\"]) \"\"]"},
      {L"a+b)/c", L"[\"\" frac([\"a+b\"] [\"c\"]) \"\"]"},
      {L"x^2+1", L"[\"x\" pow([\"2\"]) \"+1\"]"},
      {L"2^-3", L"[\"2\" pow([\"-3\"]) \"\"]"},
      {L"a^b^c", L"[\"a\" pow([\"b\" pow([\"c\"]) \"\"]) \"\"]"},
      {L"\u221A\u22124", L"[\"\" root([\"\u22124\"]) \"\"]"},
      {L"\u221A-4", L"[\"\" root([\"\"]) \"-4\"]"},
      {L"3 NTHROOT 8", L"[\"\" root([\"3\"] [\"8\"]) \"\"]"},
      {L"x\u00B2", L"[\"x\" ^\"\u00B2\" \"\"]"},
      {L"x\uE004", L"[\"x\" pow([\"-1\"]) \"\"]"},
      {L"5_m", L"[\"5\" unit([\"m\"]) \"\"]"},
      {L"x_m", L"[\"x_m\"]"},
      {L"x|x=3", L"[\"x\" where([\"x=3\"]) \"\"]"},
      {L"IF x THEN y END", L"[\"IF x THEN y END\"]"},
      {L"a+b)", L"[\"a+b\" b) \"\"]"},
      {L"f(x", L"[\"f\" b( \"x\"]"},
  };
  for (const TParseCase& c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << c.text;
}

TEST(Eqw5Parser, PrimariesAndCalls) {
  // A vector reports 0 rows, which tells [1,2,3] (0x3) from [[1,2]] (1x2). In [[1,2],3,4] the
  // first row fixes two columns, and the loose 3 and 4 fill the second row. Names match in all
  // lower or all upper case, so Abs remains a plain call. PIECEWISE has its condition first in the
  // text but its value first in the node, and the final x gets an empty condition. The third
  // argument of integrate moves behind the template as +C. Missing closing brackets and quotes are
  // supplied at the end of the text.
  const TParseCase cases[] = {
      {L"(1/2)", L"[\"\" frac([\"1\"] [\"2\"]) \"\"]"},
      {L"(1+2)", L"[\"\" b( \"1+2\" b) \"\"]"},
      {L"[1,2,3]", L"[\"\" matrix0x3([\"1\"] [\"2\"] [\"3\"]) \"\"]"},
      {L"[[1,2],[3,4]]", L"[\"\" matrix2x2([\"1\"] [\"2\"] [\"3\"] [\"4\"]) \"\"]"},
      {L"[[1,2][3,4]]", L"[\"\" matrix2x2([\"1\"] [\"2\"] [\"3\"] [\"4\"]) \"\"]"},
      {L"[[1,2]]", L"[\"\" matrix1x2([\"1\"] [\"2\"]) \"\"]"},
      {L"[[1,2],3,4]", L"[\"\" matrix2x2([\"1\"] [\"2\"] [\"3\"] [\"4\"]) \"\"]"},
      {L"[1,2", L"[\"\" matrix0x2([\"1\"] [\"2\"]) \"\"]"},
      {L"abs(x)", L"[\"\" abs([\"x\"]) \"\"]"},
      {L"ABS(x)", L"[\"\" abs([\"x\"]) \"\"]"},
      {L"abs (x)", L"[\"\" abs([\"x\"]) \"\"]"},
      {L"abs(x", L"[\"\" abs([\"x\"]) \"\"]"},
      {L"Abs(x)", L"[\"Abs\" b( \"x\" b) \"\"]"},
      {L"logb(8,2)", L"[\"\" logb([\"8\"] [\"2\"]) \"\"]"},
      {L"limit(f,x,0)", L"[\"\" limit([\"f\"] [\"x\"] [\"0\"] [\"\"]) \"\"]"},
      {L"\u03A3(k,k,1,n)", L"[\"\" sigma([\"k\"] [\"k\"] [\"1\"] [\"n\"]) \"\"]"},
      {L"integrate(f,x,C)", L"[\"\" int([\"f\"] [\"x\"] [\"\"] [\"\"]) \"+C\"]"},
      {L"int(f,x,a,b)", L"[\"\" int([\"f\"] [\"x\"] [\"a\"] [\"b\"]) \"\"]"},
      {L"PIECEWISE(x<0,-x,x)", L"[\"\" piecewise([\"-x\"] [\"x<0\"] [\"x\"] [\"\"]) \"\"]"},
      {L"factorial(n)", L"[\"n!\"]"},
      {L"factorial(n+1)", L"[\"\" b( \"n+1\" b) \"!\"]"},
      {L"factorial(x\u00B2)", L"[\"x\" ^\"\u00B2\" \"!\"]"},
      {L"sqrt()", L"[\"\" root([\"\"]) \"\"]"},
      {L"f()", L"[\"f\" b( \"\" b) \"\"]"},
      {L"\"abc\"", L"[\"\" string([\"abc\"]) \"\"]"},
      {L"\"abc", L"[\"\" string([\"abc\"]) \"\"]"},
  };
  for (const TParseCase& c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << c.text;
}

TEST(Eqw5Parser, WritableMatricesGetAccessories) {
  CEqw5NodeLine* line = ParseToLine(L"[[1,2],[3,4]]", true);
  CEqw5NodeMatrix* m = AsMatrix(line->firstChild->next);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->withAccessories);
  // Four elements and five accessory nodes make nine children, so code that walks the children of
  // a writable matrix must not take each one for an element. The accessories leave no trace in the
  // written text.
  EXPECT_EQ(m->GetChildrenCount(), 9);
  EXPECT_TRUE(m->HasValidShape());
  EXPECT_EQ(Output(line), L"[[1,2],[3,4]]");
  delete line;
}

// The eleven letters hold ten divisions, which group to the left, so the outermost denominator is
// k. Nine fractions use up k down to c, and the tenth division stays as the text a/b.
TEST(Eqw5Parser, TemplatesNestNineDeepAndDeeperBecomesText) {
  CEqw5NodeLine* line = ParseToLine(L"a/b/c/d/e/f/g/h/i/j/k", false);
  int fractions = 0;
  CEqw5Node* innermost = nullptr;
  // From a fraction, the first firstChild is the numerator line and the second its leading text;
  // the node behind that text is the next fraction, if there is one.
  for (CEqw5Node* n = line->firstChild->next; n && n->GetType() == Eqw5Fraction; n = n->firstChild->firstChild->next) {
    ++fractions;
    innermost = n;
    if (!n->firstChild->firstChild->next) break;
  }
  EXPECT_EQ(fractions, 9);
  ASSERT_NE(innermost, nullptr);
  EXPECT_EQ(Shape(innermost->firstChild), L"[\"a/b\"]");
  // Reaching the depth limit changes only how the expression is displayed; the text written back
  // is the same.
  EXPECT_EQ(Output(line), L"a/b/c/d/e/f/g/h/i/j/k");
  delete line;
}

// A higher level binds more tightly: 16 is a lone operand and 17 means there is no token at all.
// Operands side by side, as in 2x, give 2, the level of the comma. That is also why a And b gives
// 2: And is no keyword in this spelling and counts as a third name. A bracketed group counts as
// one operand, yet f(a+b) reports the 9 of the plus inside the call.
TEST(Eqw5Parser, LowestTopLevelPrecedence) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L"a+b", 9},
      {L"a*b", 10},
      {L"a/b", 10},
      {L"-a", 11},
      {L"a'", 12},
      {L"a^b", 13},
      {L"\u221Aa", 14},
      {L"a!", 15},
      {L"x\u00B2", 15},
      {L"a", 16},
      {L"(a+b)", 16},
      {L"[a,b]", 16},
      {L"5_m", 16},
      {L"f(a+b)", 9},
      {L"a=b", 8},
      {L"a:=b", 3},
      {L"a,b", 2},
      {L"2x", 2},
      {L"IF a THEN b END", 1},
      {L"a;b", 0},
      {L"a+b)", 16},
      {L"", 17},
      {L"  ", 17},
      {L"x|x=3", 4},
      {L"mod", 16},
      {L"a MOD b", 10},
      {L"a AND b", 6},
      {L"a And b", 2},
  };
  for (auto& [text, level] : cases) EXPECT_EQ(LowestTopLevelPrecedence(text), level) << text;
}

// The result is the index where the last operand begins. A root sign belongs to its operand, so
// a+√b gives 2, but a leading minus does not, so -x gives 1. In 2(x+1) the bracket starts a new
// operand at 1, and NTHROOT keeps both of its sides as one operand from 0. Empty text gives 0.
TEST(Eqw5Parser, LastOperandStartAndTokenKinds) {
  EXPECT_EQ(LastOperandStart(L"a+b^2"), 4u);
  EXPECT_EQ(LastOperandStart(L"a+b"), 2u);
  EXPECT_EQ(LastOperandStart(L"2(x+1)"), 1u);
  EXPECT_EQ(LastOperandStart(L"a+\u221Ab"), 2u);
  EXPECT_EQ(LastOperandStart(L"-x"), 1u);
  EXPECT_EQ(LastOperandStart(L"x NTHROOT y"), 0u);
  EXPECT_EQ(LastOperandStart(L""), 0u);
  EXPECT_EQ(LastTokenKind(L""), TokEnd);
  EXPECT_EQ(LastTokenKind(L"  "), TokEnd);
  EXPECT_EQ(LastTokenKind(L"x+"), TokPlusMinus);
  EXPECT_EQ(LastTokenKind(L"2e"), TokNumber);
  // The starting value 99 shows that the length is really set to 0 when no token is found.
  unsigned long length = 99;
  EXPECT_EQ(FirstTokenKind(L"   ", &length), TokEnd);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(FirstTokenKind(L" 12.5E-3+x", &length), TokNumber);
  // The leading blank is not counted: 12.5E-3 has seven characters, and the exponent's sign
  // belongs to the number.
  EXPECT_EQ(length, 7u);
  EXPECT_EQ(FirstTokenKind(L":=", &length), TokStore);
  EXPECT_EQ(FirstTokenKind(L"\u25B6_m", &length), TokPostfix);
  // The length is optional, so null is accepted for it.
  EXPECT_EQ(FirstTokenKind(L"NTHROOT", nullptr), TokNthRoot);
}

TEST(Eqw5Parser, CommaDecimalModeSplitsADotNumber) {
  TCommaDecimal comma;
  // With the comma as decimal sign, 1.5 is no longer a single number. Its pieces stand side by
  // side and give level 2, as 2x does, while 1,5 is now one operand at 16.
  EXPECT_EQ(LowestTopLevelPrecedence(L"1.5"), 2);
  EXPECT_EQ(LowestTopLevelPrecedence(L"1,5"), 16);
  // The separators of a call are no top-level separators.
  EXPECT_EQ(LowestTopLevelPrecedence(L"f(a;b)"), 16);
  // The semicolon takes the comma's role between arguments, hence 2 here against 0 in the default
  // mode.
  EXPECT_EQ(LowestTopLevelPrecedence(L"a;b"), 2);
}

}  // namespace

namespace {

// Each text nests one construct thousands of levels deep: brackets, roots, powers grouped to the
// right, and matrices. A parser that recursed once per level without a limit could exhaust the
// stack here.
TEST(Eqw5Parser, DeepNestingStaysWithinABoundedStackAndKeepsEveryCharacter) {
  const std::wstring texts[] = {std::wstring(20000, L'(') + L"x", std::wstring(20000, L'\u221A'),
                                [] {
                                  std::wstring s;
                                  for (int i = 0; i < 5000; ++i) s += L"a^";
                                  return s + L"b";
                                }(),
                                std::wstring(10000, L'[') + L"1"};
  for (const std::wstring& text : texts) {
    CEqw5NodeLine* line = ParseToLine(text.c_str(), false);
    ASSERT_NE(line, nullptr);
    std::wstring written = Output(line, true);
    // Every character survives, whatever became a node; templates only add their punctuation.
    EXPECT_GE(written.size(), text.size());
    // Plain brackets are nodes that write just themselves, so this text must match exactly;
    // templates may add punctuation, so for the others only the length has a lower bound.
    if (text[0] == L'(') {
      EXPECT_EQ(written, text);
    }
    delete line;
    // The levels tested above end at 17, so 99 is a loose ceiling; the call also has to come back
    // from this depth to be compared at all.
    EXPECT_LE(LowestTopLevelPrecedence(text.c_str()), 99);
  }
}

}  // namespace
