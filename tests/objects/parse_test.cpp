// The parser: precedence, implicit products, names and calls, statements, RPN entry, error codes
// and positions, tolerant parsing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "parse_test_printer.h"

using parsetest::Shape;

namespace {

// Parses text and spells the result; failures spell as "ERR<code>@<position>".
std::string Parsed(const wchar_t *text, bool rpn = false, bool single = false,
                   long (*callback)(const wchar_t *, long, TEvaluationEnvironment *) = nullptr) {
  const wchar_t *end = reinterpret_cast<const wchar_t *>(1);
  TZQObj *o = TZQObj::Parse(text, &end, nullptr, callback, nullptr, rpn, single);
  std::string s = Shape(o);
  if (o->IsError()) {
    s += "@" + (end == nullptr ? std::string("null") : std::to_string(end - text));
  } else {
    EXPECT_EQ(end, nullptr) << s;
  }
  o->Delete();
  return s;
}

struct ParseCase {
  const wchar_t *text;
  const char *shape;
};

TEST(Parse, PrecedenceAndGrouping) {
  const ParseCase cases[] = {
      {L"1+2*3", "+(1,*(2,3))"},
      {L"2^3^2", "^(2,^(3,2))"},
      {L"8/4/2", "/(/(8,4),2)"},
      {L"1-2+3", "+(-(1,2),3)"},
      {L"-2^2", "NEG(^(2,2))"},
      {L"-2+3", "+(NEG(2),3)"},
      {L"2*-3", "*(2,NEG(3))"},
      {L"\u221A4+5", "+(<221A>(4),5)"},
      {L"1+2=3", "=(+(1,2),3)"},
      {L"X<>Y", "<>(X,Y)"},
      {L"X\u2264Y", "<2264>(X,Y)"},
      {L"X==Y", "==(X,Y)"},
      {L"X ANDY", "AND(X,Y)"},
      {L"X and Y OR Z", "OR(AND(X,Y),Z)"},
      {L"NOT X AND Y", "AND(NOT(X),Y)"},
      {L"X:=1+2", ":=(X,+(1,2))"},
      {L"1+X\u25B6Y", "<25B6>(+(1,X),Y)"},
      {L"A MOD B*C", "*(MOD(A,B),C)"},
      {L"A mod B", "MOD(A,B)"},
      {L"X xor Y", "XOR(X,Y)"},
      {L"X\u2260Y", "<2260>(X,Y)"},
      {L"X\u2265Y", "<2265>(X,Y)"},
      {L"X.*Y", ".*(X,Y)"},
      {L"3!+X\u00B2", "+(!(3),<B2>(X))"},
      {L"X\uE004", "<E004>(X)"},
      {L"(1+2)*3", "*(((+(1,2)),3)"},
      {L"  1 +\t2  ", "+(1,2)"},
  };
  for (const ParseCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

TEST(Parse, ImplicitProducts) {
  const ParseCase cases[] = {
      {L"2X", "*(2,X)"},
      {L"2 X", "*(2,X)"},
      {L"X Y", "*(X,Y)"},
      {L"(1)(2)", "*(((1),((2))"},
      {L"2X^2", "*(2,^(X,2))"},
      {L"AB", "*(A,B)"},
      {L"ABC", "*(*(A,B),C)"},
      {L"2AB+1", "+(*(*(2,A),B),1)"},
      // Operands on two lines of one expression are not multiplied.
      {L"2\nX", "ERR22@1"},
      {L"2  \r\n  X", "ERR22@4"},
      {L"ab", "ERR22@2"},
  };
  for (const ParseCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

TEST(Parse, NamesAndCalls) {
  const ParseCase cases[] = {
      {L"SIN(X)", "SIN(X)"},
      {L"sin(X)", "SIN(X)"},
      {L"SIN (X)", "SIN(X)"},
      {L"LOG(2,8)", "LOG(2,8)"},
      {L"LOG[2,8]", "LOG(2,8)"},
      {L"SQRT(4)", "<221A>(4)"},
      {L"SIN", "ERR22@3"},
      {L"SIN(X,Y)", "ERR22@7"},
      {L"SIN(X Y", "ERR22@7"},
      {L"X(2)", "ERR22@2"},
      {L"X()", "X"},
      {L"MOD", "ERR22@3"},
      {L"AND+1", "ERR22@3"},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", "ERR22@0"},
  };
  for (const ParseCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

// Knows one name, "f", taking up to 40 arguments.
long FortyArgs(const wchar_t *name, long length, TEvaluationEnvironment *) {
  return length == 1 && name[0] == L'f' ? 40 << 8 : -1;
}

std::wstring CallOf(long n) {
  std::wstring s = L"f(";
  for (long i = 0; i < n; ++i) s += (i ? L"," : L"") + std::to_wstring(i % 10);
  return s + L")";
}

TEST(Parse, NameCallbackAndArgumentLimit) {
  EXPECT_EQ(Parsed(L"f(1,2)", false, false, FortyArgs), "@f(1,2)");
  EXPECT_EQ(Parsed(L"f", false, false, FortyArgs), "@f");
  EXPECT_EQ(Parsed(L"f(1)", false, false, nullptr), "ERR22@1");
  // The evaluator walks arguments with a 5-bit cursor: 31 is the most a call can hold.
  const std::string at31 = Parsed(CallOf(31).c_str(), false, false, FortyArgs);
  EXPECT_EQ(at31.substr(0, 5), "@f(0,");
  const std::wstring over = CallOf(32);
  EXPECT_EQ(Parsed(over.c_str(), false, false, FortyArgs), "ERR45@" + std::to_string(over.size()));
}

TEST(Parse, StatementsAndResults) {
  EXPECT_EQ(Parsed(L"1;2"), "BLOCK(1;2)");
  EXPECT_EQ(Parsed(L"1; 2 ;X"), "BLOCK(1;2;X)");
  EXPECT_EQ(Parsed(L"1;"), "1");
  EXPECT_EQ(Parsed(L"1;;2"), "ERR22@2");
  EXPECT_EQ(Parsed(L""), "ERR24@0");
  EXPECT_EQ(Parsed(L"   "), "ERR24@0");
  EXPECT_EQ(Parsed(L"1+"), "ERR22@2");
  EXPECT_EQ(Parsed(L"1)"), "ERR55@1");
  EXPECT_EQ(Parsed(L"1]"), "ERR55@1");
  EXPECT_EQ(Parsed(L"1 END"), "ERR55@2");
  // The single-expression grammar takes no statement separator.
  EXPECT_EQ(Parsed(L"1+2", false, true), "+(1,2)");
  EXPECT_EQ(Parsed(L"1;2", false, true), "ERR55@1");

  const wchar_t *end = nullptr;
  EXPECT_EQ(TZQObj::Parse(nullptr, &end, nullptr, nullptr, nullptr, false, false), ZQStaticError(ERInvalidInput));
  // Failures give the shared error objects.
  EXPECT_EQ(TZQObj::Parse(L"1+", &end, nullptr, nullptr, nullptr, false, false), ZQStaticError(ERSyntax));
}

std::wstring Repeated(const wchar_t *item, wchar_t separator, long n) {
  std::wstring s;
  for (long i = 0; i < n; ++i) s += (i ? std::wstring(1, separator) : L"") + item;
  return s;
}

TEST(Parse, BlockLimits) {
  // 9999 statements fit in a block, 10000 items in an RPN entry; one more is ERInsufisantMemory.
  EXPECT_EQ(Parsed(Repeated(L"1", L';', 9999).c_str()).substr(0, 8), "BLOCK(1;");
  EXPECT_EQ(Parsed(Repeated(L"1", L';', 10000).c_str()).substr(0, 6), "ERR38@");
  EXPECT_EQ(Parsed(Repeated(L"1", L' ', 10000).c_str(), true).substr(0, 8), "BLOCK(1;");
  EXPECT_EQ(Parsed(Repeated(L"1", L' ', 10001).c_str(), true).substr(0, 6), "ERR38@");
}

TEST(Parse, StatementBlockRecordsOffsets) {
  TZQObj *o = TZQObj::Parse(L"1; X+2 ;3", nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_EQ(o->Kind(), ZQObjBlock);
  ASSERT_TRUE(o->type & ZQObjOwnedBuffer);
  ASSERT_EQ(o->List()->Length(), 3);
  const int32_t *offsets = reinterpret_cast<const int32_t *>(o->List()->Items()[3]);
  EXPECT_EQ(offsets[0], 0);
  EXPECT_EQ(offsets[1], 3);
  EXPECT_EQ(offsets[2], 8);
  EXPECT_EQ(offsets[3], 9);
  o->Delete();
}

// Each sequence keeps its own statements' offsets when sequences nest.
TEST(Parse, NestedBlocksRecordTheirOwnOffsets) {
  const auto offsetsOf = [](const TZQObj *block) {
    EXPECT_TRUE(block->type & ZQObjOwnedBuffer);
    const int32_t *o = reinterpret_cast<const int32_t *>(block->List()->Items()[block->List()->Length()]);
    return std::vector<int32_t>(o, o + block->List()->Length() + 1);
  };
  TZQObj *o = TZQObj::Parse(L"IF 1 THEN 2; 33; END; 4", nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_EQ(o->Kind(), ZQObjBlock);
  EXPECT_EQ(offsetsOf(o), (std::vector<int32_t>{0, 22, 23}));
  const TZQObj *ifCall = o->List()->Item(0);
  ASSERT_EQ(ifCall->Kind(), ZQObjCall);
  const TZQObj *then = ifCall->Function()->Arg(1);
  ASSERT_EQ(then->Kind(), ZQObjBlock);
  EXPECT_EQ(offsetsOf(then), (std::vector<int32_t>{10, 13, 17}));
  o->Delete();
}

TEST(Parse, RpnEntry) {
  EXPECT_EQ(Parsed(L"3 4 +", true), "BLOCK(3;4;+(0,0))");
  EXPECT_EQ(Parsed(L"5", true), "5");
  EXPECT_EQ(Parsed(L"-3 X", true), "BLOCK(-3;X)");
  EXPECT_EQ(Parsed(L"1 2 SIN(2)", true), "ERR22@10");
  EXPECT_EQ(Parsed(L"1 LOG(2)", true), "BLOCK(1;LOG(0,0))");
  EXPECT_EQ(Parsed(L"1 LOG()", true), "BLOCK(1;LOG(0))");
  EXPECT_EQ(Parsed(L"1 LOG(3)", true), "ERR22@8");
  EXPECT_EQ(Parsed(L"1 LOG(x)", true), "ERR22@5");
  EXPECT_EQ(Parsed(L"2 1 NTHROOT", true), "BLOCK(2;1;NTHROOT(0,0))");
  EXPECT_EQ(Parsed(L"1 // note\n 2", true), "BLOCK(1;2)");
  EXPECT_EQ(Parsed(L"(1,2) 3i4", true), "BLOCK((1,2);(3,4))");
  EXPECT_EQ(Parsed(L"3i 4", true), "ERR22@2");
  EXPECT_EQ(Parsed(L"(X,2)", true), "ERR22@2");
  EXPECT_EQ(Parsed(L"'X+1' 5_m", true), "BLOCK(QUOTE(+(X,1));5_m)");
  EXPECT_EQ(Parsed(L"  ", true), "ERR24@0");
  EXPECT_EQ(Parsed(L"zz", true), "ERR22@2");
  EXPECT_EQ(Parsed(L"`X+1`", true), "`(+(X,1))");
  // A list literal of RPN entry is evaluated while it is read; its error ends the parse.
  EXPECT_EQ(Parsed(L"{1+1,2} 3", true), "BLOCK({2,2};3)");
  EXPECT_EQ(Parsed(L"{SIN(\"a\")} 3", true).substr(0, 5), "ERR47");
  // The backquote is a quote only in RPN entry.
  EXPECT_EQ(Parsed(L"`X+1`"), "ERR22@2");

  TZQObj *o = TZQObj::Parse(L"3 4 +", nullptr, nullptr, nullptr, nullptr, true, false);
  ASSERT_EQ(o->Kind(), ZQObjBlock);
  EXPECT_FALSE(o->type & ZQObjOwnedBuffer);
  const TZQObj *plus = o->List()->Item(2);
  EXPECT_EQ(plus->Function()->row, &BuildIns[BuildInsAdd]);
  EXPECT_TRUE(plus->type & ZQObjNoArgEval);
  EXPECT_EQ(plus->Function()->Arg(0), ZQObjZero());
  EXPECT_EQ(o->List()->Item(0)->type & ZQObjNoArgEval, 0);
  o->Delete();
}

TEST(Parse, TolerantModeKeepsRawText) {
  const wchar_t **tolerant = reinterpret_cast<const wchar_t **>(~uintptr_t(0));
  struct Case {
    const wchar_t *text;
    const char *shape;
  } cases[] = {
      {L"1+ab", "+(1,RAW\"ab\")"},         {L"SIN(X,Y)*2", "*(RAW\"SIN(X,Y)\",2)"}, {L"{1,2)+1", "RAW\"{1,2)+1\""},
      {L"{1,2)}*X", "*(RAW\"{1,2)}\",X)"}, {L"[1,2}]+3", "+(RAW\"[1,2}]\",3)"},     {L"5_(m/s+X", "RAW\"5_(m/s+X\""},
  };
  for (const Case &c : cases) {
    TZQObj *o = TZQObj::Parse(c.text, tolerant, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(Shape(o), c.shape) << parsetest::Narrow(c.text);
    o->Delete();
  }
  // A failure that consumed nothing keeps the failing character, so that parsing moves on.
  TZQObj *o = TZQObj::Parse(L"1 ,X 2", tolerant, nullptr, nullptr, nullptr, true, false);
  EXPECT_EQ(Shape(o), "BLOCK(1;RAW\",\";X;2)");
  o->Delete();
  o = TZQObj::Parse(L"1+)", tolerant, nullptr, nullptr, nullptr, false, false);
  EXPECT_EQ(Shape(o), "+(1,RAW\")\")");
  o->Delete();
}

// Every use of a local name refers to one identifier of the parse, and a name used more often than
// one object's reference count holds still parses into a program that runs.
TEST(Parse, LocalNameUsedMoreOftenThanAReferenceCountHolds) {
  std::wstring text = L"LOCAL a:=0; ";
  for (int i = 0; i < 3000; ++i) text += L"a:=a+a+a+a+a+a-a-a-a-a-a+1; ";
  text += L"a";
  TZQObj *program = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_FALSE(program->IsError()) << program->Error()->Code();
  program->IncRef();
  TZQObj *sum = EvalObject(program);
  long value = 0;
  EXPECT_TRUE(sum->GetInteger(&value, true));
  EXPECT_EQ(value, 3000);
  sum->Delete();
  TZQObj::Release(program);
}

// n FOR loops in a row, each holding an assignment and a conditional, after the declaration of
// their locals and before the program's last statement, last.
std::wstring Loops(int n, const wchar_t *last) {
  std::wstring t = L"LOCAL a:=1, b:=2, k; ";
  for (int i = 0; i < n; ++i) t += L"FOR k FROM 1 TO 3 DO a:=a+IP(k*FP(b)); IF a>b THEN b:=a-b; END; END; ";
  return t + last;
}

// A failure at the end of a long program is reported there, after everything before it parsed.
TEST(Parse, LongProgramFailsAtItsEnd) {
  const std::wstring whole = Loops(9000, L"a");
  const std::string shape = Parsed(whole.c_str());
  EXPECT_EQ(shape.substr(0, 12), "BLOCK(LOCAL(") << shape.substr(0, 40);
  EXPECT_EQ(shape.substr(shape.size() - 4), ";@a)");
  const std::wstring open = Loops(9000, L"a+");
  EXPECT_EQ(Parsed(open.c_str()), "ERR22@" + std::to_string(open.size()));
  const std::wstring closed = Loops(9000, L"a)");
  EXPECT_EQ(Parsed(closed.c_str()), "ERR55@" + std::to_string(closed.size() - 1));
  const std::wstring unended = Loops(9000, L"FOR k FROM 1 TO 3 DO a");
  EXPECT_EQ(Parsed(unended.c_str()), "ERR22@" + std::to_string(unended.size()));
}

// Loops nested a thousand deep: each loop's body is the next loop.
TEST(Parse, LoopsNestedAThousandDeep) {
  constexpr int Depth = 1000;
  std::wstring text = L"LOCAL a:=0, k; ";
  for (int i = 0; i < Depth; ++i) text += L"FOR k FROM 1 TO 1 DO ";
  text += L"a:=a+1; ";
  for (int i = 0; i < Depth; ++i) text += L"END; ";
  text += L"a";
  TZQObj *program = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_FALSE(program->IsError()) << program->Error()->Code();
  ASSERT_EQ(program->Kind(), ZQObjBlock);
  ASSERT_EQ(program->List()->Length(), 3u);
  int depth = 0;
  const TZQObj *loop = program->List()->Item(1);
  while (loop->Kind() == ZQObjCall && loop->Function()->row != nullptr &&
         std::wstring(loop->Function()->row->name) == L"FOR") {
    ++depth;
    const TZQObj *body = loop->Function()->Arg(4);
    ASSERT_EQ(body->Kind(), ZQObjBlock);
    ASSERT_EQ(body->List()->Length(), 1u);
    loop = body->List()->Item(0);
  }
  EXPECT_EQ(depth, Depth);
  EXPECT_EQ(Shape(loop), ":=(@a,+(@a,1))");
  program->Delete();
  // One END short: the outermost loop is left open at the end of the text.
  const std::wstring shortText = text.substr(0, text.size() - 6) + L" a";
  EXPECT_EQ(Parsed(shortText.c_str()).substr(0, 6), "ERR22@");
}

// A name is a local only up to the end of the sequence that declares it, however often it was
// one before: later uses are read afresh.
TEST(Parse, LocalNamesEndWithTheirSequence) {
  const ParseCase cases[] = {
      {L"IF 1 THEN LOCAL q:=1; q:=q+1; END; q(2)", "ERR22@36"},
      {L"IF 1 THEN LOCAL q:=1; q:=q+1; q; END; q", "ERR22@39"},
      {L"LOCAL q:=1; q:=q+1; IF 1 THEN q(2); END; q", "BLOCK(LOCAL(q,1);:=(@q,+(@q,1));IF(1,BLOCK(@q(2)));@q)"},
      {L"IF 1 THEN LOCAL q:=1; q; END; LOCAL q:=2; q(1)", "BLOCK(IF(1,BLOCK(LOCAL(q,1);@q));LOCAL(q,2);@q(1))"},
  };
  for (const ParseCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

}  // namespace
