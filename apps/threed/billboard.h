// The 3D view's labels: each text is rendered once, white on black whatever the theme, into a
// strip of ink and transparency with a dark halo one pixel wide around its glyphs; at draw time a
// label is placed beside or centred on its anchor and painted, the farthest first, through the
// visible parts of the target: its ink as grey, its halo darkening what lies beneath.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/threed/scan_convert.h"

struct CTextOutFlags;

class CScanConvert::CBillboard {
 public:
  // A slice of the atlas, in atlas pixels (right and bottom excluded).
  struct TRect {
    long left, top, right, bottom;
  };

  // The atlas: rows of ink and of transparency (0 opaque, 255 clear) side by side.
  class CSource {
   public:
    // Room for width x height pixels in both planes (the contents start clear); false when it
    // cannot be had.
    bool Resize(long width, long height);
    long Width() const { return width; }
    long Height() const { return height; }
    uint8_t Ink(long x, long y) const { return ink[size_t(y * width + x)]; }
    uint8_t Transparency(long x, long y) const { return clear[size_t(y * width + x)]; }
    // The slice from the scratch bitmap (its blue byte as ink, one pixel of margin round the
    // slice), haloed; the rectangle shrinks to the pixels that are not clear, or becomes empty.
    void HaloedCopyFrom(const Cbitmap &scratch, TRect &rect);

   private:
    std::vector<uint8_t> ink, clear;
    long width = 0, height = 0;
  };

  // Where one label lies in the atlas, and its rendering.
  struct CLayout {
    TRect rect{};
    // The text's width in the flags' font plus 2 (a column of halo either side).
    long Measure(const Cbitmap &measurer, const CTextOutFlags &flags, const wchar_t *text);
    // Renders the measured text into the atlas at column x, then moves x past it; the slice's
    // width.
    long PrepSource(CSource &source, Cbitmap &scratch, long &x, const CTextOutFlags &flags, const wchar_t *text);
  };

  CBillboard() = default;
  CBillboard(const CSource *source, const TRect &rect) : source(source), rect(rect) {}
  long Width() const { return rect.right - rect.left; }
  long Height() const { return rect.bottom - rect.top; }

  const CSource *source = nullptr;
  TRect rect{};
};

struct CScanConvert::CPlacedBillboard {
  CPlacedBillboard() = default;
  // At an anchor (x, y in whole pixels relative to the first visible rectangle, depth): centred
  // along an axis whose direction is 0, beside the anchor towards the direction otherwise.
  CPlacedBillboard(long ax, long ay, int64_t depth, const CBillboard &board, int dx, int dy);
  // One window, the label at (px, py) of it.
  void RenderTo(const TFramebufferWindow &window, long px, long py) const;
  // The order of two labels (pointers to pointers) by depth: -1 nearer, 1 farther, 0 as deep.
  static int FrontToBackCB(const void *a, const void *b);

  CBillboard board;
  long x = 0, y = 0;
  int64_t depth = 0;
};

struct CScanConvert::CPlacedBillboards {
  static constexpr long kRoom = 9;
  // Appends a label placed at an anchor given in 2^-19 pixel; false when the list is full.
  bool AppendPlaced(int64_t ax, int64_t ay, int64_t depth, const CBillboard &board, int dx, int dy);
  // The farthest first, through every visible rectangle.
  void Paint2BackToFront(CScanConvert &sc) const;

  long count = 0;
  CPlacedBillboard placed[kRoom];
};
