// Help texts gathered along the language chain of the generated resource files.
#include "resfile_fixture.h"
#include "runtime/calc_services.h"
#include "runtime/help_product.h"

namespace resfile_test {
namespace {

struct THelp {
  long found;
  std::wstring text, title;
  std::vector<std::wstring> examples;
  bool textIsNull;
};

THelp HelpOf(THelpID id, long language) {
  wchar_t *text, *title, *examples;
  long count = -1;
  THelp help;
  help.found = CResourceFile::GetHelp(id, text, title, count, examples, language);
  help.textIsNull = text == nullptr;
  help.text = text ? text : L"";
  EXPECT_NE(title, nullptr);
  help.title = title ? title : L"";
  const wchar_t *p = examples;
  for (long k = 0; k < count; ++k, p += wcslen(p) + 1) help.examples.emplace_back(p);
  EXPECT_EQ(examples == nullptr, count == 0);
  free(text);
  free(title);
  free(examples);
  return help;
}

using HelpTexts = GeneratedResources;

TEST_F(HelpTexts, PartsComeFromTheFirstLanguageThatHasThem) {
  // The French topic has its own title and nothing else; text and examples come from English.
  THelp french = HelpOf(1224, 3);
  EXPECT_EQ(french.found, 7);
  EXPECT_EQ(french.title, L"Sinus");
  EXPECT_EQ(french.text,
            L"SIN(value)\nThe sine of value in the current angle measure.\n"
            L"In degrees, SIN(90)\u21921 and SIN(0)\u21920.");
  EXPECT_EQ(french.examples, (std::vector<std::wstring>{L"SIN(90)", L"SIN(0)"}));
  EXPECT_EQ(HelpOf(1224, 1).title, L"Sine");
  SetCurrentLanguage(3);
  EXPECT_EQ(HelpOf(1224, 0).title, L"Sinus");
}

TEST_F(HelpTexts, AMissingTopicGivesEmptyParts) {
  THelp help = HelpOf(4321, 3);
  EXPECT_EQ(help.found, 0);
  EXPECT_TRUE(help.textIsNull);
  EXPECT_EQ(help.title, L"");
  EXPECT_TRUE(help.examples.empty());
}

TEST_F(HelpTexts, TheProductPageNamesTheVersionAndTheHost) {
  THelp help = HelpOf(kProductHelpId, 1);
  EXPECT_EQ(help.found, 3);
  EXPECT_NE(help.text.find(L"Version 1.4.9, built 2017 11 15 (13011) BETA."), std::wstring::npos)
      << std::string(help.text.begin(), help.text.end());
  EXPECT_NE(help.text.find(L"Running on Emu ("), std::wstring::npos);
  EXPECT_EQ(help.text.find(L'|'), std::wstring::npos);
}

TEST_F(HelpTexts, ShortTitlesFollowTheChain) {
  const wchar_t *title = CResourceFile::GetHelpShort(1, 3);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title, L"Aide");
  title = CResourceFile::GetHelpShort(5, 3);  // the French file has no such topic
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title, L"Modes");
  EXPECT_EQ(CResourceFile::GetHelpShort(4321, 3), nullptr);
}

TEST(HelpProductMarks, MarksAreReplacedAndOtherBarsKept) {
  wchar_t *text = ExpandProductMarks(L"|C| |D| |H| |S|.|X| a|b |V");
  EXPECT_STREQ(text, L"1.4.9 2017 Emu .|X| a|b |V");
  free(text);
  TCalcServices services = {};
  strcpy(services.serial, "0123456789ABCDE");
  TCalcServices *saved = CalcServices;
  CalcServices = &services;
  text = ExpandProductMarks(L"[|S|] |V|");
  CalcServices = saved;
  EXPECT_STREQ(text, L"[0123456789ABCDE] 2017 11 15 (13011) BETA");
  free(text);
}

}  // namespace
}  // namespace resfile_test
