// The cash-flow editor, its results table and the computation of the results.
#include "apps/finance/finance_cashflow.h"

#include "apps/finance/finance_schedule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "decimal/zq.h"
#include "numlib/finance_cashflow.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace Finance {

// The position in this array is the table row: CCFResult::GetCell reads row r through
// CashFlowResults[r] and labels it with kResultLabels[r]. A change of order here needs the same
// change there, or values appear under the wrong names.
zqreal TCashFlow::*const CashFlowResults[9] = {&TCashFlow::IRR,     &TCashFlow::MIRR,        &TCashFlow::FMRR,
                                               &TCashFlow::TotalCF, &TCashFlow::NPV,         &TCashFlow::NFV,
                                               &TCashFlow::NUS,     &TCashFlow::DiscPayback, &TCashFlow::Payback};

namespace {

constexpr uint8_t kHeaderFlags = 0x0A, kNumberFlags = 0x14;
enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3 };
// kLabels goes by row and matches kParamFields, while kHeaders goes by column.
constexpr TStringID kLabels[3] = {0x1894, 0x1895, 0x18A8}, kHeaders[3] = {0x1896, 0x1897, 0x1898};
// Same order as CashFlowResults. The ids do not rise evenly, so each label is listed instead of
// being computed from the first.
constexpr TStringID kResultLabels[9] = {0x1899, 0x189A, 0x189B, 0x189C, 0x189D, 0x18A0, 0x189E, 0x18A1, 0x189F};
constexpr TStringID kTableLabel = 0xE80, kBackLabel = 3, kSubtitle = 0x1898;
constexpr THelpID kHelp = 0x658;
// The pass of a rate search at which the notice says it goes on, and the notice's text.
constexpr int kProgressNoticeAt = 200;
// The Delete menu's entry that deletes columns.
constexpr long kDeleteColumns = 10;
constexpr TStringID kProgressNotice = 0x1839;
// Rows 0 to 2 hold the parameters and row 3 the column headers, so the flows begin at row 4, which
// is FirstFlowRow. The three constants have to move together.
constexpr long kParams = 3, kHeaderRow = 3;

// Fills in the item it is given and returns the same pointer, so a new item can be built and
// styled in one expression.
CTableEdit::CItem *Coloured(CTableEdit::CItem *item, uint8_t flags, int background) {
  item->flags = flags;
  item->textColor = ThemeColour(kColorFG);
  item->bgColor = ThemeColour(background);
  return item;
}
// A string the resources do not have becomes an empty text, so the cell is still built.
CTableEdit::CItem *Text(TStringID id, uint8_t flags, int background) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return Coloured(CTableEdit::CItem::OfText(text != nullptr ? text : L""), flags, background);
}
// The handle holds the new object while the cell item is made from it and lets go of it on return.
CTableEdit::CItem *Real(const zqreal &v, uint8_t flags) {
  const zqObj value(TZQObj::NewReal(&v));
  return Coloured(CTableEdit::CItem::OfObject(value.Get()), flags, kColorBG);
}

// The way in for code that changes the worksheet. Code that only reads goes through
// TFinanceData::Current() instead. Null means there is no record, and each caller then gives up
// without a change.
TCashFlow *Record() {
  TFinanceData *d = FinanceChanging();
  return d != nullptr ? &d->numb.CashFlow : nullptr;
}
// Indexed by table row: 0 and 1 are rates in percent, 2 the flows per year. VerifyTextInput relies
// on this order when it picks the check for a row.
zqreal TCashFlow::*const kParamFields[kParams] = {&TCashFlow::InvestInt, &TCashFlow::SafeInt, &TCashFlow::CFPYR};

