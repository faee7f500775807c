#include "home/home_list.h"

#include <algorithm>

#include "eqw/edit/cache.h"
#include "eqw/tree.h"
#include "runtime/calc_services.h"
#include "ui/cmdline/command_line.h"
#include "ui/windows/desktop.h"

namespace HomeScreen {

namespace {

// Theme colours by index: text, background, selection, separator.
constexpr long TextColour = 0, BackgroundColour = 2, SelectionColour = 4, SeparatorColour = 7;

unsigned Theme(long index, unsigned fallback) {
  return CalcServices != nullptr ? CalcServices->themeColors[index] : fallback;
}

constexpr uint32_t GroupBits = ~uint32_t(7);

}  // namespace

CHomeList::CHomeList(Cwindow *parent, long x, long y, long width, long height)
    : Cwindow(parent, x, y, width, height), items{} {
  flags &= ~kTakesNoText;  // typed text goes on to the command line
  SetHelpID(4);
  if (CCommandLine *line = TheCommandLine()) line->returnFocus = this;
}

CHomeList::~CHomeList() {
  if (picker) {
    ClosePicker();
    return;
  }
  if (HomeWindow == this) HomeWindow = nullptr;
  if (CCommandLine *line = TheCommandLine()) {
    line->keyHook = nullptr;
    if (line->returnFocus == this) line->returnFocus = nullptr;
  }
  EqwCache.reset();
}

bool CHomeList::SameGroup(long a, long b) {
  const TStackProperty *pa = DoGetItemProperty(a), *pb = DoGetItemProperty(b);
  return pa != nullptr && pb != nullptr && (pa->tag & GroupBits) == (pb->tag & GroupBits);
}

CEqw5Tree *CHomeList::GetObjEqw(long n, unsigned *key) {
  if (n < 0 || n >= CalcHistorySize) return nullptr;
  TItemLayout &item = items[n];
  TEqwCacheEntry *entry = item.eqwId != 0 ? EqwCache.FindCache(item.eqwId) : nullptr;
  if (entry == nullptr) {
    CEqw5Tree *tree = DoGetEqw(n);
    if (tree == nullptr) return nullptr;
    tree->Calcwh(this);
    entry = EqwCache.AddCache(tree);
    item.eqwId = entry->id;
  }
  if (key != nullptr) *key = entry->id;
  return entry->tree;
}

void CHomeList::CalculateGroup(long first) {
  const long size = std::min(DoGetStackSize(), CalcHistorySize);
  if (first < 0 || first >= size) return;
  long last = first;
  while (last + 1 < size && SameGroup(last + 1, first)) ++last;
  for (long n = first; n <= last; ++n) {
    TItemLayout &item = items[n];
    if (!(item.flags & ItemLaidOut)) {
      CEqw5Tree *tree = GetObjEqw(n, nullptr);
      item.width = tree != nullptr ? tree->GetWidth() : 0;
      item.height = tree != nullptr ? tree->GetHeight() : 0;
    }
    item.flags = ItemLaidOut;
  }
  items[first].flags |= ItemFirstOfGroup;
  items[last].flags |= ItemLastOfGroup;
  const long W = width;
  const long levels = HasLevelNumbers() ? LevelNumberWidth : 0;
  long d = 0;
  long next = last;  // the oldest item not placed yet
  const TStackProperty *oldest = DoGetItemProperty(last);
  if (oldest != nullptr && !(oldest->tag & CalcEntryIsResult)) {
    // The entry at the left; results beside it while they fit, aligned with its bottom.
    TItemLayout &entry = items[last];
    entry.x = levels;
    entry.y = 0;
    d = entry.height;
    long sum = 0;
    next = last - 1;
    const long besideLimit = W * 230 / 256 - entry.width;
    while (next >= first && sum < d) {
      TItemLayout &result = items[next];
      if (result.width > besideLimit) break;
      result.x = W - result.width;
      result.y = sum;
      sum += result.height;
      --next;
    }
    if (sum < d) {
      for (long n = last - 1; n > next; --n) items[n].y += d - sum;
    } else {
      d = sum;
    }
  }
  // The rest one under the other, right-aligned.
  for (long n = next; n >= first; --n) {
    TItemLayout &item = items[n];
    item.x = std::max(0L, W - item.width - levels);
    item.y = d;
    d += item.height;
  }
  for (long n = first; n <= last; ++n) {
    items[n].groupCount = last - first + 1;
    items[n].groupHeight = d;
  }
}

void CHomeList::ForceItemRecalculate(long n) {
  if (n < 0) {
    for (TItemLayout &item : items) {
      item.eqwId = 0;
      item.flags &= uint8_t(~ItemLaidOut);
    }
    return;
  }
  if (n >= CalcHistorySize) return;
  items[n].eqwId = 0;
  for (long i = n; i >= 0; --i) {
    items[i].flags &= uint8_t(~ItemLaidOut);
    if (items[i].flags & ItemFirstOfGroup) break;
  }
}

void CHomeList::push(long count) {
  if (count <= 0) return;
  count = std::min(count, CalcHistorySize);
  std::move_backward(items, items + CalcHistorySize - count, items + CalcHistorySize);
  std::fill(items, items + count, TItemLayout{});
  // The newest old group may be joined by a repeated result: lay it out again.
  for (long n = count; n < CalcHistorySize; ++n) {
    items[n].flags &= uint8_t(~ItemLaidOut);
    if (items[n].flags & ItemLastOfGroup) break;
  }
}

void CHomeList::ClearSelection() {
  selected = -1;
  scroll = 0;
  SetMenu(false);
  flags |= kRepaint;
}

void CHomeList::SetMenu(bool push) {
  if (MenuBar == nullptr || picker) return;
  const TMenuStructure *menu = selected >= 0 ? GetMenuSel() : GetMenu();
  MenuBar->SetMenu(menu != nullptr ? *menu : NullMenuStructure, push);
}

void CHomeList::SetFocusCommandLine() {
  if (CCommandLine *line = TheCommandLine(); line != nullptr && Desktop != nullptr)
    Desktop->SetTarget(line, nullptr, nullptr, 0, 0);
  SetMenu(false);
}

bool CHomeList::Draw() {
  return DrawWithHooks([&] {
    const long W = width, Hc = ListHeight();
    const unsigned text = Theme(TextColour, 0x000000), background = Theme(BackgroundColour, 0xFFFFFF);
    const unsigned selection = Theme(SelectionColour, 0xBBDDFF), separator = Theme(SeparatorColour, 0x808080);
    const long top = TitleHeight;
    const long size = std::min(DoGetStackSize(), CalcHistorySize);
    SetPixels(0, top, W, Hc, background);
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
        const TStackProperty *property = DoGetItemProperty(n);
        const long pan = property != nullptr ? long(int32_t(property->pan)) : 0;
        if (n == drawnSelected) SetPixels(item.x, top + std::max(0L, itemTop), item.width, item.height, selection);
        if (CEqw5Tree *tree = GetObjEqw(n, nullptr))
          tree->DrawWithin(this, item.x - pan, top + itemTop, 0, top, W, top + Hc, text);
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
