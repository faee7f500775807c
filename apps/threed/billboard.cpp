/*
 * Turns label texts into slices of an atlas and blends them into the target's windows. CLayout
 * measures a text and draws it into a scratch bitmap, from which CSource copies a haloed slice,
 * shrinking the layout's rectangle to what shows. A CBillboard only points at its atlas, so the
 * CSource must outlive it. For drawing, AppendPlaced fixes each label's position and depth, then
 * Paint2BackToFront sorts the list and paints it.
 */
#include "apps/threed/billboard.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/text.h"

namespace {

// Labels are drawn white on black, so that the blue byte carries the ink in every theme.
constexpr unsigned kInk = 0x00FFFFFF, kPaper = 0x00000000;

// Division rounding down.
long FloorDiv(int64_t a, int64_t b) { return long(a >= 0 ? a / b : -((-a + b - 1) / b)); }

}  // namespace

bool CScanConvert::CBillboard::CSource::Resize(long w, long h) {
  if (w < 0 || h < 0) return false;
  const size_t n = size_t(w) * size_t(h);
  ink.assign(n, 0);
  clear.assign(n, 255);
  width = w;
  height = h;
  return true;
}

// Slice pixel (i, k) reads scratch pixel (i + 1, k + 1). PrepSource draws the text at (2, 2), so
// glyphs begin at slice pixel (1, 1), which leaves a row and a column before them for the halo.
void CScanConvert::CBillboard::CSource::HaloedCopyFrom(const Cbitmap &scratch, TRect &rect) {
  const long w = rect.right - rect.left, h = rect.bottom - rect.top;
  // Reads beyond the scratch count as no ink, so the neighbour lookups need no special case at its
  // borders.
  const auto inkAt = [&](long sx, long sy) -> long {
    if (sx < 0 || sy < 0 || sx >= scratch.width || sy >= scratch.height || !scratch.pixels) return 0;
    return long(scratch.pixels[sy * scratch.width + sx] & 0xFF);
  };
  TRect seen{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  for (long k = 0; k < h; ++k)
    for (long i = 0; i < w; ++i) {
      const long ax = rect.left + i, ay = rect.top + k;
      if (ax < 0 || ay < 0 || ax >= width || ay >= height) continue;
      const long sx = 1 + i, sy = 1 + k, centre = inkAt(sx, sy);
      uint8_t &t = clear[size_t(ay * width + ax)];
      ink[size_t(ay * width + ax)] = uint8_t(centre);
      // Any ink makes the pixel opaque: a faint glyph edge of ink 40 is later painted as grey 40,
      // not blended.
      if (centre != 0) {
        t = 0;
      } else {
        // Side neighbours darken at full strength, diagonal ones at half. With no side ink and a
        // diagonal of 200 the transparency is 255 - 100 = 155; a side neighbour of 255 gives 0,
        // solid black.
        const long direct = std::max({inkAt(sx, sy - 1), inkAt(sx, sy + 1), inkAt(sx - 1, sy), inkAt(sx + 1, sy)});
        const long diagonal =
            std::max({inkAt(sx - 1, sy - 1), inkAt(sx + 1, sy - 1), inkAt(sx - 1, sy + 1), inkAt(sx + 1, sy + 1)});
        t = uint8_t(255 - std::max(direct, diagonal / 2));
      }
      if (t < 255) {
        seen.left = std::min(seen.left, ax);
        seen.top = std::min(seen.top, ay);
        seen.right = std::max(seen.right, ax + 1);
        seen.bottom = std::max(seen.bottom, ay + 1);
      }
    }
  rect = seen;
}

long CScanConvert::CBillboard::CLayout::Measure(const Cbitmap &measurer, const CTextOutFlags &flags,
                                                const wchar_t *text) {
  long w = 0;
  measurer.TextSize(text, &w, nullptr, long(flags.flags & kTextFontMask), LONG_MAX, LONG_MAX, 0, 0, 0);
  rect.left = 0;
  rect.right = w + 2;
  return rect.right;
}

// Measure must come first each time: it resets the rectangle to column 0, and a second call
// without it would add x twice.
long CScanConvert::CBillboard::CLayout::PrepSource(CSource &source, Cbitmap &scratch, long &x,
                                                   const CTextOutFlags &flags, const wchar_t *text) {
  rect.left += x;
  rect.right += x;
  rect.top = 0;
  rect.bottom = source.Height();
  const long end = rect.right;
  // The halo of a slice w wide looks at scratch columns 0 to w + 1, hence the two extra; ink left
  // there by an earlier label would leak into this one.
  scratch.Rect(0, 0, rect.right - rect.left + 2, scratch.height, kPaper, kPaper);
  const CTextOutFlags white{flags.maxWidth, flags.maxChars, flags.flags & ~kTextBackground, kInk, kPaper};
  scratch.TextOut(text, 2, 2, white, nullptr, nullptr);
  source.HaloedCopyFrom(scratch, rect);
  // The next label starts past this one's whole slice, whatever its shrunk rectangle.
  x = end;
  return rect.right - rect.left;
}

// Beside the anchor means overlapping it by half the label's height. With W = 40, H = 10 and ax =
// 100, the label spans 80 to 120 when centred, 95 to 135 for dx > 0 and 65 to 105 for dx < 0.
CScanConvert::CPlacedBillboard::CPlacedBillboard(long ax, long ay, int64_t depth, const CBillboard &board, int dx,
                                                 int dy)
    : board(board), depth(depth) {
  const long W = board.Width(), H = board.Height();
  x = dx == 0 ? ax - W / 2 : dx > 0 ? ax - H / 2 : ax - W + H / 2;
  y = dy == 0 ? ay - H / 2 : dy > 0 ? ay - W / 2 : ay - H + W / 2;
}

void CScanConvert::CPlacedBillboard::RenderTo(const TFramebufferWindow &w, long px, long py) const {
  if (!board.source) return;
  const long width = long(w.width / 256), height = long(w.height / 256);
  for (long k = 0; k < board.Height(); ++k)
    for (long i = 0; i < board.Width(); ++i) {
      const long tx = px + i, ty = py + k;
      if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
      const long sx = board.rect.left + i, sy = board.rect.top + k;
      if (sx < 0 || sy < 0 || sx >= board.source->Width() || sy >= board.source->Height()) continue;
      const unsigned t = board.source->Transparency(sx, sy);
      unsigned &p = w.pixels[ty * w.pixelStride + tx];
      if (t == 255) continue;
      if (t == 0) {
        p = unsigned(board.source->Ink(sx, sy)) * 0x010101u;
        continue;
      }
      // Each colour byte is scaled by t / 256, rounding down: 200 under a transparency of 128
      // becomes 100.
      unsigned dark = 0;
      for (int shift = 16; shift >= 0; shift -= 8) dark = dark << 8 | (((p >> shift) & 0xFF) * t / 256);
      p = dark;
    }
}

// Compares instead of subtracting, as a 64-bit difference may not fit the int result.
int CScanConvert::CPlacedBillboard::FrontToBackCB(const void *a, const void *b) {
  const int64_t da = (*static_cast<const CPlacedBillboard *const *>(a))->depth;
  const int64_t db = (*static_cast<const CPlacedBillboard *const *>(b))->depth;
  return da < db ? -1 : da > db ? 1 : 0;
}

bool CScanConvert::CPlacedBillboards::AppendPlaced(int64_t ax, int64_t ay, int64_t depth, const CBillboard &board,
                                                   int dx, int dy) {
  if (count >= kRoom) return false;
  placed[count++] =
      CPlacedBillboard(FloorDiv(ax, int64_t(1) << 19), FloorDiv(ay, int64_t(1) << 19), depth, board, dx, dy);
  return true;
}

// Sorts pointers, so the list itself keeps its order, and walks them from the end so that nearer
// labels cover farther ones.
void CScanConvert::CPlacedBillboards::Paint2BackToFront(CScanConvert &sc) const {
  const CPlacedBillboard *order[kRoom];
  const long n = std::clamp(count, 0L, kRoom);
  for (long i = 0; i < n; ++i) order[i] = &placed[i];
  std::qsort(order, size_t(n), sizeof order[0], CPlacedBillboard::FrontToBackCB);
  for (long i = n; i-- > 0;) {
    const CPlacedBillboard &label = *order[i];
    sc.EachWindow(label.x, label.y, [&](const TFramebufferWindow &w, long px, long py) { label.RenderTo(w, px, py); });
  }
}
