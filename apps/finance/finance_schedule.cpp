// The Finance schedules' table and the amortization table of the TVM worksheet: the loan split into
// groups of GSize payments, each with the principal and interest paid in it and the balance after.
#include "apps/finance/finance_schedule.h"

#include <cwchar>
#include <string>

#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "decimal/realtext.h"
#include "numlib/finance_amort.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace Finance {

namespace {

// Lays a loan's payment groups out as a read-only grid whose cells are built when the table editor
// asks for them. OpenAmortization creates the table, and its constructor runs the whole
// amortization loop, which hands each group to AmortCb and so to Add. Show then puts the filled
// table in the view's place with its back key. Table row 0 holds the headers, so rows[i] is drawn
// as table row i + 1, and the cell, cursor and input methods all rely on that shift.
constexpr TStringID kTVMLabel = 0x1831, kOKLabel = 3;
constexpr CSchedule::TLayout kAmortLayout = {0x1816, {0x1814, 0x1815, 0x1818}, 0x1D9, 0x162B, kTVMLabel};
constexpr uint8_t kHeaderFlags = 0x0A, kNumberFlags = 0x14;
// The theme's colour indexes of the text, the body and the headers.
enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3 };

CTableEdit::CItem *Coloured(CTableEdit::CItem *item, uint8_t flags, int background) {
  item->flags = flags;
  item->textColor = ThemeColour(kColorFG);
  item->bgColor = ThemeColour(background);
  return item;
}

Cbitmap::CPlan Plan() { return Cbitmap::CPlan(Cbitmap::on_desktop); }

// The Numeric view again: the worksheet reopens in the table's place.
bool BackClick(const TMenuItem *, long) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewNum, nullptr, true);
  return true;
}
// The back keys by their labels.
const TMenuItem kBackKeys[] = {{nullptr, kTVMLabel, BackClick, nullptr}, {nullptr, kOKLabel, BackClick, nullptr}};
// Returns the address of an entry in the static array, which stays valid while the menu bar holds
// it; a loop over copies would leave a dangling pointer. An unknown label falls back to the first
// key.
const TMenuItem *BackKey(TStringID label) {
  for (const TMenuItem &key : kBackKeys)
    if (key.stringID == label) return &key;
  return &kBackKeys[0];
}

}  // namespace

// The layout is kept by reference, so the object passed in must outlive the table, as the
// namespace constant kAmortLayout does.
CSchedule::CSchedule(const TLayout &layout)
    : CTableEdit(Plan(), 0, 1, 1, -3, long(CurrentNumberModes().font)), layout(layout) {
  options = uint8_t((options & ~kOptMoveMask) | kOptRowMajorClipboard);
  SetTitleToCopyOf(CResourceFile::StringFromID(layout.title, 0));
  SetHelpID(layout.help);
  openBracket = L'{';
  closeBracket = L'}';
  SetCursor(1, 1, 0);
}

// Takes the row by value, so the header fields and error codes below are set on a copy and the
// caller's reals stay as they were.
void CSchedule::Add(TRow row, Errors code) {
  for (zqreal &r : row) {
    r.refCount = 0;
    r.type = 0;
    if (code > ERInexact) SetEr(r, code);
  }
  rows.push_back(row);
}

void CSchedule::Show() {
  ShowViewWindow(this);
  // The worksheet puts its amortization key on slot 3; null takes it off while the table is shown.
  PlaceKey(3, nullptr);
  PlaceKey(5, BackKey(layout.back));
}

// Builds a new item on each call. With 12 rows held, row 12, column 3 reads rows[11][2].
CTableEdit::CItem *CSchedule::GetCell(long row, long col) const {
  CItem *item = nullptr;
  if (row == 0) {
    const wchar_t *text = col > 0 && col < 4 ? CResourceFile::StringFromID(layout.headers[col - 1], 0) : nullptr;
    item = Coloured(CItem::OfText(text != nullptr ? text : L""), kHeaderFlags, kColorBG2);
  } else if (col == 0) {
    item = Coloured(CItem::OfText(std::to_wstring(row).c_str()), kNumberFlags, kColorBG2);
  } else if (row <= long(rows.size()) && col < 4) {
    const zqreal &r = rows[size_t(row - 1)][size_t(col - 1)];
    // A NaN keeps its error code in exp. Code 24 shows string 0x3400 + 24 = 0x3418, while codes 0
    // and 1 are no failures and go the ordinary way.
    if (zqIsNaN(&r) && r.exp > 1) {
      const wchar_t *text = CResourceFile::StringFromID(ErrorTextBase + TStringID(r.exp), 0);
      item = Coloured(CItem::OfText(text != nullptr ? text : L""), style, kColorBG);
    } else {
      const zqObj value(TZQObj::NewReal(&r));
      item = Coloured(CItem::OfObject(value.Get()), style, kColorBG);
    }
  } else {
    // Cells past the filled rows or columns get a blank item, so the row and column can still be
    // set on it below.
    item = Coloured(new CItem, style, kColorBG);
  }
  item->row = row;
  item->col = col;
  return item;
}

