// The white-space set of calculator text.
#pragma once

// The 21 white-space characters, zero-terminated. U+00A0, U+1680 and U+2007 are not among them.
extern const wchar_t WhiteSpaceChars[22];

// True when c is in WhiteSpaceChars; false for 0.
bool iswspace2(wchar_t c);
// Removes leading and trailing white space in place, moving the rest to the start; returns s.
wchar_t *wcstrim2(wchar_t *s);
