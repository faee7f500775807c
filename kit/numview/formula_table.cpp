// The formula table and the results tables.
#include "kit/numview/formula_table.h"

#include <climits>
#include <cstdlib>

#include "decimal/constants.h"
#include "decimal/packed.h"
#include "ui/windows/menu.h"

namespace {

const wchar_t kIndepLetter[2] = {L'X', 0};

}  // namespace

// Soft keys laid over the editor's: null keeps the editor's key, MenuItemNull shows none.
const TMenuStructure CNumView::byo_num_menu = {
    {nullptr, nullptr, &MenuItemNull, &ABCNumView::mi_sort, &ABCNumView::mi_defn, &MenuItemNull}, 0, nullptr};
const TMenuStructure CNumView::aff_num_menu = {{&ABCUnboundedNumView::mi_zoom, nullptr, &ABCNumView::mi_aff_goto,
                                                &MenuItemNull, &ABCNumView::mi_defn, &MenuItemNull},
                                               0,
                                               nullptr};
const TMenuStructure CResultsView::res_num_menu = {
    {&MenuItemNull, nullptr, &MenuItemNull, &MenuItemNull, nullptr, nullptr}, 0, nullptr};

CNumView::CNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName, TStringID title)
    : ABCUnboundedNumView(plan, source, indepName, title), titleId(title) {
  // The table type is asked once, here, so these soft keys match the type the table had when the
  // view was made.
  menu = IsBYO() ? &byo_num_menu : &aff_num_menu;
}

void CNumView::Set(const CFormulaDorm::TAccess *a, uint32_t mask) {
  access = a;
  const wchar_t name[2] = {indepVar, 0};
  dorm.Set(a, zqObj::Variable(name), mask);
  // Cached values are found by x and column alone, so those of the old formulas would be shown for
  // the new ones if they stayed.
  for (TCached &c : cache) c.used = false;
  state &= ~(kStateWidthsSet | kStateLayoutValid);
  SetCursor(cursorRow, cursorCol, 0);
  flags |= kRepaint;
}

// Paired formulas fill two columns per group: column 5 is part 1 of group 2. The buffer starts
// zeroed, so a GetName that writes nothing gives an empty title.
void CNumView::DepColTitle(CTextBundle &b, long col) const {
  if (access == nullptr || access->GetName == nullptr || col >= long(dorm.Count())) return;
  const bool paired = dorm.Paired();
  const long group = paired ? col / 2 : col;
  wchar_t name[16] = {};
  access->GetName(dorm.GroupSlot(group), paired ? col % 2 : 0, name, 16);
  b.scaffold.Paste(name);
}

void CNumView::DepColDefn(CTextBundle &b) const {
  if (access == nullptr || access->GetDefnText == nullptr || dorm.Count() == 0) return;
  // Column 0 stands in when the cursor is on no dependent column or a whole row is selected. With
  // kPaired the low bit is dropped, so column 5 becomes 4 and the pair's first definition is
  // shown.
  long col = DepOf(cursorCol);
  if (col < 0 || (flags & kWholeRow)) col = 0;
  if (flags & kPaired) col &= ~1L;
  const bool paired = dorm.Paired();
  const long group = paired ? col / 2 : col;
  if (const wchar_t *text = access->GetDefnText(dorm.GroupSlot(group), paired ? col % 2 : 0)) b.scaffold.Paste(text);
}

zqreal CNumView::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  if (col < 0 || uint64_t(col) >= dorm.Count()) return ZQ_NaN;
  const uint64_t x = fPack(&vals.x);
  // Each pair of x and column has one possible slot out of 512, and a miss overwrites it.
  // Different pairs can share a slot, hence the comparison of both parts before the value is used.
  TCached &slot = cache[(x * 0x9E3779B97F4A7C15ull + uint64_t(col)) % kCacheSize];
  if (slot.used && slot.x == x && slot.col == col) return slot.value;
  const zqreal value = dorm.Eval(uint64_t(col), vals.x, accel);
  slot = TCached{x, col, true, value};
  return value;
}

bool CNumView::BeginEditingBottom() {
  if (!CanEdit(cursorRow, cursorCol)) return false;
  wchar_t buffer[kTextCapacity + 1];
  const wchar_t *text = TextFor(cursorRow, cursorCol, kForCopy, LONG_MAX, buffer);
  // The cell's present text is handed over as the first text event, so the command line opens
  // already holding it.
  TTextEvent first{msgText, const_cast<wchar_t *>(text != nullptr ? text : L""), 0, 0, 0, 0, 0};
  BringUpCommandLine(&first);
  return true;
}

// ---- Results tables ----------------------------------------------------------------------------------

CResultsView::CResultsView(const CPlan &plan, long fixedRowCount)
    : ABCNumView(plan, CRowSource{nullptr, nullptr}, kIndepLetter, 0, fixedRowCount),
      ownGrating{ZQ_0, ZQ_1, ZQ_4, ZQ_NaN, ZQ_NaN},
      ownTable{0, {0, 0, 0, 0, 1}, nullptr, 0} {
  // Set in the body because the base is constructed before ownGrating and ownTable exist; it is
  // given null pointers until then.
  grating = &ownGrating;
  table = &ownTable;
  menu = &res_num_menu;
}

// The own grating and table are destroyed before the base destructor runs, so the base's pointers
// to them are cleared first.
CResultsView::~CResultsView() {
  grating = nullptr;
  table = nullptr;
}

// Fixed rows count as rows ahead of the first item: items 1 to 10 with one fixed row give
// firstIndex 0 and rowCount 11. With last = first - 1 just the fixed rows remain.
void CResultsView::SetItemRange(int64_t first, int64_t last) {
  firstIndex = first - fixedRows;
  rowCount = last - firstIndex + 1;
  lowerBound = NumOfIndex(first);
  SetCursor(0, 0, kCollapse);
}

C1ColResultsView::C1ColResultsView(const CPlan &plan) : CResultsView(plan, 0) {
  firstIndex = 0;
  firstRow = 0;
}
