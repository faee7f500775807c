// Small services through which the firmware talks to the screen: a brief graphic notice, a wait
// that a key cancels, the transfer progress bar in the title bar and decoding a PNG or JPEG image
// held in memory.
#pragma once

#include "ui/gfx/bitmap.h"

struct CTextOutFlags;

// Whether warnings and waits are skipped (the no-delay state, bit 5 of VariousFlagsBitField).
bool CalcNoDelay();

// Shows a graphic centred on the screen for up to 500 ms, or until a key (which it takes).
void DisplayGraphicDelay(const TBitmap *graphic);

// The code of a key pressed within ms milliseconds (the key is taken), or -1.
long WaitOrKeyCancel(unsigned ms);

// The transfer progress bar in the title bar (upper: at the top of the strip): value of total.
void DrawProgressBarInHeader(Cbitmap *screen, bool upper, long value, long total);

// A new bitmap decoded from PNG (RGBA; alpha turned into transparency) or JPEG bytes, or null for
// anything else, a damaged image or one too large for the screen's memory.
Cbitmap *PngJpgInRamToCbitmap(const unsigned char *data, long length);
