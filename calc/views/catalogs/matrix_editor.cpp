// The matrix editor's cells and changes. A calculator matrix is replaced in its slot whenever its
// shape changes (growth, deletion, reset, the switch to complex); a CAS value is replaced by a new
// value for every change.
#include "calc/views/catalogs/matrix_editor.h"

#include <cstdlib>
#include <cwchar>

#include "calc/core/cmdline_parse.h"
#include "calc/views/catalogs/table_cells.h"
#include "cas/cas.h"
#include "cas/variables.h"
#include "cas/vector_edit.h"
#include "decimal/matrix.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/limitedwsprintf.h"

namespace matedit {

namespace {

constexpr THelpID kEditorHelp = 1432;
constexpr TStringID kNotANumber = 0x342F;
constexpr TStringID kBadReference = 0x3418;
constexpr uint8_t kHeaderFlags = 0x0A;
constexpr uint8_t kRowNumberFlags = 0x14;
constexpr long kMoveRight = 1, kMoveDown = 2;

// The More entries of a matrix only, those a read-only editor hides, and the selection's.
constexpr long kMoreInsertColumn = 2, kMoreDeleteColumn = 42;
constexpr TStringID kReadOnlyHidden[] = {0x61C, 0x61D, 0x70};
constexpr TStringID kSelectText = 0x65F, kSelectOffText = 0x660, kSelectionOnly = 0x668;

// okCancel lands in bit 12 of the plan's flags, so 1 sets 0x1000 and 0 leaves the flags as
// on_desktop gives them.
Cbitmap::CPlan Plan(unsigned okCancel) {
  Cbitmap::CPlan plan(Cbitmap::on_desktop);
  plan.flags |= okCancel << 12;
  return plan;
}

// The count includes the terminator, so "ab" copies three characters. Null input and a failed
// allocation both give null, which GetCell shows as an empty corner.
wchar_t *Copy(const wchar_t *text) {
  if (text == nullptr) return nullptr;
  const size_t n = wcslen(text) + 1;
  auto *copy = static_cast<wchar_t *>(malloc(n * sizeof(wchar_t)));
  if (copy != nullptr) wmemcpy(copy, text, n);
  return copy;
}

// Row edits for EditCasRows: insert a zero at a, delete the element at a (b unused).
bool InsertAt(const TCasValue *line, long a, long, TCasValue *out) { return CasListInsert(line, a, out); }
bool DeleteAt(const TCasValue *line, long a, long, TCasValue *out) { return CasListDelete(line, a, out); }

// A zero whose kind is not ZQKindPos counts as nonzero too, so SetCell makes the matrix complex
// for such an imaginary part instead of dropping it.
bool NonZero(const zqreal *x) { return !zqIsZero(x) || x->kind != ZQKindPos; }

}  // namespace

CMatrixEdit::CMatrixEdit(unsigned okCancel, TZQMatrice **slot, TCasValue *cas, const wchar_t *title,
                         const wchar_t *cornerText, long colWidthOrCount, long fontSize)
    : CTableEdit(Plan(okCancel), 0, 1, 1, colWidthOrCount, fontSize), corner(Copy(cornerText)), slot(slot), cas(cas) {
  // The old move bits are cleared before kMoveRight is set. Setting 1 on top of a 2 would give 3,
  // which MoveCursorAfterTextEntry treats as no move at all.
  options = uint8_t((options & ~kOptMoveMask) | kMoveRight | kOptRowMajorClipboard | kOptFitToCount);
  openBracket = L'[';
  closeBracket = L']';
  SetHelpID(kEditorHelp);
  SetTitleToCopyOf(title);
  // Runs last because it reads slot and cas, and mode, rows and columns hold nothing useful until
  // it has run.
  Dimensions();
}

// The corner text is the one thing the editor allocates for itself here; slot, cas and the label
// arrays stay the caller's.
CMatrixEdit::~CMatrixEdit() { free(corner); }

// The pointers are kept, not the texts, so the arrays must outlive the editor or be replaced by
// another call. A null array forces its count to 0, which makes GetCell show numbers instead of
// reading through null.
void CMatrixEdit::SetLabels(const wchar_t *const *rows_, long rowCount, const wchar_t *const *cols, long colCount) {
  rowLabels = rows_;
  rowLabelCount = rows_ != nullptr ? rowCount : 0;
  columnLabels = cols;
  columnLabelCount = cols != nullptr ? colCount : 0;
}

// mode, rows and columns are a cached description of the edited value, so this must run after a
// change of shape or type before they are used again. It also requests the repaint, which is why
// edits that keep the shape call it too.
void CMatrixEdit::Dimensions() {
  if (slot != nullptr && *slot != nullptr) {
    const TZQMatrice *m = *slot;
    mode = uint8_t((m->dims == 1 ? kVector : 0) | (m->IsComplex() ? kComplex : 0));
    // A one-dimensional matrix keeps its length in cols but is shown as a column, so a vector of 5
    // gives rows 5 and columns 1.
    rows = m->dims == 1 ? m->cols : m->rows;
    columns = m->dims == 1 ? 1 : m->cols;
    flags |= kRepaint;
    return;
  }
  // From here on cas must be valid, because a null slot or an empty one leaves nothing else to
  // edit.
  mode = kCas;
  // The scan repeats when the value had to be replaced, since the row count and the items seen so
  // far belong to the old value. An empty value becomes a one-element list first, so the grid has
  // at least one cell.
  for (;;) {
    if (CasVectorLength(cas) <= 0) {
      TCasValue fresh;
      CasZeroList(1, nullptr, &fresh);
      ReplaceCas(&fresh);
    }
    rows = CasVectorLength(cas);
    columns = 0;
    bool restart = false;
    bool vector = false;
    // One item that is not a list makes the whole value a vector: [[1,2],3] shows two rows and one
    // column. Otherwise the width comes from the first row alone; the lengths of later rows are
    // not compared.
    for (long r = 0; r < rows && !vector; ++r) {
      if (!CasVectorItemIsVector(cas, r)) {
        vector = true;
        break;
      }
      if (columns == 0) {
        TCasValue row;
        CasVectorItem(cas, r, &row);
        columns = CasVectorLength(&row);
        CasValueRelease(&row);
        // An empty first row would leave a matrix without columns, so the whole value is replaced,
        // not just that row.
        if (columns == 0) {
          TCasValue fresh;
          CasZeroList(1, nullptr, &fresh);
          ReplaceCas(&fresh);
          restart = true;
          break;
        }
      }
    }
    if (restart) continue;
    if (vector) {
      columns = 1;
      mode |= kVector;
    }
    break;
  }
  flags |= kRepaint;
}

// An error object from the wrapping leaves the slot as it was. After a successful store, a matrix
// pointer read from *slot earlier must not be used again.
void CMatrixEdit::ReplaceMatrix(TZQMatrice *fresh) {
  TZQObj *o = TZQObj::FromMatrix(fresh);
  if (o->IsError()) return;
  zqObj::Store(*slot, o);
}

// Takes over the caller's reference, so the caller must not release fresh afterwards.
void CMatrixEdit::ReplaceCas(TCasValue *fresh) {
  CasValueRelease(cas);
  *cas = *fresh;  // the reference passes to the edited value
}

// Codes 0 and 1 both count as success, provided a matrix came back. The caller gives fresh away in
// either case.
bool CMatrixEdit::TakeMatrix(Errors code, TZQMatrice *fresh) {
  if (code > 1 || fresh == nullptr) {
    MatOld(fresh);
    return false;
  }
  ReplaceMatrix(fresh);
  return true;
}

// fresh is used up either way, so callers never release it themselves. It may not have been filled
// when && skipped the call that makes it, so a default TCasValue has to be releasable.
bool CMatrixEdit::TakeCas(bool ok, TCasValue *fresh) {
  if (ok)
    ReplaceCas(fresh);
  else
    CasValueRelease(fresh);
  return ok;
}

// The value is replaced after each row, so the next pass reads the updated one. A row whose edit
// fails keeps its old contents and the loop goes on. The edits change row lengths or order, not
// the number of rows, so the cached bound holds.
void CMatrixEdit::EditCasRows(bool (*edit)(const TCasValue *line, long a, long b, TCasValue *out), long a, long b) {
  for (long i = 0; i < rows; ++i) {
    TCasValue line, edited, replaced;
    CasRow(i, &line);
    TakeCas(edit(&line, a, b, &edited) && CasVectorReplace(cas, i, &edited, &replaced), &replaced);
    CasValueRelease(&line);
    CasValueRelease(&edited);
  }
}

void CMatrixEdit::CasRow(long r, TCasValue *out) const { CasVectorItem(cas, r, out); }

// In a matrix the change goes through two levels: for r 1 and c 2, row 1 is fetched, its element 2
// replaced, and the new row put back at 1. If either step fails the edited value stays as it was.
// item remains the caller's.
bool CMatrixEdit::CasPut(long r, long c, const TCasValue *item) {
  TCasValue changed;
  if (mode & kVector) {
    return TakeCas(CasVectorReplace(cas, r, item, &changed), &changed);
  }
  TCasValue row, newRow;
  CasRow(r, &row);
  const bool ok = CasVectorReplace(&row, c, item, &newRow) && CasVectorReplace(cas, r, &newRow, &changed);
  CasValueRelease(&row);
  CasValueRelease(&newRow);
  return TakeCas(ok, &changed);
}

// Row 0 and column 0 are headings, so data cell (1, 1) is element (0, 0). With two column labels,
// columns 1 and 2 show them and column 3 shows its number.
CTableEdit::CItem *CMatrixEdit::GetCell(long row, long col) const {
  wchar_t number[24];
  if (row == 0 && col == 0)
    return tablecells::HeaderItem(CItem::OfText(corner != nullptr ? corner : L"", true), kHeaderFlags);
  if (row == 0) {
    if (col <= columnLabelCount)
      return tablecells::HeaderItem(CItem::OfText(columnLabels[col - 1], true), kHeaderFlags);
    Limitedwsprintf(number, 24, L"%d", col);
    return tablecells::HeaderItem(CItem::OfText(number), kHeaderFlags);
  }
  if (col == 0) {
    if (row <= rowLabelCount) return tablecells::HeaderItem(CItem::OfText(rowLabels[row - 1], true), kRowNumberFlags);
    Limitedwsprintf(number, 24, L"%d", row);
    return tablecells::HeaderItem(CItem::OfText(number), kRowNumberFlags);
  }
  CItem *item = nullptr;
  // The grid is larger than the data: with 3 rows MaxRows gives 5, the heading, the data and one
  // spare row. Spare cells have no element to read and stay blank.
  if (row > rows || col > columns) {
    item = new CItem();
  } else if (IsCas()) {
    TCasValue element;
    if (mode & kVector) {
      CasVectorItem(cas, row - 1, &element);
    } else {
      TCasValue line;
      CasRow(row - 1, &line);
      CasVectorItem(&line, col - 1, &element);
      CasValueRelease(&line);
    }
    item = tablecells::CasTextItem(&element);
  } else {
    const TZQMatrice *m = *slot;
    // Elements lie row by row, so with 3 columns cell (2, 3) is (2 - 1) * 3 + 2 = 5.
    const long index = (mode & kVector) ? row - 1 : (row - 1) * m->cols + (col - 1);
    ZQ_Complex z;
    m->get(index, &z);
    // The choice depends on the matrix, not the element, so a real number inside a complex matrix
    // is printed as a complex one too.
    if (mode & kComplex) {
      const zqObj o(TZQObj::NewComplex(&z.re, &z.im));
      wchar_t *text = o->print();
      item = CItem::OfText(text != nullptr ? text : L"");
      free(text);
    } else {
      const zqObj o(TZQObj::NewReal(&z.re));
      item = CItem::OfObject(o.Get());
    }
  }
  return tablecells::BodyItem(item, style);
}

TZQObj *CMatrixEdit::VerifyTextInput(wchar_t *text, long, long, TStringID *error, long *errorPos) {
  if (!IsCas()) {
    TZQObj *value = ParseAndHandleErrorsNonCas(text, error, errorPos);
    // Null means the parser has refused the text and was given error and errorPos to report it.
    // Real and complex numbers pass; a value that parses to something else is dropped and refused
    // below.
    if (value == nullptr || value->GetComplex(nullptr)) return value;
    zqObj::Drop(value);
    if (error != nullptr) *error = kNotANumber;
    if (errorPos != nullptr) *errorPos = 0;
    return nullptr;
  }
  return tablecells::ParseCasCell(text, error, errorPos);
}

// In both modes the cached sizes are refreshed before a successful growth returns, so SetCell can
// compute its index from them.
bool CMatrixEdit::Grow(long r, long c) {
  if (!IsCas()) {
    const TZQMatrice *m = *slot;
    TZQMatrice *grown = nullptr;
    Errors code;
    if (mode & kVector) {
      // A vector does not widen, so c is ignored and an existing row needs no growth.
      if (r < rows) return true;
      code = MatGrow(m, long(rows), r + 1, 0, 0, &grown);
    } else {
      // Each pair is a range of new indices, empty when nothing is needed. For a 2 by 3 matrix
      // with r 2 and c 1 the rows are 2 to 3, adding one, and the columns 3 to 3, adding none.
      const long addRows = r >= rows ? r + 1 : long(rows), addCols = c >= columns ? c + 1 : long(columns);
      code = MatGrow(m, long(rows), addRows, long(columns), addCols, &grown);
    }
    if (!TakeMatrix(code, grown)) return false;
    Dimensions();
    return true;
  }
  while (r >= rows) {
    TCasValue line, grown;
    if (mode & kVector) {
      CasInteger(0, &line);
    } else {
      CasZeroList(long(columns), cas, &line);
    }
    // The new row is inserted as a zero and then given its contents.
    const bool ok = TakeCas(CasListInsert(cas, long(rows), &grown), &grown);
    // Until its zero is replaced by a list, the new row is an item that is not a list, and
    // Dimensions would take the whole value for a vector. rows still holds the old count here,
    // which is the new row's index.
    if (ok && !(mode & kVector)) {
      TCasValue replaced;
      TakeCas(CasVectorReplace(cas, long(rows), &line, &replaced), &replaced);
    }
    CasValueRelease(&line);
    if (!ok) return false;
    rows = CasVectorLength(cas);
  }
  // Columns come after rows so that the new rows are widened along with the old ones. EditCasRows
  // does not update columns, so it is counted here.
  if (!(mode & kVector)) {
    while (c >= columns) {
      EditCasRows(InsertAt, long(columns), 0);
      ++columns;
    }
  }
  Dimensions();
  return true;
}

void CMatrixEdit::SetCell(long row, long col, void *value) {
  ZQ_Complex z;
  bool number = false;
  {
    // The cell's value comes with one reference, given back before the matrix changes.
    const zqObj object = zqObj::Adopt(static_cast<TZQObj *>(value));
    // A cell outside the data grows it first; if that fails, nothing is stored.
    if (row < 1 || col < 1 || ((row > rows || col > columns) && !Grow(row - 1, col - 1))) return;
    if (IsCas()) {
      // An object of another kind is ignored and the CAS value stays unchanged.
      if (object->Kind() == ZQObjGen) CasPut(row - 1, col - 1, static_cast<TZQObj::SGen *>(object.Get())->Gen());
      Dimensions();
      return;
    }
    number = object->GetComplex(&z);
  }
  if (!number) return;
  // A real matrix turns complex only when the value needs it, so 3 with a plain zero imaginary
  // part keeps it real. If the conversion fails the cell is left alone.
  if (!(mode & kComplex) && NonZero(&z.im)) {
    if (TZQObj::MatrixToComplex(slot) != ERNone) return;
  }
  // Read only now, because growth and the switch to complex may have put another matrix into the
  // slot.
  TZQMatrice *m = *slot;
  const long index = (mode & kVector) ? row - 1 : (row - 1) * m->cols + (col - 1);
  m->put(index, &z);
  Dimensions();
}

// Clearing a cell stores zero and keeps the shape. The range check matters because SetCell would
// grow the data for a cell outside it. Keep supplies the reference that SetCell gives back.
void CMatrixEdit::DelValue(long row, long col) {
  if (row < 1 || row > rows || col < 1 || col > columns) return;
  if (IsCas()) {
    TCasValue zero;
    CasInteger(0, &zero);
    TZQObj *o = TZQObj::NewGen(&zero);
    CasValueRelease(&zero);
    SetCell(row, col, zqObj::Keep(o));
  } else {
    SetCell(row, col, zqObj::Keep(TZQObj::NewReal(0)));
  }
}

// A calculator matrix keeps its kind: a complex vector comes back as a complex vector of one
// element. A CAS value comes back as a flat list of one zero, which Dimensions treats as a vector
// even if it was a matrix.
void CMatrixEdit::Reset() {
  if (IsCas()) {
    TCasValue fresh;
    CasZeroList(1, nullptr, &fresh);
    ReplaceCas(&fresh);
  } else {
    TZQMatrice *fresh = MatNew((mode & kVector) ? 1 : 2, 1, 1, 1, (mode & kComplex) != 0);
    // When no matrix could be made, the old one stays in the slot.
    if (fresh != nullptr) ReplaceMatrix(fresh);
  }
  Dimensions();
  SetCursor(1, 1, kCollapse);
}

void CMatrixEdit::DeleteRows(long row) {
  if (row < 1 || row > rows) return;
  // The data never shrinks to no rows, so deleting the last one resets the value instead.
  if (rows == 1) {
    Reset();
    return;
  }
  if (IsCas()) {
    TCasValue reduced;
    TakeCas(CasListDelete(cas, row - 1, &reduced), &reduced);
  } else {
    TZQMatrice *reduced = nullptr;
    // Ranges are 0-based with the end excluded, and -1 to 0 leaves the columns alone: row 2 is
    // deleted as 1 to 2. A vector's elements are passed as rows, as in Grow.
    const Errors code = MatDel(*slot, row - 1, row, -1, 0, &reduced);
    TakeMatrix(code, reduced);
  }
  Dimensions();
}

void CMatrixEdit::DeleteCols(long col) {
  if (col < 1 || col > columns) return;
  // A vector has one column by definition, so deleting it always ends here.
  if (columns == 1) {
    Reset();
    return;
  }
  if (IsCas()) {
    EditCasRows(DeleteAt, col - 1, 0);
  } else {
    TZQMatrice *reduced = nullptr;
    const Errors code = MatDel(*slot, -1, 0, col - 1, col, &reduced);
    TakeMatrix(code, reduced);
  }
  Dimensions();
}

// The new row takes the given position and the old one moves down: row 2 inserts at index 1.
void CMatrixEdit::InsertRows(long row) {
  if (row < 1) return;
  if (IsCas()) {
    TCasValue grown;
    if (!CasListInsert(cas, row - 1, &grown)) {
      CasValueRelease(&grown);
      return;
    }
    ReplaceCas(&grown);
    // As in Grow, a matrix row goes in as a zero and is then replaced by a list of the current
    // width, before Dimensions looks at it.
    if (!(mode & kVector)) {
      TCasValue line, replaced;
      CasZeroList(long(columns), cas, &line);
      TakeCas(CasVectorReplace(cas, row - 1, &line, &replaced), &replaced);
      CasValueRelease(&line);
    }
  } else {
    TZQMatrice *grown = nullptr;
    const Errors code = MatGrow(*slot, row - 1, row, 0, 0, &grown);
    TakeMatrix(code, grown);
  }
  Dimensions();
}

void CMatrixEdit::InsertCols(long col) {
  // A second column would break the one-column form of a vector, so the request is ignored;
  // MoreVisibleFunc hides the entry as well.
  if (col < 1 || (mode & kVector)) return;
  if (IsCas()) {
    EditCasRows(InsertAt, col - 1, 0);
  } else {
    TZQMatrice *grown = nullptr;
    const Errors code = MatGrow(*slot, 0, 0, col - 1, col, &grown);
    TakeMatrix(code, grown);
  }
  Dimensions();
}

// A calculator matrix is swapped in place, a CAS value replaced. A calculator vector is stored
// along its columns, so exchanging two displayed rows means ColSwap, not LineSwap.
void CMatrixEdit::SwapRows(long a, long b) {
  if (a < 1 || b < 1 || a > rows || b > rows || a == b) return;
  if (IsCas()) {
    TCasValue swapped;
    TakeCas(CasVectorSwap(cas, a - 1, b - 1, &swapped), &swapped);
  } else if (mode & kVector) {
    (*slot)->ColSwap(a - 1, b - 1);
  } else {
    (*slot)->LineSwap(a - 1, b - 1);
  }
  Dimensions();
}

// In a vector no two different columns pass the range check, so the code below it deals with
// matrices.
void CMatrixEdit::SwapCols(long a, long b) {
  if (a < 1 || b < 1 || a > columns || b > columns || a == b) return;
  if (IsCas()) {
    EditCasRows(CasVectorSwap, a - 1, b - 1);
  } else {
    (*slot)->ColSwap(a - 1, b - 1);
  }
  Dimensions();
}

// Cuts the area to the data, without headings and spare cells: with 3 rows and 2 columns, rows 0
// to 4 and columns 0 to 3 become 1 to 3 and 1 to 2.
bool CMatrixEdit::HandleCopyArea(CClipboardArea *area) {
  if (area->top < 1) area->top = 1;
  if (area->left < 1) area->left = 1;
  if (area->bottom > rows) area->bottom = long(rows);
  if (area->right > columns) area->right = long(columns);
  return false;
}

// Only the headings are barred; the spare row and column must stay reachable, since typing there
// grows the data.
void CMatrixEdit::CanMoveCursor(long &row, long &col, bool &) {
  if (row < 1) row = 1;
  if (col < 1) col = 1;
}

// Moving right in a 2 by 3 matrix, (1, 3) leads to (2, 1). With a single row it goes on to (1, 4),
// the spare column, so a row can be typed without fixing its length first. Moving down mirrors
// this: (2, 1) leads to (1, 2), and a single column runs on downwards.
void CMatrixEdit::MoveCursorAfterTextEntry() {
  long row = cursorRow, col = cursorCol;
  switch (options & kOptMoveMask) {
    case kMoveRight:
      if (mode & kVector)
        ++row;
      else if (rows == 1 || col < columns)
        ++col;
      else
        col = 1, ++row;
      break;
    case kMoveDown:
      if (mode & kVector)
        ++row;
      else if (columns != 1 && row >= rows)
        row = 1, ++col;
      else
        ++row;
      break;
    default:
      return;
  }
  SetCursor(row, col, kCollapse);
}

// Only references for a swap are checked here; the base class handles the rest. out has two
// meanings: the accepted number on true, the ID of the error text on false.
bool CMatrixEdit::ValidateUserRefGoTo(long kind, const zqreal *value, long &out, bool forSwap) {
  if (!forSwap) return CTableEdit::ValidateUserRefGoTo(kind, value, out, forSwap);
  long n = 0;
  const bool integer = tablecells::IntegerOf(value, n);
  const bool inside = kind == 0 ? n < MaxRows() : kind == 1 ? n < MaxCols() : true;
  if (integer && n >= 1 && inside) {
    out = n;
    return true;
  }
  out = kBadReference;
  return false;
}

// False hides the entry. text is changed in place, so the same entry reads differently while a
// selection is active.
bool CMatrixEdit::MoreVisibleFunc(long code, TStringID &text, THelpID &, bool &) {
  if ((code == kMoreInsertColumn || code == kMoreDeleteColumn) && (mode & kVector)) return false;
  if (flags & kReadOnly)
    for (TStringID hidden : kReadOnlyHidden)
      if (text == hidden) return false;
  if (text == kSelectText && Selecting()) text = kSelectOffText;
  if (text == kSelectionOnly && !Selecting()) return false;
  return true;
}

}  // namespace matedit
