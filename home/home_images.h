// The Home history's images, generated at build time from resources/images/home.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap LeftArrowLight;
extern const TBitmap RightArrowLight;
