// Text measurement and output: the flags every text call takes, and the calculator's font-size
// setting that text output reads when it measures hidden text. The drawing and measuring
// operations themselves are members of Cbitmap (ui/gfx/bitmap.h).
#pragma once

#include "ui/gfx/bitmap.h"

// Look of one text call.
struct CTextOutFlags {
  long maxWidth;  // pixels the text may use from x; LONG_MAX means up to the bitmap's right edge
  long maxChars;
  unsigned flags;  // the kText* bits below; the low byte is the font size index
  unsigned color;
  unsigned backgroundColor;
};

inline constexpr unsigned kTextFontMask = 0xFF;
inline constexpr unsigned kTextEllipsis = 0x100;      // cut with "…" when too wide
inline constexpr unsigned kTextBackground = 0x200;    // fill a background box first
inline constexpr unsigned kTextTightBox = 0x400;      // the box without its one-pixel margin
inline constexpr unsigned kTextDrawOverflow = 0x800;  // draw the first overflowing character, cut
inline constexpr unsigned kTextCentre = 0x1000;
inline constexpr unsigned kTextRight = 0x2000;
inline constexpr unsigned kTextAnchored = 0x4000;  // x is the anchor of the alignment
inline constexpr unsigned kTextFullBox = 0x8000;   // the box spans the whole maximum width
inline constexpr unsigned kTextUnderline = 0x10000;
inline constexpr unsigned kTextStrike = 0x20000;
inline constexpr unsigned kTextBold = 0x40000;
inline constexpr unsigned kTextItalic = 0x80000;
inline constexpr unsigned kTextMono = 0x100000;

// The calculator's font size index (the user's setting); 3 until the calculator sets it.
long CalcFontSizeIndex();
void SetCalcFontSizeIndex(long index);
