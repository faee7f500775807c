// The Symbolic view of a graphing app: the equation list of its formula groups with their check
// marks, names, definitions and colours, read and written through the data block TData. The item
// set is one formula per entry (check, name, formula, colour on one line) or, for groups of two
// formulas, X/Y pairs (the second line holds the second formula under its name).
#pragma once

#include "kit/curve/assignment_check.h"
#include "kit/curve/check_rule.h"
#include "kit/curve/formula_access.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/eqlist/eq_list.h"

// The cells every graphing app's Symbolic view shares, whatever its items: the group's check
// mark and its colour, read and written through the data block TData.
template <class TData>
struct TGraphingSymbCells {
  using THome = typename TData::THomeType;
  using TGroup = typename THome::TGroup;
  using TAccess = TFormulaAccess<TData>;
  using TRule = TGroupCheckRule<TData>;
  static constexpr long ColourCount = 8;
  static constexpr uint32_t Stored = AppStateSave | AppStatePlot;

  // The current app's block when group n lies in it.
  static TData *DataFor(long n) { return TAccess::Group(n) != nullptr ? TGraphingKit<TData>::Current() : nullptr; }

  static void ToggleGroupCheckCB(long n, long = 0) {
    TData *d = DataFor(n);
    if (d == nullptr) return;
    if (d->symb.group[n].flags & FormulaChecked)
      TRule::Uncheck(*d, n);
    else
      TRule::Check(*d, n);
    MarkCurrentAppChanged(Stored);
  }
  static bool IsCheckedCB(long n, long = 0) {
    const TGroup *g = TAccess::Group(n);
    return g != nullptr && (g->flags & FormulaChecked) != 0;
  }
  // The colour cells of brush C of the group (the first one unless the group has more).
  template <long C = 0>
  static const wchar_t *GetColorTextCB(long n, long, wchar_t *buf, long room) {
    buf[0] = 0;
    if (TGroup *g = TAccess::Group(n)) g->Brush(C).AppendColorTo(buf, room);
    return buf;
  }
  // A grid index of 0 or more is ColorLoop[index mod 8]; a negative one an explicit colour in its
  // low 31 bits.
  template <long C = 0>
  static void SetColorByGridIndexCB(long n, long, long index) {
    TGroup *g = TAccess::Group(n);
    if (g == nullptr) return;
    g->Brush(C).SetRGB(index < 0 ? uint32_t(index) & 0xFFFFFF : ColorLoop[index % ColourCount]);
    MarkCurrentAppChanged(Stored);
  }
  template <long C = 0>
  static long GetGridIndexForColorCB(long n, long = 0) {
    const TGroup *g = TAccess::Group(n);
    return g != nullptr ? g->Brush(C).GetGridIndexForColor() : 0;
  }
  template <long C = 0>
  static void ResetColorCB(long n, long = 0) {
    TGroup *g = TAccess::Group(n);
    if (g == nullptr) return;
    g->Brush(C) = TData::defaults.symb.group[n].Brush(C);
    MarkCurrentAppChanged(Stored);
  }
  template <long C = 0>
  static unsigned GetGridColorCB(long n, long = 0) {
    const TGroup *g = TAccess::Group(n);
    return g != nullptr ? g->Brush(C).AsRGB() : 0;
  }
  static_assert(THome::Brushes >= 1, "a group has a colour");
};

template <class TData>
class TGraphingSymb : public TGraphingSymbCells<TData> {
  using Cells_ = TGraphingSymbCells<TData>;
  using Cells_::ColourCount;
  using Cells_::DataFor;
  using Cells_::Stored;
  using typename Cells_::TAccess;
  using typename Cells_::TGroup;
  using typename Cells_::THome;
  using typename Cells_::TRule;
  static_assert(THome::Formulas <= 2, "the list shows one formula per entry or X/Y pairs");
  static_assert(THome::Formulas == 1 || THome::Brushes == 1, "pairs show one colour");
  static_assert(THome::Brushes <= 2, "a line shows one or two colours");
  // Check, name, formula and a colour for each brush of a one-formula group; one for pairs.
  static constexpr long Colours = THome::Formulas == 1 ? THome::Brushes : 1;
  static constexpr long Cells = 3 + Colours;

  // The formula of a group a cell shows: one per line.
  static long FormulaOf(long item) { return item / Cells; }
  // Whether the item is a cell of the group's formulas (an item past them names no formula).
  static bool InGroup(long item) { return item >= 0 && item < long(THome::Formulas) * Cells; }

