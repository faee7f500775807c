// The operator print handlers: parentheses where the parser needs them, word and dotted operator
// spacing, and text that reads back as a call of the same value.
#include <gtest/gtest.h>

#include <string>

#include "builtins/oprint.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/print_test_util.h"

namespace {

using printtest::Print;

constexpr long Not = 1;
constexpr long Factorial = 2;
constexpr long Inverse = 3;
constexpr long Squared = 4;
constexpr long Neg = 5;
constexpr long DotAdd = 8;
constexpr long DotMultiply = 13;
constexpr long DotPower = 17;
constexpr long Store = 19;
constexpr long Less = 22;
constexpr long Mod = 33;
constexpr long AndFunction = 248;

TZQObj *Op(long row, TZQObj *a, TZQObj *b = nullptr) { return TZQObj::NewFuncVar(&BuildIns[row], a, b); }
TZQObj *N(int v) { return TZQObj::NewReal(v); }
TZQObj *R(const char *text) {
  const zqreal z = zqtest::Z(text);
  return TZQObj::NewReal(&z, 0, true);
}
TZQObj *V(const wchar_t *name) { return TZQObj::NewFuncVar(name, nullptr, nullptr); }

struct Case {
  TZQObj *tree;
  const wchar_t *text;
};

TEST(OperatorPrint, ParenthesesWhereThePrecedenceNeedsThem) {
  const Case cases[] = {
      {Op(BuildInsMultiply, Op(BuildInsAdd, V(L"A"), V(L"B")), V(L"C")), L"(A+B)*C"},
      {Op(BuildInsMultiply, V(L"A"), Op(BuildInsAdd, V(L"B"), V(L"C"))), L"A*(B+C)"},
      {Op(BuildInsSubtract, V(L"A"), Op(BuildInsSubtract, V(L"B"), V(L"C"))), L"A-(B-C)"},
      {Op(BuildInsSubtract, Op(BuildInsSubtract, V(L"A"), V(L"B")), V(L"C")), L"A-B-C"},
      {Op(BuildInsPower, V(L"A"), Op(BuildInsPower, V(L"B"), V(L"C"))), L"A^(B^C)"},
      {Op(BuildInsPower, Op(BuildInsPower, V(L"A"), V(L"B")), V(L"C")), L"(A^B)^C"},
      {Op(BuildInsDivide, Op(BuildInsMultiply, V(L"A"), V(L"B")), V(L"C")), L"A*B/C"},
      {Op(BuildInsDivide, V(L"A"), Op(BuildInsDivide, V(L"B"), V(L"C"))), L"A/(B/C)"},
      {Op(BuildInsEqual, Op(BuildInsAdd, V(L"A"), N(1)), Op(BuildInsMultiply, N(2), V(L"B"))), L"A+1=2*B"},
      {Op(Less, V(L"A"), Op(Less, V(L"B"), V(L"C"))), L"A<(B<C)"},
      {Op(BuildInsWhere, Op(BuildInsAdd, V(L"X"), N(1)), Op(BuildInsEqual, V(L"X"), N(2))), L"X+1|X=2"},
      {Op(Store, Op(BuildInsAdd, N(1), N(2)), V(L"A")), L"1+2\u25B6A"},
      // A store on the right of a comparison has to keep its parentheses.
      {Op(BuildInsEqual, V(L"A"), Op(Store, N(1), V(L"B"))), L"A=(1\u25B6B)"},
  };
  for (const Case &c : cases) EXPECT_EQ(Print(c.tree), c.text);
}

TEST(OperatorPrint, PrefixPostfixAndNegation) {
  const Case cases[] = {
      {Op(Neg, Op(BuildInsAdd, V(L"A"), V(L"B"))), L"-(A+B)"},
      {Op(Neg, Op(BuildInsSqrtSymbol, V(L"X"))), L"-\u221AX"},
      {Op(Neg, Op(Neg, V(L"X"))), L"--X"},
      {Op(Factorial, Op(BuildInsAdd, V(L"A"), V(L"B"))), L"(A+B)!"},
      {Op(BuildInsSqrtSymbol, Op(BuildInsMultiply, V(L"A"), V(L"B"))), L"\u221A(A*B)"},
      {Op(BuildInsSqrtSymbol, Op(Factorial, V(L"X"))), L"\u221AX!"},
      {Op(Squared, Op(Inverse, V(L"X"))), L"X\uE004\u00B2"},
      // A postfix operator after a prefix operator or a sign would take the bare operand.
      {Op(Squared, Op(Neg, V(L"X"))), L"(-X)\u00B2"},
      {Op(Factorial, Op(BuildInsSqrtSymbol, V(L"X"))), L"(\u221AX)!"},
      {Op(Squared, R("-2")), L"(\u22122)\u00B2"},
      {Op(BuildInsMultiply, V(L"X"), Op(Neg, V(L"Y"))), L"X*-Y"},
      {Op(BuildInsPower, V(L"X"), Op(Not, V(L"Y"))), L"X^ NOT Y"},
      {Op(Not, Op(BuildInsAnd, V(L"X"), V(L"Y"))), L"NOT (X AND Y)"},
      // NOT takes no blank after an opening bracket or a separator.
      {TZQObj::NewList(Op(Not, V(L"X")), Op(Not, V(L"Y"))), L"{NOT X,NOT Y}"},
      {Op(BuildInsParenthesis, Op(Not, V(L"X"))), L"(NOT X)"},
      // A negative number on the left of a tighter operator is grouped like a negation.
      {Op(BuildInsPower, R("-2"), N(2)), L"(\u22122)^2"},
      {Op(BuildInsAdd, N(1), R("-2")), L"1+\u22122"},
  };
  for (const Case &c : cases) EXPECT_EQ(Print(c.tree), c.text);
}

TEST(OperatorPrint, WordAndDottedOperators) {
  const Case cases[] = {
      {Op(DotAdd, N(2), N(3)), L"2 .+ 3"},
      {Op(DotPower, N(2), N(3)), L"2 .^3"},
      {Op(DotPower, V(L"X"), N(3)), L"X.^3"},
      {Op(BuildInsAnd, V(L"A"), V(L"B")), L"A AND B"},
      {Op(BuildInsAnd, V(L"A"), Op(BuildInsOr, V(L"B"), V(L"C"))), L"A AND (B OR C)"},
      {Op(BuildInsOr, V(L"A"), Op(BuildInsAnd, V(L"B"), V(L"C"))), L"A OR B AND C"},
      {Op(BuildInsAnd, V(L"A"), Op(Not, V(L"B"))), L"A AND NOT B"},
      {Op(Mod, Op(BuildInsAdd, V(L"A"), N(1)), N(3)), L"(A+1) MOD 3"},
      {Op(DotMultiply, Op(BuildInsAdd, V(L"A"), V(L"B")), V(L"C")), L"(A+B) .* C"},
      {Op(BuildInsNthRoot, Op(BuildInsAdd, N(2), N(1)), V(L"X")), L"(2+1) NTHROOT X"},
  };
  for (const Case &c : cases) EXPECT_EQ(Print(c.tree), c.text);
}

TEST(OperatorPrint, WordOperatorFunctionFormsPrintTheirArgumentList) {
  TZQObj *args[] = {V(L"A"), V(L"B"), V(L"C")};
  EXPECT_EQ(Print(TZQObj::NewFuncVar(&BuildIns[AndFunction], args, 3)), L"AND(A,B,C)");
  // With two arguments the function forms print as their operators do.
  EXPECT_EQ(Print(TZQObj::NewFuncVar(&BuildIns[AndFunction], V(L"A"), V(L"B"))), L"A AND B");
  EXPECT_EQ(Print(TZQObj::NewFuncVar(&BuildIns[AndFunction + 2], V(L"A"), V(L"B"))), L"A XOR B");
  // The handler itself gives the same text for a call of that row.
  TZQObj *again[] = {V(L"A"), V(L"B"), V(L"C")};
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[AndFunction], again, 3);
  call->IncRef();
  CCalcPrintData data = printtest::Standard();
  TPrintStruct out;
  out.printData = &data;
  ASSERT_TRUE(out.Grow());
  EXPECT_TRUE(PrintNamedInfix(call, &out));
  EXPECT_EQ(std::wstring(out.begin, out.end), L"AND(A,B,C)");
  free(out.begin);
  TZQObj::Release(call);
}

