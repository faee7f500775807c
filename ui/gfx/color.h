// Pixel format and colour arithmetic shared by every drawing operation.
//
// A pixel is 0xAARRGGBB where AA is transparency, not opacity: 0x00 is opaque and 0xFF invisible.
// Every value above 0xFEFFFFFF means "no colour": blending operations draw nothing with it.
#pragma once

// First value that stands for "no colour" (fully transparent).
inline constexpr unsigned kTransparent = 0xFF000000u;
// Largest value that is still a colour.
inline constexpr unsigned kLastColor = 0xFEFFFFFFu;
// Colour of a freshly allocated root buffer: opaque white.
inline constexpr unsigned kFreshPixel = 0x00FFFFFFu;

// A point of a bitmap.
struct Pix {
  long x;
  long y;
};

// Weighted blend per channel: (first * weight + second * (255 - weight)) >> 8, transparency 0.
// Weight 255 gives first and weight 0 gives second unchanged, transparency included.
unsigned ColorBlend(unsigned first, unsigned second, long weight);
// Colour at step of steps on the way from first to second (exact division).
unsigned ColorBlend(unsigned first, unsigned second, long step, long steps);
// The same with scale = 65536 / steps as a 16.16 reciprocal instead of a division.
unsigned ColorBlend(unsigned first, unsigned second, long step, long steps, long scale);
// As the five-argument ColorBlend, with the transparency byte blended too; 255 gives 0xFF000000.
unsigned ColorBlendAlpha(unsigned first, unsigned second, long step, long steps, long scale);
// Value at step of steps on the way from first to second.
long Interpolate(long first, long second, long step, long steps);
long Interpolate(long first, long second, long step, long steps, long scale);
// Squared distance of two colours over red, green and blue (0 to 195075).
long TColorSqDist(unsigned a, unsigned b);

// The 8-bit colour of a 16-bit image pixel (bit 15 transparent, 5 bits per channel).
unsigned Widen16(unsigned short pixel);