// Flow k of the list through the accessor of the routines: the amount and the count, unpacked.
struct TFlowReader {
  // A reference, not a copy: the record must outlive the reader and its flow list must stay put
  // while a routine runs.
  const TCashFlow &cf;
  zqreal pair[2];
};
// The pair returned lies in the reader and is overwritten by the next call, so a routine can use
// only one flow at a time. An index past the end yields amount 0 and count 0, because FlowField
// returns zero there.
const zqreal *FlowAt(void *data, void *, unsigned, unsigned index) {
  auto *reader = static_cast<TFlowReader *>(data);
  reader->pair[0] = FlowField(reader->cf, long(index), 0);
  reader->pair[1] = FlowField(reader->cf, long(index), 1);
  return reader->pair;
}

// The outputs of one routine: kept when it succeeded, else marked failed with its code.
void Take(Errors code, std::initializer_list<zqreal *> outputs) {
  for (zqreal *r : outputs) {
    // Codes up to ERInexact count as success, so a rounded result is kept. A higher code goes into
    // every output of the routine, and the results table later turns it into an error text.
    if (code > ERInexact) {
      SetEr(*r, code);
    } else {
      // Clears the two header fields, so the record holds a plain number whatever the routine left
      // in them.
      r->refCount = 0;
      r->type = 0;
    }
  }
}

bool TableClick(const TMenuItem *, long) {
  OpenCashFlowResults();
  return true;
}
// Without the hook the view stays as it is, and the click returns true either way.
bool BackClick(const TMenuItem *, long) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewNum, nullptr, true);
  return true;
}
const TMenuItem kTableKey = {nullptr, kTableLabel, TableClick, nullptr};
const TMenuItem kBackKey = {nullptr, kBackLabel, BackClick, nullptr};

// The real of an entry.
bool RealOfEntry(TZQObj *value, zqreal *out) {
  // The value passes through its packed 64-bit form. On failure *out is left unset, so callers
  // must test the return value before they read it.
  unsigned long long packed = 0;
  if (value == nullptr || !value->GetReal(&packed)) return false;
  fUnpack(packed, out);
  return true;
}
// The bound itself passes, because the test is "not less than". With a least value of 1, the
// entries 1 and 12 pass while 0 and 1.5 fail. The finite test comes first and keeps infinities and
// NaN out.
bool WholeAtLeast(const zqreal &v, const zqreal &least) { return zqIsFinite(&v) && fiInteger(&v) && !fLT(&v, &least); }

}  // namespace

// The list is one array of packed numbers with the amount of flow k at 2k and its count at 2k + 1,
// so flow 3 uses places 6 and 7. A k outside the list reads as 0, but field is not checked and
// must be 0 or 1.
zqreal FlowField(const TCashFlow &cf, long k, long field) {
  zqreal v = ZQ_0;
  if (k >= 0 && k < cf.FlowCount()) fUnpack(cf.flows[2 * k + field], &v);
  return v;
}

// A k outside the list is ignored. The cached results are left alone here, so the caller has to
// forget them, as the editor's methods do.
void SetFlowField(TCashFlow &cf, long k, long field, const zqreal &value) {
  if (k >= 0 && k < cf.FlowCount()) cf.flows[2 * k + field] = fPack(&value);
}

bool InsertFlow(TCashFlow &cf, long at) {
  const long n = cf.FlowCount();
  if (at < 0 || at > n) return false;
  // The result goes into a separate pointer because a failed realloc leaves the old block valid.
  // The record then still owns its old list with the old count.
  auto *grown = static_cast<uint64_t *>(realloc(cf.flows, size_t(2 * (n + 1)) * sizeof(uint64_t)));
  if (grown == nullptr) return false;
  // Opens a gap of two numbers. With 3 flows and at = 1, flows 1 and 2 (four numbers) move from
  // place 2 to place 4. The ranges overlap, which memmove allows and memcpy does not. Appending
  // moves nothing.
  memmove(grown + 2 * (at + 1), grown + 2 * at, size_t(2 * (n - at)) * sizeof(uint64_t));
  grown[2 * at] = grown[2 * at + 1] = fPack(&ZQ_0);
  cf.flows = grown;
  // The stored count is in packed numbers, two for each flow, and not in flows.
  cf.count = 2 * (n + 1);
  return true;
}

