// The soft-key bar's key faces, generated at build time from resources/images/menu.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap LightMenuKeyGradient;
extern const TBitmap DarkMenuKeyGradient;
