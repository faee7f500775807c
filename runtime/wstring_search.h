// Searching in wide strings. The terminator is never found, and a null string holds nothing.
#pragma once

// First occurrence of c; null when absent.
const wchar_t *wcschr2(const wchar_t *s, wchar_t c);
// First occurrence of c among the first size - 1 characters; null for size <= 1.
const wchar_t *wcschr2(const wchar_t *s, wchar_t c, long size);
// First character equal to c, or equal to it after folding both.
const wchar_t *wcsichr2(const wchar_t *s, wchar_t c);
// Last occurrence of c; null when absent.
const wchar_t *wcsrchr2(const wchar_t *s, wchar_t c);
// First occurrence of the needle (ignoring case for wcsistr2). A null or empty needle returns the
// haystack; a null haystack gives null.
const wchar_t *wcsstr2(const wchar_t *haystack, const wchar_t *needle);
const wchar_t *wcsistr2(const wchar_t *haystack, const wchar_t *needle);

inline wchar_t *wcschr2(wchar_t *s, wchar_t c) {
  return const_cast<wchar_t *>(wcschr2(static_cast<const wchar_t *>(s), c));
}
inline wchar_t *wcschr2(wchar_t *s, wchar_t c, long size) {
  return const_cast<wchar_t *>(wcschr2(static_cast<const wchar_t *>(s), c, size));
}
inline wchar_t *wcsichr2(wchar_t *s, wchar_t c) {
  return const_cast<wchar_t *>(wcsichr2(static_cast<const wchar_t *>(s), c));
}
inline wchar_t *wcsrchr2(wchar_t *s, wchar_t c) {
  return const_cast<wchar_t *>(wcsrchr2(static_cast<const wchar_t *>(s), c));
}
inline wchar_t *wcsstr2(wchar_t *haystack, const wchar_t *needle) {
  return const_cast<wchar_t *>(wcsstr2(static_cast<const wchar_t *>(haystack), needle));
}
inline wchar_t *wcsistr2(wchar_t *haystack, const wchar_t *needle) {
  return const_cast<wchar_t *>(wcsistr2(static_cast<const wchar_t *>(haystack), needle));
}
