// Comparison of calculator text, exact and ignoring case.
//
// Case is ignored by folding both sides with LowerCaseRanges (runtime/casefold.h), one character
// for one character: there is no multi-character folding.
#pragma once

// Difference of the first differing elements, 0 when equal. A null string against b gives -b[0],
// a against a null string gives a[0], two null strings 0.
int wcscmp2(const wchar_t *a, const wchar_t *b);
int wcscmp2(const unsigned short *a, const unsigned short *b);
int wcscmp2(const unsigned short *a, const wchar_t *b);
// Bytes taken as signed characters. Both null, or a null a and an empty b, give 0; a null a against
// a non-empty b gives -1; a null b gives 1 against a non-empty a, else 0.
int wcscmp2(const char *a, const wchar_t *b);

// wcscmp2 on folded characters; the null rules use the unfolded first character.
int wcsicmp2(const wchar_t *a, const wchar_t *b);
// The same on bytes taken as signed characters; only the ASCII letters fold.
int wcsicmp2(const char *a, const char *b);

// True when the prefix is null or empty or count <= 0; false when s is null or empty; otherwise
// true unless one of the first count characters of the prefix differs from s.
bool wcsStartBy(const wchar_t *s, const wchar_t *prefix, long count);
bool strStartBy(const char *s, const char *prefix, long count);
// wcsStartBy with characters matching when equal or equal after folding.
bool wcsiStartBy(const wchar_t *s, const wchar_t *prefix, long count);

// Number of leading characters on which a and b agree ignoring case, at most count; 0 for a null
// or empty string or count <= 0.
long wcsiStartLen(const wchar_t *a, const wchar_t *b, long count);

// True when s ends with the suffix; an empty or null suffix matches.
bool wcsEndBy(const wchar_t *s, const wchar_t *suffix);
bool wcsiEndBy(const wchar_t *s, const wchar_t *suffix);
bool wcsiEndBy(const char *s, const char *suffix);

// Compares at most count characters: true when both strings end together within count characters,
// or when count characters matched and a ends there. A null string reads as empty.
bool wcsEquals(const wchar_t *a, const wchar_t *b, long count);
