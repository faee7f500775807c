// The current language of the user interface.
//
// The platform layer holds the language that the shell's language support shows and that the
// resource strings are looked up in; the shell and the firmware read and set it here from any
// thread.
#pragma once

// 1 English, 2 Simplified Chinese, 3 French, 4 German, 5 Spanish, 6 Dutch, 7 Portuguese,
// 8 Japanese, 9 Russian.
using TLanguageId = long;

constexpr TLanguageId kFirstLanguage = 1;
constexpr TLanguageId kLastLanguage = 9;

// The current language; English until one is set.
TLanguageId GetCurrentLanguage();

// Makes the language current; an id outside 1 to 9 is ignored.
void SetCurrentLanguage(TLanguageId id);
