// Display strings of numbers: the display text of one real, and the string scaffold that appends
// texts, integers, reals, points, coordinate pairs, ranges and rectangles into a caller's buffer
// without ever overrunning it.
#pragma once

#include <climits>
#include <cstdint>

#include "decimal/zqreal.h"

// Display flags of the number texts.
enum : unsigned {
  DisplayFontGiven = 0x100,      // the low byte is the font to use
  DisplayPlainStandard = 0x200,  // the plain standard format, whatever the display mode
  DisplayNoThousands = 0x400,    // no thousands separator
  DisplayFitted = 0x800,         // a text too wide for the limit fitted into it (RealToFittedText)
};

// Characters of a number's display text, the terminator included.
constexpr long StrungSize = 30;

// The display text of one real in the calculator's current number format.
struct TStrung {
  wchar_t text[StrungSize];

  // The font of the flags: their low byte with DisplayFontGiven, else the current font setting.
  static unsigned Font(unsigned flags);
  // Formats value with the current modes, the length limit maxLength (LONG_MAX for none; in the
  // units of the print settings' character widths) and the display flags.
  void Set(const zqreal &value, long maxLength, unsigned flags);
};

// A TStrung filled at construction.
struct CStrung : TStrung {
  explicit CStrung(const zqreal &value, long maxLength = LONG_MAX, unsigned flags = 0);
  // From a packed real, unpacked first.
  explicit CStrung(uint64_t packed, long maxLength = LONG_MAX, unsigned flags = 0);
};

// The text of a real with all its digits, in the standard format with the current separators.
struct CExactlyStrung : TStrung {
  explicit CExactlyStrung(const zqreal &value);
};
// The same text as a new malloc string owned by the caller; null when allocation fails.
wchar_t *ExactlyStrung(const zqreal &value);

// A cursor over a wide string split into segments by a separator character.
struct CSegmentedStrBase {
  const wchar_t *position;  // null for none
  wchar_t separator;

  // start receives the current position; returns the length of the segment up to the separator
  // or the end, and moves the cursor past the separator (or onto the terminator). 0 for a null
  // cursor.
  long Next(const wchar_t *&start);
  // The summed advance in the font of all remaining segments, separators excluded; the cursor
  // does not move.
  long Advance(unsigned font) const;
};

// A point in pixels.
struct TPix {
  long long x, y;
};
template <typename T>
struct TRange {
  T lower, upper;
};
// A range of pixels, both ends included.
template <typename T>
struct CRange {
  T lower, upper;
};
// A rectangle: the x range, then the y range.
struct TRect {
  TRange<zqreal> x, y;
};

// The string scaffold over a caller's buffer, which must hold remaining + 1 characters from the
// write position: every append writes a terminator after what it appended, also when nothing fit.
// Build one as {capacity, buffer, buffer}. It owns nothing; its appends are const and move the
// write position and the remaining capacity.
struct CStrScaff_NC {
  mutable long remaining;     // characters that may still be appended
  wchar_t *start;             // the buffer
  mutable wchar_t *position;  // where the next character goes

  // A coordinate pair to fit into a pixel width.
  struct CCoord {
    zqreal x, y;
    long width;
    unsigned flags;  // display flags
  };

  // One character, when there is room.
  void Append(wchar_t character) const;

  // As much of text as fits; a null text appends nothing and writes no terminator.
  void Paste(const wchar_t *text) const;
  // At most n characters of text.
  void Paste(const wchar_t *text, long n) const;
  // Decimal digits, "-" first for negative values.
  void Paste(unsigned int value) const;
  void Paste(int value) const;
  void Paste(unsigned long long value) const;
  void Paste(long long value) const;
  // The display text of value, no length limit, flags 0.
  void Paste(const zqreal &value) const;
  // The next segment; the cursor advances.
  void Paste(CSegmentedStrBase &segments) const;
  // All remaining segments, the joiner in place of each separator that ended one.
  void Paste(CSegmentedStrBase &segments, const wchar_t *joiner) const;
  // x, "," and y.
  void Paste(const TPix &point) const;
  // "(", x, ",", U+2009, y, ")", the numbers shortened to share the coordinate's width; returns
  // the pixels left over (negative when the texts still do not fit).
  long Paste(const CCoord &coordinate) const;

  // At most the smaller of n and the remaining capacity; when text is longer than that, the last
  // character written is U+2026 in place of the text's.
  void EllipPaste(const wchar_t *text, long n) const;
  // Rewrites the whole buffer as text in double quotes, cut with U+2026 to the whole capacity;
  // returns the buffer. A null or empty text gives a constant text of two quotes, and a capacity
  // below 3 a constant quote, U+2026, quote; the buffer is then left alone.
  const wchar_t *Quoted(const wchar_t *text) const;

  // The punctuation of a coordinate pair: "(", "," U+2009 and ")".
  static const wchar_t *const xycoord_seps[3];
  // The advance of the three in the font.
  static long XYCoordSepsAdvance(unsigned font);
};

// U+3008, lower, ",", upper, U+3009.
void Paste(const CStrScaff_NC &scaffold, const TRange<zqreal> &range);
// x lower, U+2026, x upper, U+00D7, y lower, U+2026, y upper.
void Paste(const CStrScaff_NC &scaffold, const TRect &rect);

// A scaffold of capacity 64 over the calculator's one scratch buffer, emptied at construction: two
// of them share the buffer.
struct CTempBuffStrScaff : CStrScaff_NC {
  CTempBuffStrScaff();
};
