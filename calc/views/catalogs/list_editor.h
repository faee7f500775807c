// The list catalog and the list editor: a full-screen chooser of the calculator's lists (L1-L9,
// L0, variables holding lists and the CAS lists) and a table editor that shows every listed list
// as one column, one element per row, with an append cell below each list's last element.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/core/object_lists.h"
#include "objects/core/object.h"
#include "widgets/table/table_edit.h"

class CChoose2;
struct TView;

namespace listview {

class CListEdit : public CTableEdit {
 public:
  // okCancel: the modal form with OK and Cancel; otherwise the view's form, where Shift+Backspace
  // clears values. The lists are not owned; title is copied.
  CListEdit(bool okCancel, TListStruct* lists, const wchar_t* title, long colWidth, long fontSize);

  // Texts shown instead of the row numbers and the list names; borrowed.
  void SetLabels(const wchar_t* const* rowLabels, long rowLabelCount, const wchar_t* const* columnTitles,
                 long columnTitleCount);
  // Number of elements of list c (from 1); 0 outside the lists.
  int64_t Length(long col) const;
  void ComputeLengths();

  TZQObj* VerifyTextInput(wchar_t* text, long row, long col, TStringID* error, long* errorPos) override;
  void SetCell(long row, long col, void* value) override;
  CItem* GetCell(long row, long col) const override;
  long MaxRows() const override { return long(longest) + 2; }
  long MaxCols() const override { return long(lists != nullptr ? lists->count : 0) + 1; }
  bool CanEdit(long row, long col) override { return row >= 1 && col >= 1; }
  void DelValue(long row, long col) override;
  void Reset() override;
  void DeleteRows(long row) override;
  void DeleteCols(long col) override;
  void InsertRows(long row) override;
  void SwapCols(long a, long b) override;
  void CanMoveCursor(long& row, long& col, bool& collapse) override;
  bool InDrawCell(TDrawPhase phase, CItem* item, long row, long col, long height, long width, long x, long y,
                  CCellPresentation& presentation) override;
  bool ValidateUserRefGoTo(long kind, const zqreal* value, long& out, bool forSwap) override;
  bool MoreVisibleFunc(long code, TStringID& text, THelpID& help, bool& checked) override;
  bool DelVisibleFunc(long code, TStringID& text, THelpID& help) override;

  TListStruct* lists;
  std::vector<int64_t> lengths;
  int64_t longest = 0;
  const wchar_t* const* rowLabels = nullptr;
  long rowLabelCount = 0;
  const wchar_t* const* columnTitles = nullptr;
  long columnTitleCount = 0;

 private:
  // The list object of a calculator list column, made private to this holder first (a shared
  // object is copied, so other holders keep the old value).
  TZQObj::SList* OwnList(long col);
  // Puts a new list (count 0) into the column's holder, releasing the old one; an error object
  // is freed and false returned.
  bool Replace(long col, TZQObj* fresh);
  void ReplaceCas(long col, TCasValue* fresh);
};

// The number of elements of list index of the structure.
long ListSize(const TListStruct* lists, long index);

// The list catalog view and the list editor view.
void start(const TView* view);
void exit(const TView* view);
void StartEditor(const TView* view);
void ExitEditor(const TView* view);
// The catalog while its view is current, else null.
CChoose2* Catalog();
// The list editor while its view is current, else null.
CListEdit* Editor();

}  // namespace listview

// Edits a copy of a calculator list modally: the edited list (count 0, the caller takes it), or
// null when cancelled (the copy is freed; the caller's list is never changed).
TZQObj* EditList(const TZQObj* list, const wchar_t* name, const wchar_t* const* rowLabels, long rowLabelCount,
                 const wchar_t* const* columnTitles, long columnTitleCount, bool readOnly);
