// The data editor's Sort and Make dialogs: ordering a key column and carrying other columns of the
// same length along, and filling a column from an expression over a range of a variable.
#pragma once

#include <vector>

#include "ui/windows/menu.h"

class Cdialog;

// The Sort dialog's candidates while it is open: the columns that may be the key (two values or
// more), and for the chosen key the columns of its length that may come along as the dependent and
// the frequency column.
struct CStatColSort {
  std::vector<long> keys, dependents, frequencies;
};

namespace StatEditorDialogs {

extern const TMenuItem SortMenu;
extern const TMenuItem MakeMenu;

// The dialogs on the screen, for the tests and the keys (null when another window has the focus).
Cdialog *OpenSortDialog();
Cdialog *OpenMakeDialog();
// The fields of the dialogs.
enum : long { SortOrder = 0, SortKey = 1, SortDependent = 2, SortFrequency = 3 };
enum : long { MakeExpression = 0, MakeVariable = 1, MakeStart = 2, MakeEnd = 3, MakeStep = 4, MakeColumn = 0 };

}  // namespace StatEditorDialogs
