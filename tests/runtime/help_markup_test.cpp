// Expansion of the example references and the substitution mark in help texts.
#include <string>
#include <vector>

#include "resfile_fixture.h"
#include "runtime/help.h"

namespace resfile_test {
namespace {

std::vector<std::wstring> reported;
void Report(const wchar_t *text) { reported.emplace_back(text); }

struct TExpanded {
  std::wstring text;
  std::vector<std::wstring> examples;
  std::vector<std::wstring> reports;
};

TExpanded Expand(const wchar_t *text, const wchar_t *examples, CResourceFile *file = nullptr) {
  reported.clear();
  wchar_t *body = text ? wcsdup2(text, long(wcslen(text))) : nullptr;
  wchar_t *lines = examples ? wcsdup2(examples, long(wcslen(examples))) : nullptr;
  long count = -1;
  EXPECT_TRUE(ExpandHelpMarkup(lines, count, body, L"SUB", file, Report, L"Item"));
  TExpanded result;
  result.text = body ? body : L"(null)";
  const wchar_t *p = lines;
  for (long k = 0; k < count; ++k, p += wcslen(p) + 1) result.examples.emplace_back(p);
  result.reports = reported;
  free(body);
  free(lines);
  return result;
}

TEST(HelpMarkup, ExampleReferencesAreReplacedInAnyOrder) {
  TExpanded e = Expand(L"Try __E2__ or __E1__.", L"a---->1\nb");
  EXPECT_EQ(e.text, L"Try b or a\u21921.");
  EXPECT_EQ(e.examples, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_TRUE(e.reports.empty());
}

TEST(HelpMarkup, AReferenceBeyondTheExamplesIsReportedAndKept) {
  TExpanded e = Expand(L"Try __E2__ or __E1__.", L"a---->1");
  EXPECT_EQ(e.text, L"Try __E2__ or a\u21921.");
  EXPECT_EQ(e.reports, std::vector<std::wstring>{L"Item Incorrect __ token __E2__"});
  EXPECT_EQ(e.examples, std::vector<std::wstring>{L"a"});

  struct Case {
    const wchar_t *text, *expected, *token;
  } cases[] = {
      {L"x __Ex__ y", L"x __Ex__ y", L"__Ex__"},
      {L"x __E1 y", L"x __E1 y", L"__E1"},
      {L"x __E1__ y", L"x __E1__ y", L"__E1__"},
      {L"x __E__", L"x __E__", L"__E__"},
      {L"x __E12345678901234567890__ y", L"x __E12345678901234567890__ y", L"__E12345678901234567890__"},
  };
  for (const Case &c : cases) {  // no examples, so no list is appended
    e = Expand(c.text, nullptr);
    EXPECT_EQ(e.text, c.expected);
    EXPECT_EQ(e.reports, std::vector<std::wstring>{std::wstring(L"Item Incorrect __ token ") + c.token});
  }
}

TEST(HelpMarkup, UnreferencedExamplesAreListedUnderTheHeaderLabel) {
  CModel model;
  SetLabel(model.Header(), kHdrLabelOne, L"Example");
  SetLabel(model.Header(), kHdrLabelMany, L"Examples");
  TExpanded e = Expand(L"Sine.", L"SIN(90)---->1\nSIN(0)", &model.file);
  EXPECT_EQ(e.text, L"Sine.\n\nExamples:\nSIN(90)\u21921\nSIN(0)\n");
  EXPECT_EQ(e.examples, (std::vector<std::wstring>{L"SIN(90)", L"SIN(0)"}));
  e = Expand(L"Sine.", L"SIN(90)---->1", &model.file);
  EXPECT_EQ(e.text, L"Sine.\n\nExample:\nSIN(90)\u21921\n");
  e = Expand(L"Sine.", L"", &model.file);
  EXPECT_EQ(e.text, L"Sine.");
  EXPECT_TRUE(e.examples.empty());
}

TEST(HelpMarkup, ExampleZeroOnlySuppressesTheList) {
  TExpanded e = Expand(L"See__E0__ below.", L"a---->1\nb");
  EXPECT_EQ(e.text, L"See below.");
  EXPECT_EQ(e.examples, (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(HelpMarkup, SubstitutionAndOtherMarks) {
  EXPECT_EQ(Expand(L"[___$___] and ___$___", nullptr).text, L"[SUB] and SUB");
  // Any other double underscore ends the expansion: the rest stays as it is.
  TExpanded e = Expand(L"___$___ __Xy ___$___ __E1__", L"a");
  EXPECT_EQ(e.text, L"SUB __Xy ___$___ __E1__\n\n:\na\n");
  EXPECT_EQ(Expand(L"end__", nullptr).text, L"end__");
  EXPECT_EQ(Expand(L"a_b_c", nullptr).text, L"a_b_c");
}

TEST(HelpMarkup, WithoutATextOnlyTheExamplesAreSplit) {
  TExpanded e = Expand(nullptr, L"1+1---->2\n__$Prog\n3");
  EXPECT_EQ(e.text, L"(null)");
  EXPECT_EQ(e.examples, (std::vector<std::wstring>{L"1+1", L"__$Prog", L"3"}));
}

}  // namespace
}  // namespace resfile_test