void RemoveFlow(TCashFlow &cf, long at) {
  const long n = cf.FlowCount();
  if (at < 0 || at >= n) return;
  // Closes the gap over the removed flow. With 3 flows and at = 0, four numbers move from place 2
  // to place 0. The block keeps its size until a later insertion reallocates it.
  memmove(cf.flows + 2 * at, cf.flows + 2 * (at + 1), size_t(2 * (n - at - 1)) * sizeof(uint64_t));
  cf.count = 2 * (n - 1);
  // An empty list gives up its block.
  if (cf.count == 0) cf.FreeFlows();
}

// The callback of the rate searches, also used by the IRR and bond yield functions. It ignores the
// current estimate and returns true while the On key is held down.
bool CashFlowProgress(int iteration, zqreal *) {
  // Tests for equality, so a search that counts its passes upward shows the notice once and not on
  // each pass after it.
  if (iteration == kProgressNoticeAt && Desktop != nullptr) {
    auto *notice = new CMessageBox(Desktop, CResourceFile::StringFromID(kProgressNotice, 0), nullptr, &WarningBitmap,
                                   nullptr, false, false, 0, 0, nullptr);
    notice->Draw();
    // The calculation is still running, so the drawn notice is put on the screen explicitly before
    // the window object is deleted.
    if (CalcEvalState.presentScreen != nullptr) CalcEvalState.presentScreen();
    delete notice;
  }
  // Only this one bit matters and no other data is read on the strength of it, so a relaxed load
  // is enough.
  return (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & CalcOnKeyBit) != 0;
}

// Fills all nine results with six routine calls. Each call has its own Take, so a failure marks
// only the outputs of that routine: if the IRR search fails, the NPV is still computed and kept.
void ComputeCashFlowResults(TCashFlow &cf) {
  TFlowReader reader{cf, {}};
  const unsigned n = unsigned(cf.FlowCount());
  // Starts from NaN so that an earlier result is not handed to the search.
  cf.IRR = ZQ_NaN;
  Take(IRRIRR(&reader, nullptr, n, FlowAt, &cf.CFPYR, &cf.IRR, CashFlowProgress), {&cf.IRR});
  // The safe rate goes before the reinvestment rate here, the reverse of their rows in the editor.
  Take(IRRMIRRFMRR(&reader, nullptr, n, FlowAt, &cf.SafeInt, &cf.InvestInt, &cf.CFPYR, &cf.MIRR, &cf.FMRR, nullptr),
       {&cf.MIRR, &cf.FMRR});
  Take(IRRTOTAL(&reader, nullptr, n, FlowAt, &cf.TotalCF, nullptr), {&cf.TotalCF});
  Take(IRRNPVNUSNFV(&reader, nullptr, n, FlowAt, &cf.InvestInt, &cf.CFPYR, &cf.NPV, &cf.NUS, &cf.NFV),
       {&cf.NPV, &cf.NUS, &cf.NFV});
  Take(IRRDPB(&reader, nullptr, n, FlowAt, &cf.InvestInt, &cf.CFPYR, &cf.DiscPayback), {&cf.DiscPayback});
  // Plain payback is discounted payback at a rate of 0: nothing is discounted, so the amounts
  // count in full.
  Take(IRRDPB(&reader, nullptr, n, FlowAt, &ZQ_0, &cf.CFPYR, &cf.Payback), {&cf.Payback});
}

// ---- The editor --------------------------------------------------------------------------------

CCashFlow::CCashFlow() : CTableEdit(Cbitmap::CPlan(Cbitmap::on_desktop), 0, 4, 1, -2, long(CurrentNumberModes().font)) {
  // Replaces the bits under kOptMoveMask and leaves the other options of the base class as they
  // were.
  options = uint8_t((options & ~kOptMoveMask) | 2 | kOptRowMajorClipboard);
  SetTitleToViewDefault(TitleNumeric);
  SetTitle2ToCopyOf(CResourceFile::StringFromID(kSubtitle, 0));
  SetHelpID(kHelp);
  openBracket = L'{';
  closeBracket = L'}';
  // Starts on the amount of the first flow. When the list is empty this is the blank append row,
  // so typing creates a flow at once.
  SetCursor(FirstFlowRow, 2, 0);
}

