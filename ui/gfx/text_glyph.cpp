// Drawing one glyph: one-bit glyphs store the colour, coverage glyphs blend it in.
#include <cstdint>

#include "ui/gfx/font.h"
#include "ui/gfx/text.h"

namespace {

// Products channel * g of the colour of the last coverage glyph, for every coverage g.
struct TGlyphColorTable {
  unsigned color;
  uint16_t red[256], green[256], blue[256];
};

TGlyphColorTable colorTable;  // all products 0: the table of colour 0

void BuildColorTable(unsigned colour) {
  unsigned r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  for (unsigned c = 0; c < 256; ++c) {
    colorTable.red[c] = static_cast<uint16_t>(r * c);
    colorTable.green[c] = static_cast<uint16_t>(g * c);
    colorTable.blue[c] = static_cast<uint16_t>(b * c);
  }
  colorTable.color = colour;
}

struct TGlyphPaint {
  TGlyph const* glyph;
  long originX, originY;  // the glyph box's top-left corner in root coordinates
  unsigned colour;
};

void PaintMono(long x0, long y0, long x1, long y1, void* context, Cbitmap* root) {
  auto const* p = static_cast<TGlyphPaint const*>(context);
  if (!root->pixels || (root->formatFlags & 1)) return;
  for (long y = y0; y <= y1; ++y) {
    unsigned char const* row = p->glyph->buffer + (y - p->originY) * p->glyph->pitch;
    unsigned* pixel = root->pixels + y * root->width;
    for (long x = x0; x <= x1; ++x) {
      long column = x - p->originX;
      if (row[column >> 3] & (0x80 >> (column & 7))) pixel[x] = p->colour;
    }
  }
}

void PaintCoverage(long x0, long y0, long x1, long y1, void* context, Cbitmap* root) {
  auto const* p = static_cast<TGlyphPaint const*>(context);
  if (!root->pixels || (root->formatFlags & 1)) return;
  for (long y = y0; y <= y1; ++y) {
    unsigned char const* row = p->glyph->buffer + (y - p->originY) * p->glyph->pitch;
    unsigned* pixel = root->pixels + y * root->width;
    for (long x = x0; x <= x1; ++x) {
      unsigned g = row[x - p->originX];
      if (g == 0) continue;
      unsigned old = pixel[x], keep = 255 - g;
      unsigned r = (((old >> 16) & 0xFF) * keep + colorTable.red[g]) >> 8;
      unsigned gr = (((old >> 8) & 0xFF) * keep + colorTable.green[g]) >> 8;
      unsigned b = ((old & 0xFF) * keep + colorTable.blue[g]) >> 8;
      pixel[x] = r << 16 | gr << 8 | b;
    }
  }
}

}  // namespace

long Cbitmap::DrawGlyph(TGlyph const* glyph, long x, long baselineY, long maxWidth, unsigned colour) {
  if (!glyph) return x;
  bool mono = glyph->format == FT_PIXEL_MODE_MONO;
  if (!mono && colour != colorTable.color) BuildColorTable(colour);
  long left = x + glyph->left, top = baselineY - glyph->top;
  long w = maxWidth < glyph->width ? maxWidth : glyph->width;
  if (w > 0 && glyph->height > 0 && glyph->buffer && (mono || glyph->format == FT_PIXEL_MODE_GRAY)) {
    TGlyphPaint paint{glyph, left, top, colour};
    ParentCoordinates(&paint.originX, &paint.originY);
    Clip(left, top, left + w - 1, top + glyph->height - 1, &paint, mono ? PaintMono : PaintCoverage, OwnChildren);
  }
  return x + glyph->xadvance;
}
