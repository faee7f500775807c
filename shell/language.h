// The shell's interface language, which is the calculator's: the language ids with their
// abbreviations, the default taken from the system locale, and the shell's texts by string id
// with their English fallback.
#pragma once

#include <QString>

#include "runtime/platform_language.h"
#include "runtime/resfile_types.h"

// The shell keeps no language of its own: it reads and sets the calculator's.
class CLanguageSupport {
 public:
  // Sets the calculator's language; an id outside 1 to 9 changes nothing.
  bool SetLanguage(TLanguageId id) {
    SetCurrentLanguage(id);
    return true;
  }
  TLanguageId Language() const { return GetCurrentLanguage(); }

  // "EN", "CHS", "FRA", "DEU", "ESP", "NLD", "PTB", "JPN", "RUS" for 1 to 9, else empty.
  static QString get_language_abreviation(TLanguageId id);
  QString get_current_language_abreviation() const { return get_language_abreviation(Language()); }
  // The language of a locale name such as "fr_CA" (the system's by default): the part before the
  // last "_" names it; English when it names none of the menu's languages.
  static TLanguageId get_default_language(const QString& localeName);
  static TLanguageId get_default_language();
};

// The text of a string id in a language (0: the current one), or the English literal when the
// resources have none.
QString trs(const char* english, TStringID id, TLanguageId language = 0);
// trs followed by ":".
QString trsc(const char* english, TStringID id);
