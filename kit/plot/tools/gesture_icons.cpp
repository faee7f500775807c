/*
 * Keeps a row of hand icons for a touch gesture and composes it into one two-tone cursor picture.
 * Push adds or swaps the newest icon at the end of the row and arms a glide; calls to Butler then
 * move the row along, and both finish in RenderStack, which redraws the composed picture.
 * Positions are left edges relative to the hot spot, so the picture's hot spot is minus the first
 * item's edge. The row runs left to right with one item per kind.
 */
#include "kit/plot/tools/gesture_icons.h"

#include <algorithm>

#include "ui/gfx/easing.h"

namespace Gesture {

extern const TDuotoneCursor dragLeft, dragSideways, dragRight, trailLeft, trailRight;
extern const TDuotoneCursor dragUp, dragUpDown, dragDown, trailUp, trailDown;
extern const TDuotoneCursor narrowH, stretchH, widenH, trailGatherH, trailSpreadH;
extern const TDuotoneCursor narrowV, stretchV, widenV, trailGatherV, trailSpreadV;

// The null in each trailing set belongs to direction 0: an icon shown for it leaves nothing
// behind, so Push replaces it.
const TDirectionalIcons conductIcons[4] = {
    {{&dragLeft, &dragSideways, &dragRight}, {&trailLeft, nullptr, &trailRight}},
    {{&dragUp, &dragUpDown, &dragDown}, {&trailUp, nullptr, &trailDown}},
    {{&narrowH, &stretchH, &widenH}, {&trailGatherH, nullptr, &trailSpreadH}},
    {{&narrowV, &stretchV, &widenV}, {&trailGatherV, nullptr, &trailSpreadV}},
};

namespace {

constexpr long kHotY = 22;
constexpr unsigned kTopPlate = 26;
constexpr unsigned kOlderPlate = 12;

// Scales the plate in the low nibble and keeps the glyph in the high one: a full plate of 15
// becomes 12 at kTopPlate (390 / 32) and 5 at kOlderPlate.
uint8_t Faded(uint8_t pixel, unsigned plate) { return uint8_t(((pixel & 0xF) * plate / 32) | (pixel & 0xF0)); }

}  // namespace

void CDuotoneCursor::SetSize(long w, long h) {
  const std::size_t needed = std::size_t(w) * std::size_t(h);
  if (needed > buffer.size()) buffer.resize(needed);
  width = w;
  height = h;
  std::fill(buffer.begin(), buffer.begin() + long(needed), uint8_t(0));
  // Taken after the resize, which may have moved the storage.
  pixels = buffer.data();
}

void CDuotoneCursor::Paint(long x, long y, const TDuotone &picture, unsigned glyphFactor, unsigned plateFactor) {
  plateFactor &= 0x7FFF;
  for (long r = 0; r < picture.height; ++r)
    for (long c = 0; c < picture.width; ++c) {
      const long tx = x + c, ty = y + r;
      if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
      const uint8_t p = picture.pixels[r * picture.width + c];
      // A plateFactor of 16 keeps the plate and a glyphFactor of 16 keeps the glyph, since that
      // multiplication moves it back to the high nibble.
      const unsigned plate = ((p & 0xFu) * plateFactor / 16) & 0xF;
      const unsigned glyph = ((p >> 4) * glyphFactor) & 0xF0;
      buffer[std::size_t(ty * width + tx)] = uint8_t(plate | glyph);
    }
}

CButleredIcons::CButleredIcons() { Reset(); }

void CButleredIcons::Reset() {
  count = 0;
  pending = nullptr;
  phase = 0;
  RenderSingle(&restCursor);
}

void CButleredIcons::RenderSingle(const TDuotoneCursor *picture) {
  composed.SetSize(long(picture->width), long(picture->height));
  uint8_t *out = composed.Pixels();
  for (long i = 0; i < picture->width * picture->height; ++i) out[i] = Faded(picture->pixels[i], kTopPlate);
  composed.hotX = picture->hotX;
  composed.hotY = kHotY;
  current = &composed;
  ++compositions;
}

void CButleredIcons::Push(long kind, const TDirectionalIcons &set, long direction) {
  const TDuotoneCursor *icon = set.main[direction + 1];
  if (count == 0) {
    count = 1;
    items[0] = {kind, -long(icon->hotX), icon};
  } else if (items[count - 1].kind == kind) {
    TItem &top = items[count - 1];
    if (top.icon == icon) return;
    // Keeps the hot spot in place: an icon at -10 with hotX 10, swapped for one with hotX 14,
    // moves to -14.
    top.x += long(top.icon->hotX - icon->hotX);
    top.icon = icon;
  } else {
    TItem &top = items[count - 1];
    phase = 1;
    step = 0;
    // Measured before the top icon may turn into its trailing one, whose width can differ.
    startX = top.x + long(top.icon->width) + kGap;
    targetX = -long(icon->hotX);
    const bool trailing = pending != nullptr;
    if (trailing) {
      top.x += long(top.icon->hotX - pending->hotX);
      top.icon = pending;
    }
    RemoveKind(kind);
    const TItem made{kind, startX, icon};
    if (trailing) {
      // Kinds in the row are distinct, so it is still full here only when a fifth kind arrives.
      if (count == kMaxItems) RemoveItem(0);
      items[count++] = made;
    } else {
      items[count - 1] = made;
    }
  }
  pending = set.trailing[direction + 1];
  RenderStack();
}

void CButleredIcons::Butler() {
  if (phase == 0 || count == 0) return;
  const long position = Easing::Glide(step, startX, targetX);
  if (phase == 1) {
    items[count - 1].x = position;
    long p = position;
    // The incoming icon pushes older ones left where they are in its way; p runs on as the edge a
    // gapless row would have.
    for (long i = count - 2; i >= 0; --i) {
      p -= kGap + long(items[i].icon->width);
      items[i].x = std::min(items[i].x, p);
    }
    packedX = p;
    if (step >= Easing::kSteps) {
      if (items[0].x == packedX) {
        phase = 0;
      } else {
        // A gap is left, so the oldest icon glides right to close it. With icons 20 wide at -58
        // and -10, packedX is -34, and the first moves there from -58.
        phase = 2;
        step = 0;
        startX = items[0].x;
        targetX = packedX;
      }
    }
  } else {
    items[0].x = position;
    for (long i = 1; i < count; ++i)
      items[i].x = std::max(items[i].x, items[i - 1].x + long(items[i - 1].icon->width) + kGap);
    if (step >= Easing::kSteps) phase = 0;
  }
  RenderStack();
}

void CButleredIcons::RemoveItem(long index) {
  if (index < 0 || index >= count) return;
  for (long i = index; i + 1 < count; ++i) items[i] = items[i + 1];
  --count;
}

void CButleredIcons::RemoveKind(long kind) {
  for (long i = 0; i < count; ++i)
    if (items[i].kind == kind) {
      RemoveItem(i);
      return;
    }
}

long CButleredIcons::RenderWidth() const {
  if (count == 0) return 0;
  return items[count - 1].x + long(items[count - 1].icon->width) - items[0].x;
}

long CButleredIcons::RenderHeight() const {
  long h = 0;
  for (long i = 0; i < count; ++i) h = std::max(h, long(items[i].icon->height));
  return h;
}

void CButleredIcons::RenderStack() {
  if (count == 0) {
    RenderSingle(&restCursor);
    return;
  }
  const long w = RenderWidth(), h = RenderHeight();
  composed.SetSize(w, h);
  uint8_t *out = composed.Pixels();
  const long left = items[0].x;
  for (long i = 0; i < count; ++i) {
    const TDuotoneCursor &icon = *items[i].icon;
    // Later items are written over earlier ones, so the newest icon wins where two overlap.
    const unsigned plate = i == count - 1 ? kTopPlate : kOlderPlate;
    const long column = items[i].x - left;
    for (long r = 0; r < icon.height && r < h; ++r)
      for (long c = 0; c < icon.width; ++c) {
        const long x = column + c;
        if (x < 0 || x >= w) continue;
        out[r * w + x] = Faded(icon.pixels[r * icon.width + c], plate);
      }
  }
  composed.hotX = -left;
  composed.hotY = kHotY;
  current = &composed;
  ++compositions;
}

}  // namespace Gesture
