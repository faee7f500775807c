// The debug text: opaque 6 by 8 cells written straight into the root buffer.
#include "ui/gfx/text_font8.h"

#include <cstdarg>
#include <cwchar>

#include "ui/gfx/text.h"

namespace {

constexpr long kCellWidth = 6;
constexpr long kCellHeight = 8;
constexpr unsigned char kColumnBits[kCellWidth] = {0x10, 0x20, 0x40, 0x80, 0x01, 0x02};
constexpr long kFormatBufferSize = 200;

// Writes one pixel of the root buffer; pixels outside it are dropped.
void Put(Cbitmap* root, long x, long y, unsigned colour) {
  if (x >= 0 && y >= 0 && x < root->width && y < root->height)
    root->pixels[y * root->width + x] = colour;
}

}  // namespace

void Cbitmap::TextOutFont8(long x, long y, long maxWidth, wchar_t const* text, unsigned foreground,
                           unsigned background) {
  Cbitmap* root = ParentCoordinates(&x, &y);
  if (!root->pixels || (root->formatFlags & 1)) return;
  for (; text && *text && maxWidth >= kCellWidth; ++text) {
    unsigned code = static_cast<unsigned>(*text);
    uint64_t cell = Font8Cells[code > 255 ? 32 : code];
    for (long row = 0; row < kCellHeight; ++row) {
      unsigned bits = static_cast<unsigned>(cell >> (8 * (kCellHeight - 1 - row))) & 0xFF;
      for (long column = 0; column < kCellWidth; ++column)
        Put(root, x + column, y + row, (bits & kColumnBits[column]) ? foreground : background);
    }
    x += kCellWidth;
    maxWidth -= kCellWidth;
  }
  for (long row = 0; row < kCellHeight; ++row)
    for (long column = 0; column < maxWidth; ++column) Put(root, x + column, y + row, background);
}

void Cbitmap::TextOutFont8(long x, long y, wchar_t const* format, ...) {
  wchar_t buffer[kFormatBufferSize];
  buffer[0] = 0;
  va_list args;
  va_start(args, format);
  int written = format ? std::vswprintf(buffer, kFormatBufferSize, format, args) : 0;
  va_end(args);
  if (written < 0) buffer[kFormatBufferSize - 1] = 0;
  TextOutFont8(x, y, width, buffer, 0x00000000, 0x00FFFFFF);
}
