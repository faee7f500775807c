// The list editor: each listed list is one column, each element one row; the cell below a list's
// last element is its append cell, where a typed value adds an element. Calculator lists are
// changed by replacing the list object in its holder (a shared object is copied first); CAS lists
// by replacing the CAS value.
#include "calc/views/catalogs/list_editor.h"

#include <cwchar>

#include "calc/core/cmdline_parse.h"
#include "calc/views/catalogs/table_cells.h"
#include "cas/cas.h"
#include "cas/variables.h"
#include "cas/vector_edit.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/limitedwsprintf.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace listview {

namespace {

// Only the two ids below that the code hands on as they are, the help page and the bad reference
// text, go to the user; the remaining constants are compared with or merged into option bits.
constexpr THelpID kEditorHelp = 1430;
constexpr TStringID kBadReference = 0x3418;
constexpr long kMoveDown = 2;
// Presentation of the header cells: centred both ways, and left and top for the row numbers.
constexpr uint8_t kHeaderFlags = 0x0A;
constexpr uint8_t kRowNumberFlags = 0x14;

// The More and Delete entries the list editor leaves out.
constexpr long kMoreInsertColumn = 2, kMoreDeleteRow = 11, kMoreDeleteAll = 13, kMoreSwapRows = 41;
constexpr long kDeleteAll = 20;

// Both forms of the editor share this plan and differ by the single bit 0x1000, which only the
// modal form with OK and Cancel sets.
Cbitmap::CPlan Plan(bool okCancel) {
  Cbitmap::CPlan plan(Cbitmap::on_desktop);
  plan.flags |= okCancel ? 0x41000 : 0x40000;
  return plan;
}

}  // namespace

// Anything that cannot be counted gives 0: a null structure, an index outside it, an empty holder,
// an object that is not a list, or a CAS value whose length comes back negative. Callers can
// therefore use the result as a length without a further check.
long ListSize(const TListStruct *lists, long index) {
  if (lists == nullptr || index < 0 || index >= lists->count) return 0;
  const TListEntry &entry = lists->entries[index];
  if (entry.cas) {
    const long n = CasVectorLength(entry.casValue);
    return n < 0 ? 0 : n;
  }
  const TZQObj *list = entry.holder != nullptr ? *entry.holder : nullptr;
  return list != nullptr && list->Kind() == ZQObjList ? long(list->length) : 0;
}

// lists is set in the initialiser list because ComputeLengths, called in the body, reads it. The
// structure is only borrowed and has to outlive the editor.
CListEdit::CListEdit(bool okCancel, TListStruct *lists, const wchar_t *title, long colWidth, long fontSize)
    : CTableEdit(Plan(okCancel), 0, 1, 1, colWidth, fontSize), lists(lists) {
  // Only the move bits are replaced; the other options set up by CTableEdit stay as they are.
  options = uint8_t((options & ~kOptMoveMask) + kMoveDown);
  SetTitleToCopyOf(title);
  ComputeLengths();
  SetHelpID(kEditorHelp);
  openBracket = L'{';
  closeBracket = L'}';
}

// A null array forces its count to 0, so GetCell can test the count alone before it reads a label.
void CListEdit::SetLabels(const wchar_t *const *rows, long rowCount, const wchar_t *const *titles, long titleCount) {
  rowLabels = rows;
  rowLabelCount = rows != nullptr ? rowCount : 0;
  columnTitles = titles;
  columnTitleCount = titles != nullptr ? titleCount : 0;
}

// Reads the cached lengths, not the lists, so every change to a list has to be followed by
// ComputeLengths. Column 0 and columns past the last list give 0.
int64_t CListEdit::Length(long col) const {
  return col >= 1 && size_t(col) <= lengths.size() ? lengths[size_t(col - 1)] : 0;
}

// Rebuilds the cache that Length, MaxRows and the cursor limits rest on. With lists of 3 and 1
// elements, longest is 3 and MaxRows gives 5: the header row 0, rows 1 to 3 and the append row 4.
void CListEdit::ComputeLengths() {
  const long n = lists != nullptr ? long(lists->count) : 0;
  lengths.assign(size_t(n), 0);
  longest = 0;
  for (long i = 0; i < n; ++i) {
    TListEntry &entry = lists->entries[i];
    // A CAS value that is no longer a list is replaced in its holder by an empty list, so the
    // column stays editable. The new value is built before the old one is released.
    if (entry.cas && CasVectorLength(entry.casValue) < 0) {
      TCasValue empty;
      CasZeroList(0, nullptr, &empty);
      CasValueRelease(entry.casValue);
      *entry.casValue = empty;
    }
    lengths[size_t(i)] = ListSize(lists, i);
    if (lengths[size_t(i)] > longest) longest = lengths[size_t(i)];
  }
  flags |= kRepaint;
}

