// CAS text from outside (program files, objects, pasted text) is only read when it is parsed: the
// engine's parser runs none of it, a syntax error is reported without reading freed memory or a
// scanner that does not exist yet, and text nested too deeply is refused before the engine's
// recursion meets it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "cas/app_cas.h"
#include "tests/support/cas_values.h"

namespace {

// The three readers of CAS text: the calculator's parse with the error's place, the bridge's
// parse, and the object layer's text form.
bool ParsedByEveryReader(const char *text) {
  CasVal placed, bridge, stored;
  const std::wstring wide(text, text + strlen(text));
  const bool a = CasParseString(EngineCasParser, wide.c_str(), placed.Out(), LONG_MAX) == nullptr;
  const bool b = CasParseText(text, bridge.Out());
  const bool c = CasTextRestore(text, strlen(text), stored.Out());
  EXPECT_EQ(a, b) << text;
  EXPECT_EQ(a, c) << text;
  return a;
}

// Texts whose parse ran code in the engine: it applies a program or function given where a
// parameter belongs and evaluates the heads of the calls in a program's body.
TEST(CasTextParse, ReadingTextRunsNothingOfIt) {
  const struct {
    const char *text;
    const char *name;  // the name the text would write
  } cases[] = {
      {"zqpgf():=(zqpgb:=5)(1)", "zqpgb"},
      {"(x->(zqpga:=5)(x))->1", "zqpga"},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(ParsedByEveryReader(c.text)) << c.text;
    EXPECT_EQ(CasResult(c.name), c.name) << c.text << " left it unwritten";
  }
  // Evaluated on purpose, text still runs.
  EXPECT_EQ(CasResult("(x->(zqpga:=5)+x)(1)"), "6");
  EXPECT_EQ(CasResult("zqpga"), "5");
}

TEST(CasTextParse, SyntaxErrorsAreReportedWithoutCrashing) {
  const struct {
    const wchar_t *text;
    long at;
  } cases[] = {
      // Longer than the text a string keeps inside itself: the engine's excerpt was freed memory.
      {L"zqpglongname:=1+*2", 16},
      {L"zqpga:=1;\nzqpgb:=2*/3;zqpgc:=4", 19},
      // Empty once the engine has prepared it: its reporter read a scanner never set.
      {L"@@ ;", 4},
  };
  for (const auto &c : cases) {
    CasVal v;
    const wchar_t *error = CasParseString(EngineCasParser, c.text, v.Out(), LONG_MAX);
    ASSERT_NE(error, nullptr) << c.at;
    EXPECT_EQ(long(error - c.text), c.at);
  }
  CasVal v;
  EXPECT_FALSE(CasParseText("@@ ;", v.Out()));
  EXPECT_FALSE(CasTextRestore("@@ ;", 4, v.Out()));
}

TEST(CasTextParse, TextNestedTooDeeplyIsASyntaxError) {
  const auto nested = [](long depth, const char *open, const char *close) {
    std::string s;
    for (long i = 0; i < depth; ++i) s += open;
    s += "x";
    for (long i = 0; i < depth; ++i) s += close;
    return s;
  };
  EXPECT_TRUE(ParsedByEveryReader(nested(100, "(", ")").c_str()));
  EXPECT_TRUE(ParsedByEveryReader(("\"" + nested(300, "(", "") + "\"").c_str())) << "brackets in a string";
  for (const char *open : {"(", "[", "{", "sin("}) {
    const char *close = open[0] == '[' ? "]" : open[0] == '{' ? "}" : ")";
    const std::string deep = "zqpgf(x):=" + nested(3000, open, close);
    EXPECT_FALSE(ParsedByEveryReader(deep.c_str())) << open;
    const std::wstring wide(deep.begin(), deep.end());
    CasVal v;
    const wchar_t *error = CasParseString(EngineCasParser, wide.c_str(), v.Out(), LONG_MAX);
    ASSERT_NE(error, nullptr);
    // At the first bracket beyond the limit.
    const long opening = long(strlen(open));
    EXPECT_EQ(long(error - wide.c_str()), 10 + opening * 128 + opening - 1) << open;
  }
}

// Syntax errors around assignments and brackets, each read twice and back to back with the
// others: every reader reports the error and stores nothing, and no excerpt of the text the
// engine's error report takes is read from freed memory.
TEST(CasTextParse, SyntaxErrorsOfAssignmentsAndBracketsReadTwice) {
  const std::string longName(300, 'q');
  const std::string cases[] = {
      "f(x(:=):=",
      "f(x(:=):=\n",
      "f(x(:=):=\n1",
      "zqpgf(" + longName + "(:=):=\n",
      "1+\nf(x(:=):=",
      "g(x):=(:=)",
      "(:=):=",
      "a:=(",
      "a:=(\n",
      "f(x)(*",
      "f(x))\n",
      ")",
      ":=",
      "x\n:=\n",
      "zqpgh(x):=x+\n" + longName + ":=*",
      "zqpgk:=1+*2\nzqpgm:=3*/4\n",
  };
  for (int round = 0; round < 2; ++round)
    for (const std::string &text : cases) {
      SCOPED_TRACE(testing::Message() << round << ": " << text);
      EXPECT_FALSE(ParsedByEveryReader(text.c_str()));
    }
  for (const char *name : {"zqpgf", "zqpgh", "zqpgk", "zqpgm"}) EXPECT_EQ(CasResult(name), name);
  const std::string withNul("zqpgk:=(\0):=", 12);
  CasVal v;
  EXPECT_FALSE(CasTextRestore(withNul.data(), withNul.size(), v.Out()));
}

}  // namespace
