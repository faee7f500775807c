// The arrow heads: two-bit textures made at compile time, value 0 the arrow's colour and 3
// transparent, rows of 1, 3, 3, 5, 5, 7 and 7 texels about the middle column.
#include "apps/finance/finance_arrows.h"

#include <array>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/texture.h"

namespace Finance {

namespace {

// Seven texels of two bits are 14 bits, rounded up to 2 bytes.
constexpr long kRowBytes = (ArrowSize + 3) / 4;
using TTexels = std::array<unsigned char, ArrowSize * kRowBytes>;

constexpr TTexels Texels(bool up) {
  constexpr long widths[ArrowSize] = {1, 3, 3, 5, 5, 7, 7};
  TTexels t{};
  for (long row = 0; row < ArrowSize; ++row) {
    // Pointing up, row 0 has width 1 and starts at (7 - 1) / 2 = 3; pointing down reads the widths
    // from the end.
    const long w = widths[up ? row : ArrowSize - 1 - row], from = (ArrowSize - w) / 2;
    for (long col = 0; col < ArrowSize; ++col) {
      const unsigned texel = col >= from && col < from + w ? 0u : 3u;
      // The leftmost texel takes the lowest bits, so column 3 lands in bits 6 and 7 of its row's
      // first byte.
      t[size_t(row * kRowBytes + col / 4)] |= static_cast<unsigned char>(texel << (2 * (col % 4)));
    }
  }
  return t;
}

constexpr TTexels kUp = Texels(true), kDown = Texels(false);
static_assert((kUp[0] & 3) == 3 && ((kUp[0] >> 6) & 3) == 0, "the tip is the middle texel of the top row");
static_assert(kDown[(ArrowSize - 1) * kRowBytes] == kUp[0], "pointing down is pointing up upside down");
const TTexture kArrowUp{ArrowSize, ArrowSize, kUp.data()};
const TTexture kArrowDown{ArrowSize, ArrowSize, kDown.data()};

}  // namespace

void DrawArrowHead(Cbitmap &target, long left, long top, bool up, unsigned colour, unsigned background) {
  // Skips a head that lies wholly outside the target; one that is partly inside is still drawn.
  if (left >= target.width || top >= target.height || left + ArrowSize <= 0 || top + ArrowSize <= 0) return;
  // Texel values index this map: 0 takes the colour and 3 the last entry, which leaves the pixel
  // alone. The textures hold no 1 or 2.
  const CXTCMap map{{colour & 0xFFFFFFu, background & 0xFFFFFFu, 0, 0xFF000000u}};
  target.XTCBlit(Pix{left, top}, up ? &kArrowUp : &kArrowDown, map);
}

}  // namespace Finance