// Row 0 and column 0 are headers, so element i of list k is shown at row i + 1, column k + 1. Row
// 0 is tested first, which gives the corner cell an empty text.
CTableEdit::CItem *CListEdit::GetCell(long row, long col) const {
  if (row == 0) {
    const wchar_t *text = L"";
    // A caller's title takes precedence over the list's own name; columns beyond the supplied
    // titles fall back to the name.
    if (col >= 1 && col <= columnTitleCount)
      text = columnTitles[col - 1];
    else if (col >= 1 && col < MaxCols())
      text = lists->entries[col - 1].name;
    return tablecells::HeaderItem(CItem::OfText(text, true), kHeaderFlags);
  }
  if (col == 0) {
    if (row <= rowLabelCount) return tablecells::HeaderItem(CItem::OfText(rowLabels[row - 1], true), kRowNumberFlags);
    wchar_t number[24];
    Limitedwsprintf(number, 24, L"%d", row);
    return tablecells::HeaderItem(CItem::OfText(number), kRowNumberFlags);
  }
  CItem *item = nullptr;
  // The cached length guards the element access below, so a stale cache would read past the end of
  // a shortened list.
  if (col < MaxCols() && row <= Length(col)) {
    const TListEntry &entry = lists->entries[col - 1];
    if (entry.cas) {
      TCasValue element;
      CasVectorItem(entry.casValue, row - 1, &element);
      item = tablecells::CasTextItem(&element);
    } else {
      item = CItem::OfObject(static_cast<const TZQObj::SList *>(*entry.holder)->Item(row - 1));
    }
  } else {
    // The append cell and the cells below it get an empty item.
    item = new CItem();
  }
  return tablecells::BodyItem(item, style);
}

// The column decides the parser, as SetCell accepts only a CAS object in a CAS column. The range
// test comes first because it protects the index into entries.
TZQObj *CListEdit::VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) {
  if (col < 1 || col >= MaxCols() || !lists->entries[col - 1].cas)
    return ParseAndHandleErrorsNonCas(text, error, errorPos);
  return tablecells::ParseCasCell(text, error, errorPos);
}

TZQObj::SList *CListEdit::OwnList(long col) {
  TZQObj **holder = lists->entries[col - 1].holder;
  // With a reference count of 2, the copy goes into this holder and the other holder keeps the old
  // list. If the copy fails, null is returned and the holder is unchanged.
  if ((*holder)->refCount != 1) {
    TZQObj *copy = TZQObj::New(*holder);
    if (copy == nullptr || copy->IsError()) return nullptr;
    zqObj::Store(*holder, copy);
  }
  return static_cast<TZQObj::SList *>(*holder);
}

// Takes over fresh in both outcomes, so a caller must not use or free it afterwards. Null, as well
// as an error object, leaves the column as it was.
bool CListEdit::Replace(long col, TZQObj *fresh) {
  if (fresh == nullptr) return false;
  if (fresh->IsError()) {
    zqObj::Discard(fresh);
    return false;
  }
  zqObj::Store(*lists->entries[col - 1].holder, fresh);
  return true;
}

// The caller must have finished deriving fresh from the stored value, since that value is released
// here, and must not release fresh itself.
void CListEdit::ReplaceCas(long col, TCasValue *fresh) {
  TCasValue *stored = lists->entries[col - 1].casValue;
  CasValueRelease(stored);
  *stored = *fresh;  // the reference passes to the list's holder
}

void CListEdit::SetCell(long row, long col, void *value) {
  // The cell's value comes with one reference, given back on every path out.
  const zqObj object = zqObj::Adopt(static_cast<TZQObj *>(value));
  if (row < 1 || col < 1 || col >= MaxCols()) return;
  const TListEntry &entry = lists->entries[col - 1];
  const int64_t length = Length(col);
  if (row > length + 1 || row > ZQObjMaxListLength) {
    // Past the append cell, or an element beyond the longest list allowed: nothing changes.
    if (row > ZQObjMaxListLength) CalcWarning();
    return;
  }
  if (entry.cas) {
    // A CAS column takes only a CAS object; any other kind leaves the list unchanged.
    if (object->Kind() == ZQObjGen) {
      TCasValue grown;
      // Typing in the append cell first adds an element at the end, then the replacement below
      // overwrites it like any existing one.
      if (row > length) {
        CasListInsert(entry.casValue, long(length), &grown);
        ReplaceCas(col, &grown);
      }
      TCasValue changed;
      if (CasVectorReplace(entry.casValue, row - 1, static_cast<TZQObj::SGen *>(object.Get())->Gen(), &changed))
        ReplaceCas(col, &changed);
      else
        CasValueRelease(&changed);
    }
    ComputeLengths();
    return;
  }
  // The checks above let row exceed length by at most 1, so row - length is 1 here. The list is
  // grown before OwnList runs, so that OwnList returns the grown object.
  if (row > length && !Replace(col, static_cast<const TZQObj::SList *>(*entry.holder)->Grow(long(row - length), 0)))
    return;
  TZQObj::SList *list = OwnList(col);
  if (list != nullptr) list->setVerify(row - 1, object.Get());
  ComputeLengths();
}

