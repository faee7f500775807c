// The debug text: opaque 6 by 8 cells written straight into the root buffer.
#include "ui/gfx/text_font8.h"

#include "ui/gfx/text.h"

namespace {

constexpr long kCellWidth = 6;
constexpr long kCellHeight = 8;
constexpr unsigned char kColumnBits[kCellWidth] = {0x10, 0x20, 0x40, 0x80, 0x01, 0x02};

// Writes one pixel of the root buffer; pixels outside it are dropped.
void Put(Cbitmap* root, long x, long y, unsigned colour) {
  if (x >= 0 && y >= 0 && x < root->width && y < root->height) root->pixels[y * root->width + x] = colour;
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
