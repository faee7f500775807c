// The Define dialog: a name and an expression become a user function among the home variables,
// with the checked free variables of the expression as its parameters.
#pragma once

#include <cstdint>

#include "widgets/dialog/dialog.h"

struct TZQObj;

namespace HomeScreen {

// At most this many free variables get a check box.
inline constexpr long kDefineChecks = 12;

extern const TDialogDef DefineDialog;

// Opens the dialog, empty.
Cdialog *DoDefineDialog();
// Opens the dialog for the home variable of that name: filled when it holds a user function (true),
// left empty otherwise (false).
bool PopupDefineFor(const wchar_t *name);
// Fills the dialog that holds the key focus with home variable index: its name, its expression
// (a user function's body) and the free variables, checked (for a user function exactly its
// parameters).
void FillDefineDialog(long index);
// 1 for an unusable name, n + 3 for the name of home variable n, 1 or 2 for a name another kind of
// object has (1 when a visible app variable), 0 for a new name.
long CheckDefineName(const wchar_t *name);
// Binds the checked variables of the list (count zero-terminated names) in expression to the
// function's arguments: references to objects of those names become plain identifiers.
void MarkParameters(TZQObj *expression, long count, const wchar_t *names, uint32_t states);
// The free variables of the dialog that holds the key focus (for tests and labels).
long DefineVariableCount(Cdialog *dialog);
const wchar_t *DefineVariable(Cdialog *dialog, long index);

}  // namespace HomeScreen
