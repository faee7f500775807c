// The Inference app's views: the Symbolic view where the procedure is chosen, the Numeric view's
// input dialogs and data editors, the Calc key and the results tables.
#pragma once

#include <cstdint>

#include "widgets/dialog/dialog.h"

struct TView;

namespace Inference {

namespace Symb {
extern const TDialogDef dialog;
void Start(const TView *view);
void Exit(const TView *view);
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
// The fields the procedure shows: bit i for choose field i.
uint32_t VisibleFields(uint32_t selector);
}  // namespace Symb

namespace Num {
void Start(const TView *view);
void Exit(const TView *view);
// The input dialog of the current Z or T procedure while it is open, else null.
Cdialog *Current();
// The editor of the observed matrix while the two-way test's view shows it, else null.
Cwindow *MatrixEditor();
}  // namespace Num

// The input dialogs of the Z and T procedures, by type.
extern const TDialogDef HypDialogs[6];
extern const TDialogDef ConfDialogs[6];

// The Calc key: computes the current procedure and opens its results view, or shows the error.
bool CalcClick(const TMenuItem *item, long key);
extern const TMenuItem CalcMenu;

// The error box of a computation: message 0x3400 + code.
void ErrorBox(Errors code);

// Opens the results view of the current procedure (its results computed).
void OpenResultsView();
// The results view on the screen, or null; closed with the Numeric view.
Cwindow *CurrentResultsView();
void CloseResultsView();

}  // namespace Inference
