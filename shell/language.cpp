/*
 * Turns language ids into abbreviations, locale names into default ids and string ids into text,
 * falling back to an empty string, English and the caller's literal respectively.
 */
#include "shell/language.h"

#include <QLocale>

#include "runtime/resfile.h"

namespace {

const char* const Abbreviations[] = {"EN", "CHS", "FRA", "DEU", "ESP", "NLD", "PTB", "JPN", "RUS"};
static_assert(sizeof Abbreviations / sizeof *Abbreviations == kLastLanguage - kFirstLanguage + 1);

// The locale languages that choose a language by default, in id order from 1; Russian is never
// chosen by default.
const char* const LocaleLanguages[] = {"EN", "ZH", "FR", "DE", "ES", "NL", "PT", "JA"};

}  // namespace

QString CLanguageSupport::get_language_abreviation(TLanguageId id) {
  if (id < kFirstLanguage || id > kLastLanguage) return QString();
  return QString::fromLatin1(Abbreviations[id - kFirstLanguage]);
}

TLanguageId CLanguageSupport::get_default_language(const QString& localeName) {
  const QString name = localeName.toUpper();
  const int cut = name.lastIndexOf(QLatin1Char('_'));
  // A name without "_", such as "C", leaves this empty, so it matches no entry and ends as
  // English.
  const QString language = cut < 0 ? QString() : name.left(cut);
  // Ids start at 1, the table at 0: "fr_CA" is cut to "FR", found at index 2, and gives id 3,
  // whose abbreviation is "FRA".
  for (TLanguageId n = 0; n < TLanguageId(sizeof LocaleLanguages / sizeof *LocaleLanguages); ++n)
    if (language == QLatin1String(LocaleLanguages[n])) return n + 1;
  return 1;
}

TLanguageId CLanguageSupport::get_default_language() { return get_default_language(QLocale::system().name()); }

QString trs(const char* english, TStringID id, TLanguageId language) {
  const wchar_t* text = CResourceFile::StringFromID(id, language);
  // An empty resource string counts as missing, so the English literal shows instead of a blank.
  if (text != nullptr && text[0] != 0) return QString::fromWCharArray(text);
  return english != nullptr ? QString::fromUtf8(english) : QString();
}

QString trsc(const char* english, TStringID id) { return trs(english, id) + QLatin1Char(':'); }
