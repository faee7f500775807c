// The string scaffold over a caller's wide-character buffer, as text output appends to it.
#pragma once

struct CStrScaff_NC {
  long remaining;     // characters that may still be appended
  wchar_t* start;     // the buffer
  wchar_t* position;  // where the next character goes

  // Stores the character and a terminator after it; nothing when no room is left.
  void Append(wchar_t character) {
    if (remaining <= 0) return;
    *position++ = character;
    --remaining;
    *position = 0;
  }
};
