// Bounded routines on the three forms of calculator text.
//
// Wide strings (32-bit wchar_t) hold text in memory; calculator strings (16-bit units, each the low
// 16 bits of a character) are how text is written into files and packets; narrow strings are
// ASCII literals and file names. All are zero-terminated.
//
// A `long size` is the capacity of the buffer in elements including the terminator: a copy writes
// at most size - 1 characters and always a terminator, a length is at most size - 1, and a size of
// 0 or less means there is no room (nothing is written, the result is empty). Callers that know
// the buffer is large enough pass the largest long. A null string reads as an empty one.
#pragma once

// Pointer to the terminator, or to element size - 1 when none of the first size - 1 elements is
// the terminator; null for a null string or size <= 0.
const wchar_t *wcsend2(const wchar_t *s, long size);
const unsigned short *wcsend2(const unsigned short *s, long size);
inline wchar_t *wcsend2(wchar_t *s, long size) {
  return const_cast<wchar_t *>(wcsend2(static_cast<const wchar_t *>(s), size));
}
inline unsigned short *wcsend2(unsigned short *s, long size) {
  return const_cast<unsigned short *>(wcsend2(static_cast<const unsigned short *>(s), size));
}

// Length, at most size - 1.
long wcslen2(const wchar_t *s, long size);
long wcslen2(const unsigned short *s, long size);
long wcslen2(const char *s, long size);

// Length, looking at no more than count elements (count itself when none is the terminator).
long wcslen2Max(const wchar_t *s, long count);
long wcslen2Max(const unsigned short *s, long count);

// Pointer to the last k characters; null when k < 0 or k exceeds the length.
const wchar_t *wcsFromEnd2(const wchar_t *s, long k);
inline wchar_t *wcsFromEnd2(wchar_t *s, long k) {
  return const_cast<wchar_t *>(wcsFromEnd2(static_cast<const wchar_t *>(s), k));
}

// Copies at most size - 1 characters and terminates. Nothing happens for a null destination or
// size <= 0. Copying forward, a text may be moved toward its own start. Returns the destination.
wchar_t *wcscpy2(wchar_t *dst, const wchar_t *src, long size);
// Each 16-bit unit zero-extended.
wchar_t *wcscpy2(wchar_t *dst, const unsigned short *src, long size);
// Low 16 bits of each character.
unsigned short *wcscpy2(unsigned short *dst, const wchar_t *src, long size);
unsigned short *wcscpy2(unsigned short *dst, const unsigned short *src, long size);
// Low 8 bits of each character.
char *wcscpy2(char *dst, const wchar_t *src, long size);
// Each byte widened as a signed byte (callers pass ASCII).
wchar_t *wcscpy2(wchar_t *dst, const char *src, long size);

// Copies at most count characters and at most size - 1, always terminating (when size > 0).
// Returns the destination, null for a null destination.
wchar_t *wcscpy22(wchar_t *dst, const wchar_t *src, long size, long count);

// Appends src to the text in dst (its length taken as at most size - 1) so that the whole fits in
// size elements with the terminator. Returns where the appended text begins; null for a null dst.
wchar_t *wcscat2(wchar_t *dst, const wchar_t *src, long size);

// Copies count elements, no terminator handling; nothing for count <= 0. Returns the destination.
wchar_t *wmemcpy2(wchar_t *dst, const wchar_t *src, long count);
unsigned short *wmemcpy2(unsigned short *dst, const unsigned short *src, long count);

// A new malloc buffer with at most count characters and a terminator (count <= 0 gives an empty
// string); null for a null source or when allocation fails. The caller frees it.
wchar_t *wcsdup2(const wchar_t *s, long count);
unsigned short *wcsdup2(const unsigned short *s, long count);
// A new malloc copy; null for null or on allocation failure.
char *strdup2(const char *s);

// Pointer to the terminator; null for a null string.
const char *strend(const char *s);
inline char *strend(char *s) { return const_cast<char *>(strend(static_cast<const char *>(s))); }
