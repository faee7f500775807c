// The matrix editor and the matrix catalog.
//
// The editor edits one calculator matrix (real or complex, a vector shown as one column) held in a
// slot, or a CAS list of lists (or flat CAS list) held as a CAS value. The grid always offers one
// row, and for a matrix one column, beyond the data: a value typed there grows the data,
// zero-filled. The catalog lists M1-M9, M0 and every other variable holding a matrix.
#pragma once

#include <cstdint>

#include "calc/core/object_lists.h"
#include "cas/value/casvalue.h"
#include "widgets/table/table_edit.h"

enum Errors : uint32_t;

class CChoose2;
struct TView;
struct TZQMatrice;
struct TZQObj;

namespace matedit {

class CMatrixEdit : public CTableEdit {
 public:
  // Bits of mode.
  static constexpr uint8_t kCas = 0x1;
  static constexpr uint8_t kVector = 0x2;
  static constexpr uint8_t kComplex = 0x4;

  // okCancel 1: the modal OK/Cancel form. Edits *slot, or *cas when slot holds null. title and
  // corner are copied.
  CMatrixEdit(unsigned okCancel, TZQMatrice** slot, TCasValue* cas, const wchar_t* title, const wchar_t* corner,
              long colWidthOrCount, long fontSize);
  ~CMatrixEdit() override;

  void SetLabels(const wchar_t* const* rowLabels, long rowLabelCount, const wchar_t* const* columnLabels,
                 long columnLabelCount);
  // Mode, rows and columns from the edited value.
  void Dimensions();

  TZQObj* VerifyTextInput(wchar_t* text, long row, long col, TStringID* error, long* errorPos) override;
  void SetCell(long row, long col, void* value) override;
  CItem* GetCell(long row, long col) const override;
  long MaxRows() const override { return long(rows) + 2; }
  long MaxCols() const override { return (mode & kVector) ? 2 : long(columns) + 2; }
  bool CanEdit(long row, long col) override { return row >= 1 && col >= 1; }
  void DelValue(long row, long col) override;
  void Reset() override;
  void DeleteRows(long row) override;
  void DeleteCols(long col) override;
  void InsertRows(long row) override;
  void InsertCols(long col) override;
  void SwapRows(long a, long b) override;
  void SwapCols(long a, long b) override;
  bool HandleCopyArea(CClipboardArea* area) override;
  void CanMoveCursor(long& row, long& col, bool& collapse) override;
  void MoveCursorAfterTextEntry() override;
  bool ValidateUserRefGoTo(long kind, const zqreal* value, long& out, bool forSwap) override;
  bool MoreVisibleFunc(long code, TStringID& text, THelpID& help, bool& checked) override;

  wchar_t* corner = nullptr;
  TZQMatrice** slot;
  TCasValue* cas;
  uint8_t mode = 0;
  int64_t rows = 0, columns = 0;
  const wchar_t* const* rowLabels = nullptr;
  long rowLabelCount = 0;
  const wchar_t* const* columnLabels = nullptr;
  long columnLabelCount = 0;

 private:
  bool IsCas() const { return (mode & kCas) != 0; }
  // Grows the data to hold the 0-based row r and column c; false when it cannot.
  bool Grow(long r, long c);
  // Puts a new matrix (count 0) into the slot, releasing the old one.
  void ReplaceMatrix(TZQMatrice* fresh);
  void ReplaceCas(TCasValue* fresh);
  // Puts fresh into the slot when code says it was made, else frees it; whether it was made.
  bool TakeMatrix(Errors code, TZQMatrice* fresh);
  // Puts fresh in place of the CAS value when ok, else releases it; ok.
  bool TakeCas(bool ok, TCasValue* fresh);
  // Replaces every row of the CAS matrix by what edit makes of it with a and b.
  void EditCasRows(bool (*edit)(const TCasValue* line, long a, long b, TCasValue* out), long a, long b);
  // Row r (0-based) of the CAS value, a further holder of it.
  void CasRow(long r, TCasValue* out) const;
  // The CAS value with element (r, c) (0-based; c ignored for a vector) replaced.
  bool CasPut(long r, long c, const TCasValue* item);
};

// The matrix catalog view and the matrix editor view.
void start(const TView* view);
void exit(const TView* view);
void StartEditor(const TView* view);
void ExitEditor(const TView* view);
// The catalog and the editor while their views are current, else null.
CChoose2* Catalog();
CMatrixEdit* Editor();
// Switches catalog row n (one of M1-M9, M0) between vector and matrix; false for other rows.
bool SwitchShape(long n);

}  // namespace matedit

// Edits a copy of a calculator matrix modally: the edited matrix object (count 0, the caller's),
// or null when cancelled (the copy is freed).
TZQObj* EditMat(const TZQObj* matrix, const wchar_t* title, const wchar_t* const* rowLabels, long rowLabelCount,
                const wchar_t* const* columnLabels, long columnLabelCount, bool readOnly);
