// The calculator's screen for a peer: the framebuffer scaled down by 1 to 4 and reduced to 15-bit
// pixels, as a PNG of 16-bit grey samples (each sample the pixel with its two bytes swapped) or of
// at most 16 indexed colours, and the type-252 answer that carries it, whole or only the rectangle
// that changed since the image before.
//
// Callers of their own (the answers of the multi-command protocol) take a picture with
// ScreenImageOf (or ScreenImageOfPresented) and encode it with ScreenPng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A screen picture of 15-bit pixels (0x8000 for a transparent one), row after row.
struct TScreenImage {
  std::vector<uint16_t> pixels;
  long width = 0;
  long height = 0;
};

// The facts of a requested screen mode.
struct TScreenMode {
  uint8_t mode;
  uint8_t scale;    // the picture is 1/scale of the screen each way
  bool palette;     // at most 16 colours instead of 15-bit colour
  bool rectangles;  // only the rectangle that changed may be sent
};
// The listed mode's facts; null for any other mode.
const TScreenMode *ScreenModeOf(long mode);

// A framebuffer pixel 0xAARRGGBB (alpha is transparency) as a 15-bit pixel.
uint16_t ScreenPixel(uint32_t argb);
// The framebuffer of width x height pixels at 1/scale: output pixel (x, y) is input pixel
// (scale x, scale y); the output is floor(width / scale) by floor(height / scale).
void ScreenImageOf(const uint32_t *framebuffer, long width, long height, long scale, TScreenImage &out);
// The same from the screen the firmware presented last; false before the first frame.
bool ScreenImageOfPresented(long scale, TScreenImage &out);

// Colour reduction to at most 16 colours: a box of 12-bit colours (R4 G4 B4), its pixel count and
// how often it was split.
struct TCube {
  long first;  // its colours are colours[first .. first + count)
  long count;
  long pixels;
  long depth;
  // The channel with the widest range among the box's colours: 0 red, 1 green, 2 blue (ties prefer
  // red, then green).
  long LongDim(const uint16_t *colours) const;
};
// In-place sort of count elements of size bytes: a quicksort on the middle element, ranges of
// eight elements or fewer finished by moving their largest element to the end.
void Qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
inline constexpr long kScreenPaletteEntries = 16;
// Reduces the picture to at most 16 colours: palette entries 0x00RRGGBB (entries not used are
// black), one index a pixel into indexed; returns the bit depth the indexes need (1, 2 or 4).
long QuantizeToPalette(const TScreenImage &image, uint32_t palette[kScreenPaletteEntries],
                       std::vector<uint8_t> &indexed);

// The picture as a PNG into png: 16-bit greyscale, or indexed colour whose palette entries hold
// the colours' blue and red in their red and blue places; the palette has the 16 entries of the
// reduction, or the first 2 or 4 of them at 1 or 2 bits a pixel (a PNG palette holds no more
// entries than its index values). False when the encoder fails.
bool ScreenPng(const TScreenImage &image, bool palette, std::vector<uint8_t> &png);

// The images one sender keeps between answers: the picture of the last call and the one sent
// before it, against which changes are found.
struct TScreenEncoder {
  TScreenImage current;
  TScreenImage previous;
  // The type-252 answer for the mode into packet: 252, version, count (PNG size + 7), the CRC-16
  // of bytes 8 onwards big-endian, the mode, 0xFFFFFFFF or the changed rectangle's left + 65536 x
  // top little-endian, the PNG. sentBefore is the count of images sent completely, of which every
  // 32nd is whole. A mode not listed sends the last picture again (the framebuffer's at scale 1 on
  // the first call), 15-bit and whole. False when the encoder fails.
  bool Answer(long mode, uint8_t version, const uint32_t *framebuffer, long width, long height, long sentBefore,
              std::vector<uint8_t> &packet);
};

// Starts a screen answer to the endpoint: dropped while one is being made; made at once when
// synchronous, otherwise on the screen sender's thread (started on first use).
void SendScreen(long mode, bool synchronous, uint32_t endPointId, uint8_t version = 1);
// Makes and posts one answer for the stored request (on the sender's thread, or the caller's when
// synchronous); each posted message holds a copy of its bytes.
void SendScreen();
// Whether an answer is being made.
bool ScreenSendBusy();
