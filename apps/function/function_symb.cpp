/*
 * Presents the ten formulas F1 to F9 and F0 as an editable list with a check mark, name, formula
 * and colour per line. The list holds no formula data itself: its cells call the functions here,
 * which look up the group in the current TFunctionData each time and mark the app as changed after
 * an edit. Start puts the list on the desktop, and Current finds it there again, so no pointer to
 * it is kept.
 */
#include "apps/function/function_symb.h"

#include <cwchar>

#include "apps/framework/app_core.h"
#include "apps/function/function_app.h"
#include "decimal/strscaff.h"
#include "objects/core/object.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace {

constexpr TStringID kSymbTitle = 0x30;
constexpr THelpID kSymbHelp = 0x4D;
constexpr long kColours = 8;

// Returns null both without app data and for an index outside 0 to Groups - 1, so callers need
// just one test before touching a group.
TFormulaGroup *Group(long n) {
  TFunctionData *d = TFunctionData::Current();
  return d != nullptr && n >= 0 && n < TFormulaHome::Groups ? &d->symb.group[n] : nullptr;
}

void Changed(uint32_t bits) {
  if (CApp *app = CurrentApp()) app->state |= bits;
}
// For edits that alter the picture as well as the data; reading a formula's text marks
// AppStateSave alone.
constexpr uint32_t kStored = AppStateSave | AppStatePlot;

// The index is shifted by one and wraps at ten: 0 gives F1, 8 gives F9 and 9 gives F0. Three
// characters are needed with the terminator; with less room the buffer is left untouched.
const wchar_t *NameCB(long n, long, wchar_t *buf, long room) {
  if (room < 3) return L"";
  buf[0] = L'F';
  buf[1] = wchar_t(L'0' + (n + 1) % 10);
  buf[2] = 0;
  return buf;
}

// The buffer is made an empty string first, because the colour is appended to it and because it is
// returned as it is when there is no group. It must hold at least one character.
const wchar_t *ColorTextCB(long n, long, wchar_t *buf, long room) {
  buf[0] = 0;
  if (TFormulaGroup *g = Group(n)) g->brush.AppendColorTo(buf, room);
  return buf;
}

const wchar_t *Title(CEQList *list, TStringID title, CStrScaff_NC &out, const TEQList *) {
  return Cdialog::GetAppDialogTitle(list, title, out);
}

// Cells: check, label, formula, colour.
const TEQListItem kCheck{
    .kind = TEQListItem::Check, .focusable = 0, .weight = 0, .order = 0, .checked = FunctionSymb::IsFunctionCheckedCB};
const TEQListItem kLabel{.kind = TEQListItem::Label, .focusable = 0, .weight = 0, .order = 1, .labelText = NameCB};
const TEQListItem kFormula{.kind = TEQListItem::Formula,
                           .focusable = 1,
                           .weight = 7,
                           .order = 2,
                           .formulaText = FunctionSymb::FormulaTextCB,
                           .setFormula = FunctionSymb::SetFormulaCB,
                           .resetFormula = FunctionSymb::ResetFormulaCB};
const TEQListItem kColour{.kind = TEQListItem::Choice,
                          .focusable = 1,
                          .weight = 1,
                          .order = 3,
                          .choiceText = ColorTextCB,
                          .setChoice = FunctionSymb::SetColorByGridIndexCB,
                          .currentChoice = FunctionSymb::GetGridIndexForColorCB,
                          .choiceCount = kColours,
                          .resetChoice = FunctionSymb::ResetColorCB,
                          .colourOf = FunctionSymb::GetGridColorCB,
                          .choiceColours = ColorLoop};
// The length must agree with itemsPerLine in symb_list.
const TEQListItem *const kItems[4] = {&kCheck, &kLabel, &kFormula, &kColour};

// The view's list, of its own class so that the view finds it among the desktop's windows.
class CSymbList : public CEQList {
 public:
  using CEQList::CEQList;
};

}  // namespace

