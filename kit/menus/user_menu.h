// The user's own names as a menu: a group per program that exports some (titled with the program's
// display name), then a group of the home variables. The Vars menu shows the variables this way and
// the Toolbox the functions; a kind record says which, and how the two menus differ.
#pragma once

#include "runtime/resfile_types.h"

class CChoose2;
class CProgram;
struct TZQObj;

struct TUserMenuKind {
  // Exported functions and home user functions; otherwise exported and home variables (not
  // functions).
  bool functions;
  // Programs listed from the last of the calculator's list to the first.
  bool newestProgramFirst;
  TStringID title;
  THelpID help;
  TStringID homeTitle;
  THelpID homeHelp;
  // Del on a home name asks first.
  bool confirmDelete;
  // Called after a deletion left nothing to show (the menu is closed by then).
  void (*emptied)();
  // The function object of a program's exported function, to learn its parameter count; null when
  // the menu pastes names alone.
  const TZQObj *(*findFunction)(CProgram *program, const wchar_t *name);
};

// Whether there is anything to show: a home name of the kind, or a program exporting one.
bool AnyUserNames(bool functions);

// Opens the menu from soft-key position with an initial selection and chooser flags. A pick pastes
// the name (qualified by its program when another program, or the current app's, exports the same
// name) into the window below the chooser, with "()" and the cursor between them for a function
// that takes arguments.
CChoose2 *OpenUserMenu(const TUserMenuKind &kind, long position, long selection, unsigned chooserFlags);
