// The list and matrix editors that EDITLIST and EDITMAT open from a program.
//
// The editors belong to the home screen, which lies above this library, so it publishes them in
// DataEditors; while nothing is published both commands give error 48.
#pragma once

#include <cstdint>

#include "objects/core/object.h"

class Cwindow;
struct TZQMatrice;

// A title and the texts shown instead of the row numbers and the column headers.
struct TDataEditorLabels {
  const wchar_t *title = nullptr;  // null: the editor's own title
  const wchar_t **rowLabels = nullptr;
  long rowLabelCount = 0;
  const wchar_t **columnTitles = nullptr;
  long columnTitleCount = 0;

  TDataEditorLabels() = default;
  TDataEditorLabels(const TDataEditorLabels &) = delete;
  TDataEditorLabels &operator=(const TDataEditorLabels &) = delete;
  ~TDataEditorLabels();

  // Reads the title argument of the commands: a string (the title), or a list of up to three
  // elements: the title (a string), the row labels (a list of strings), the column titles (a list
  // of strings). False for any other form. The texts stay those of the argument.
  bool Read(const TZQObj *arg);
};

struct TDataEditors {
  // Each runs its editor modally on a copy of the value and returns the edited copy (count 0), or
  // null when the user cancels. option: the list editor's option flag; restricted: the matrix
  // editor shows the values without letting them change.
  TZQObj *(*editList)(const TZQObj *list, const TDataEditorLabels *labels, bool option);
  TZQObj *(*editMatrix)(const TZQObj *matrix, const TDataEditorLabels *labels, bool restricted);
  // Hides the terminal before an editor opens; may be null.
  void (*hideTerminal)();
  // The calculator's stop flag (the firmware is shutting down); may be null.
  bool (*stopRequested)();
  // Opens the matrix editor in place on the matrix a slot holds (the slot keeps its reference and
  // takes every edit at once), without OK and Cancel, under the title with its help id and the
  // subtitle in its corner; the editor window, or null.
  Cwindow *(*editMatrixInline)(TZQMatrice **slot, const wchar_t *title, uint32_t help, const wchar_t *subtitle);
};

extern const TDataEditors *DataEditors;

// Whether the argument as written is a user name (a variable of the user or a local): a call
// without row and arguments whose callee is an identifier.
bool DataEditorIsUserName(const TZQObj *x);
// The bare name of such a reference (after its qualifier), cut to size - 1 characters.
void DataEditorUserName(const TZQObj *reference, wchar_t *out, long size);
// Characters of a buffer that holds any name.
inline constexpr long DataEditorNameSize = ZQObjMaxIdntLength + 1;

// Hides the terminal when the editors are published.
void DataEditorHideTerminal();
// Waits, after an editor closed, until the ON key that may have closed it is released: polls the
// key-down mask every 10 ms, and stops early when the calculator's stop flag is set.
void DataEditorKeyWait();

// One of the data editors (TDataEditors::editList or editMatrix).
using TDataEditor = TZQObj *(*)(const TZQObj *value, const TDataEditorLabels *labels, bool option);
// Runs the editor on the value (the title is used when the labels bring none) and waits for the
// key that closed it: the edited copy (count 0), or null when the user cancelled.
TZQObj *DataEditorRun(TDataEditor editor, const TZQObj *value, TDataEditorLabels *labels, const wchar_t *title,
                      bool option);
// Edits a variable's value and stores the edited copy back through the variable's row; the result
// is the variable's value afterwards, or the error of reading or storing it.
TZQObj *DataEditorEditVariable(TDataEditor editor, const TZQVarFuncDef *row, TDataEditorLabels *labels, bool option);
