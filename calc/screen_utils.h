// Small services through which the firmware talks to the screen: a brief graphic notice, a wait
// that a key cancels, word wrapping and multi-line text, the transfer progress bar in the title bar
// and decoding a PNG or JPEG image held in memory.
#pragma once

#include "ui/gfx/bitmap.h"

struct CTextOutFlags;

// Whether warnings and waits are skipped (the no-delay state, bit 5 of VariousFlagsBitField).
bool CalcNoDelay();

// Shows a graphic centred on the screen for up to 500 ms, or until a key (which it takes).
void DisplayGraphicDelay(const TBitmap *graphic);

// The code of a key pressed within ms milliseconds (the key is taken), or -1.
long WaitOrKeyCancel(unsigned ms);

// Breaks text into lines of at most maxWidth pixels in the font (size index, bold, italic, mono).
// *lines is an array of {start, length} pairs (offsets in characters): a caller's array holding
// *count lines, or, when null, a new malloc'd one (freed when no line was made). *count receives
// the lines made. A newline ends its line and belongs to it; blanks before a word that starts a
// new line belong to no line; a word wider than the width is cut where it stops fitting. Returns
// the widest line's width.
long WordWrap(Cbitmap *bitmap, const wchar_t *text, long **lines, long *count, long maxWidth, long font, long face,
              long slant, long face2);

// Draws text wrapped at the flags' width, one line under the other from (x, y); y moves down by the
// font's height per line.
void MultiLinePrint(const wchar_t *text, Cbitmap *target, long x, long &y, const CTextOutFlags &flags);

// The transfer progress bar in the title bar (upper: at the top of the strip): value of total.
void DrawProgressBarInHeader(Cbitmap *screen, bool upper, long value, long total);

// A new bitmap decoded from PNG (RGBA; alpha turned into transparency) or JPEG bytes, or null for
// anything else, a damaged image or one too large for the screen's memory.
Cbitmap *PngJpgInRamToCbitmap(const unsigned char *data, long length);
