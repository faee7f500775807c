// The title bar's images, generated at build time from resources/images/title.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap BatteryOutline;
extern const TBitmap ChargingMark;
extern const TBitmap WirelessIdle;
extern const TBitmap WirelessActive;
extern const TBitmap WirelessNone;
extern const TBitmap LightTitleGradient;
extern const TBitmap DarkTitleGradient;
extern const TBitmap ExamTitleGradient;
