// The statistics data editor: the Numeric view of the statistics apps, a table whose columns are
// the columns of a data set reached through its editor interface. Row 0 holds the column names,
// column 0 the row numbers; the cell at row r and column c shows value r of data column c - 1. One
// empty column to the right takes a new column, one empty row below the longest column new values.
#pragma once

#include <memory>

#include "kit/data/stat_editor_dialogs.h"
#include "kit/data/stat_getters.h"
#include "widgets/table/table_edit.h"

struct TView;

class CStatEditor : public CTableEdit {
 public:
  // The editor takes the getter over.
  CStatEditor(const CPlan &plan, long colWidth, bool import, ABCStatEditorDataGetter *getter);
  ~CStatEditor() override;

  TZQObj *VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) override;
  void SetCell(long row, long col, void *value) override;
  CItem *GetCell(long row, long col) const override;
  long MaxRows() const override;
  long MaxCols() const override;
  bool CanEdit(long, long col) override { return col >= 1; }
  void DelValue(long row, long col) override;
  void Reset() override;
  void DeleteRows(long row) override;
  void DeleteCols(long col) override;
  void InsertRows(long row) override;
  void SwapCols(long a, long b) override;
  void CanMoveCursor(long &row, long &col, bool &collapse) override;
  // Below an empty cell, the cue to enter a value.
  wchar_t *GetBottomText(bool forEdit, bool &owned) override;
  bool InDrawCell(TDrawPhase phase, CItem *item, long row, long col, long height, long width, long x, long y,
                  CCellPresentation &presentation) override;
  // The More entries this editor offers: no column inserts, no row or whole-table deletes (the
  // Delete key does those) and no row swaps.
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;

  // The editor of the current Numeric view (the one on the desktop), or null.
  static CStatEditor *Current();
  // Takes the keys and the soft keys again (after a view over it closed).
  void Reactivate();

  std::unique_ptr<ABCStatEditorDataGetter> getter;
  // The Sort dialog's candidates while it is open.
  std::unique_ptr<CStatColSort> sortState;
  // The fourth soft key imports another app's column instead of sorting.
  bool import;

 private:
  // Sort (or Import), Make and the statistics item on the last three soft keys.
  void OverlayKeys();
};

// The Numeric views of the two statistics apps: the data editor over the app's own data set,
// each app's a type of its own.
namespace Statistics1Var {
class CStat1Editor final : public CStatEditor {
 public:
  using CStatEditor::CStatEditor;
};
}  // namespace Statistics1Var
namespace Statistics2Var {
class CStat2Editor final : public CStatEditor {
 public:
  using CStatEditor::CStatEditor;
};
}  // namespace Statistics2Var

// Makes the editor of a Numeric view (the arguments of CStatEditor's constructor).
using TStatEditorMaker = CStatEditor *(*)(const Cbitmap::CPlan &plan, long colWidth, bool import,
                                          ABCStatEditorDataGetter *getter);
template <class EDITOR>
CStatEditor *MakeStatEditor(const Cbitmap::CPlan &plan, long colWidth, bool import, ABCStatEditorDataGetter *getter) {
  return new EDITOR(plan, colWidth, import, getter);
}

// The Numeric view of a statistics app type CAT (see CStatDefDataGetter): its editor of type
// EDITOR, on the desktop under the view's title, with its help and the Stats soft key; and its
// exit. import: the Import key in place of Sort.
void StatEditorOpen(ABCStatEditorDataGetter *getter, const TView &view, bool import = false,
                    TStatEditorMaker make = MakeStatEditor<CStatEditor>);
template <class CAT, class EDITOR>
void StatEditorStart(const TView &view) {
  StatEditorOpen(new CStatDefDataGetter<CAT>, view, false, MakeStatEditor<EDITOR>);
}
void StatEditorExit(const TView *next);