// The extra row is the blank one at the end for appending. Three flows give 3 + 4 + 1 = 8 rows,
// with flows in rows 4 to 6 and the append row at 7. Without a record there are 5.
long CCashFlow::MaxRows() const {
  const TFinanceData *d = TFinanceData::Current();
  return (d != nullptr ? d->numb.CashFlow.FlowCount() : 0) + FirstFlowRow + 1;
}

// Builds a new item on each call. The branches test rows from the top down, so each may assume
// that the rows above it are dealt with, and the last one is left with the append row.
CTableEdit::CItem *CCashFlow::GetCell(long row, long col) const {
  const TFinanceData *d = TFinanceData::Current();
  CItem *item = nullptr;
  if (d == nullptr) {
    item = new CItem;
  } else if (row < kParams) {
    item = col == 1   ? Text(kLabels[row], 0, kColorBG)
           : col == 2 ? Real(d->numb.CashFlow.*kParamFields[row], style)
                      : Coloured(new CItem, style, kColorBG);
  } else if (row == kHeaderRow) {
    item = Text(kHeaders[col], kHeaderFlags, kColorBG2);
  } else if (row - FirstFlowRow < d->numb.CashFlow.FlowCount()) {
    const long k = row - FirstFlowRow;
    if (col == 0) {
      item = Coloured(CItem::OfText(std::to_wstring(k).c_str()), kNumberFlags, kColorBG2);
    } else {
      // The columns run opposite to the storage: column 1 shows the count, which is field 1, and
      // column 2 the amount, which is field 0. SetCell maps them the same way.
      const zqreal v = FlowField(d->numb.CashFlow, k, col == 1 ? 1 : 0);
      if (col == 1) {
        // Counts in the standard notation with the mode's separators, not the app's fixed format.
        const CCalcPrintData standard(true);
        wchar_t count[DisplayTextCapacity];
        RealToDisplayText(&v, count, DisplayTextCapacity, &standard);
        item = Coloured(CItem::OfText(count), style, kColorBG);
      } else {
        item = Real(v, style);
      }
    }
  } else {
    item = Coloured(new CItem, col == 0 ? kNumberFlags : style, col == 0 ? kColorBG2 : kColorBG);
  }
  item->row = row;
  item->col = col;
  return item;
}

bool CCashFlow::InDrawCell(TDrawPhase phase, CItem *, long row, long col, long, long, long, long,
                           CCellPresentation &presentation) {
  return HighlightCursorNumber(*this, phase, row, col, FirstFlowRow, presentation);
}

bool CCashFlow::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  constexpr long kOffered[] = {0, 1, 10, 11, 40, 41};
  return std::find(std::begin(kOffered), std::end(kOffered), code) != std::end(kOffered) &&
         CTableEdit::MoreVisibleFunc(code, text, help, checked);
}

bool CCashFlow::DelVisibleFunc(long code, TStringID &, THelpID &) { return code != kDeleteColumns; }

// The header row is the only row with no editable cell. Column 0 of the flow rows is editable
// although it shows a number that is not stored: an entry there moves the cursor to that flow.
bool CCashFlow::CanEdit(long row, long col) { return (row < kParams && col == 2) || row >= FirstFlowRow; }

