// Drawing the busy indicator of the platform layer into the frame buffer.
#pragma once

#include "runtime/platform_busy.h"
#include "ui/gfx/bitmap.h"

// The desktop's size in pixels, which is the frame buffer's.
constexpr long kBusyScreenWidth = 320;
constexpr long kBusyScreenHeight = 240;

// Copies a frame into the 32-bit frame buffer of the desktop's size, one pixel from the top and
// right edges. A null frame draws nothing.
inline void DrawBusyFrame(unsigned char* frameBuffer, const TBitmap* frame) {
  if (!frameBuffer || !frame) return;
  TBitmap::LowLevelBlit(reinterpret_cast<unsigned*>(frameBuffer), kBusyScreenWidth - frame->width - 1, 1,
                        kBusyScreenWidth, kBusyScreenHeight, frame, 0, 0, frame->width, frame->height);
}

// Draws the busy indicator's frame, when one is showing.
inline void DrawBusy(unsigned char* frameBuffer) { DrawBusyFrame(frameBuffer, PlatformBusyFrame()); }