void CListEdit::DelValue(long row, long col) {
  // The append cell lies beyond Length, so deleting there does nothing.
  if (row < 1 || col < 1 || col >= MaxCols() || row > Length(col)) return;
  const TListEntry &entry = lists->entries[col - 1];
  if (entry.cas) {
    TCasValue reduced;
    if (CasListDelete(entry.casValue, row - 1, &reduced))
      ReplaceCas(col, &reduced);
    else
      CasValueRelease(&reduced);
  } else {
    Replace(col, static_cast<const TZQObj::SList *>(*entry.holder)->Reduce(row - 1, row));
  }
  ComputeLengths();
}

void CListEdit::Reset() {
  // DeleteCols empties a list but keeps its column, so MaxCols stays the same throughout the loop.
  for (long col = 1; col < MaxCols(); ++col) DeleteCols(col);
  SetCursor(1, 1, kCollapse);
}

void CListEdit::DeleteRows(long row) {
  // The lists are independent columns, so deleting a row removes one element from the cursor's
  // column only and the other lists do not shift.
  if (row >= 1 && row <= longest) DelValue(row, cursorCol);
}

void CListEdit::DeleteCols(long col) {
  if (col < 1 || col >= MaxCols()) return;
  if (lists->entries[col - 1].cas) {
    TCasValue empty;
    // The old value is still needed as an argument here, so it is released only afterwards, by
    // ReplaceCas.
    CasZeroList(0, lists->entries[col - 1].casValue, &empty);
    ReplaceCas(col, &empty);
  } else {
    Replace(col, TZQObj::NewList());
  }
  ComputeLengths();
}

void CListEdit::InsertRows(long row) {
  const long col = cursorCol;
  // Insertion is allowed up to the column's append cell, but not below the longest list. With
  // longest 3 and a column of 1 element, row 2 passes and row 3 is refused.
  if (row < 1 || row > longest || col < 1 || col >= MaxCols() || row - 1 > Length(col)) return;
  if (Length(col) >= ZQObjMaxListLength) {
    CalcWarning();
    return;
  }
  const TListEntry &entry = lists->entries[col - 1];
  if (entry.cas) {
    TCasValue grown;
    if (CasListInsert(entry.casValue, row - 1, &grown))
      ReplaceCas(col, &grown);
    else
      CasValueRelease(&grown);
  } else {
    Replace(col, static_cast<const TZQObj::SList *>(*entry.holder)->Grow(row - 1, row));
  }
  ComputeLengths();
}

// Only the contents trade places; the names stay with their columns. No reference count changes
// because each pointer or value merely moves to the other holder.
void CListEdit::SwapCols(long a, long b) {
  if (a < 1 || b < 1 || a >= MaxCols() || b >= MaxCols() || a == b) return;
  TListEntry &x = lists->entries[a - 1];
  TListEntry &y = lists->entries[b - 1];
  // A CAS list and a calculator list are held in different ways, so a mixed pair is left alone.
  if (x.cas != y.cas) return;
  if (x.cas) {
    const TCasValue keep = *x.casValue;
    *x.casValue = *y.casValue;
    *y.casValue = keep;
  } else {
    TZQObj *keep = *x.holder;
    *x.holder = *y.holder;
    *y.holder = keep;
  }
  ComputeLengths();
}

// The column is settled first because the row limit depends on that column's length. A list of 3
// elements lets the cursor reach row 4, its append cell. With no lists the column ends at 0 and
// the row at 1.
void CListEdit::CanMoveCursor(long &row, long &col, bool &) {
  if (col < 1) col = 1;
  if (col >= MaxCols()) col = MaxCols() - 1;
  if (row < 1) row = 1;
  if (row > Length(col) + 1) row = long(Length(col)) + 1;
}

bool CListEdit::InDrawCell(TDrawPhase phase, CItem *, long row, long col, long height, long width, long x, long y,
                           CCellPresentation &) {
  if (row < 1 || col < 1) return false;
  // The next column's length goes along too, with -1 standing for no next column.
  return DrawColumnEnd(phase, row, Length(col), col + 1 < MaxCols() ? Length(col + 1) : -1, height, width, x, y);
}

// Only swaps are checked here. With 3 lists MaxCols is 4, so columns 1 to 3 are accepted. On
// refusal out carries the string id of the message instead of an index.
bool CListEdit::ValidateUserRefGoTo(long kind, const zqreal *value, long &out, bool forSwap) {
  if (!forSwap) return CTableEdit::ValidateUserRefGoTo(kind, value, out, forSwap);
  long n = 0;
  const bool integer = tablecells::IntegerOf(value, n);
  const long limit = kind == 0 ? MaxRows() : MaxCols();
  if (integer && n >= 1 && n < limit) {
    out = n;
    return true;
  }
  out = kBadReference;
  return false;
}

// Returning false hides an entry; the outputs are then left unset.
bool CListEdit::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  if (code == kMoreInsertColumn || code == kMoreDeleteRow || code == kMoreDeleteAll || code == kMoreSwapRows)
    return false;
  return CTableEdit::MoreVisibleFunc(code, text, help, checked);
}

bool CListEdit::DelVisibleFunc(long code, TStringID &, THelpID &) { return code != kDeleteAll; }

}  // namespace listview
