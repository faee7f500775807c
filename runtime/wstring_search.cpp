#include "runtime/wstring_search.h"

#include "runtime/casefold.h"

namespace {

bool Equal(wchar_t a, wchar_t b) { return a == b; }
bool EqualFolded(wchar_t a, wchar_t b) { return a == b || wtolower(a) == wtolower(b); }

template <typename Match>
const wchar_t *FindChar(const wchar_t *s, wchar_t c, Match match) {
  if (s == nullptr) return nullptr;
  for (; *s != 0; ++s)
    if (match(*s, c)) return s;
  return nullptr;
}

template <typename Match>
const wchar_t *FindText(const wchar_t *haystack, const wchar_t *needle, Match match) {
  if (needle == nullptr || needle[0] == 0) return haystack;
  if (haystack == nullptr) return nullptr;
  if (needle[1] == 0) return FindChar(haystack, needle[0], match);
  for (const wchar_t *h = haystack; *h != 0; ++h) {
    long i = 0;
    while (needle[i] != 0 && h[i] != 0 && match(h[i], needle[i])) ++i;
    if (needle[i] == 0) return h;
    if (h[i] == 0) return nullptr;  // the rest of the haystack is shorter than the needle
  }
  return nullptr;
}

}  // namespace

const wchar_t *wcschr2(const wchar_t *s, wchar_t c) { return FindChar(s, c, Equal); }

const wchar_t *wcschr2(const wchar_t *s, wchar_t c, long size) {
  if (s == nullptr || size <= 1) return nullptr;
  for (long i = 0; i < size - 1 && s[i] != 0; ++i)
    if (s[i] == c) return s + i;
  return nullptr;
}

const wchar_t *wcsichr2(const wchar_t *s, wchar_t c) { return FindChar(s, c, EqualFolded); }

const wchar_t *wcsrchr2(const wchar_t *s, wchar_t c) {
  if (s == nullptr) return nullptr;
  const wchar_t *found = nullptr;
  for (; *s != 0; ++s)
    if (*s == c) found = s;
  return found;
}

const wchar_t *wcsstr2(const wchar_t *haystack, const wchar_t *needle) { return FindText(haystack, needle, Equal); }
const wchar_t *wcsistr2(const wchar_t *haystack, const wchar_t *needle) {
  return FindText(haystack, needle, EqualFolded);
}
