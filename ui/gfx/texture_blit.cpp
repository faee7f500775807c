// Texture blits, six-by-six patterns, XOR rectangles and diagonal hatching.
#include "ui/gfx/blend.h"
#include "ui/gfx/clip_each.h"
#include "ui/gfx/texture.h"

namespace {

// Applies one map entry to a pixel: leave, store, or XOR with the transparency byte cleared.
void ApplyMapEntry(unsigned& pixel, unsigned entry) {
  if (entry == kTransparent) return;
  // Opaque entries replace the pixel; the rest toggle its colour bits. Entry 0xFFFFFFFF over
  // 0x00123456 gives 0x00EDCBA9, and a second pass gives 0x00123456 back.
  pixel = entry <= 0x00FFFFFFu ? entry : (entry ^ pixel) & 0x00FFFFFFu;
}

// The % operator keeps the sign of its left operand, so a negative remainder is lifted into 0 to
// 5: -1 gives 5, -6 gives 0.
long Mod6(long v) {
  long r = v % 6;
  return r < 0 ? r + 6 : r;
}

}  // namespace

// Painter 0 draws 1:1, 1 scales by any integer factor, 2 by 2 and 3 by 4.
template <int Painter>
struct Cbitmap::CXTCBlitBundle {
  long x0, y0;  // the texture's top-left corner, root coordinates
  TTexture const* texture;
  unsigned colors[4];
  long scale;

  // Clip carries the bundle as a void pointer, and this recovers its type. The bundle is a local
  // of DrawTexture, so the pointer is good only until that call returns.
  static void PaintCB(long x0, long y0, long x1, long y1, void* context, Cbitmap* root) {
    static_cast<CXTCBlitBundle*>(context)->Paint(x0, y0, x1, y1, root);
  }

  // Takes one visible piece with both corners included. Texels are found from the distance to the
  // texture's corner, not to the piece's, so the pieces of a partly covered texture still line up.
  void Paint(long px0, long py0, long px1, long py1, Cbitmap* root) const {
    if (!root->pixels) return;
    for (long y = py0; y <= py1; ++y)
      for (long x = px0; x <= px1; ++x)
        ApplyMapEntry(root->pixels[y * root->width + x], colors[texture->Texel(Scaled(x - x0), Scaled(y - y0))]);
  }

  // Turns a pixel offset from the texture's corner into a texel index. At scale 4 the offsets 4 to
  // 7 all give texel 1; at scale 3 offset 7 gives 7 / 3 = 2. Painters 0, 2 and 3 never read scale,
  // so it must agree with their fixed factor.
  long Scaled(long v) const {
    if constexpr (Painter == 0) return v;
    if constexpr (Painter == 2) return v >> 1;
    if constexpr (Painter == 3) return v >> 2;
    return v / scale;
  }
};

struct Cbitmap::CPatRectBundle {
  TTexture const* pattern;
  unsigned colors[4];
  long phaseX, phaseY;  // 0 to 5

  static void Paint66CB(long x0, long y0, long x1, long y1, void* context, Cbitmap* root) {
    static_cast<CPatRectBundle*>(context)->Paint66(x0, y0, x1, y1, root);
  }

  // The pattern is anchored to the root's origin plus the phase, not to the rectangle, so
  // neighbouring rectangles with the same phase join without a seam. Colours are stored as they
  // are, without the leave and XOR cases of ApplyMapEntry.
  void Paint66(long px0, long py0, long px1, long py1, Cbitmap* root) const {
    if (!root->pixels) return;
    for (long y = py0; y <= py1; ++y)
      for (long x = px0; x <= px1; ++x)
        root->pixels[y * root->width + x] = colors[pattern->Texel((x + phaseX) % 6, (y + phaseY) % 6)];
  }
};

struct Cbitmap::TIIDiagonalsBundle {
  // Bit k selects the pixels whose root x + y leaves remainder k when divided by 6.
  unsigned long mask;
  unsigned colour;
  bool invert;

  static void PaintCB(long x0, long y0, long x1, long y1, void* context, Cbitmap* root) {
    static_cast<TIIDiagonalsBundle*>(context)->Paint(x0, y0, x1, y1, root);
  }

  void Paint(long px0, long py0, long px1, long py1, Cbitmap* root) const {
    if (!root->pixels) return;
    for (long y = py0; y <= py1; ++y)
      for (long x = px0; x <= px1; ++x) {
        // x + y is constant along a line rising to the right, so each set bit yields one such line
        // every six pixels. Mask 1 takes (0,0), then (5,1) and (1,5), whose sums are 0 and 6.
        if (!((mask >> ((x + y) % 6)) & 1)) continue;
        unsigned& p = root->pixels[y * root->width + x];
        // The XOR is its own inverse and leaves the top byte and the lowest seven bits of the
        // pixel alone.
        DrawPixel(p, invert ? p ^ 0x00FFFF80u : colour);
      }
  }
};