TEST(OperatorPrint, ComplexOperands) {
  const zqreal one = zqtest::Z("1"), two = zqtest::Z("2"), zero = zqtest::Z("0");
  const zqreal minusOne = zqtest::Z("-1");
  const Case cases[] = {
      {Op(BuildInsMultiply, TZQObj::NewComplex(&one, &two), N(3)), L"(1+2*\uE003)*3"},
      {Op(BuildInsAdd, N(3), TZQObj::NewComplex(&one, &two)), L"3+(1+2*\uE003)"},
      {Op(BuildInsPower, TZQObj::NewComplex(&zero, &two), N(2)), L"(2*\uE003)^2"},
      {Op(BuildInsPower, TZQObj::NewComplex(&zero, &one), N(2)), L"\uE003^2"},
      {Op(BuildInsPower, TZQObj::NewComplex(&zero, &minusOne), N(2)), L"(-\uE003)^2"},
      {Op(Neg, TZQObj::NewComplex(&zero, &one)), L"-(\uE003)"},
  };
  for (const Case &c : cases) EXPECT_EQ(Print(c.tree), c.text);
}

// The angle of a polar constant takes in whatever follows it, so the constant is grouped.
TEST(OperatorPrint, PolarConstantsAreGrouped) {
  const ZQ_Complex z{zqtest::Z("1"), zqtest::Z("1")};
  const std::wstring text = Print(Op(BuildInsAdd, TZQObj::NewComplex(&z, 4), N(1)));
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.front(), L'(');
  EXPECT_EQ(text.substr(text.size() - 3), L")+1");
  EXPECT_NE(text.find(L'\u2221'), std::wstring::npos);
}

