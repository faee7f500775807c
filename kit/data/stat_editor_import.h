// The data editor's Import key and dialog: the column of another statistics app copied into the
// editor's cursor column (the Inference app's editors offer it in place of Sort).
#pragma once

#include <string>

#include "decimal/zqreal.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog.h"

namespace StatEditorImport {

// The assignment "target:=app.column" with every blank replaced by an underscore.
std::wstring CommandText(const wchar_t *target, const std::wstring &app, const std::wstring &column);
// Parses and runs that assignment: parsed tells whether the text parsed, the answer is the code the
// assignment gives.
Errors Assign(const wchar_t *target, const std::wstring &app, const std::wstring &column, bool *parsed);
// Opens the Import dialog over the current editor, or the message that no app has a column to give.
bool StartImportDialog(const TMenuItem *item, long key);
extern const TMenuItem MenuImport;

}  // namespace StatEditorImport
