// Sorting of build-your-own tables by the cursor's column: the typed values of an independent
// column or the computed values of a dependent one. Not-a-number sorts first in both directions and
// equal values keep their order; the rows are then moved once, cycle by cycle.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "apps/framework/numview/num_view.h"
#include "decimal/packed.h"
#include "ui/windows/calc_hooks.h"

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

void SortChosen(void *data, long code) {
  auto *view = static_cast<ABCNumView *>(data);
  view->BYO_Sort(code == 0);
  view->flags |= Cwindow::kRepaint;
}

bool SortVisible(void *data, long, TStringID &, THelpID &, bool &) {
  return static_cast<ABCNumView *>(data)->SortAvailable();
}

const TEasyChooser kSortChooser = {
    {{{kStrAscending}, {}}, {{kStrDescending}, {}}}, SortVisible, SortChosen, kStrSortTitle, 0x5C4,
};

}  // namespace

bool NumViewSortClick(const TMenuItem *, long key) {
  ABCNumView *view = ABCNumView::FromKeyTarget();
  if (view == nullptr || !view->SortAvailable() || kSortChooser.NewMenu(key, view) == nullptr) CalcWarning();
  return true;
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
  flags |= kRepaint;
}
