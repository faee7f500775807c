// Operator calls print in infix, prefix and postfix form with the parentheses that precedence
// needs, and printed text parses back to the same tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/core/buildins.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/print_test_util.h"

namespace {

using zqtest::Z;

using printtest::Print;

TZQObj *Op(long row, TZQObj *a, TZQObj *b = nullptr) { return TZQObj::NewFuncVar(&BuildIns[row], a, b); }
TZQObj *N(int v) { return TZQObj::NewReal(v); }
TZQObj *Var(const wchar_t *name) { return TZQObj::NewFuncVar(name, nullptr, nullptr); }

constexpr long Neg = 5;
constexpr long Not = 1;
constexpr long Factorial = 2;
constexpr long Squared = 4;
constexpr long Mod = 33;

TEST(PrintOperators, ParenthesesFollowPrecedenceAndAssociativity) {
  struct Case {
    TZQObj *tree;
    const wchar_t *text;
  } cases[] = {
      {Op(BuildInsAdd, N(1), Op(BuildInsMultiply, N(2), N(3))), L"1+2*3"},
      {Op(BuildInsMultiply, Op(BuildInsAdd, N(1), N(2)), N(3)), L"(1+2)*3"},
      // Equal precedence on the right is always grouped, even under ^.
      {Op(BuildInsPower, N(2), Op(BuildInsPower, N(3), N(2))), L"2^(3^2)"},
      {Op(BuildInsPower, Op(BuildInsPower, N(2), N(3)), N(2)), L"(2^3)^2"},
      {Op(Neg, Op(BuildInsPower, N(2), N(2))), L"-(2^2)"},
      {Op(BuildInsPower, Op(Neg, N(2)), N(2)), L"(-2)^2"},
      {Op(Neg, Op(BuildInsMultiply, N(2), N(3))), L"-(2*3)"},
      {Op(Neg, Op(BuildInsAdd, N(2), N(3))), L"-(2+3)"},
      {Op(BuildInsSubtract, Var(L"X"), Op(BuildInsSubtract, Var(L"Y"), Var(L"Z"))), L"X-(Y-Z)"},
      {Op(BuildInsSubtract, Op(BuildInsSubtract, Var(L"X"), Var(L"Y")), Var(L"Z")), L"X-Y-Z"},
      {Op(BuildInsDivide, Var(L"X"), Op(BuildInsMultiply, Var(L"Y"), Var(L"Z"))), L"X/(Y*Z)"},
      {Op(BuildInsMultiply, Var(L"X"), Op(Neg, Var(L"Y"))), L"X*-Y"},
      // A prefix operator on the right reads back without parentheses.
      {Op(BuildInsPower, Var(L"X"), Op(Neg, Var(L"Y"))), L"X^-Y"},
      {Op(Factorial, Op(BuildInsAdd, N(2), N(3))), L"(2+3)!"},
      {Op(Squared, Var(L"X")), L"X\u00B2"},
      {Op(Factorial, Op(BuildInsSqrtSymbol, Var(L"X"))), L"(\u221AX)!"},
      {Op(BuildInsSqrtSymbol, Op(BuildInsAdd, Var(L"X"), N(1))), L"\u221A(X+1)"},
      {Op(BuildInsSqrtSymbol, Op(Factorial, Var(L"X"))), L"\u221AX!"},
      {Op(BuildInsAnd, Var(L"X"), Op(Not, Var(L"Y"))), L"X AND NOT Y"},
      {Op(Not, Op(BuildInsAnd, Var(L"X"), Var(L"Y"))), L"NOT (X AND Y)"},
      {Op(Mod, N(7), N(3)), L"7 MOD 3"},
      {Op(BuildInsParenthesis, Op(BuildInsAdd, N(1), N(2))), L"(1+2)"},
      {Op(BuildInsEqual, Var(L"X"), Op(BuildInsAdd, N(1), N(2))), L"X=1+2"},
      {Op(BuildInsMultiply, Op(BuildInsParenthesis, Op(BuildInsAdd, N(1), N(2))), N(3)), L"(1+2)*3"},
      // The quoted assignment prints as the assignment does, its operators always grouped.
      {Op(BuildInsAssignQuoted, Var(L"X"), Op(BuildInsAdd, N(1), N(2))), L"X:=(1+2)"},
      // A negative number binds like a negation.
      {Op(BuildInsPower, TZQObj::NewReal(-2), N(2)), L"(\u22122)^2"},
      {Op(BuildInsAdd, N(1), TZQObj::NewReal(-2)), L"1+\u22122"},
      // Chains of one operator, printed in one loop, group their terms as a pair does.
      {Op(BuildInsMultiply, Op(BuildInsMultiply, Op(BuildInsAdd, N(1), N(2)), N(3)), Op(BuildInsAdd, N(4), N(5))),
       L"(1+2)*3*(4+5)"},
      {Op(BuildInsSubtract, Op(BuildInsSubtract, Var(L"X"), Op(BuildInsSubtract, Var(L"Y"), Var(L"Z"))), Var(L"Z")),
       L"X-(Y-Z)-Z"},
      {Op(BuildInsAnd, Op(BuildInsAnd, Var(L"X"), Op(Not, Var(L"Y"))), Var(L"Z")), L"X AND NOT Y AND Z"},
  };
  for (const Case &c : cases) EXPECT_EQ(Print(c.tree), c.text);
}

// A sum of 100,000 terms nests once per term in its left operands: it prints whole. Other trees
// print up to PrintMaxNesting objects deep; a deeper one prints nothing rather than exhausting
// the stack.
TEST(PrintOperators, DeepTreesPrintWholeOrNotAtAll) {
  constexpr long Terms = 100000;
  TZQObj *sum = N(1);
  std::wstring terms = L"1";
  for (long i = 1; i < Terms; ++i) {
    sum = Op(BuildInsAdd, sum, N(1));
    terms += L"+1";
  }
  EXPECT_EQ(Print(sum), terms);

  const auto tower = [](long calls) {
    TZQObj *t = N(1);
    for (long i = 0; i < calls; ++i) t = Op(BuildInsPower, N(2), t);
    return t;
  };
  const long deepest = PrintMaxNesting - 1;  // the calls and the innermost 1
  std::wstring text;
  for (long i = 1; i < deepest; ++i) text += L"2^(";
  text += L"2^1";
  text += std::wstring(size_t(deepest - 1), L')');
  EXPECT_EQ(Print(tower(deepest)), text);
  EXPECT_EQ(Print(tower(PrintMaxNesting)), L"<null>");
  TZQObj *tooDeep = tower(PrintMaxNesting);
  // A buffer large enough for the text the tree would print.
  std::vector<wchar_t> buffer(8 * PrintMaxNesting, L'x');
  EXPECT_EQ(PrintToBuffer(tooDeep, buffer.data(), long(buffer.size())), 1);
  EXPECT_STREQ(buffer.data(), L"");
  tooDeep->Delete();
}

TEST(PrintOperators, ComplexOperandsAreGrouped) {
  const zqreal re = Z("1"), im = Z("2");
  EXPECT_EQ(Print(Op(BuildInsMultiply, TZQObj::NewComplex(&re, &im), N(3))), L"(1+2*\uE003)*3");
  EXPECT_EQ(Print(Op(BuildInsAdd, N(3), TZQObj::NewComplex(&re, &im))), L"3+(1+2*\uE003)");
}

// Text -> tree -> text -> tree: both trees are equal and the texts too.
TEST(PrintOperators, PrintedTextParsesBackToTheSameTree) {
  const wchar_t *texts[] = {
      L"1+2*3",         L"(1+2)*3",       L"2^(3^2)",     L"(2^3)^2",      L"-(2^2)",         L"X-(Y-Z)",
      L"X-Y-Z",         L"X/Y/Z",         L"X/(Y/Z)",     L"X*-Y",         L"-X*Y",           L"X^(-Y)",
      L"(X+1)!",        L"X\u00B2+1",     L"\u221A(X+1)", L"\u221AX!",     L"(\u221AX)!",     L"X AND NOT Y",
      L"NOT (X AND Y)", L"7 MOD 3",       L"X=Y+1",       L"X<Y",          L"X\u2260Y",       L"SIN(X)+COS(Y)",
      L"{1,2,{3}}",     L"[[1,2],[3,4]]", L"\"a\"\"b\"",  L"#FFh",         L"#101b+#7o",      L"5_m",
      L"2*\uE003",      L"1.5\u1D073",    L"MAX(1,2)*3",  L"X OR Y AND Z", L"(X OR Y) AND Z",
  };
  for (const wchar_t *t : texts) {
    TZQObj *first = printtest::ParseOne(t);
    ASSERT_FALSE(first->IsError()) << std::string(t, t + wcslen(t));
    first->IncRef();
    const std::wstring printed = printtest::Take(first->print(nullptr));
    TZQObj *second = printtest::ParseOne(printed.c_str());
    EXPECT_EQ(TZQObj::CompareObjects(first, second), 0) << std::string(printed.begin(), printed.end());
    second->IncRef();
    EXPECT_EQ(printtest::Take(second->print(nullptr)), printed);
    TZQObj::Release(first);
    TZQObj::Release(second);
  }
}

// Right-nested powers, negated powers, a unit of a complex pair that is not a constant (parsed
// as a sum without parentheses) and a unit of a name (X() parses to the name, and X_m would read
// as one longer name) print with the grouping the parser then keeps: the text is the same again
// after a second round.
TEST(PrintOperators, GroupingAddedByThePrinterIsStable) {
  struct Case {
    const wchar_t *text;
    const wchar_t *printed;
  } cases[] = {{L"2^3^2", L"2^(3^2)"},         {L"-2^2", L"-(2^2)"}, {L"(1,X)_m", L"(1+X*i)_m"},
               {L"(X,{2})_m", L"(X+{2}*i)_m"}, {L"X()_m", L"(X)_m"}, {L"12X()_m", L"12*(X)_m"},
               {L"Ans()_m", L"(Ans)_m"}};
  for (const Case &c : cases) {
    TZQObj *first = printtest::ParseOne(c.text);
    ASSERT_FALSE(first->IsError());
    first->IncRef();
    EXPECT_EQ(printtest::Take(first->print(nullptr)), c.printed);
    TZQObj *second = printtest::ParseOne(c.printed);
    second->IncRef();
    EXPECT_EQ(printtest::Take(second->print(nullptr)), c.printed);
    TZQObj::Release(first);
    TZQObj::Release(second);
  }
}

// The word operators in other letters than their capitals, as calls and between operands. A call
// of AND, OR or XOR in other letters reads as the operator of its two operands, as its print does;
// with any other number of arguments it is refused as the capitals are, since no text would read
// back as it. Every text that parses prints in the editor's form as text that parses back to the
// same tree and prints the same again.
TEST(PrintOperators, WordOperatorsInAnyCaseReadAsTheirPrint) {
  struct Case {
    const wchar_t *text;
    const wchar_t *printed;  // null: a syntax error
  } cases[] = {
      // Calls.
      {L"ANd(A)", nullptr},
      {L"and(A)", nullptr},
      {L"AND(A)", nullptr},
      {L"and({1,0})", nullptr},
      {L"and()", nullptr},
      {L"and(A,B)", L"A AND B"},
      {L"aNd[A,B]", L"A AND B"},
      {L"AND(A,B)", nullptr},
      {L"and(A,B,C)", nullptr},
      {L"oR(A)", nullptr},
      {L"Or(A,B)", L"A OR B"},
      {L"or(A,B,C,D)", nullptr},
      {L"xOR(A)", nullptr},
      {L"Xor(A,B)", L"A XOR B"},
      {L"and(A,B) or C", L"A AND B OR C"},
      {L"xor(and(A,B),C)", L"A AND B XOR C"},
      {L"mod(7,3)", nullptr},
      {L"MOD(7,3)", nullptr},
      {L"nthRoot(8,3)", nullptr},
      {L"NTHROOT(8,3)", nullptr},
      {L"not(A)", nullptr},
      {L"NOT(A)", L"NOT (A)"},
      {L"and", nullptr},
      {L"Or+1", nullptr},
      // Between operands.
      {L"A and B", L"A AND B"},
      {L"A aNd NOT B", L"A AND NOT B"},
      {L"A oR B", L"A OR B"},
      {L"A xOr B", L"A XOR B"},
      {L"7 mOd 3", L"7 MOD 3"},
      {L"8 nthRoot 3", L"8 NTHROOT 3"},
      {L"A ANdB", L"A AND B"},
  };
  for (const Case &c : cases) {
    for (const bool single : {false, true}) {
      const std::string text(c.text, c.text + wcslen(c.text));
      TZQObj *first = single ? printtest::ParseOne(c.text) : printtest::ParseStatements(c.text);
      if (c.printed == nullptr || first->IsError()) {
        EXPECT_EQ(first->IsError() ? first->Error()->Code() : ERNone, c.printed == nullptr ? ERSyntax : ERNone) << text;
        first->Delete();
        continue;
      }
      first->IncRef();
      const std::wstring printed = printtest::Take(PrintEdit(first));
      EXPECT_EQ(printed, c.printed) << text;
      TZQObj *second = single ? printtest::ParseOne(printed.c_str()) : printtest::ParseStatements(printed.c_str());
      ASSERT_FALSE(second->IsError()) << text;
      second->IncRef();
      EXPECT_EQ(TZQObj::CompareObjects(first, second), 0) << text;
      EXPECT_EQ(printtest::Take(PrintEdit(second)), printed) << text;
      TZQObj::Release(first);
      TZQObj::Release(second);
    }
  }
}

}  // namespace
