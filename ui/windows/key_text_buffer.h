// The one buffer where the text a key types is built; the title clock writes its text here too.
// Firmware thread only.
#pragma once

// Size of the key-text buffer, terminator included.
inline constexpr long kKeyTextBufferSize = 32;

// The buffer, kKeyTextBufferSize characters long; it lives as long as the program, so a text
// message may point into it until it is dispatched.
wchar_t* KeyTextBuffer();
