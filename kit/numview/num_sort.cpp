// Sorting of build-your-own tables by the cursor's column: the typed values of an independent
// column or the computed values of a dependent one. Not-a-number sorts first in both directions and
// equal values keep their order; the rows are then moved once, cycle by cycle. The sort chooser's
// title names the column it sorts by.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/numview/num_view.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr uint64_t kMostSortedRows = 65536;
constexpr TStringID kStrAscending = 0x1C18, kStrDescending = 0x1C19, kStrSortTitle = 7267;

// -1 when a comes before b, 1 after, 0 when they are equal.
int CompareValues(const zqreal &a, const zqreal &b, int direction) {
  const bool an = zqIsNaN(&a), bn = zqIsNaN(&b);
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  if (fEQ(&a, &b)) return 0;
  return fLT(&a, &b) ? direction : -direction;
}

constexpr THelpID kNumHelp = 0x5C4;
constexpr wchar_t kHeadingMark = 0x25C7;
constexpr long kTitleRoom = 90;
// The stash entry of a sort chooser: its title, built once when it first shows.
constexpr long kStashSortTitle = 0x534F5254;

// The title names the cursor column of the view under the chooser; a copy stays with the chooser
// for its later redraws.
const wchar_t *SortTitleText(CChoose2 *chooser, long) {
  if (chooser != nullptr)
    if (const auto *kept = static_cast<const wchar_t *>(chooser->FindStashed(kStashSortTitle))) return kept;
  static wchar_t title[kTitleRoom + 1];
  title[0] = 0;
  if (ABCNumView *view = ABCNumView::OnDesktop()) view->SortTitle(title, kTitleRoom + 1);
  if (chooser != nullptr && title[0] != 0)
    if (wchar_t *copy = wcsdup(title);
        copy != nullptr && !chooser->Stash(kStashSortTitle, copy, Cwindow::TStashed::Free))
      free(copy);
  return title;
}

const TChoose2Item kAscending = {{Choose2Header(kChooseItem, kStrAscending, kNumHelp), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kDescending = {{Choose2Header(kChooseItem, kStrDescending, kNumHelp), nullptr}, nullptr, 0, nullptr};
const TChoose2Obj *const kSortEntries[] = {&kAscending, &kDescending};

}  // namespace

const TChoose2Container ABCNumView::sort_chooser = {
    {Choose2Header(kChooseContainer, kStrSortTitle, kNumHelp, kChooseTitle), nullptr},
    kSortEntries,
    long(std::size(kSortEntries)),
    nullptr,
    nullptr,
    SortTitleText,
    kChooserSort,
    nullptr};

const TChooserProto<ABCNumView> ABCNumView::sort_cp = {&sort_chooser,
                                                       &ABCNumView::Sort_OK,
                                                       nullptr,
                                                       nullptr,
                                                       &ABCNumView::Sort_IsAvailable,
                                                       nullptr,
                                                       nullptr,
                                                       nullptr,
                                                       nullptr,
                                                       nullptr};

void ABCNumView::SortTitle(wchar_t *out, long room) const {
  if (room <= 0) return;
  out[0] = 0;
  wchar_t heading[kTextCapacity + 1];
  CTextBundle bundle(heading, 0, LONG_MAX, unsigned(fontSize));
  const long k = NumIndepCols();
  if (cursorCol < k)
    IndepColTitle(bundle, cursorCol);
  else
    DepColTitle(bundle, cursorCol - k);
  const wchar_t *pattern = CResourceFile::StringFromID(kStrSortTitle, 0);
  CSegmentedStrBase segments{pattern != nullptr ? pattern : L"", kHeadingMark};
  const wchar_t *start = nullptr;
  std::wstring title;
  long length = segments.Next(start);
  title.append(start, size_t(length));
  title += heading;
  length = segments.Next(start);
  title.append(start, size_t(length));
  wcsncpy(out, title.c_str(), size_t(room - 1));
  out[room - 1] = 0;
}

void ABCNumView::Sort_OK(long item) {
  BYO_Sort(item == 0);
  flags |= kRepaint;
}

void ABCNumView::BYO_Sort(bool ascending) {
  const uint64_t n = BYO_Rows();
  const long v = BYO_ValuesPerRow();
  if (n == 0 || n > kMostSortedRows || v > 2) {
    CalcWarning();
    return;
  }
  const long k = NumIndepCols();
  const bool independent = cursorCol < k;
  const long column = independent ? cursorCol : cursorCol - k;
  const int direction = ascending ? -1 : 1;
  // The sort value of every row, computed once per row.
  std::vector<zqreal> keys(static_cast<size_t>(n));
  zqObj::CEvalAccel accel;
  for (uint64_t r = 0; r < n; ++r) {
    zqreal x;
    fUnpack(table->data[r * uint64_t(v) + (independent ? uint64_t(column) : 0)], &x);
    if (independent || zqIsNaN(&x)) {
      keys[size_t(r)] = x;
      continue;
    }
    CVals vals{x, PastTheEnd, PastTheEnd, r};
    if (v > 1) fUnpack(table->data[r * uint64_t(v) + 1], &vals.y);
    keys[size_t(r)] = DepColEval(column, vals, accel);
  }
  std::vector<uint32_t> order(static_cast<size_t>(n));
  for (uint64_t i = 0; i < n; ++i) order[size_t(i)] = uint32_t(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const int c = CompareValues(keys[a], keys[b], direction);
    return c != 0 ? c < 0 : a < b;
  });
  // Row i takes the row that was at order[i], moving each cycle once through one spare row.
  uint64_t spare[2];
  const size_t rowBytes = size_t(v) * sizeof(uint64_t);
  for (uint64_t l = n; l-- > 0;) {
    if (order[size_t(l)] == l) continue;
    memcpy(spare, table->data + l * uint64_t(v), rowBytes);
    uint64_t at = l;
    for (;;) {
      const uint64_t from = order[size_t(at)];
      order[size_t(at)] = uint32_t(at);
      if (from == l) {
        memcpy(table->data + at * uint64_t(v), spare, rowBytes);
        break;
      }
      memcpy(table->data + at * uint64_t(v), table->data + from * uint64_t(v), rowBytes);
      at = from;
    }
  }
  BYO_Changed();
  flags |= kRepaint;
}
