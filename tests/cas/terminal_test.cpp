// The engine's output in the terminal: UTF-8 decoding into terminal lines, and the evaluation
// entry that routes the engine's print into a fake terminal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cas/caseval.h"
#include "cas/terminal_stream.h"
#include "tests/support/cas_values.h"

namespace {

struct FakeTerminal {
  std::vector<std::wstring> lines;
  int clears = 0;
  int shows = 0;
};
FakeTerminal fake;

const TCasTerminal fakeRecord = {[](const wchar_t *line) { fake.lines.emplace_back(line); },
                                 [] {
                                   ++fake.clears;
                                   fake.lines.clear();
                                 },
                                 [] { ++fake.shows; }};

class CasTerminalOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = FakeTerminal();
    saved_ = CasTerminal;
    CasTerminal = &fakeRecord;
  }
  void TearDown() override { CasTerminal = saved_; }

  // The lines that the bytes give, the last line handed over as the evaluation entry does.
  static std::vector<std::wstring> LinesOf(const std::string &bytes, bool finish = false) {
    fake = FakeTerminal();
    giac::widgetbuf buf(&fakeRecord, 0);
    std::ostream out(&buf);
    out << bytes;
    if (finish) buf.finish();
    return fake.lines;
  }

 private:
  const TCasTerminal *saved_ = nullptr;
};

using Lines = std::vector<std::wstring>;

TEST_F(CasTerminalOutput, NewlinesMakeLinesAndShowTheTerminal) {
  EXPECT_EQ(LinesOf("abc\n"), Lines{L"abc"});
  EXPECT_EQ(fake.shows, 1);
  EXPECT_EQ(LinesOf("a\n\nb\n"), (Lines{L"a", L"", L"b"}));
  EXPECT_EQ(LinesOf("abc"), Lines{});
  EXPECT_EQ(fake.shows, 0);
  EXPECT_EQ(LinesOf("x\r\ty\n"), Lines{L"x\r\ty"});
}

TEST_F(CasTerminalOutput, FormFeedClearsAndKeepsTheLineBeingCollected) {
  fake.lines = {L"old"};
  giac::widgetbuf buf(&fakeRecord, 0);
  std::ostream out(&buf);
  out << "ab\fc\n";
  EXPECT_EQ(fake.clears, 1);
  EXPECT_EQ(fake.lines, Lines{L"abc"});
}

TEST_F(CasTerminalOutput, EndlIsANewlineAndFlushShowsNothing) {
  giac::widgetbuf buf(&fakeRecord, 0);
  std::ostream out(&buf);
  out << "ab" << std::flush;
  EXPECT_TRUE(fake.lines.empty());
  out << std::endl;
  EXPECT_EQ(fake.lines, Lines{L"ab"});
  EXPECT_TRUE(out.good());
}

TEST_F(CasTerminalOutput, Utf8Decoding) {
  const struct {
    const char *bytes;
    std::wstring line;
  } cases[] = {
      {"\xC3\xA9\n", L"\u00E9"},
      {"\xE2\x82\xAC\n", L"\u20AC"},
      // Above U+FFFF: both units of the surrogate pair.
      {"\xF0\x9F\x98\x80\n", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
      // A malformed byte is dropped alone; what follows it is read.
      {"\xC3xyz\n", L"xyz"},
      {"\xED\xA0\x80z\n", L"z"},      // an encoded surrogate
      {"\xC0\xAFz\n", L"z"},          // an overlong form
      {"\xE0\x80\x80z\n", L"z"},      // an overlong three-byte form
      {"\xF4\x90\x80\x80z\n", L"z"},  // above U+10FFFF
      {"\xF8\x80z\xBF\n", L"z"},      // bytes no sequence starts or continues with
      {"a\xE2\x82"
       "b\n",
       L"ab"},  // a sequence cut short
      {"a\xC3\xA9\xE2\x82\xAC"
       "b\n",
       L"a\u00E9\u20ACb"},
  };
  for (const auto &c : cases) EXPECT_EQ(LinesOf(c.bytes), Lines{c.line}) << c.bytes;
}

TEST_F(CasTerminalOutput, ZeroBytesDecodeToNothing) { EXPECT_EQ(LinesOf(std::string("a\0b\n", 4)), Lines{L"ab"}); }

TEST_F(CasTerminalOutput, FinishHandsOverTheLastLine) {
  EXPECT_EQ(LinesOf("abc", true), Lines{L"abc"});
  EXPECT_EQ(LinesOf("abc\n", true), Lines{L"abc"});
  EXPECT_EQ(LinesOf("", true), Lines{});
}

TEST_F(CasTerminalOutput, EnginePrintReachesTheTerminal) {
  CasVal v;
  ASSERT_TRUE(CasEvaluate("print(\"abc\")", v.Out()));
  ASSERT_FALSE(fake.lines.empty());
  EXPECT_EQ(fake.lines.back(), L"abc");
  EXPECT_GE(fake.shows, 1);
}

TEST_F(CasTerminalOutput, EngineOutputIsDecodedFromUtf8) {
  CasVal v;
  ASSERT_TRUE(CasEvaluate("print(\"d\xC3\xA9j\xC3\xA0\")", v.Out()));
  ASSERT_FALSE(fake.lines.empty());
  EXPECT_EQ(fake.lines.back(), L"d\u00E9j\u00E0");
}

// A syntax error met while the engine runs (text parsed at run time) is reported in the terminal;
// the message quotes the text it was given, and nothing past it.
TEST_F(CasTerminalOutput, SyntaxErrorMessageEndsWithTheTextParsed) {
  const std::wstring texts[] = {L"zqsyntax(n):=BEGIN LOCAL s; s:=*n; END;", L"1+*2"};
  for (const std::wstring &text : texts) {
    fake = FakeTerminal();
    const std::string entry = "expr(\"" + Utf8Of(text.c_str()) + "\")";
    CasVal v;
    CasEvaluate(entry.c_str(), v.Out());
    std::wstring message;
    for (const std::wstring &line : fake.lines)
      if (line.find(L"syntax error") != std::wstring::npos) message = line;
    ASSERT_FALSE(message.empty()) << entry;
    const size_t quoted = message.rfind(L" in ");
    ASSERT_NE(quoted, std::wstring::npos) << Utf8Of(message.c_str());
    EXPECT_EQ(message.substr(quoted + 4), text + L" ") << Utf8Of(message.c_str());
  }
}

TEST_F(CasTerminalOutput, NoTerminalDropsTheOutput) {
  CasTerminal = nullptr;
  CasVal v;
  EXPECT_TRUE(CasEvaluate("print(\"abc\")", v.Out()));
  EXPECT_TRUE(fake.lines.empty());
}

}  // namespace