 public:
  using Cells_::GetColorTextCB;
  using Cells_::GetGridColorCB;
  using Cells_::GetGridIndexForColorCB;
  using Cells_::IsCheckedCB;
  using Cells_::ResetColorCB;
  using Cells_::SetColorByGridIndexCB;
  using Cells_::ToggleGroupCheckCB;
  static const wchar_t *NameCB(long n, long item, wchar_t *buf, long room) {
    buf[0] = 0;
    if (InGroup(item)) FormulaNameOf<TData>(n, FormulaOf(item), buf, room);
    return buf;
  }
  static const wchar_t *FormulaTextCB(long n, long item, bool edit) {
    TData *d = TGraphingKit<TData>::Current();
    if (d == nullptr || !InGroup(item)) return nullptr;
    MarkCurrentAppChanged(AppStateSave);
    return d->symb.FormulaText(n, FormulaOf(item), edit);
  }
  // An object is stored (refused: false, nothing changes) and checks the group when it is
  // complete; null clears the formula and unchecks the group.
  static bool SetFormulaCB(long n, long item, TZQObj *object) {
    TData *d = DataFor(n);
    if (d == nullptr || !InGroup(item)) return false;
    TFormula &f = d->symb.group[n].Formula(FormulaOf(item));
    if (object == nullptr) {
      f.Clear();
      TRule::Uncheck(*d, n);
    } else {
      // A formula that stores into a name would do so at every plot: refused. An app may refuse
      // a definition it cannot use (TData::RefusesDefinition, which tells the user why); nothing
      // changes then.
      if (AssignmentIn(object) != nullptr) return false;
      if constexpr (requires { TData::RefusesDefinition(object); })
        if (TData::RefusesDefinition(object)) return false;
      if (!f.Set(object)) return false;
      TRule::CheckIfComplete(*d, n);
    }
    MarkCurrentAppChanged(Stored);
    return true;
  }
  // The default text of the formula, or none: cleared and unchecked.
  static void ResetFormulaCB(long n, long item = 0) {
    TData *d = DataFor(n);
    if (d == nullptr || !InGroup(item)) return;
    const long b = FormulaOf(item);
    const wchar_t *text = TData::defaults.symb.group[n].Formula(b).text;
    if (text == nullptr || *text == 0 || !d->symb.group[n].Formula(b).Set(text)) {
      SetFormulaCB(n, item, nullptr);
      return;
    }
    TRule::CheckIfComplete(*d, n);
    MarkCurrentAppChanged(Stored);
  }

 private:
  static const wchar_t *Title(CEQList *list, TStringID title, CStrScaff_NC &out, const TEQList *) {
    return Cdialog::GetAppDialogTitle(list, title, out);
  }
  static constexpr TEQListItem Cell(TEQListItem::TKind kind, uint8_t focusable, uint8_t weight, uint8_t order) {
    TEQListItem i{};
    i.kind = kind;
    i.focusable = focusable;
    i.weight = weight;
    i.order = order;
    return i;
  }
  static constexpr TEQListItem CheckCell() {
    TEQListItem i = Cell(TEQListItem::Check, 0, 0, 0);
    i.checked = IsCheckedCB;
    return i;
  }
  static constexpr TEQListItem NameCell() {
    TEQListItem i = Cell(TEQListItem::Label, 0, 0, 1);
    i.labelText = NameCB;
    return i;
  }
  // The formula cell's own soft keys (menus of TEQListItem): TData::FormulaKeys when the app gives
  // them, else none.
  static constexpr const TMenuItem *const *FormulaKeys() {
    if constexpr (requires { TData::FormulaKeys; })
      return TData::FormulaKeys;
    else
      return nullptr;
  }
  static constexpr TEQListItem FormulaCell() {
    TEQListItem i = Cell(TEQListItem::Formula, 1, 7, 2);
    i.menus = FormulaKeys();
    i.formulaText = FormulaTextCB;
    i.setFormula = SetFormulaCB;
    i.resetFormula = ResetFormulaCB;
    return i;
  }
  template <long C>
  static constexpr TEQListItem ColourCell() {
    TEQListItem i = Cell(TEQListItem::Choice, 1, 1, uint8_t(3 + C));
    i.choiceText = Cells_::template GetColorTextCB<C>;
    i.setChoice = Cells_::template SetColorByGridIndexCB<C>;
    i.currentChoice = Cells_::template GetGridIndexForColorCB<C>;
    i.choiceCount = ColourCount;
    i.resetChoice = Cells_::template ResetColorCB<C>;
    i.colourOf = Cells_::template GetGridColorCB<C>;
    i.choiceColours = ColorLoop;
    return i;
  }
  static constexpr TEQListItem kCheck = CheckCell(), kName = NameCell(), kFormula = FormulaCell(),
                               kColour = ColourCell<0>(), kColour1 = ColourCell<Colours - 1>();
  static constexpr const TEQListItem *kOne[4] = {&kCheck, &kName, &kFormula, &kColour};
  static constexpr const TEQListItem *kTwoColours[5] = {&kCheck, &kName, &kFormula, &kColour, &kColour1};
  static constexpr const TEQListItem *kPairs[8] = {&kCheck, &kName, &kFormula, &kColour,
                                                   nullptr, &kName, &kFormula, nullptr};
  static constexpr const TEQListItem *const *Items() {
    if (THome::Formulas == 2) return kPairs;
    return Colours == 2 ? kTwoColours : kOne;
  }

  // The view's list, of its own class so that the view finds it among the desktop's windows.
  class CSymbList : public CEQList {
   public:
    using CEQList::CEQList;
  };

  static constexpr TEQList List(TStringID title, THelpID help) {
    TEQList l{};
    l.title = title;
    l.titleBuilder = Title;
    l.helpId = help;
    l.entryCount = uint8_t(THome::Groups);
    l.itemsPerLine = Cells;
    l.linesPerEntry = uint8_t(THome::Formulas);
    l.toggleCheck = ToggleGroupCheckCB;
    l.items = Items();
    return l;
  }

 public:
  static constexpr TEQList symb_list = List(0x30, TData::Help.symb);

  // The Start and Exit of the Symbolic row of the app's views; the open list, or null.
  static void Start(const TView *) {
    Exit(nullptr);
    if (!Desktop || TGraphingKit<TData>::Current() == nullptr) return;
    Cbitmap::CPlan plan(0u);
    new CSymbList(plan, &symb_list, false);
  }
  static void Exit(const TView *) { delete Current(); }
  static CEQList *Current() {
    if (!Desktop) return nullptr;
    for (Cbitmap *w = Desktop->firstChild; w; w = w->nextSibling)
      if (auto *list = dynamic_cast<CSymbList *>(w)) return list;
    return nullptr;
  }
};
