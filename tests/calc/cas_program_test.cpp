// The CAS as the calculator parses and runs it: the CAS parse with the error's place in the
// text, numeric approximation, and the CAS sections of program files, run behind the bridge's
// refused commands.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/cmdline_parse.h"
#include "objects/eval/eval_hooks.h"
#include "objects/language/progfile.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/support/cas_values.h"
// Last: the Qt headers it brings define names the calculator's headers use.
#include "tests/support/work_folder.h"

namespace {

class CasPrograms : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    calc = varstest::PlainCalc<CCalc>();
  }
  void TearDown() override {
    calc.reset();
    WorkFolderTest::TearDown();
  }

  static wchar_t *Copy(const wchar_t *s) { return wcsdup(s); }

  std::unique_ptr<CCalc> calc;
};

TEST_F(CasPrograms, SyntaxErrorsArePlacedInTheText) {
  const struct {
    const wchar_t *text;
    long at;  // -1: parses
  } cases[] = {
      {L"1+*2", 2}, {L"a:=1;\nb:=2*/3", 11}, {L"\u00E9\u00E9+*2", 3},
      {L"1+", 2},   {L"sqrt(", -1},          {L"1\u1D073\u22122", -1},
  };
  for (const auto &c : cases) {
    CasVal v;
    const wchar_t *error = CasParseString(EngineCasParser, c.text, v.Out(), LONG_MAX);
    EXPECT_EQ(error == nullptr ? -1 : long(error - c.text), c.at) << c.at;
  }
  CasVal v;
  ASSERT_EQ(CasParseString(EngineCasParser, L"1\u1D073\u22122", v.Out(), LONG_MAX), nullptr);
  char *text = CasValueText(v.Get());
  EXPECT_STREQ(text, "1000.0-2");
  free(text);
}

TEST_F(CasPrograms, NumericApproximation) {
  double d = 0;
  const wchar_t *notNumeric = L"not numeric";
  EXPECT_EQ(CASDoubleFromString(EngineCasParser, L"1/4", d, notNumeric), nullptr);
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(CASDoubleFromString(EngineCasParser, L"zqnonumber+1", d, notNumeric), notNumeric);
}

TEST_F(CasPrograms, SectionsOfAProgramRunInTheCas) {
  CProgram p(L"CasSec", true);
  ASSERT_TRUE(p.SetSource(Copy(L"#cas\nzqsecf(x):=x^2+1;\n#end\nEXPORT zqsecv;"), true, false));
  EXPECT_TRUE(p.record.flags1 & ProgramHasCas);
  EXPECT_EQ(CasResult("zqsecf(3)"), "10");

  long line = 0, position = 0;
  EXPECT_FALSE(p.SetSource(Copy(L"#cas\nzqsecg(x):=x+*1;\n#end"), true, false, &line, &position));
  EXPECT_EQ(line, 2);
  EXPECT_EQ(position, 18) << "at the CAS's error";
}

// A program file from outside: opening it and checking its text (the program grammar's parse, as
// the editor's Check does) run none of its CAS sections, and a damaged section is a syntax error.
TEST_F(CasPrograms, OpeningOrCheckingAProgramRunsNoneOfIt) {
  const wchar_t *source = L"#cas\nzqopena:=5;\nzqopenf():=(zqopenb:=6)(1);\n#end\nEXPORT zqopenv;";
  {
    CProgram written(L"CasOpen", true);
    ASSERT_TRUE(written.SetSource(Copy(source), true, true));
    ASSERT_TRUE(written.save());
  }
  CProgram opened(L"CasOpen", false);
  EXPECT_TRUE(opened.IsLoaded());
  EXPECT_TRUE(opened.record.flags1 & ProgramHasCas);
  int programInput = 0;
  const auto check = [&](const wchar_t *text) {
    const wchar_t *end = nullptr;
    TZQObj *block = TZQObj::Parse(text, &end, reinterpret_cast<TProgramParserInput *>(&programInput), nullptr, nullptr,
                                  false, false);
    const long at = block->IsError() ? long(end - text) : -1;
    block->Delete();
    return at;
  };
  EXPECT_EQ(check(source), -1);
  EXPECT_EQ(CasResult("zqopena"), "zqopena");
  EXPECT_EQ(CasResult("zqopenb"), "zqopenb");
  // Empty once the engine has prepared it, the section crashed the engine's error report.
  EXPECT_EQ(check(L"#cas\n@@ ;\n#end"), 6);
  // Syntax errors whose report quotes the section's line, each checked twice.
  for (int round = 0; round < 2; ++round)
    for (const wchar_t *text : {L"#cas\nf(x(:=):=\n#end", L"#cas\nzqopeng(abcdefghijklmnopqrstuvwxyz(:=):=\n#end"})
      EXPECT_GT(check(text), 0) << round;
}

TEST_F(CasPrograms, SectionsStayBehindTheRefusedCommands) {
  ASSERT_NE(AppCore.evalCasSection, nullptr);
  const wchar_t *text = L"\nmkdir(\"zqsection\")";
  TCasValue value{};
  ASSERT_EQ(EvalHooks.language.casSectionParser(text, &value, long(wcslen(text))), nullptr);
  TZQObj *section = TZQObj::NewGen(&value);
  CasValueRelease(&value);
  section->IncRef();
  EXPECT_FALSE(AppCore.evalCasSection(section));
  TZQObj::Release(section);
  EXPECT_FALSE(std::filesystem::exists("zqsection"));

  TZQObj *number = TZQObj::NewReal(1);
  EXPECT_FALSE(AppCore.evalCasSection(number)) << "only CAS objects are sections";
}

}  // namespace
