#include "home/home_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "eqw/edit/cache.h"
#include "eqw/tree.h"
#include "home/home_hooks.h"
#include "home/home_menu.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

namespace HomeScreen {

namespace {

constexpr uint32_t GroupBits = ~uint32_t(7);

// Bit 2 of the calculator's display flags: the history in two-dimensional math.
constexpr uint32_t TwoDimensionalBit = 4;

}  // namespace

bool TwoDimensionalDisplay() {
  return CalcState == nullptr || (CalcState->calcData.VariousFlagsBitField & TwoDimensionalBit) != 0;
}

long HistoryFont() { return CalcState != nullptr ? long(CalcState->calcData.SystemFont) : 3; }

CHomeList::CHomeList(Cwindow *parent, long x, long y, long width, long height)
    : Cwindow(parent, x, y, width, height), items{} {
  flags &= ~kTakesNoText;  // typed text goes on to the command line
  SetHelpID(4);
  CCommandLine *line = TheCommandLine();
  if (line == nullptr) return;
  line->returnFocus = this;
  // The host's Copy reads the entry, or the newest result when the line is empty.
  line->testTextHook = CommandLineReport;
  // The entry left in the command line by the previous Home window comes back.
  if (HomeHooks.takeSavedCommandLine != nullptr)
    if (wchar_t *saved = HomeHooks.takeSavedCommandLine()) {
      line->SetEqSerialization(saved);
      std::free(saved);
    }
}

CHomeList::~CHomeList() {
  closing = true;  // HomeWindow() no longer finds it
  for (TItemLayout &item : items) std::free(item.text);
  if (picker) {
    ClosePicker();
    return;
  }
  if (CCommandLine *line = TheCommandLine()) {
    line->keyHook = nullptr;
    if (line->testTextHook == CommandLineReport) line->testTextHook = nullptr;
    if (line->returnFocus == this) line->returnFocus = nullptr;
    // The entry waits for the next Home window; the line is left empty for other views.
    if (HomeHooks.keepCommandLine != nullptr) {
      HomeHooks.keepCommandLine(line->GetEqSerialization());
      line->SetEq(nullptr);
    }
  }
  SharedEqwCache().reset();
}

bool CHomeList::SameGroup(long a, long b) {
  const TStackProperty *pa = DoGetItemProperty(a), *pb = DoGetItemProperty(b);
  return pa != nullptr && pb != nullptr && (pa->tag & GroupBits) == (pb->tag & GroupBits);
}

CEqw5Tree *CHomeList::GetObjEqw(long n, unsigned *key) {
  if (n < 0 || n >= CalcHistorySize) return nullptr;
  TItemLayout &item = items[n];
  TEqwCacheEntry *entry = item.eqwId != 0 ? SharedEqwCache().FindCache(item.eqwId) : nullptr;
  if (entry == nullptr) {
    CEqw5Tree *tree = DoGetEqw(n);
    if (tree == nullptr) return nullptr;
    tree->Calcwh(this);
    entry = SharedEqwCache().AddCache(tree);
    item.eqwId = entry->id;
  }
  if (key != nullptr) *key = entry->id;
  return entry->tree;
}

void CHomeList::CalculateGroup(long first) {
  const long size = ShownCount();
  if (first < 0 || first >= size) return;
  long last = first;
  while (last + 1 < size && SameGroup(last + 1, first)) ++last;
  for (long n = first; n <= last; ++n) {
    TItemLayout &item = items[n];
    if (!(item.flags & ItemLaidOut)) {
      if (TwoDimensionalDisplay()) {
        CEqw5Tree *tree = GetObjEqw(n, nullptr);
        item.width = tree != nullptr ? tree->GetWidth() : 0;
        item.height = tree != nullptr ? tree->GetHeight() : 0;
      } else {
        if (item.text == nullptr) item.text = DoGetItem(n, 0);
        TextSize(item.text != nullptr ? item.text : L"", &item.width, &item.height, HistoryFont(), LONG_MAX, LONG_MAX,
                 0, 0, 0);
      }
    }
    item.flags = ItemLaidOut;
  }
  items[first].flags |= ItemFirstOfGroup;
  items[last].flags |= ItemLastOfGroup;
  const long W = width;
  const long levels = LevelsWidth();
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
      result.x = W - result.width - RightMargin;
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
  // The rest one under the other, right-aligned. An item wider than the list starts right of the
  // level numbers, which would otherwise cover its start at every pan.
  for (long n = next; n >= first; --n) {
    TItemLayout &item = items[n];
    item.x = std::max(levels, W - item.width - levels - RightMargin);
    item.y = d;
    d += item.height;
  }
  for (long n = first; n <= last; ++n) {
    items[n].groupCount = last - first + 1;
    items[n].groupHeight = d;
  }
}

void CHomeList::Forget(TItemLayout &item) {
  item.eqwId = 0;
  std::free(item.text);
  item.text = nullptr;
  item.flags &= uint8_t(~ItemLaidOut);
}

void CHomeList::ForceItemRecalculate(long n) {
  if (n < 0) {
    for (TItemLayout &item : items) Forget(item);
    return;
  }
  if (n >= CalcHistorySize) return;
  Forget(items[n]);
  for (long i = n; i >= 0; --i) {
    items[i].flags &= uint8_t(~ItemLaidOut);
    if (items[i].flags & ItemFirstOfGroup) break;
  }
}

void CHomeList::push(long count) {
  if (count <= 0) return;
  count = std::min(count, CalcHistorySize);
  for (long n = CalcHistorySize - count; n < CalcHistorySize; ++n) std::free(items[n].text);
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
  if (WindowHooks.menuBar == nullptr || picker) return;
  const TMenuStructure *menu = selected >= 0 ? GetMenuSel() : GetMenu();
  WindowHooks.menuBar->SetMenu(menu != nullptr ? *menu : NullMenuStructure, push);
}

void CHomeList::SetFocusCommandLine() {
  if (CCommandLine *line = TheCommandLine(); line != nullptr && Desktop != nullptr)
    Desktop->SetTarget(line, nullptr, nullptr, 0, 0);
  SetMenu(false);
}

}  // namespace HomeScreen
