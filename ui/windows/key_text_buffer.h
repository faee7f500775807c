// The one buffer where the text a key types is built; the title clock writes its text here too.
// Firmware thread only.
#pragma once

// Size of the key-text buffer, terminator included.
inline constexpr long kKeyTextBufferSize = 32;

extern wchar_t KeyTextBuffer[kKeyTextBufferSize];