namespace FunctionSymb {

const TEQList symb_list{.title = kSymbTitle,
                        .titleBuilder = Title,
                        .helpId = kSymbHelp,
                        .entryCount = TFormulaHome::Groups,
                        .itemsPerLine = 4,
                        .linesPerEntry = 1,
                        .toggleCheck = ToggleGroupCheckCB,
                        .items = kItems};

// A checked formula can be unchecked in any case, but an empty one cannot become checked. The app
// is marked as changed even when an empty formula leaves the flag as it was.
void ToggleGroupCheckCB(long n, long) {
  TFormulaGroup *g = Group(n);
  if (g == nullptr) return;
  if (g->flags & FormulaChecked)
    g->flags &= ~FormulaChecked;
  else if (g->formula.Obj() != nullptr)
    g->flags |= FormulaChecked;
  Changed(kStored);
}

bool IsFunctionCheckedCB(long n, long) {
  const TFormulaGroup *g = Group(n);
  return g != nullptr && (g->flags & FormulaChecked) != 0;
}

const wchar_t *FormulaTextCB(long n, long item, bool edit) {
  TFunctionData *d = TFunctionData::Current();
  if (d == nullptr) return nullptr;
  Changed(AppStateSave);
  return d->symb.FormulaText(n, 0, edit);
}

// A null object means clear and uncheck, and counts as success. When Set refuses the object, the
// check mark and the app's state are left alone and the caller gets false.
bool SetFormulaCB(long n, long, TZQObj *object) {
  TFormulaGroup *g = Group(n);
  if (g == nullptr) return false;
  if (object == nullptr) {
    g->formula.Clear();
    g->flags &= ~FormulaChecked;
    Changed(kStored);
    return true;
  }
  if (!g->formula.Set(object)) return false;
  // Entering a formula also checks it, so it joins the plot without a separate step; if nothing is
  // held after Set, the mark is removed.
  if (g->formula.obj.f != nullptr)
    g->flags |= FormulaChecked;
  else
    g->flags &= ~FormulaChecked;
  Changed(kStored);
  return true;
}

void ResetFormulaCB(long n, long) {
  // Every default of this app is empty: a reset clears and unchecks the formula.
  SetFormulaCB(n, 0, nullptr);
}

// A negative index carries a colour itself in its low 24 bits: -16711936 is 0xFF00FF00, which
// gives 0x00FF00. Other indexes pick from ColorLoop and wrap at eight, so 9 picks entry 1.
void SetColorByGridIndexCB(long n, long, long index) {
  TFormulaGroup *g = Group(n);
  if (g == nullptr) return;
  g->brush.SetRGB(index < 0 ? uint32_t(index) & 0xFFFFFF : ColorLoop[index % kColours]);
  Changed(kStored);
}

long GetGridIndexForColorCB(long n, long) {
  const TFormulaGroup *g = Group(n);
  return g != nullptr ? g->brush.GetGridIndexForColor() : 0;
}

void ResetColorCB(long n, long) {
  TFormulaGroup *g = Group(n);
  if (g == nullptr) return;
  // Group has already checked n, so it is a valid index into the defaults too. Only the brush is
  // restored; formula and check mark stay.
  g->brush = TFunctionData::defaults.symb.group[n].brush;
  Changed(kStored);
}

unsigned GetGridColorCB(long n, long) {
  const TFormulaGroup *g = Group(n);
  return g != nullptr ? g->brush.AsRGB() : 0;
}

// Any earlier list is removed first, so repeated starts do not pile up lists. This happens even
// when no new one can be made.
void Start(const TView *) {
  Exit(nullptr);
  if (!Desktop || TFunctionData::Current() == nullptr) return;
  Cbitmap::CPlan plan(0u);
  new CSymbList(plan, &symb_list, false);
}

// Current returns null when there is no list, and deleting null does nothing, so a second call is
// harmless.
void Exit(const TView *) { delete Current(); }

CEQList *Current() {
  if (!Desktop) return nullptr;
  // The cast to CSymbList passes over other windows, including any plain CEQList.
  for (Cbitmap *w = Desktop->firstChild; w; w = w->nextSibling)
    if (auto *list = dynamic_cast<CSymbList *>(w)) return list;
  return nullptr;
}

}  // namespace FunctionSymb
