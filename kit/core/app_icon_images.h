// The built-in app icons, generated at build time from resources/images/app_icons.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap AppIcon0, AppIcon1, AppIcon2, AppIcon3, AppIcon4, AppIcon5, AppIcon6, AppIcon7, AppIcon8, AppIcon9,
    AppIcon10, AppIcon11, AppIcon12, AppIcon13, AppIcon14, AppIcon15, AppIcon16, AppIcon17, AppIcon18, AppIcon20,
    AppIconGeneric;
