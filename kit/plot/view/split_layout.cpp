/*
 * Turns the low bits of the start flags into a screen layout and paints the patterned strips and
 * waiting areas that go with it. Four colours taken from the current theme are paired with small
 * repeating textures. A divider window copies those colours when it is built, while the waiting
 * fill and the single-pixel lookup work them out again on each call.
 */
#include "kit/plot/view/split_layout.h"

#include "ui/gfx/texture.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace SplitLayout {

namespace {

// Theme colour 6, the first of the two greys.
constexpr int kThemeGrey1 = 6;

constexpr uint8_t kTableDivider[12] = {0x4C, 0xF5, 0x45, 0xF5, 0x4C, 0xF5, 0x45, 0xF5, 0x4C, 0xF5, 0x45, 0xF5};
constexpr uint8_t kDetailDivider[12] = {0xEC, 0xF4, 0x55, 0xF5, 0xEC, 0xF4, 0x55, 0xF5, 0xEC, 0xF4, 0x55, 0xF5};
constexpr uint8_t kWaiting[12] = {0x7F, 0xF5, 0x77, 0xF7, 0x7F, 0xF5, 0xD5, 0xFF, 0xDD, 0xFD, 0xD5, 0xFF};

}  // namespace

const TTexture kTableDividerTexture{6, 6, kTableDivider};
const TTexture kDetailDividerTexture{6, 6, kDetailDivider};
const TTexture kWaitingTexture{6, 6, kWaiting};

TLayout LayoutOf(uint32_t startFlags) {
  // Only the low two bits count; a value that is neither detail nor table falls back to the full
  // layout.
  const uint32_t layout = startFlags & 3;
  return layout == LayoutDetail || layout == LayoutTable ? TLayout(layout) : LayoutFull;
}

unsigned MeanRoundedUp(unsigned a, unsigned b) {
  unsigned out = 0;
  // Each 8-bit channel is averaged apart so no carry crosses over: 0x00 and 0xFF give (0 + 255 +
  // 1) / 2 = 0x80.
  for (int shift = 0; shift < 24; shift += 8) out |= (((a >> shift & 0xFF) + (b >> shift & 0xFF) + 1) / 2) << shift;
  return out;
}

CXTCMap DividerTCMap() {
  const unsigned fg = GetColorFG() & 0xFFFFFF, grey = ThemeColour(kThemeGrey1) & 0xFFFFFF;
  return {{fg, GetColorBG() & 0xFFFFFF, grey, MeanRoundedUp(fg, grey)}};
}

CPatWindow *NewDivider(const Cbitmap::TDesktopPlan &plan, bool forTable) {
  return new CPatWindow(plan, forTable ? kTableDividerTexture : kDetailDividerTexture, DividerTCMap());
}

unsigned PatternColour(const TTexture &texture, long x, long y) {
  // Coordinates must not be negative, as % keeps the sign; x = 8 reads column 2.
  return DividerTCMap().colors[texture.Texel(x % 6, y % 6)];
}

void FillWaiting(Cbitmap &b, long width, long height) {
  b.PatRect(0, 0, width, height, kWaitingTexture, DividerTCMap(), Pix{0, 0});
}

}  // namespace SplitLayout

CPatWindow::CPatWindow(const Cbitmap::TDesktopPlan &plan, const TTexture &texture, const CXTCMap &map)
    : Cwindow(Desktop, plan.x, plan.y, plan.width, plan.height),
      texture(texture),
      colours{map.colors[0], map.colors[1], map.colors[2], map.colors[3]} {
  // Without this flag the first Draw would return before painting.
  flags |= kRepaint;
}

bool CPatWindow::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  const CXTCMap map{{colours[0], colours[1], colours[2], colours[3]}};
  PatRect(0, 0, width, height, texture, map, Pix{0, 0});
  return true;
}
