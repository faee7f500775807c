// The current language of the user interface.
//
// The platform layer holds the calculator's language, the one language setting: the resource
// strings are looked up in it, Home Settings and the calculator's retained settings keep it, and
// the shell's language support reads and sets it here, from any thread. A change is announced to
// the shell (CPlatformSignals::languageChanged), whichever side made it.
#pragma once

// 1 English, 2 Simplified Chinese, 3 French, 4 German, 5 Spanish, 6 Dutch, 7 Portuguese,
// 8 Japanese, 9 Russian.
using TLanguageId = long;

constexpr TLanguageId kFirstLanguage = 1;
constexpr TLanguageId kLastLanguage = 9;

// The current language; English until one is set.
TLanguageId GetCurrentLanguage();

// Makes the language current and announces a change; an id outside 1 to 9 is ignored.
void SetCurrentLanguage(TLanguageId id);
