// The Solve app's Numeric view: a dialog of one real field per variable of the checked equations,
// in pages of at most twelve (one column up to six, else two), which shows and sets the
// calculator's variables themselves. With one checked equation Solve finds a root for the focused
// field's variable from its value; with several, the variables marked as unknowns (a check box
// each) go to the CAS's numeric solver with their values as starting points. Info tells what the
// last solve found; Show shows the checked equations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/app_types.h"
#include "kit/core/app_view.h"
#include "decimal/zqreal.h"
#include "widgets/dialog/dialog.h"

struct TZQObj;

namespace AppNameSpace::Solve::Num {

// The view's state while it is open: the variables in the order the checked equations name them,
// the dialog built for them, and the outcome of the last single-equation solve.
struct TSolveNumState final : CAppView {
  // A dialog still on the desktop goes with the state (an app that goes with its view open).
  ~TSolveNumState() override;
  static constexpr long PageFields = 12;
  std::vector<std::wstring> names;
  bool built = false;
  std::vector<TDialogDef> pages;
  std::vector<TDialogEdit> fields;
  std::vector<TDialogCheck> checks;
  Cdialog *dialog = nullptr;
  bool system = false;  // two or more checked equations
  long labelRoom = 0;   // the width of the widest label
  std::wstring label;   // the text of the label drawn last
  zqreal value1{}, value2{};
  long solved = -1;  // the variable solved last
  Errors outcome = ERNone;
  bool infoShown = false;
};

// The open view's state (the app's open view while the Numeric view shows), or null.
TSolveNumState *State();

void Start(const TView *view);
void Exit(const TView *next);

// The checked equations in group order (an equation whose object cannot be made is left out), as a
// list object (one reference the caller's), and their number.
TZQObj *CheckedEquations();
long CheckedCount();

const wchar_t *FieldLabelCB(const TLabelStringDef *def, Cdialog *dialog, long index);
bool PageEventCB(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
bool SolveClickCB(const TMenuItem *item, long key);
bool InfoClickCB(const TMenuItem *item, long key);
bool ShowClickCB(const TMenuItem *item, long key);
void BackToSymbCB(Cwindow *previous, bool ok, void *data);

// The soft keys the view puts over its dialog's: Info (after a single solve), Show and Solve.
void PlaceKeys();
// The variable of a field of the shown page: its index among the names, -1 for none.
long VariableOfField(const Cdialog *dialog, long field);
// Shows the current value of every field of a page (0 for a variable that holds no real).
void ShowValues(Cdialog *dialog, long page);

}  // namespace AppNameSpace::Solve::Num
