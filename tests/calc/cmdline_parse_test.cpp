// Command-line text parsed and evaluated, parsed for editors, parsed in the CAS, and the command
// name found under the cursor for help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "calc/core/cmdline_parse.h"
#include "cas/value/casvalue.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "tests/support/error_names.h"

namespace {

std::wstring Printed(TZQObj *o) {
  // An error is compared by the name of its code, so a test can expect ERInvalidInput without
  // relying on any message text.
  if (o->IsError()) return ErrorNameWide(o->Error()->Code());
  wchar_t *t = o->print(nullptr, false);
  std::wstring s = t != nullptr ? t : L"(unprintable)";
  // The printed buffer belongs to the caller; free accepts the null of an object that could not be
  // printed.
  free(t);
  return s;
}

// Prints first and deletes second, because the text is read from the object. The caller's pointer
// is dead afterwards.
std::wstring Taken(TZQObj *o) {
  std::wstring s = Printed(o);
  o->Delete();
  return s;
}

// The lookup result is dereferenced unchecked, so the name must be that of an existing built-in.
THelpID HelpOf(const wchar_t *name) { return THelpID(FindBuildInAll(name)->helpId); }

constexpr THelpID AnyHelp = 0xFFFFFFFF;  // the place of the name is checked, not its id

// The offset counts from the cursor, not from the start of the text: in "2*COS" with the cursor at
// 3, offset -1 gives index 2, where COS begins.
struct HelpCase {
  const wchar_t *text;
  long position;
  THelpID help;
  long offset, length;
};

TEST(FindHelpAt, NameUnderOrBeforeTheCursor) {
  // The length takes in the parentheses that belong to the name: 4 for "SIN(", 5 for "SIN()". A
  // call already closed before the cursor is passed over, so "SIN(COS(1), " answers with SIN at
  // -12.
  const HelpCase cases[] = {
      {L"SIN(", 4, HelpOf(L"SIN"), -4, 4},
      {L"ATAN2(1, ", 9, AnyHelp, -9, 6},
      {L"SIN(COS(1), ", 12, HelpOf(L"SIN"), -12, 4},
      {L"SIN()", 4, HelpOf(L"SIN"), -4, 5},
      {L"2*COS", 5, HelpOf(L"COS"), -3, 3},
      {L"2*COS", 3, HelpOf(L"COS"), -1, 3},
      {L"SIN(X", 5, AnyHelp, -1, 1},
      {L"", 0, NoCommandHelpId, 0, 0},
      {L")", 1, NoCommandHelpId, 0, 0},
      {L"1+2))", 5, NoCommandHelpId, 0, 0},
      {L"(1+2", 4, NoCommandHelpId, -1, 1},
      {L"NOSUCHNAME(", 11, NoCommandHelpId, -11, 11},
      {L"SIN(", 9, NoCommandHelpId, 0, 0},
  };
  for (const HelpCase &c : cases) {
    // No row expects 99, so a call that leaves an output unset fails the comparison.
    long offset = 99, length = 99;
    const THelpID id = FindHelpAt(c.text, c.position, &offset, &length);
    if (c.help != AnyHelp) {
      EXPECT_EQ(id, c.help) << c.text;
    }
    EXPECT_EQ(offset, c.offset) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
}

// A command line of the tests' own: its text, and where the cursor was put.
class CTestLine : public CEntryLine {
 public:
  const wchar_t *Text() override { return text.c_str(); }
  void SetCursor(long position) override { cursor = position; }
  void Clear() override { cleared = true; }

  std::wstring text;
  // Stays -1 until SetCursor is called, which tells an untouched cursor from one placed at 0.
  long cursor = -1;
  bool cleared = false;
};

class CommandLine : public ::testing::Test {
 protected:
  CCalc calc;
  CTestLine line;
};

TEST_F(CommandLine, EvaluatedEntriesAreRememberedOnlyWhenTheySucceed) {
  line.text = L"1+2";
  EXPECT_EQ(Taken(ParseEvalCommandLine(calc, line, true)), L"3");
  ASSERT_NE(calc.RecentCommand(0), nullptr);
  EXPECT_STREQ(calc.RecentCommand(0), L"1+2");

  line.text = L"√(-4)";
  EXPECT_EQ(Taken(ParseEvalCommandLine(calc, line, true)), L"ERInvalidInput");
  EXPECT_STREQ(calc.RecentCommand(0), L"1+2");
  // An empty second slot shows that the failed entry was not stored behind the first one either.
  EXPECT_EQ(calc.RecentCommand(1), nullptr);
  EXPECT_EQ(line.cursor, -1) << "an evaluation error leaves the cursor";

  line.text = L"4+5";
  // The last argument decides about remembering: 4+5 succeeds, yet with false 1+2 stays the newest
  // entry.
  EXPECT_EQ(Taken(ParseEvalCommandLine(calc, line, false)), L"9");
  EXPECT_STREQ(calc.RecentCommand(0), L"1+2");
}

TEST_F(CommandLine, SyntaxErrorPutsTheCursorOnIt) {
  line.text = L"1+*2";
  long at = -1;
  TZQObj *r = ParseEvalText(calc, line, line.text.c_str(), true, &at);
  ASSERT_TRUE(r->IsError());
  EXPECT_EQ(line.cursor, at);
  // The misplaced star is at index 2; a report one place to either side is accepted too.
  EXPECT_GE(at, 1);
  EXPECT_LE(at, 3);
  EXPECT_EQ(calc.RecentCommand(0), nullptr);
  TZQObj::Release(r);
}

TEST_F(CommandLine, FourRecentEntriesNewestFirst) {
  for (const wchar_t *t : {L"1", L"2", L"3", L"4", L"5"}) calc.PushLastCmd(t);
  EXPECT_STREQ(calc.RecentCommand(0), L"5");
  EXPECT_STREQ(calc.RecentCommand(3), L"2");
}

TEST_F(CommandLine, EditorParseEvaluatesAllButTheLastStatement) {
  EXPECT_EQ(Taken(ParseTextO(calc, line, L"{1,2}", true)), L"{1,2}");
  EXPECT_STREQ(calc.RecentCommand(0), L"{1,2}");
  // The store before the semicolon is carried out, so the variable becomes 5, while B+1 comes back
  // as an expression and not as 6.
  EXPECT_EQ(Taken(ParseTextO(calc, line, L"5▶B;B+1", false)), L"B+1");
  EXPECT_EQ(Printed(calc.RARZT[1]), L"5");
  // An error in an earlier statement becomes the result, and the final 7 is not returned.
  EXPECT_EQ(Taken(ParseTextO(calc, line, L"√(-4);7", false)), L"ERInvalidInput");
}

// The CAS parser of the tests: records the text and answers as told.
std::string CasText;
long CasLine = 0, CasColumn = 0, CasToken = -1;
bool CasAccepts = false;

const TCasParser TestCas = {[](const char *utf8, TCasValue *out, long *line, long *column, long *token) {
                              CasText = utf8;
                              *out = TCasValue{};
                              *line = CasLine;
                              *column = CasColumn;
                              *token = CasToken;
                              return CasAccepts;
                            },
                            [](const TCasValue *, double *out) {
                              *out = 2.5;
                              return true;
                            }};

// Only the accept flag is reset. Line, column and token keep the values of an earlier test, so a
// test that has the parser refuse must set all three.
class CasParse : public CommandLine {
 protected:
  void SetUp() override { CasAccepts = false; }
};

TEST_F(CasParse, CalculatorMarksBecomeAsciiForTheCas) {
  CasAccepts = true;
  TCasValue out{};
  EXPECT_EQ(CasParseString(TestCas, L"1\u1D073\u22122", &out, 100), nullptr);
  EXPECT_EQ(CasText, "1e3-2");
  // The limit counts characters before encoding: two characters are kept, and they make three
  // UTF-8 bytes.
  EXPECT_EQ(CasParseString(TestCas, L"x²+é", &out, 2), nullptr);
  EXPECT_EQ(CasText, "x\xC2\xB2") << "at most maxLength characters, as UTF-8";
}

struct CasErrorCase {
  const wchar_t *text;
  long line, column, token;
  long position;
};

TEST_F(CasParse, ErrorPositionsStayInTheText) {
  const CasErrorCase cases[] = {
      {L"a\nb+*c", 2, 4, 1, 5},  // line 2 starts at 2; back over "*" and one more
      {L"1+", 1, 2, -1, 2},      // end of input: one past the column, kept at the text's end
      {L"1+2", 9, 3, 1, 3},      // a line beyond the text stands at its end
      {L"*", 1, 1, 1, 1},
  };
  for (const CasErrorCase &c : cases) {
    CasLine = c.line;
    CasColumn = c.column;
    CasToken = c.token;
    TCasValue out{};
    const wchar_t *at = CasParseString(TestCas, c.text, &out, 100);
    ASSERT_NE(at, nullptr) << c.text;
    // The returned pointer points into the caller's own text, so the subtraction yields an index
    // between 0 and the text's length.
    EXPECT_EQ(at - c.text, c.position) << c.text;
  }
}

TEST_F(CasParse, CommandLineInTheCas) {
  line.text = L"x+";
  CasLine = 1;
  CasColumn = 2;
  CasToken = -1;
  TCasValue out{};
  EXPECT_FALSE(CasParseCommandLine(calc, line, TestCas, &out));
  EXPECT_EQ(line.cursor, 2);
  // A refused line keeps its text for correction; only an accepted one is cleared and remembered.
  EXPECT_FALSE(line.cleared);
  CasAccepts = true;
  line.text = L"x+1";
  EXPECT_TRUE(CasParseCommandLine(calc, line, TestCas, &out));
  EXPECT_TRUE(line.cleared);
  EXPECT_STREQ(calc.RecentCommand(0), L"x+1");
  double d = 0;
  // Null means no error position, as with CasParseString; the number itself comes from the table's
  // second lambda.
  EXPECT_EQ(CASDoubleFromString(TestCas, L"5/2", d, L"n"), nullptr);
  EXPECT_EQ(d, 2.5);
}

}  // namespace
