#include "apps/statistics/stat2_symb.h"

#include <cwchar>

#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat2_plot.h"
#include "apps/statistics/stat_symb_cells.h"
#include "apps/statistics/stat_symb_keys.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"

namespace Statistics2Var::Symb {

namespace {

using TData = TStat2Data;
using Shared = TStatSymbCells<TData>;
using Cells = Shared::Cells;
constexpr uint32_t Stored = AppStateSave | AppStatePlot;
constexpr TStringID NameLabel = 11290, FreqLabel = 2786, TypeLabel = 11288, FitLabel = 11289, MarkColourLabel = 11291;
// "S1 mark" to "S5 mark", one a analysis.
constexpr TStringID MarkLabels = 2639;

TData *Data() { return TGraphingKit<TData>::Current(); }

// The formula a cell shows: the analysis' formula number, -1 for none.
long FormulaOf(long item) {
  switch (item) {
    case IndepCell:
      return CAT::Indep;
    case DepenCell:
      return CAT::Depen;
    case FreqCell:
      return CAT::Freq;
    case FitCell:
      return CAT::FitFormula;
    default:
      return -1;
  }
}

bool UserFitOf(const TData &d, long n) {
  const TFit &fit = d.plot.fit[n];
  return (fit.flags1 & TFit::UserFitFlag) != 0 || fit._fitType == CAT::UserFit;
}
long FitTypeOf(const TData &d, long n) {
  const long t = d.plot.fit[n]._fitType;
  return t < CAT::NbFitTypes ? t : 0;
}

// Whatever changes an analysis' definition leaves its prepared values and the stored statistics
// out of date.
void Changed(TData &d, long n) {
  d.plot.fit[n].Clear();
  d.Invalidate();
  MarkCurrentAppChanged(Stored);
}

// The fit formula: the fitted (or typed) equation when there is one, else the user fit's call or
// the fit type's template.
const wchar_t *FormulaText(long n, long item, bool edit) {
  TData *d = Data();
  const long k = FormulaOf(item);
  if (d == nullptr || k < 0) return nullptr;
  if (k != CAT::FitFormula || (d->plot.fit[n].flags1 & TFit::HasFit) != 0) return d->symb.FormulaText(n, k, edit);
  return d->plot.fit[n]._fitType == CAT::UserFit ? L"F1(X)" : FitTypes[FitTypeOf(*d, n)].templateText;
}

// A column formula is stored (none clears it) and the analysis is checked exactly when both column
// formulas are there; the fit formula becomes the user's fit.
bool SetFormula(long n, long item, TZQObj *object) {
  TData *d = Data();
  const long k = FormulaOf(item);
  if (d == nullptr || k < 0) return false;
  if (k == CAT::FitFormula) {
    SetFnc(*d, n, object);
  } else {
    TFormula &f = d->symb.group[n].formulas[k];
    if (object == nullptr)
      f.Clear();
    else if (!f.SetData(object))
      return false;
    d->JustClearedFormula(n);
  }
  Changed(*d, n);
  return true;
}

// A column formula takes its default text again (S1: C1 and C2); the fit formula is recomputed
// from the fit type.
void ResetFormula(long n, long item) {
  TData *d = Data();
  const long k = FormulaOf(item);
  if (d == nullptr || k < 0) return;
  if (k == CAT::FitFormula) {
    SetFnc(*d, n, nullptr);
  } else {
    const wchar_t *text = TData::defaults.symb.group[n].formulas[k].text;
    TFormula &f = d->symb.group[n].formulas[k];
    f.Clear();
    if (text != nullptr && text[0] != 0) f.Set(text);
    d->JustClearedFormula(n);
  }
  Changed(*d, n);
}

const wchar_t *ChoiceText(long n, long item, wchar_t *buf, long room) {
  buf[0] = 0;
  const TData *d = Data();
  if (d == nullptr) return buf;
  if (item == FitTypeCell) {
    const TStringID id = UserFitOf(*d, n) ? FitTypes[CAT::UserFit].name : FitTypes[FitTypeOf(*d, n)].name;
    if (const wchar_t *text = CResourceFile::StringFromID(id, 0)) wcsncpy(buf, text, size_t(room - 1));
    buf[room - 1] = 0;
  } else if (item == MarkCell) {
    swprintf(buf, size_t(room), L"#%ud", unsigned(d->symb.group[n].extra.markType));
  }
  return buf;
}

// Choosing a fit type drops the fit formula, so that the next computation fits by the new type.
void SetChoice(long n, long item, long value) {
  TData *d = Data();
  if (d == nullptr) return;
  if (item == FitTypeCell && value >= 0 && value < CAT::NbFitTypes) {
    d->plot.fit[n]._fitType = uint16_t(value);
    SetFnc(*d, n, nullptr);
  } else if (item == MarkCell && value >= 0 && value < CAT::NbMarkTypes) {
    d->symb.group[n].extra.markType = uint32_t(value);
  } else {
    return;
  }
  Changed(*d, n);
}

long CurrentChoice(long n, long item) {
  const TData *d = Data();
  if (d == nullptr) return 0;
  return item == FitTypeCell ? FitTypeOf(*d, n) : long(d->symb.group[n].extra.markType);
}

void ResetChoice(long n, long item) {
  SetChoice(n, item, item == FitTypeCell ? 0 : long(TData::defaults.symb.group[n].extra.markType));
}

// The mark colour, by the colour grid's rules of the analysis colour.
const wchar_t *MarkColourText(long n, long, wchar_t *buf, long room) {
  buf[0] = 0;
  if (TData *d = Data()) d->symb.group[n].extra.markBrush.AppendColorTo(buf, room);
  return buf;
}
void SetMarkColour(long n, long, long index) {
  TData *d = Data();
  if (d == nullptr) return;
  d->symb.group[n].extra.markBrush.SetRGB(index < 0 ? uint32_t(index) & 0xFFFFFF
                                                    : ColorLoop[index % Cells::ColourCount]);
  MarkCurrentAppChanged(Stored);
}
long MarkColourIndex(long n, long) {
  const TData *d = Data();
  return d != nullptr ? d->symb.group[n].extra.markBrush.GetGridIndexForColor() : 0;
}
void ResetMarkColour(long n, long) {
  TData *d = Data();
  if (d == nullptr) return;
  d->symb.group[n].extra.markBrush = TData::defaults.symb.group[n].extra.markBrush;
  MarkCurrentAppChanged(Stored);
}
unsigned MarkColourRGB(long n, long) {
  const TData *d = Data();
  return d != nullptr ? d->symb.group[n].extra.markBrush.AsRGB() : 0;
}

const wchar_t *MarkLabel(long n, long, wchar_t *buf, long room) {
  buf[0] = 0;
  if (const wchar_t *text = CResourceFile::StringFromID(TStringID(MarkLabels + n), 0))
    wcsncpy(buf, text, size_t(room - 1));
  buf[room - 1] = 0;
  return buf;
}

uint8_t IsEnabled(long n, long item) {
  const TData *d = Data();
  if (d == nullptr) return 1;
  if (item == FreqLabelCell || item == FreqCell) return SetVisibles(*d, n, CAT::Freq) ? 1 : 0;
  return 1;
}

// The Fit key: "Fit" while the fits are hidden, switching them on, and its other label while they
// are drawn.
constexpr TStringID FitKeyLabel = 11285;
const wchar_t *FitKeyText(const TMenuItem *) {
  const TData *d = Data();
  const bool on = d != nullptr && (d->grdata.flags & CStat2VarPlotUI::FitFlag) != 0;
  const wchar_t *text = CResourceFile::StringFromID(FitKeyLabel + (on ? 1 : 0), 0);
  return text != nullptr ? text : L"";
}
bool FitKeyClick(const TMenuItem *, long) {
  TData *d = Data();
  if (d == nullptr) return true;
  d->grdata.flags ^= CStat2VarPlotUI::FitFlag;
  MarkCurrentAppChanged(Stored);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}
const TMenuItem FitKey{FitKeyText, 0, FitKeyClick, nullptr};
// Soft key 2 types a column's name into a column formula; soft key 3 is the Fit key on every cell.
const TMenuItem *const ColumnKeys[4] = {&StatSymbKeys::NamesKey<TData>, &FitKey, nullptr, nullptr};
const TMenuItem *const CellKeys[4] = {nullptr, &FitKey, nullptr, nullptr};

constexpr TEQListItem FormulaCell(uint8_t weight, uint8_t order) {
  TEQListItem i = Shared::Cell(TEQListItem::Formula, 1, weight, order);
  i.formulaText = FormulaText;
  i.setFormula = SetFormula;
  i.resetFormula = ResetFormula;
  i.menus = CellKeys;
  return i;
}
constexpr TEQListItem ColumnCell(uint8_t weight, uint8_t order) {
  TEQListItem i = FormulaCell(weight, order);
  i.menus = ColumnKeys;
  return i;
}
constexpr TEQListItem ChoiceCell(long count) {
  TEQListItem i = Shared::Cell(TEQListItem::Choice, 1, 4, 2);
  i.choiceText = ChoiceText;
  i.setChoice = SetChoice;
  i.currentChoice = CurrentChoice;
  i.choiceCount = count;
  i.resetChoice = ResetChoice;
  i.menus = CellKeys;
  return i;
}
// The mark type's cell shows its mark and drops down the grid of the marks.
void DrawMarkChoice(long n, long item, Cbitmap &target, long x, long y, long width, long height) {
  StatSymbKeys::DrawMark(target, CurrentChoice(n, item), x, y, width, height);
}
constexpr TEQListItem MarkChoiceCell() {
  TEQListItem i = ChoiceCell(CAT::NbMarkTypes);
  i.dropDown = StatSymbKeys::ChooseMark;
  i.drawChoice = DrawMarkChoice;
  return i;
}
// The fit type's cell drops down the list of the fits.
TStringID FitName(long n) { return FitTypes[n].name; }
CChoose2 *ChooseFit(CEQList *list, long entry, long item) {
  return StatSymbKeys::ChooseNamed(list, entry, item, FitName, CAT::NbFitTypes);
}
constexpr TEQListItem FitChoiceCell() {
  TEQListItem i = ChoiceCell(CAT::NbFitTypes);
  i.dropDown = ChooseFit;
  return i;
}
constexpr TEQListItem MarkLabelCell() {
  TEQListItem i = Shared::Label(0);
  i.labelText = MarkLabel;
  return i;
}
constexpr TEQListItem MarkColourCellItem() {
  TEQListItem i = Shared::Cell(TEQListItem::Choice, 1, 1, 4);
  i.choiceText = MarkColourText;
  i.setChoice = SetMarkColour;
  i.currentChoice = MarkColourIndex;
  i.choiceCount = Cells::ColourCount;
  i.resetChoice = ResetMarkColour;
  i.colourOf = MarkColourRGB;
  i.choiceColours = ColorLoop;
  i.menus = CellKeys;
  return i;
}
constexpr TEQListItem ColourCell(uint8_t order) {
  TEQListItem i = Shared::ColourCell(order);
  i.menus = CellKeys;
  return i;
}

constexpr TEQListItem kCheck = Shared::CheckCell(), kName = Shared::Label(NameLabel), kIndep = ColumnCell(4, 2),
                      kDepen = ColumnCell(4, 3), kColour = ColourCell(4), kFreqLabel = Shared::Label(FreqLabel),
                      kFreq = ColumnCell(8, 2), kTypeLabel = Shared::Label(TypeLabel), kType = FitChoiceCell(),
                      kFitLabel = Shared::Label(FitLabel), kFit = FormulaCell(8, 2), kMarkLabel = MarkLabelCell(),
                      kMark = MarkChoiceCell(), kMarkColourLabel = Shared::Label(MarkColourLabel, 3),
                      kMarkColour = MarkColourCellItem();
constexpr const TEQListItem *kItems[25] = {&kCheck, &kName,      &kIndep, &kDepen,           &kColour,  //
                                           nullptr, &kFreqLabel, &kFreq,  nullptr,           nullptr,   //
                                           nullptr, &kTypeLabel, &kType,  nullptr,           nullptr,   //
                                           nullptr, &kFitLabel,  &kFit,   nullptr,           nullptr,   //
                                           nullptr, &kMarkLabel, &kMark,  &kMarkColourLabel, &kMarkColour};
static_assert(FitCell == 17 && MarkCell == 22 && MarkColourCell == 24, "the cells' numbers follow the table");

}  // namespace

constexpr TEQList List = Shared::AnalysesList(kItems, 5, 5, IsEnabled);

void Opening(TStat2Data &d) {
  d.Invalidate();
  MarkCurrentAppChanged(AppStateSave);
}

}  // namespace Statistics2Var::Symb
