/*
 * Supplies the callbacks behind the cells of the analyses list and assembles the list from them.
 * The callbacks work on the current app's block and fall back to a neutral result when there is
 * none. An accepted change to a formula or choice clears the analysis' prepared fit and marks the
 * app changed, so stale plot data is not reused. The same functions serve several cells and tell
 * them apart by the item index, which ties them to the positions in kItems.
 */
#include "apps/statistics/stat1_symb.h"

#include <cwchar>

#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat_symb_cells.h"
#include "apps/statistics/stat_symb_keys.h"
#include "runtime/resfile.h"

namespace Statistics1Var::Symb {

namespace {

using TData = TStat1Data;
using CAT = Stats1VarConstantsAndTypes;
using Cells = TGraphingSymbCells<TData>;
constexpr uint32_t Stored = AppStateSave | AppStatePlot;
constexpr TStringID NameLabel = 14351, FreqLabel = 2786, PlotLabel = 14349;

// The formula of a cell: 0 the data, 1 the frequency, -1 none.
long FormulaOf(long item) { return item == DataCell ? 0 : item == FreqCell ? 1 : -1; }

const wchar_t *FormulaText(long n, long item, bool edit) {
  TData *d = TData::Current();
  if (d == nullptr || FormulaOf(item) < 0) return nullptr;
  return d->symb.FormulaText(n, FormulaOf(item), edit);
}

// The data formula checks the analysis exactly when it is defined; the frequency formula ignores
// an error and takes 1 as no frequency. Either forgets the analysis' prepared values.
bool SetFormula(long n, long item, TZQObj *object) {
  TData *d = TData::Current();
  const long k = FormulaOf(item);
  if (d == nullptr || k < 0) return false;
  TFormula &f = d->symb.group[n].formulas[k];
  long long one = 0;
  const bool none =
      object == nullptr || (k == 1 && object->IsAnInteger() && object->GetInteger(&one, true) && one == 1);
  // Refused before anything is touched, so the old frequency formula stays in place.
  if (k == 1 && object != nullptr && object->IsError()) return false;
  if (none)
    f.Clear();
  else if (!f.SetData(object))
    return false;
  // Entering a data formula also checks the analysis. Clearing it makes CheckGroup fail, and the
  // analysis is then unchecked.
  if (k == 0 && !d->CheckGroup(n)) d->UncheckGroup(n);
  d->plot.fit[n].Clear();
  MarkCurrentAppChanged(Stored);
  return true;
}

void ResetFormula(long n, long item) {
  TData *d = TData::Current();
  const long k = FormulaOf(item);
  if (d == nullptr || k < 0) return;
  // The text comes from the shared default block: resetting the data of H1 gives D1 again and
  // checks the analysis. A formula with no default text is left empty.
  const wchar_t *text = TData::defaults.symb.group[n].formulas[k].text;
  TFormula &f = d->symb.group[n].formulas[k];
  f.Clear();
  if (text != nullptr && text[0] != 0) f.Set(text);
  if (k == 0 && !d->CheckGroup(n)) d->UncheckGroup(n);
  d->plot.fit[n].Clear();
  MarkCurrentAppChanged(Stored);
}

const wchar_t *ChoiceText(long n, long item, wchar_t *buf, long room) {
  // Emptied first, so that a missing app or a cell without a text gives an empty string. The
  // buffer needs room for at least one character.
  buf[0] = 0;
  TData *d = TData::Current();
  if (d == nullptr) return buf;
  const TFit &fit = d->plot.fit[n];
  const TPlotKind &kind = PlotKindOf(fit._fitType);
  TStringID id = 0;
  if (item == TypeCell) id = kind.name;
  // The mask keeps the index to 0 or 1, whatever the stored option holds.
  if (item == OptionCell && kind.OptionCount() > 0) id = kind.options[fit._fitSubType & 1];
  if (const wchar_t *text = id != 0 ? CResourceFile::StringFromID(id, 0) : nullptr)
    wcsncpy(buf, text, size_t(room - 1));
  // When the text fills the space, wcsncpy writes no terminator, so the last place is always set
  // here.
  buf[room - 1] = 0;
  return buf;
}

void SetChoice(long n, long item, long value) {
  TData *d = TData::Current();
  if (d == nullptr) return;
  TFit &fit = d->plot.fit[n];
  // A cell that is neither the type nor the option is refused, as is a value the setter rejects.
  // In both cases the prepared fit survives and the app is not marked.
  if (!(item == TypeCell ? fit.SetType(value) : item == OptionCell && fit.SetOption(value))) return;
  fit.Clear();
  MarkCurrentAppChanged(Stored);
}

long CurrentChoice(long n, long item) {
  TData *d = TData::Current();
  if (d == nullptr) return 0;
  return item == TypeCell ? d->plot.fit[n]._fitType : d->plot.fit[n]._fitSubType;
}

// Going through SetChoice gives a reset the same clearing and marking as a choice by hand.
void ResetChoice(long n, long item) { SetChoice(n, item, 0); }

uint8_t IsEnabled(long n, long item) {
  const TData *d = TData::Current();
  if (d == nullptr) return 1;
  // The label and its formula share one test, so they are shown or hidden together.
  if (item == FreqLabelCell || item == FreqCell) return SetVisibles(*d, n, 1) ? 1 : 0;
  if (item == OptionCell) return SetVisibles(*d, n, 9) ? 1 : 0;
  return 1;
}

using Shared = TStatSymbCells<TData>;
// The names item: soft key 2 of the formulas types a column's name into them.
constexpr const TMenuItem *getNameItem = &StatSymbKeys::NamesKey<TData>;
const TMenuItem *const FormulaKeys[4] = {getNameItem, nullptr, nullptr, nullptr};
// Used for both the data and the frequency cell. FormulaOf maps the item index to the formula, so
// the cell needs no setting of its own.
constexpr TEQListItem FormulaCell() {
  TEQListItem i = Shared::Cell(TEQListItem::Formula, 1, 7, 2);
  i.menus = FormulaKeys;
  i.formulaText = FormulaText;
  i.setFormula = SetFormula;
  i.resetFormula = ResetFormula;
  return i;
}
constexpr TEQListItem ChoiceCell(uint8_t weight, uint8_t order, long count) {
  TEQListItem i = Shared::Cell(TEQListItem::Choice, 1, weight, order);
  i.choiceText = ChoiceText;
  i.setChoice = SetChoice;
  i.currentChoice = CurrentChoice;
  i.choiceCount = count;
  i.resetChoice = ResetChoice;
  return i;
}

TStringID TypeName(long n) { return PlotKindOf(n).name; }
CChoose2 *ChooseType(CEQList *list, long entry, long item) {
  return StatSymbKeys::ChooseNamed(list, entry, item, TypeName, PlotKindCount);
}
constexpr TEQListItem TypeChoiceCell() {
  TEQListItem i = ChoiceCell(4, 2, PlotKindCount);
  i.dropDown = ChooseType;
  return i;
}

constexpr TEQListItem kCheck = Shared::CheckCell(), kName = Shared::Label(NameLabel), kData = FormulaCell(),
                      kColour = Shared::ColourCell(3), kFreqLabel = Shared::Label(FreqLabel), kFreq = FormulaCell(),
                      kPlotLabel = Shared::Label(PlotLabel), kType = TypeChoiceCell(),
                      kOption = ChoiceCell(3, 3, PlotOptionCount);
// Three lines of four cells, where the position is the item index given to the callbacks. It must
// match the header's enum: kData at 2, kFreq at 6, kType at 10 and kOption at 11. A null entry is
// an empty place.
constexpr const TEQListItem *kItems[12] = {&kCheck, &kName,  &kData,  &kColour,    nullptr, &kFreqLabel,
                                           &kFreq,  nullptr, nullptr, &kPlotLabel, &kType,  &kOption};

}  // namespace

// The header's extern declaration gives this external linkage, which constexpr alone would not.
constexpr TEQList List = Shared::AnalysesList(kItems, 4, 3, IsEnabled);

// Only the Follow bit goes. The analysis number in the low bits and the computed values stay.
void Opening(TStat1Data &d) { d.numb.stats.fitinfo &= ~CAT::TCalcStatistics1Var::Follow; }

}  // namespace Statistics1Var::Symb
