// Conversions between wide strings and calculator strings held in byte buffers.
//
// Inside byte buffers (files, memory images, packets) calculator strings are 16-bit little-endian
// units that need not be aligned; these routines read and write them byte by byte. A unit is the
// low 16 bits of a character. Returned buffers are malloc'ed and owned by the caller.
#pragma once

// Units before the first zero unit of a buffer of byteSize bytes, scanning only while the bytes
// left after reserving two for a terminator are more than zero.
long Unallignedwcharlen2(const unsigned char *bytes, long byteSize);

// Writes count characters as units, no terminator; returns the position after the last byte.
unsigned char *wchar_ttozqwchar(unsigned char *dst, const wchar_t *s, long count);

// Widens count units into dst, last unit first, so that a buffer can be widened in place (dst may
// be the address of src). Returns the position after the last byte read.
const unsigned char *zqwchartowchar_t(wchar_t *dst, const unsigned char *src, long count);

// Text that keeps every Unicode character (notes, memory images, the texts of stored records): a
// character above U+FFFF is written as its UTF-16 surrogate pair and a pair read back is one
// character, so that a text read and written again gives the same bytes. The number of units
// wchar_ttoutf16 writes for count characters.
long Utf16UnitCount(const wchar_t *s, long count);
// Writes count characters as UTF-16 units, no terminator; returns the position after the last byte.
unsigned char *wchar_ttoutf16(unsigned char *dst, const wchar_t *s, long count);
// Reads count units into dst (room for count characters), a surrogate pair as one character; a
// surrogate without its partner stays a character of its own. Returns the characters written.
long utf16towchar_t(wchar_t *dst, const unsigned char *src, long count);
// The characters utf16towchar_t gives for count units.
long Utf16CharacterCount(const unsigned char *src, long count);
// The most of the first count characters of s whose units fit in maxUnits (a pair is never cut).
long Utf16FittingCharacters(const wchar_t *s, long count, long maxUnits);

// Reads a terminated calculator string at the cursor into a new wide string: the length is
// counted as Unallignedwcharlen2 does and the following unit is the terminator; the cursor moves
// past it (never beyond the bytes left) and bytesLeft drops by the same amount. Null on allocation
// failure, with the cursor unchanged.
wchar_t *wcharTowchar_tUnallignedinc(const unsigned char *&cursor, long &bytesLeft);

// A new wide string of the units before the first zero unit among the first count; null for a
// null string, count <= 0 or an empty string.
wchar_t *wcharTowchar_t(const unsigned short *s, long count);
// A new wide string of the units of a byte buffer (byteLength / 2 units) up to the first zero
// unit; null when byteLength < 4, when the first unit is zero, or on allocation failure.
wchar_t *wcharTowchar_t(const unsigned char *bytes, long byteLength);

// A new calculator string of the low 16 bits of each character; null for a null or empty string.
unsigned short *wchar_tTowchar(const wchar_t *s);

// Writes s as units followed by a zero unit; returns the bytes written (2 for a null or empty s).
long wchar_ttowcharsize(unsigned char *dst, const wchar_t *s);
