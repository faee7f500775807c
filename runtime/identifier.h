// Extent of a calculator identifier at the start of a text.
#pragma once

// Number of characters of the identifier that begins the text, 0 when none (or for a null text).
// U+E003 alone, and pi followed by a character below 0x80, are one-character identifiers. The
// second argument is not used.
long FindEndOfValidIdentifier(const wchar_t *text, wchar_t unused);