// Returns the parsed value for SetCell, or null with the error set. The value carries a reference
// that passes to the caller on success and is released here when the entry is refused.
TZQObj *CCashFlow::VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) {
  TZQObj *value = ParseAndHandleErrorsNonCas(text, error, errorPos);
  if (value == nullptr) return nullptr;
  const TFinanceData *d = TFinanceData::Current();
  const long flows = d != nullptr ? d->numb.CashFlow.FlowCount() : 0;
  zqreal v;
  bool ok = RealOfEntry(value, &v);
  // The lower limit for both rates, in percent. The limit itself is accepted.
  const zqreal lowest = ZQLit("-100");
  if (ok) {
    // In column 0 the entry is the number of an existing flow: with three flows 0, 1 and 2 pass
    // and 3 is refused. The later tests go by row, and a flow's count may be 0 while its amount
    // need only be finite.
    if (col == 0)
      ok = row >= FirstFlowRow && WholeAtLeast(v, ZQ_0) && zq::FloorToLong(v) < flows;
    else if (row < 2)
      ok = zqIsFinite(&v) && !fLT(&v, &lowest);
    else if (row == 2)
      ok = WholeAtLeast(v, ZQ_1);
    else if (row >= FirstFlowRow)
      ok = col == 1 ? WholeAtLeast(v, ZQ_0) : zqIsFinite(&v);
    else
      ok = false;
  }
  if (ok) return value;
  TZQObj::Release(value);
  if (error != nullptr) *error = ErrorTextBase + ERInvalidInput;
  if (errorPos != nullptr) *errorPos = 0;
  return nullptr;
}

void CCashFlow::SetCell(long row, long col, void *value) {
  // The value comes with one reference, given back on every path out.
  const zqObj held = zqObj::Adopt(static_cast<TZQObj *>(value));
  TCashFlow *cf = Record();
  zqreal v;
  // Returns before anything is touched, so a value that is not a real leaves the flows and the
  // cached results as they were.
  if (cf == nullptr || !RealOfEntry(held.Get(), &v)) return;
  cf->ForgetResults();
  if (col == 0) {
    // The flow number becomes a table row: an entry of 2 goes to row 6. VerifyTextInput has
    // already limited it to existing flows.
    SetCursor(FirstFlowRow + zq::FloorToLong(v), 0, 0);
  } else if (row < kParams) {
    if (col == 2) cf->*kParamFields[row] = v;
  } else if (row >= FirstFlowRow) {
    const long k = row - FirstFlowRow;
    // An entry in the append row first adds a flow at the end. If memory runs out the entry is
    // dropped and the list stays as it was.
    if (k == cf->FlowCount()) {
      if (!InsertFlow(*cf, k)) return;
      // InsertFlow gives a count of 0, which would leave a newly typed amount without weight, so
      // an appended flow starts with 1. If the entry was the count itself, the next step
      // overwrites this.
      SetFlowField(*cf, k, 1, ZQ_1);
    }
    SetFlowField(*cf, k, col == 1 ? 1 : 0, v);
  }
  flags |= kRepaint;
}

// Any column of a flow row removes the whole flow, amount and count together, whereas a parameter
// goes back to its default. The header and append rows return early, so the cached results
// survive.
void CCashFlow::DelValue(long row, long col) {
  TCashFlow *cf = Record();
  if (cf == nullptr) return;
  if (row >= FirstFlowRow && row - FirstFlowRow < cf->FlowCount()) {
    RemoveFlow(*cf, row - FirstFlowRow);
  } else if (row < kParams && col == 2) {
    cf->*kParamFields[row] = TFinanceData::defaults.numb.CashFlow.*kParamFields[row];
  } else {
    return;
  }
  cf->ForgetResults();
  flags |= kRepaint;
}

void CCashFlow::Reset() {
  TCashFlow *cf = Record();
  if (cf == nullptr) return;
  // Only the three parameters return to their defaults. The flow list is emptied, not refilled.
  for (const auto field : kParamFields) cf->*field = TFinanceData::defaults.numb.CashFlow.*field;
  cf->FreeFlows();
  cf->ForgetResults();
  flags |= kRepaint;
}

