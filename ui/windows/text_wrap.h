// Word wrapping in a font of any face, and multi-line text drawn with it.
#pragma once

#include "ui/gfx/bitmap.h"

struct CTextOutFlags;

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
