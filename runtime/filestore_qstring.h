// Conversions between wide strings (UTF-32 wchar_t) and the platform's strings.
#pragma once

#include <QString>

// Writes the text as UTF-32 code points (surrogate pairs combined) and a terminator into buffer,
// which must have room for them; returns the number of characters.
long toWCharArray(const QString &text, wchar_t *buffer);

// The same into a new malloc buffer that the caller frees; null when memory is short.
wchar_t *toWCharArray(const QString &text);

// A platform string from UTF-32 text; length -1 reads up to the terminator; null gives an empty
// string.
QString fromWCharArray(const wchar_t *text, int length = -1);
