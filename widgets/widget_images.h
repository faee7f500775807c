// The widgets' images, generated at build time from resources/images/widgets.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap InfoSymbolImage;
extern const TBitmap ArrowUpLight;
extern const TBitmap ArrowDownLight;
extern const TBitmap ArrowUpDark;
extern const TBitmap ArrowDownDark;
extern const TBitmap ComplexColorPalette;
extern const TBitmap ComplexColorThumbnail;