// The evaluated tree and the evaluated text of its print agree.
TEST(OperatorPrint, PrintedTextKeepsTheValue) {
  TZQObj *trees[] = {
      Op(BuildInsPower, Op(BuildInsPower, N(2), N(3)), N(2)),
      Op(BuildInsPower, N(2), Op(BuildInsPower, N(3), N(2))),
      Op(Squared, R("-2")),
      Op(Squared, Op(Neg, N(3))),
      Op(BuildInsPower, R("-2"), N(2)),
      Op(BuildInsSubtract, N(1), Op(BuildInsSubtract, N(2), N(3))),
      Op(Neg, Op(BuildInsPower, N(2), N(2))),
      Op(BuildInsNthRoot, Op(BuildInsAdd, N(2), N(1)), N(8)),
      Op(BuildInsNthRootSwapped, N(8), N(3)),
      Op(BuildInsMultiply, Op(BuildInsNthRootSwapped, N(8), N(3)), N(5)),
      Op(DotMultiply, Op(BuildInsAdd, N(1), N(2)), N(3)),
      Op(DotPower, N(2), N(3)),
      Op(DotAdd, N(2), Op(BuildInsMultiply, N(3), N(4))),
      Op(Mod, Op(BuildInsAdd, N(5), N(4)), N(4)),
      Op(Not, Op(BuildInsAnd, N(1), N(0))),
      Op(BuildInsDivide, N(6), Op(BuildInsParenthesis, Op(BuildInsMultiply, N(2), N(3)))),
  };
  for (TZQObj *tree : trees) {
    tree->IncRef();
    const std::wstring text = printtest::Take(tree->print(nullptr));
    TZQObj *value = EvalObject(tree);
    value->IncRef();
    const std::wstring expected = printtest::Take(value->print(nullptr));
    EXPECT_EQ(langtest::Run(text.c_str()), expected) << std::string(text.begin(), text.end());
    TZQObj::Release(value);
    TZQObj::Release(tree);
  }
}

