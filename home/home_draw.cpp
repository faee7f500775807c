// Drawing the Home history under its title bar: from the group that straddles the bottom edge
// upwards, each group under a separator, each item as two-dimensional math or plain text, with pan
// arrows beside an item wider than the list and stack level numbers at the left in RPN.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "eqw/tree.h"
#include "home/home_hooks.h"
#include "home/home_images.h"
#include "home/home_list.h"
#include "ui/gfx/theme.h"
#include "ui/gfx/color.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/title.h"

namespace HomeScreen {

namespace {

// Theme colours by index: text, background, selection, separator.
constexpr long TextColour = 0, BackgroundColour = 2, SelectionColour = 4, SeparatorColour = 7;
constexpr long LevelNumberFont = 1;

unsigned TextInk() { return ThemeColour(TextColour); }
unsigned Background() { return ThemeColour(BackgroundColour); }

}  // namespace

void CHomeList::DrawIndicClockTitle() { StandardDrawIndicClock(); }

const wchar_t *CHomeList::Title() { return HomeHooks.appName != nullptr ? HomeHooks.appName() : nullptr; }

void CHomeList::DrawItem(long n, long contentTop, long pan) {
  const TItemLayout &item = items[n];
  const long W = width, Hc = ItemsHeight(), top = TitleHeight;
  const long left = LevelsWidth();
  const long itemTop = contentTop + item.y;
  if (n == drawnSelected) {
    const long from = std::max(0L, itemTop), to = std::min(Hc, itemTop + item.height);
    if (to > from) SetPixels(item.x, top + from, item.width, to - from, ThemeColour(SelectionColour));
  }
  if (TwoDimensionalDisplay()) {
    if (CEqw5Tree *tree = GetObjEqw(n, nullptr))
      tree->DrawWithin(this, item.x - pan, top + itemTop, left, top, W, top + Hc, TextInk());
  } else if (item.text != nullptr && itemTop >= 0) {
    const CTextOutFlags flags{LONG_MAX, LONG_MAX, kTextDrawOverflow | unsigned(HistoryFont()), TextInk(), Background()};
    TextOut(item.text, item.x - pan, top + itemTop, flags, nullptr, nullptr);
  }
  // Arrows where more of a wide item lies beyond an edge.
  const auto arrow = [&](const TBitmap &image, long x) {
    const long y = itemTop + (item.height - image.height) / 2;
    if (y < 0 || y + image.height > Hc) return;
    Blit(x, top + y, image.width, image.height, &image, 0, 0, image.width, image.height, kTransparent, 1, 0);
  };
  if (pan != 0) arrow(LeftArrowLight, 0);
  if (item.x - pan + item.width > W) arrow(RightArrowLight, W - RightArrowLight.width);
}

void CHomeList::DrawLevelNumber(long n, long contentTop) {
  const TItemLayout &item = items[n];
  const long Hc = ItemsHeight(), top = TitleHeight;
  const long from = std::max(0L, contentTop + item.y), to = std::min(Hc, contentTop + item.y + item.height);
  if (to <= from) return;
  // The column is cleared first: a panned item may reach into it.
  SetPixels(0, top + from, LevelNumberWidth, to - from, Background());
  const long y = contentTop + item.y + (item.height - FontGetHeight(LevelNumberFont)) / 2;
  if (y < 0 || y + FontGetHeight(LevelNumberFont) > Hc) return;
  wchar_t number[24];
  swprintf(number, sizeof number / sizeof number[0], L"%ld:", n + 1);
  const CTextOutFlags flags{LevelNumberWidth - 1, LONG_MAX, unsigned(LevelNumberFont), TextInk(), Background()};
  TextOut(number, 1, top + y, flags, nullptr, nullptr);
}

bool CHomeList::Draw() {
  return DrawWithHooks([&] {
    const long W = width, Hc = ItemsHeight();
    const unsigned background = Background(), separator = ThemeColour(SeparatorColour);
    const long top = TitleHeight;
    const long size = ShownCount();
    // The title bar: the current app's name between the indicators and the clock.
    CTitle::Draw(this, 0, 0, W, Title(), true, true);
    SetPixels(0, top, W, ListHeight(), background);
    drawnSelected = selected >= 0 && selected < size ? selected : -1;
    bottomItem = topItem = 0;
    bottomCut = 0;
    scrollMax = 0;
    if (size == 0) return;
    // The group that straddles the bottom edge.
    long group = 0, r = scroll, below = 0;
    for (;;) {
      if (!(items[group].flags & ItemLaidOut)) CalculateGroup(group);
      r -= SeparatorHeight + items[group].groupHeight;
      if (r < 0 || group + items[group].groupCount >= size) break;
      below += SeparatorHeight + items[group].groupHeight;
      group += items[group].groupCount;
    }
    if (r >= 0) r = -(SeparatorHeight + items[group].groupHeight);  // scrolled past the oldest group
    long contentTop = Hc + r + SeparatorHeight;
    long total = below;
    bool first = true;
    for (;;) {
      const long count = items[group].groupCount;
      for (long n = group; n < group + count; ++n) {
        const TItemLayout &item = items[n];
        const long itemTop = contentTop + item.y;
        if (itemTop >= Hc || itemTop + item.height <= 0) continue;
        if (first) {
          bottomItem = n;
          bottomCut = itemTop + item.height > Hc ? 1 : 0;
          first = false;
        }
        topItem = n;
        items[n].drawnTop = itemTop;
        DrawItem(n, contentTop, PanOf(n));
        if (HasLevelNumbers()) DrawLevelNumber(n, contentTop);
      }
      total += SeparatorHeight + items[group].groupHeight;
      const long older = group + count;
      if (older >= size) break;
      // The separator above every group but the oldest: its middle row in the separator colour.
      if (contentTop - SeparatorHeight + 1 >= 0) SetPixels(0, top + contentTop - SeparatorHeight + 1, W, 1, separator);
      if (!(items[older].flags & ItemLaidOut)) CalculateGroup(older);
      if (contentTop <= 0) {
        total += SeparatorHeight + items[older].groupHeight;
        break;
      }
      group = older;
      contentTop -= SeparatorHeight + items[group].groupHeight;
    }
    scrollMax = std::max(0L, total - Hc - SeparatorHeight);
  });
}

}  // namespace HomeScreen
