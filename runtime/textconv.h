// Conversions between outside text and the firmware's wide strings: UTF-8 in both directions, the
// decoding of whole text files whose encoding is sniffed, and integers read from wide text.
//
// A character above U+FFFF is held in a wide string as a UTF-16 surrogate pair, the same form the
// 16-bit calculator strings use: decoding UTF-8 writes the pair and encoding joins it again.
// Returned buffers are malloc'ed and owned by the caller.
#pragma once

#include <cstdint>

// Decodes at most length bytes of UTF-8 (a negative length: up to the terminating zero byte; a zero
// byte always ends the text) into out and terminates it. Decoding stops, keeping what was decoded,
// at a sequence that is malformed, overlong, a surrogate, above U+10FFFF or cut by the end of the
// input. Returns the wide characters written; with a null out it only counts. out needs room for
// length + 1 characters. A null or empty text gives 0 and an empty out.
long Utf8ToUnicode(const char *text, wchar_t *out, long length);
// A new wide string of the text; null for a null or empty text or when allocation fails.
wchar_t *Utf8ToUnicode(const char *text);
// Whether the length bytes of text are well-formed UTF-8: no malformed, overlong, surrogate or cut
// sequence and nothing above U+10FFFF.
bool Utf8WellFormed(const char *text, unsigned long length);

// Writes the UTF-8 bytes of one character at out (when not null), values from U+110000 as U+FFFD;
// returns their number, 1 to 4. The one UTF-8 encoder of the firmware.
long Utf8EncodeChar(uint32_t c, char *out);

// Encodes at most count wide characters (a negative count: up to the terminator) as UTF-8 into out
// and terminates it; returns the bytes written, or only counts them with a null out. A surrogate
// pair is joined; a high surrogate at the end of the input ends the text unencoded; other lone
// surrogates are encoded as they are; values from U+110000 become U+FFFD. out needs 3 bytes per
// character (4 per pair or character above U+FFFF) and the terminator.
long UnicodeToUtf8(const wchar_t *text, char *out, long count);
// A new UTF-8 string of the text; null for a null or empty text or when allocation fails.
char *UnicodeToUtf8(const wchar_t *text);

// Decodes the bytes of a text file into a new wide string, the encoding found by its first bytes:
// FF FE UTF-16 little-endian (mark dropped), FE FF UTF-16 big-endian (U+FEFF kept first), at least
// 11 bytes with zeros at offsets 1, 3, 5, 7 and 9 UTF-16 little-endian without a mark, else UTF-8
// (a leading EF BB BF skipped). Zero units and zero bytes are dropped; for UTF-8 the zero bytes are
// removed from data in place. Null when length is below 2 or memory runs out.
wchar_t *byteDataFromFileToString(unsigned char *data, long length);

// Flags of wtoiinc.
enum : unsigned {
  WtoiZeroWhenInvalid = 1,  // no digit at all reads as 0
  WtoiStopAtNonDigit = 2,   // the number need not end the text
  WtoiHexOnly = 4,          // hexadecimal digits without a prefix
  WtoiNoSign = 8,           // no minus sign
};

// Parses an integer at the cursor: an optional "-" (only when minimum is negative), then decimal
// digits, or hexadecimal ones after "0x" or "$". Hexadecimal values are 64-bit patterns. After
// every digit the value must lie within minimum and maximum. The cursor is left where parsing
// stopped. Returns null on success (value set), else the character at which parsing failed (value
// unchanged). The third argument is not used.
template <typename T>
const wchar_t *wtoiinc(const wchar_t *&cursor, T &value, long spare, unsigned flags, T minimum, T maximum);