// A unit followed by an operator is grouped, since its unit expression would take the operator in
// (a blank after the unit keeps the operator out of it when typing). The printed text reads back
// as a tree that prints the same.
TEST(OperatorPrint, UnitOperandsKeepTheOperatorOutOfTheirUnit) {
  const struct {
    const wchar_t *source;
    const wchar_t *text;
  } cases[] = {
      {L"5_m ^X", L"(5_m)^X"}, {L"5_m ^(-(2^(-1)))", L"(5_m)^(-(2^(-1)))"},
      {L"5_m *X", L"(5_m)*X"}, {L"5_m \u00B2", L"(5_m)\u00B2"},
      {L"2*5_m", L"2*5_m"},    {L"5_(m^2)", L"5_(m^2)"},
  };
  for (const auto &c : cases) {
    TZQObj *tree = TZQObj::Parse(c.source, nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(tree->IsError()) << std::string(c.source, c.source + wcslen(c.source));
    tree->IncRef();
    const std::wstring text = printtest::Take(tree->print(nullptr));
    EXPECT_EQ(text, c.text);
    TZQObj *again = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(again->IsError()) << std::string(text.begin(), text.end());
    again->IncRef();
    EXPECT_EQ(printtest::Take(again->print(nullptr)), text);
    TZQObj::Release(again);
    TZQObj::Release(tree);
  }
}

// A symbolic polar pair prints as the literal that the parser reads back as the same call. After a
// modulus that is a number the parser reads an angle that begins as a number does as one number
// literal: such an angle is printed in parentheses, which the tree read back then holds.
TEST(OperatorPrint, SymbolicPolarPairReadsBack) {
  const struct {
    const wchar_t *source;
    const wchar_t *text;
    bool grouped;  // the text puts the angle in parentheses the tree has not
  } cases[] = {
      {L"2\u2221X", L"(2,\u2221X)", false},
      {L"(X,\u2221Y+1)", L"(X,\u2221Y+1)", false},
      {L"(2,\u2221X)*3", L"(2,\u2221X)*3", false},
      {L"2\u2221(X,1)", L"(2,\u2221X+1*i)", false},
      {L"2\u00B030\u2032\u2221X", L"(2.5,\u2221X)", false},
      {L"0\u2221(1,X)", L"(0,\u2221(1+X*i))", true},
      {L"(0_m\u00B2)*0\u2221(1,X)", L"(0_m\u00B2)*(0,\u2221(1+X*i))", true},
      {L"2\u2221(-1,X)", L"(2,\u2221(-1+X*i))", true},
      {L"2\u2221(.5,X)", L"(2,\u2221(0.5+X*i))", true},
      {L"(X,\u2221(2,Y))", L"(X,\u2221(2+Y*i))", true},
      // A complex with a zero imaginary part keeps its pair, whose factorial is refused where a
      // real's is a number that would make the pair a polar constant.
      {L"(0,\u2221(0,0)!)", L"(0,\u2221(0,0)!)", false},
      {L"(2,\u2221(3,0)!!)", L"(2,\u2221(3,0)!!)", false},
      {L"((3,0)!,\u2221X)", L"((3,0)!,\u2221X)", false},
      {L"(0,\u2221((0,0)!!!0!!!!(0!!!!!!!!!)!!!!33)", L"(0,\u2221((0,0)!!!*0!!!!*(0!!!!!!!!!)!!!!*33))", false},
      {L"(2,\u2221X*(3,0))", L"(2,\u2221X*(3,0))", false},
  };
  for (const auto &c : cases) {
    const std::string source(c.source, c.source + wcslen(c.source));
    TZQObj *tree = TZQObj::Parse(c.source, nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(tree->IsError()) << source;
    tree->IncRef();
    const std::wstring text = printtest::Take(tree->print(nullptr));
    EXPECT_EQ(text, c.text) << source;
    TZQObj *again = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
    if (again->IsError()) {
      ADD_FAILURE() << "the print of " << source << " does not parse";
      again->Delete();
      TZQObj::Release(tree);
      continue;
    }
    again->IncRef();
    EXPECT_EQ(printtest::Take(again->print(nullptr)), text) << source;
    if (!c.grouped) {
      EXPECT_EQ(TZQObj::CompareObjects(again, tree), 0) << source;
    }
    TZQObj::Release(again);
    TZQObj::Release(tree);
  }
}

TEST(OperatorPrint, SecondNthRootRowReadsBackIndexFirst) {
  EXPECT_EQ(Print(Op(BuildInsNthRootSwapped, V(L"X"), N(3))), L"(3 NTHROOT X)");
  EXPECT_EQ(Print(Op(Factorial, Op(BuildInsNthRootSwapped, N(8), N(3)))), L"(3 NTHROOT 8)!");
}

// A fixed buffer that runs short stops the print: never a character beyond it, and what was
// written is the start of the full text.
TEST(OperatorPrint, ShortFixedBufferTruncatesSafely) {
  TZQObj *tree = Op(BuildInsAnd, Op(BuildInsMultiply, Op(BuildInsAdd, V(L"A"), V(L"B")), Op(Neg, V(L"C"))),
                    Op(Not, Op(BuildInsOr, V(L"D"), Op(Factorial, V(L"E")))));
  tree->IncRef();
  wchar_t full[64];
  const long n = PrintToBuffer(tree, full, 64);
  ASSERT_GT(n, 1);
  const std::wstring whole(full);
  EXPECT_EQ(whole, L"(A+B)*-C AND NOT (D OR E!)");
  for (long size = 1; size < n; ++size) {
    std::wstring buffer(size_t(size) + 8, L'#');
    PrintToBuffer(tree, buffer.data(), size);
    EXPECT_EQ(buffer.substr(size_t(size)), std::wstring(8, L'#')) << size;
    const std::wstring written(buffer.c_str());
    EXPECT_LT(written.size(), size_t(size));
    EXPECT_EQ(whole.compare(0, written.size(), written), 0) << size;
  }
  TZQObj::Release(tree);
}

}  // namespace
