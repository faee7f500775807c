#include "runtime/wstring_space.h"

#include <cstring>

const wchar_t WhiteSpaceChars[22] = {
    0x0020, 0x0009, 0x000A, 0x000D, 0x000B, 0x000C, 0x0085, 0x2000, 0x2001, 0x2002, 0x2003,
    0x2004, 0x2005, 0x2006, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x205F, 0x3000, 0,
};

bool iswspace2(wchar_t c) {
  if (c == 0) return false;
  for (const wchar_t *w = WhiteSpaceChars; *w != 0; ++w)
    if (*w == c) return true;
  return false;
}

wchar_t *wcstrim2(wchar_t *s) {
  if (s == nullptr) return nullptr;
  size_t n = 0;
  while (s[n] != 0) ++n;
  while (n > 0 && iswspace2(s[n - 1])) --n;
  s[n] = 0;
  size_t lead = 0;
  while (lead < n && iswspace2(s[lead])) ++lead;
  if (lead > 0) memmove(s, s + lead, (n - lead + 1) * sizeof(wchar_t));
  return s;
}
