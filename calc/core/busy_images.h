// The busy indicator's frames, generated at build time from resources/images/busy.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap BusyFrame0;
extern const TBitmap BusyFrame1;
extern const TBitmap BusyFrame2;
extern const TBitmap BusyFrame3;
extern const TBitmap BusyFrame4;
extern const TBitmap BusyFrame5;
extern const TBitmap BusyFrame6;

// The frames in the order they show; the main loop starts the indicator with them.
constexpr long BusyFrameCount = 7;
extern const TBitmap *const BusyFrames[BusyFrameCount];
