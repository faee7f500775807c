/*
 * Stores each skin as rows of 32-bit words and stacks several skins of one size. Changes made
 * through the stack's own fill and erase calls grow one bounding rectangle, which a reader takes
 * and resets. Edits made directly on a skin leave that rectangle alone, so their caller must mark
 * it. Blending and the proximity test only read the bits and rely on Get answering false outside
 * the plot.
 */
#include "apps/implicit/carve/skin.h"

#include <algorithm>

void CSkin::Resize(long w, long h) {
  width = w;
  height = h;
  // Rounded up to whole words: 288 pixels take 9, 289 take 10.
  stride = (w + 31) / 32;
  bits.assign(size_t(stride * h), 0);
}

void CSkin::Fill() {
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x) SetBit(x, y, true);
}

void CSkin::Clear() { std::fill(bits.begin(), bits.end(), 0); }

// Does no range check, so callers clip first.
void CSkin::SetBit(long x, long y, bool on) {
  uint32_t &w = bits[size_t(y * stride + x / 32)];
  const uint32_t m = uint32_t(1) << (x % 32);
  w = on ? (w | m) : (w & ~m);
}

void CSkin::Erase(const TEdgeRect &r) {
  const long x0 = std::max(r.x0, 0L), x1 = std::min(r.x1, width);
  const long y0 = std::max(r.y0, 0L), y1 = std::min(r.y1, height);
  for (long y = y0; y < y1; ++y)
    for (long x = x0; x < x1; ++x) SetBit(x, y, false);
}

void CSkin::Fill(const TEdgeRect &r) {
  const long x0 = std::max(r.x0, 0L), x1 = std::min(r.x1, width);
  const long y0 = std::max(r.y0, 0L), y1 = std::min(r.y1, height);
  for (long y = y0; y < y1; ++y)
    for (long x = x0; x < x1; ++x) SetBit(x, y, true);
}

void CSkin::Shift(long dx, long dy) {
  CSkin moved;
  moved.Resize(width, height);
  // Pulls each pixel from its source; a source outside the skin reads as false, which leaves the
  // incoming strip clear.
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x)
      if (Get(x - dx, y - dy)) moved.SetBit(x, y, true);
  bits.swap(moved.bits);
}

long CSkin::SetCount() const {
  long n = 0;
  // Counts whole words, which is right only while the unused bits past width stay 0.
  for (uint32_t w : bits) n += __builtin_popcount(w);
  return n;
}

void COnion::Resize(long w, long h, long n) {
  width = w;
  height = h;
  skins.assign(size_t(n), CSkin{});
  for (CSkin &s : skins) s.Resize(w, h);
  dirty = {0, 0, w, h};
}

void COnion::FillPlot(long i) {
  skins[size_t(i)].Fill();
  MarkDirty({0, 0, width, height});
}

void COnion::EraseFromPlot(long i, const TEdgeRect &r) {
  skins[size_t(i)].Erase(r);
  MarkDirty(r);
}

void COnion::MarkDirty(const TEdgeRect &r) {
  if (r.Empty()) return;
  // An empty record is replaced, not merged, or its zeros would stretch the union to the origin.
  if (dirty.Empty()) {
    dirty = r;
    return;
  }
  dirty = {std::min(dirty.x0, r.x0), std::min(dirty.y0, r.y0), std::max(dirty.x1, r.x1), std::max(dirty.y1, r.y1)};
}

TEdgeRect COnion::TakeDirty() {
  // Marked rectangles may reach outside the plot, so they are clipped here.
  const TEdgeRect r = {std::max(dirty.x0, 0L), std::max(dirty.y0, 0L), std::min(dirty.x1, width),
                       std::min(dirty.y1, height)};
  dirty = {0, 0, 0, 0};
  return r;
}

namespace {
// Each channel the rounded-up mean of the two.
uint32_t HalfAndHalf(uint32_t below, uint32_t over) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((((below >> shift) & 0xFF) + ((over >> shift) & 0xFF) + 1) >> 1) << shift;
  return out;
}
}  // namespace

bool COnion::BlendedColour(long x, long y, const std::vector<uint32_t> &colours, uint32_t &colour) const {
  bool any = false;
  // With skins 0, 1 and 2 all set, the weights come out as 1/2, 1/4 and 1/4.
  for (long i = std::min(SkinCount(), long(colours.size())); i-- > 0;) {
    if (!skins[size_t(i)].Get(x, y)) continue;
    const uint32_t own = colours[size_t(i)] & 0xFFFFFF;
    colour = any ? HalfAndHalf(colour, own) : own;
    any = true;
  }
  return any;
}

uint32_t COnion::PlotsWithin15(long x, long y) const {
  constexpr long kReach = 15;
  uint32_t mask = 0;
  for (long i = 0; i < SkinCount() && i < 32; ++i)
    for (long v = y - kReach; v <= y + kReach && !(mask >> i & 1); ++v)
      for (long u = x - kReach; u <= x + kReach; ++u)
        if (skins[size_t(i)].Get(u, v)) {
          mask |= uint32_t(1) << i;
          break;
        }
  return mask;
}