namespace {

template <int Painter>
void DrawTexture(Cbitmap* b, long scale, Pix at, TTexture const* texture, CXTCMap const& map) {
  if (!texture || !texture->pixels || texture->width == 0 || texture->height == 0) return;
  // The corner starts in this bitmap's own coordinates and is converted in place below, because
  // Paint compares it with root coordinates. Clip still gets the unconverted rectangle.
  Cbitmap::CXTCBlitBundle<Painter> bundle{at.x, at.y, texture, {}, scale};
  for (int i = 0; i < 4; ++i) bundle.colors[i] = map.colors[i];
  b->ParentCoordinates(&bundle.x0, &bundle.y0);
  // The far corner is inclusive, hence the - 1: a texture 5 wide at x = 10 and scale 4 covers 10
  // to 29.
  b->Clip(at.x, at.y, at.x + scale * texture->width - 1, at.y + scale * texture->height - 1, &bundle,
          &Cbitmap::CXTCBlitBundle<Painter>::PaintCB, Cbitmap::OwnChildren);
}

}  // namespace

void Cbitmap::XTCBlit(Pix position, TTexture const* texture, CXTCMap const& map) {
  DrawTexture<0>(this, 1, position, texture, map);
}

void Cbitmap::XTCBlit(Pix hotSpot, TCursor const* cursor, CXTCMap const& map) {
  if (!cursor) return;
  // A hot spot at x = 100 with hotX 7 puts the left edge at 93. The cast selects the texture
  // overload; without it this cursor overload would call itself.
  XTCBlit(Pix{hotSpot.x - cursor->hotX, hotSpot.y - cursor->hotY}, static_cast<TTexture const*>(cursor), map);
}

void Cbitmap::XTCBlit(long scale, Pix position, TTexture const* texture, CXTCMap const& map) {
  if (scale < 1 || scale > 255) return;
  // Factors 2 and 4 get painters that shift instead of dividing; the general painter serves the
  // others, 1 included.
  if (scale == 2)
    DrawTexture<2>(this, 2, position, texture, map);
  else if (scale == 4)
    DrawTexture<3>(this, 4, position, texture, map);
  else
    DrawTexture<1>(this, scale, position, texture, map);
}

void Cbitmap::PatRect(long x, long y, long w, long h, TTexture const& pattern, CXTCMap const& map, Pix const& phase) {
  // 0x0606 means 6 wide and 6 high, the only size that fits the remainders by 6 in Paint66.
  if (pattern.SizeWord() != 0x0606 || !pattern.pixels || w < 1 || h < 1) return;
  // Reducing the phase first keeps the sums in Paint66 from going negative for a negative phase.
  CPatRectBundle bundle{&pattern, {}, Mod6(phase.x), Mod6(phase.y)};
  for (int i = 0; i < 4; ++i) bundle.colors[i] = map.colors[i];
  Clip(x, y, x + w - 1, y + h - 1, &bundle, &CPatRectBundle::Paint66CB, OwnChildren);
}

// XORs the low 32 bits of value into the pixels, top byte included, so the same call repeated
// restores them.
void Cbitmap::FunRect(long x, long y, long w, long h, unsigned long value) {
  if (w < 1 || h < 1) return;
  unsigned v = static_cast<unsigned>(value);
  ClipEach(this, x, y, x + w - 1, y + h - 1, [v](long x0, long y0, long x1, long y1, Cbitmap* root) {
    if (!root->pixels) return;
    for (long py = y0; py <= y1; ++py)
      for (long px = x0; px <= x1; ++px) root->pixels[py * root->width + px] ^= v;
  });
}

void Cbitmap::PaintDiagonals(long x, long y, long w, long h, unsigned long mask, unsigned colour) {
  if (colour > kLastColor || w < 1 || h < 1) return;
  TIIDiagonalsBundle bundle{mask & 63, colour, false};
  Clip(x, y, x + w - 1, y + h - 1, &bundle, &TIIDiagonalsBundle::PaintCB, OwnChildren);
}

void Cbitmap::InvoDiagonals(long x, long y, long w, long h, unsigned long mask) {
  if (w < 1 || h < 1) return;
  // The colour 0 is a filler: with invert set, Paint derives the new value from the pixel itself.
  TIIDiagonalsBundle bundle{mask & 63, 0, true};
  Clip(x, y, x + w - 1, y + h - 1, &bundle, &TIIDiagonalsBundle::PaintCB, OwnChildren);
}
