/*
 * Checks how a locale picks the default language, how language numbers turn into abbreviations,
 * and what a text lookup gives when the text is missing. The chosen language outlives a single
 * support object, so the test that changes it sets it back to 1.
 */
#include <gtest/gtest.h>

#include "shell/language.h"

namespace {

TEST(Language, TheLocaleChoosesTheDefaultLanguage) {
  const struct {
    const char* locale;
    TLanguageId id;
  } cases[] = {{"fr_CA", 3}, {"pt_BR", 7}, {"ru_RU", 1}, {"C", 1},     {"", 1},      {"en_GB", 1},
               {"zh_CN", 2}, {"de_DE", 4}, {"es_ES", 5}, {"nl_NL", 6}, {"ja_JP", 8}, {"sr_Latn_RS", 1}};
  for (const auto& c : cases) EXPECT_EQ(CLanguageSupport::get_default_language(c.locale), c.id) << c.locale;
}

TEST(Language, AbbreviationsOfTheNineLanguagesAndNoneBeyond) {
  EXPECT_EQ(CLanguageSupport::get_language_abreviation(1), "EN");
  EXPECT_EQ(CLanguageSupport::get_language_abreviation(3), "FRA");
  EXPECT_EQ(CLanguageSupport::get_language_abreviation(9), "RUS");
  EXPECT_EQ(CLanguageSupport::get_language_abreviation(0), "");
  EXPECT_EQ(CLanguageSupport::get_language_abreviation(10), "");
  // The language support sets the calculator's language, which takes 1 to 9 alone.
  CLanguageSupport support;
  // GetCurrentLanguage sees the 3 set through this object, so the setting is shared and not
  // private to it.
  EXPECT_TRUE(support.SetLanguage(3));
  EXPECT_EQ(support.Language(), 3);
  EXPECT_EQ(GetCurrentLanguage(), 3);
  // A number outside 1 to 9 also returns true; only Language(), still 3, shows that 42 was not
  // taken.
  EXPECT_TRUE(support.SetLanguage(42));
  EXPECT_EQ(support.Language(), 3);
  EXPECT_EQ(support.get_current_language_abreviation(), "FRA");
  support.SetLanguage(1);
}

TEST(Language, AMissingTextIsItsEnglishLiteral) {
  const TStringID missing = (39u << 9) + 510;
  EXPECT_EQ(trsc("Size", missing), "Size:");
  EXPECT_EQ(trs("Größe", missing, 4), QString::fromUtf8("Größe"));
  EXPECT_EQ(trs(nullptr, missing), "");
}

}  // namespace