void CCashFlow::InsertRows(long row) {
  TCashFlow *cf = Record();
  // Accepts only rows after the first flow and before the append row: with three flows, rows 5 and
  // 6. Unlike an appended flow, one inserted here keeps the count 0 until it is edited.
  if (cf == nullptr || row <= FirstFlowRow || row - FirstFlowRow >= cf->FlowCount()) return;
  if (!InsertFlow(*cf, row - FirstFlowRow)) return;
  cf->ForgetResults();
  SetCursor(row, 2, 0);
  flags |= kRepaint;
}

void CCashFlow::SwapRows(long a, long b) {
  TCashFlow *cf = Record();
  // a and b are flow numbers, not table rows, as the comparison with FlowCount shows.
  if (cf == nullptr || a == b || a < 0 || b < 0 || a >= cf->FlowCount() || b >= cf->FlowCount()) return;
  // Swaps the amount and the count, so a flow keeps its number of periods when it moves.
  for (long f = 0; f < 2; ++f) std::swap(cf->flows[2 * a + f], cf->flows[2 * b + f]);
  cf->ForgetResults();
  flags |= kRepaint;
}

void CCashFlow::CanMoveCursor(long &row, long &col, bool &collapse) {
  CTableEdit::CanMoveCursor(row, col, collapse);
  // Column 0 is blank beside the parameters, so a cursor that the base class would leave there
  // goes to the label column.
  if (row < kParams && col == 0) col = 1;
}

void CCashFlow::MoveCursorAfterTextEntry() {
  // After the last parameter the cursor is put on the header row before the base class moves it,
  // so the move starts from the header and not from row 2.
  if (cursorRow == 2) cursorRow = kHeaderRow;
  CTableEdit::MoveCursorAfterTextEntry();
}

CCashFlow *OpenCashFlow() {
  if (TFinanceData::Current() == nullptr || Desktop == nullptr) return nullptr;
  auto *editor = new CCashFlow;
  ShowViewWindow(editor);
  PlaceKey(5, &kTableKey);
  return editor;
}

// ---- The results -------------------------------------------------------------------------------

CCFResult::CCFResult() : CTableEdit(Cbitmap::CPlan(Cbitmap::on_desktop), 0, 0, 1, -1, long(CurrentNumberModes().font)) {
  options = uint8_t((options & ~kOptMoveMask) | kOptRowMajorClipboard);
  SetTitleToCopyOf(CResourceFile::StringFromID(kSubtitle, 0));
  SetHelpID(kHelp);
  openBracket = L'{';
  closeBracket = L'}';
  // Starts on the first value, since column 0 holds only labels.
  SetCursor(0, 1, 0);
}

CTableEdit::CItem *CCFResult::GetCell(long row, long col) const {
  const TFinanceData *d = TFinanceData::Current();
  CItem *item = nullptr;
  if (col == 0 && row < 9) {
    item = Text(kResultLabels[row], kHeaderFlags, kColorBG2);
  } else if (d != nullptr && row < 9) {
    const zqreal &r = d->numb.CashFlow.*CashFlowResults[row];
    // A failed result is a NaN with its error code in exp, as Take stored it. Code 24 shows the
    // text at ErrorTextBase + 24, and codes of 1 or less show the text at ErrorTextBase itself.
    item = zqIsNaN(&r) ? Text(ErrorTextBase + TStringID(r.exp > 1 ? r.exp : 0), style, kColorBG) : Real(r, style);
  } else {
    item = new CItem;
  }
  item->row = row;
  item->col = col;
  return item;
}

bool CCFResult::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  return SelectionEntriesOnly(code) && CTableEdit::MoreVisibleFunc(code, text, help, checked);
}

CCFResult *OpenCashFlowResults() {
  TCashFlow *cf = Record();
  if (cf == nullptr || Desktop == nullptr) return nullptr;
  // Must come before the table is shown: GetCell only reads the cached fields and computes nothing
  // itself.
  ComputeCashFlowResults(*cf);
  auto *table = new CCFResult;
  ShowViewWindow(table);
  PlaceKey(2, nullptr);
  PlaceKey(3, nullptr);
  PlaceKey(5, &kBackKey);
  return table;
}

}  // namespace Finance