// Accepts a whole number from 1 to the number of rows: with 12 rows, 12 passes, 13 and 2.5 are
// refused, and an empty table refuses every number. An accepted object goes to the caller; a
// refused one is released here.
TZQObj *CSchedule::VerifyTextInput(wchar_t *text, long, long, TStringID *error, long *errorPos) {
  TZQObj *value = ParseAndHandleErrorsNonCas(text, error, errorPos);
  if (value == nullptr) return nullptr;
  zqreal v;
  const long groups = long(rows.size());
  unsigned long long packed = 0;
  if (value->GetReal(&packed)) {
    fUnpack(packed, &v);
    const zqreal last = zq::FromLong(groups);
    if (zqIsFinite(&v) && fiInteger(&v) && !fLT(&v, &ZQ_1) && !fLT(&last, &v)) return value;
  }
  TZQObj::Release(value);
  if (error != nullptr) *error = ErrorTextBase + ERInvalidInput;
  if (errorPos != nullptr) *errorPos = 0;
  return nullptr;
}

// Stores nothing in the table: the value is the row number to jump to. The object is released here
// whether or not it held a real, so the caller must not use it afterwards.
void CSchedule::SetCell(long, long col, void *value) {
  auto *object = static_cast<TZQObj *>(value);
  unsigned long long packed = 0;
  zqreal v;
  if (object != nullptr && object->GetReal(&packed)) {
    fUnpack(packed, &v);
    SetCursor(zq::FloorToLong(v), col, 0);
  }
  TZQObj::Release(object);
}

void CSchedule::CanMoveCursor(long &row, long &col, bool &collapse) {
  CTableEdit::CanMoveCursor(row, col, collapse);
  // The corner cell has no text, so a move that ends there after the base rules goes to row 1.
  if (row == 0 && col == 0) row = 1;
}

wchar_t *CSchedule::GetBottomText(bool forEdit, bool &owned) {
  if (forEdit || cursorCol != 0 || cursorRow < 1) return CTableEdit::GetBottomText(forEdit, owned);
  const wchar_t *label = CResourceFile::StringFromID(layout.numberLabel, 0);
  const std::wstring text = std::wstring(label != nullptr ? label : L"") + L": " + std::to_wstring(cursorRow);
  // The text is a fresh wcsdup copy, and owned tells the caller to free it.
  owned = true;
  return wcsdup(text.c_str());
}

bool CSchedule::InDrawCell(TDrawPhase phase, CItem *, long row, long col, long, long, long, long,
                           CCellPresentation &presentation) {
  return HighlightCursorNumber(*this, phase, row, col, 1, presentation);
}

bool CSchedule::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  return SelectionEntriesOnly(code) && CTableEdit::MoreVisibleFunc(code, text, help, checked);
}

bool HighlightCursorNumber(const CTableEdit &table, CTableEdit::TDrawPhase phase, long row, long col, long firstRow,
                           CTableEdit::CCellPresentation &presentation) {
  if (phase == CTableEdit::kPhaseBackground && col == 0 && row >= firstRow && row == table.cursorRow &&
      table.cursorCol == 0)
    presentation.background = ThemeColour(kThemeSelection);
  return false;
}

bool SelectionEntriesOnly(long code) { return code >= 20 && code <= 39; }

// The base is built first, so rows exists when the callback starts appending. A BEG of finite zero
// passes true, the opposite of PaymentsAtEnd in the worksheet.
CAmortization::CAmortization(const TFinanceData &d) : CSchedule(kAmortLayout) {
  const TFinanceData::TNumb &n = d.numb;
  const zqreal first = ZQ_1;
  code =
      TVMAMORTLoop(&first, &n.GSize, &n.NbPmt, &n.IPYR, &n.PV, &n.PMT, &n.PPYR, &n.CPYR,
                   zqIsFinite(&n.BEG) && zqIsZero(&n.BEG), int(CurrentNumberModes().displayPrecision), AmortCb, this);
}

// The pointer is the this given to the loop. The loop passes the balance first, but the row stores
// it last to match the headers. The limit is tested before appending, so group 1001 stops the loop
// and 1000 rows remain.
Errors CAmortization::AmortCb(void *table, const zqreal *, const zqreal *, const zqreal *balance,
                              const zqreal *principal, const zqreal *interest) {
  auto *self = static_cast<CAmortization *>(table);
  if (long(self->rows.size()) >= MaxGroups) return ERInsufisantMemory;
  self->Add({*principal, *interest, *balance});
  return ERNone;
}

CAmortization *OpenAmortization() {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr || Desktop == nullptr) return nullptr;
  auto *table = new CAmortization(*d);
  // Shown before the message, so a table cut off at the limit stays open with the rows it has. The
  // open view owns it from here; the returned pointer gives no ownership.
  table->Show();
  if (table->code == ERInsufisantMemory) ShowFinanceMessage(ErrorTextBase + ERInsufisantMemory);
  return table;
}

}  // namespace Finance
