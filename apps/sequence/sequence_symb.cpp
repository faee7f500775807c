/*
 * Shows the sequences' definitions as an equation list and writes what the user edits back into
 * the current app's data. A table of cells built at compile time ties the positions of an entry to
 * callbacks, which receive the group and the cell number and turn the latter into a formula slot.
 * The callbacks fetch the data anew on each call and keep no pointer to it. Start replaces an open
 * list with a new one once the definitions have been analysed, and Current finds that list again
 * by its class, so no variable has to track it.
 */
#include "apps/sequence/sequence_symb.h"

#include <cwchar>

#include "kit/curve/graphing_symb.h"
#include "apps/sequence/sequence_app.h"
#include "apps/sequence/sequence_terms.h"
#include "apps/sequence/sequence_cache.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "objects/eval/numserv.h"
#include "runtime/resfile.h"

namespace Sequence::Symb {
namespace {

using TData = TSequenceData;
using Cells = TGraphingSymbCells<TData>;
constexpr uint32_t Stored = AppStateSave | AppStatePlot;
constexpr TStringID FirstLabel = 0x260D, StartLabel = 0x2619, FormNames[2] = {0x2616, 0x2617};

// Null for a group outside the range, so a callback that gets data back may index symb.group with
// n without a check of its own.
TData *DataFor(long n) { return n >= 0 && n < TSequenceHome::Groups ? TData::Current() : nullptr; }

// Cells that hold no term give -1, which the callers test before they touch a formula.
long SlotOf(long item) {
  switch (item) {
    case CellFirst:
      return SlotFirst;
    case CellSecond:
      return SlotSecond;
    case CellGeneral:
      return SlotGeneral;
    default:
      return -1;
  }
}

void ClearCache(TData &d) {
  if (Sequence::TSequenceCache *c = d.Cache()) c->Clear();
}

const wchar_t *FormulaTextCB(long n, long item, bool edit) {
  TData *d = DataFor(n);
  const long slot = SlotOf(item);
  if (d == nullptr || slot < 0) return nullptr;
  MarkCurrentAppChanged(AppStateSave);
  return d->symb.FormulaText(n, slot, edit);
}

// A term stored checks the sequence when it is valid; a cleared one also ends the forward form.
bool SetFormulaCB(long n, long item, TZQObj *object) {
  TData *d = DataFor(n);
  const long slot = SlotOf(item);
  if (d == nullptr || slot < 0) return false;
  TData::TGroup &g = d->symb.group[n];
  if (object == nullptr) {
    g.Formula(slot).Clear();
    d->JustClearedFormula(n);
  } else {
    // A refused object returns before the app is marked, so a failed edit leaves the state flags
    // as they were.
    if (!g.Formula(slot).Set(object)) return false;
    d->JustSetFormula(n);
  }
  MarkCurrentAppChanged(Stored);
  return true;
}

void ResetFormulaCB(long n, long item) { SetFormulaCB(n, item, nullptr); }

// N0 in its own editor: an integer 0 to 1000; a change clears the cached terms.
const wchar_t *StartTextCB(long n, long, bool) {
  // One buffer per group, since the returned pointer must outlive the call; 1000, the largest
  // start index, takes 5 of the 8 characters with its terminator.
  static wchar_t text[TSequenceHome::Groups][8];
  TData *d = DataFor(n);
  if (d == nullptr) return nullptr;
  swprintf(text[n], 8, L"%ld", d->StartIndex(n));
  return text[n];
}
bool SetStartCB(long n, long, TZQObj *object) {
  TData *d = DataFor(n);
  if (d == nullptr) return false;
  // Without an object, as on a reset, N0 goes back to 1.
  long value = 1;
  if (object != nullptr) {
    zqreal v;
    if (!NumservGetReal(object, &v) || !zqIsFinite(&v) || !fiInteger(&v)) return false;
    long long k = 0;
    const zqreal lo = ZQ_0, hi = zq::FromLong(LargestStartIndex);
    if (!fZQToInt(&v, k, &lo, &hi)) return false;
    value = long(k);
  }
  d->symb.group[n].extra.StartIndex = value;
  // Lags are counted relative to N, so a new N0 cannot change which definitions are valid. Only
  // the cached values go stale, and the analysis is not repeated.
  ClearCache(*d);
  MarkCurrentAppChanged(Stored);
  return true;
}
void ResetStartCB(long n, long item) { SetStartCB(n, item, nullptr); }

// The form of the general term: U(N) from earlier terms, or the next term U(N+1).
const wchar_t *FormTextCB(long n, long, wchar_t *buf, long room) {
  TData *d = DataFor(n);
  // Emptied first, so that the caller gets a terminated text even when there is no data for the
  // group.
  buf[0] = 0;
  if (d != nullptr)
    swprintf(buf, size_t(room), L"%ls",
             CResourceFile::StringFromID(FormNames[d->symb.group[n].extra.SequenceInNp1 ? 1 : 0], 0));
  return buf;
}
void SetFormCB(long n, long, long value) {
  TData *d = DataFor(n);
  if (d == nullptr) return;
  d->symb.group[n].extra.SequenceInNp1 = value > 0 ? 1 : 0;
  // With a first term present, U1(N) has lag 0 in one form and lag 1 or 2 in the other, so a
  // change of form can make a definition valid or invalid. The call also empties the cache.
  UncheckInvalid(*d);
  // The general term's label may switch between N and N+1 or N+2, so the cells are measured again.
  if (CEQList *list = Current()) list->CalcHeightsAndWidths();
  MarkCurrentAppChanged(Stored);
}
long CurrentFormCB(long n, long) {
  TData *d = DataFor(n);
  return d != nullptr ? d->symb.group[n].extra.SequenceInNp1 : 0;
}
void ResetFormCB(long n, long item) { SetFormCB(n, item, 0); }

// The insertion keys of the general term: N, the sequence's name, and its two earlier indexes
// ((N-2) and (N-1), or (N) and (N+1) in the forward form). Each types its label.
bool ForwardSelected() {
  CEQList *list = Current();
  // DataFor also bounds the selected entry, which keeps the index in the next line within the
  // groups.
  TData *d = list != nullptr ? DataFor(list->CurrentEntry()) : nullptr;
  return d != nullptr && d->symb.group[list->CurrentEntry()].extra.SequenceInNp1 != 0;
}
const wchar_t *NameKeyText(const TMenuItem *) {
  static wchar_t name[3] = {L'U', L'1', 0};
  CEQList *list = Current();
  const long g = list != nullptr ? list->CurrentEntry() : 0;
  // Group 0 gives U1 and group 9 gives U0. The static buffer is overwritten by the next call.
  name[1] = wchar_t(L'0' + (g + 1) % 10);
  return name;
}
const wchar_t *EarlierKeyText(const TMenuItem *) { return ForwardSelected() ? L"(N)" : L"(N-2)"; }
const wchar_t *LastKeyText(const TMenuItem *) { return ForwardSelected() ? L"(N+1)" : L"(N-1)"; }
const TMenuItem NKey = {TMenuItem::LabelCB<L'N'>, 0, nullptr, nullptr};
const TMenuItem NameKey = {NameKeyText, 0, nullptr, nullptr};
const TMenuItem EarlierKey = {EarlierKeyText, 0, nullptr, nullptr};
const TMenuItem LastKey = {LastKeyText, 0, nullptr, nullptr};
const TMenuItem *const GeneralKeys[4] = {&NKey, &NameKey, &EarlierKey, &LastKey};

const wchar_t *Title(CEQList *list, TStringID title, CStrScaff_NC &out, const TEQList *) {
  return Cdialog::GetAppDialogTitle(list, title, out);
}

constexpr TEQListItem Cell(TEQListItem::TKind kind, uint8_t focusable, uint8_t weight, uint8_t order) {
  TEQListItem i{};
  i.kind = kind;
  i.focusable = focusable;
  i.weight = weight;
  i.order = order;
  return i;
}
constexpr TEQListItem CheckCell() {
  TEQListItem i = Cell(TEQListItem::Check, 0, 0, 0);
  i.checked = Cells::IsCheckedCB;
  return i;
}
constexpr TEQListItem LabelCell() {
  TEQListItem i = Cell(TEQListItem::Label, 0, 0, 1);
  i.labelText = TermRowLabel;
  return i;
}
constexpr TEQListItem FormulaCell() {
  TEQListItem i = Cell(TEQListItem::Formula, 1, 7, 2);
  i.formulaText = FormulaTextCB;
  i.setFormula = SetFormulaCB;
  i.resetFormula = ResetFormulaCB;
  return i;
}
constexpr TEQListItem GeneralCell() {
  // The callbacks stay those of the other term cells, since the item number they receive selects
  // the slot; only the insertion keys are added.
  TEQListItem i = FormulaCell();
  i.menus = GeneralKeys;
  return i;
}
constexpr TEQListItem ColourCell() {
  TEQListItem i = Cell(TEQListItem::Choice, 1, 1, 3);
  i.choiceText = Cells::GetColorTextCB;
  i.setChoice = Cells::SetColorByGridIndexCB;
  i.currentChoice = Cells::GetGridIndexForColorCB;
  i.choiceCount = Cells::ColourCount;
  i.resetChoice = Cells::ResetColorCB;
  i.colourOf = Cells::GetGridColorCB;
  i.choiceColours = ColorLoop;
  return i;
}
constexpr TEQListItem StartLabelCell() {
  TEQListItem i = Cell(TEQListItem::Label, 0, 0, 1);
  i.labelId = StartLabel;
  return i;
}
constexpr TEQListItem StartCell() {
  // N0 is edited through a formula cell, so what is typed arrives as an object and SetStartCB
  // decides whether it is an integer in range.
  TEQListItem i = Cell(TEQListItem::Formula, 1, 2, 2);
  i.formulaText = StartTextCB;
  i.setFormula = SetStartCB;
  i.resetFormula = ResetStartCB;
  return i;
}
constexpr TEQListItem FormCell() {
  TEQListItem i = Cell(TEQListItem::Choice, 1, 5, 3);
  i.choiceText = FormTextCB;
  i.setChoice = SetFormCB;
  i.currentChoice = CurrentFormCB;
  i.choiceCount = 2;
  i.resetChoice = ResetFormCB;
  return i;
}

constexpr TEQListItem kCheck = CheckCell(), kLabel = LabelCell(), kFormula = FormulaCell(), kGeneral = GeneralCell(),
                      kColour = ColourCell(), kStartLabel = StartLabelCell(), kStart = StartCell(), kForm = FormCell();
// The cells of one sequence, line by line.
constexpr const TEQListItem *symb_items[CellsPerLine * Lines] = {
    &kCheck, &kLabel, &kFormula, &kColour, nullptr, &kLabel,      &kFormula, nullptr,
    nullptr, &kLabel, &kGeneral, nullptr,  nullptr, &kStartLabel, &kStart,   &kForm};

constexpr TEQList MakeList() {
  TEQList l{};
  l.title = 0x30;
  l.titleBuilder = Title;
  l.helpId = TData::Help.symb;
  l.entryCount = uint8_t(TSequenceHome::Groups);
  l.itemsPerLine = CellsPerLine;
  l.linesPerEntry = Lines;
  l.toggleCheck = Cells::ToggleGroupCheckCB;
  l.items = symb_items;
  return l;
}

// The view's list, of its own class so that the view finds it among the desktop's windows.
class CSequenceList : public CEQList {
 public:
  using CEQList::CEQList;
};

}  // namespace

const TEQList symb_list = MakeList();

// Returns buf, empty when the group is out of range or room is below 16. With N0 = 1, group 0
// gives U1(1)= and U1(2)= for its first two terms; with N0 = 0, group 9 gives U0(0)= and U0(1)=.
const wchar_t *TermRowLabel(long group, long item, wchar_t *buf, long room) {
  buf[0] = 0;
  TData *d = DataFor(group);
  if (d == nullptr || room < 16) return buf;
  const TData::TGroup &g = d->symb.group[group];
  // "U◇(" with the group's digit in place of the mark.
  const wchar_t *head = CResourceFile::StringFromID(FirstLabel, 0);
  // Serves as it stands when the resource text is missing or shorter than three characters. Only
  // three characters are copied over it, so the terminator in the fourth place survives.
  wchar_t start[4] = {L'U', L'?', L'(', 0};
  if (head != nullptr && wcslen(head) >= 3) wmemcpy(start, head, 3);
  start[1] = wchar_t(L'0' + (group + 1) % 10);
  if (item == CellGeneralLabel) {
    // These cases must agree with ShiftOf: the forward form shows plain N without a first term,
    // N+1 with a first term alone and N+2 with both.
    const bool forward = g.extra.SequenceInNp1 && g.Formula(SlotFirst).obj.f != nullptr;
    const wchar_t *plus = !forward ? L"" : g.Formula(SlotSecond).obj.f != nullptr ? L"+2" : L"+1";
    swprintf(buf, size_t(room), L"%lsN%ls)=", start, plus);
  } else {
    swprintf(buf, size_t(room), L"%ls%ld)=", start, long(g.extra.StartIndex) + (item == CellSecondLabel ? 1 : 0));
  }
  return buf;
}

void Start(const TView *) {
  // An earlier list is deleted first, so that Current cannot meet two of them.
  Exit(nullptr);
  TData *d = TData::Current();
  if (!Desktop || d == nullptr) return;
  // Runs before the list is made, so that invalid sequences have already lost their check marks
  // when it appears.
  AnalyseOnFirstUse(*d, CurrentApp());
  Cbitmap::CPlan plan(0u);
  new CSequenceList(plan, &symb_list, false);
}

void Exit(const TView *) { delete Current(); }

CEQList *Current() {
  if (!Desktop) return nullptr;
  // Other windows on the desktop fail the cast and are passed over.
  for (Cbitmap *w = Desktop->firstChild; w; w = w->nextSibling)
    if (auto *list = dynamic_cast<CSequenceList *>(w)) return list;
  return nullptr;
}

}  // namespace Sequence::Symb
