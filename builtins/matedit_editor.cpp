// EDITMAT: the matrix editor opened from a program on a matrix, on one of M0-M9 (edited in place)
// or on a user variable (stored back through the assignment).
#include "builtins/data_editors.h"
#include "builtins/matrix_internal.h"
#include "builtins/vars.h"
#include "objects/core/buildins.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"

namespace {

enum : uint8_t {
  EditMatStart = 0,
  EditMatValueAsked = 1,  // the user variable's value was asked for
  EditMatStored = 2,      // the assignment of the edited matrix was asked for
};

// The word after the size in the default title of a matrix written out (HomeSet.Matrix).
constexpr TStringID MatrixWordId = 3 * 512 + 3;
// Characters of the default title's buffer.
constexpr long DefaultTitleSize = 30;

}  // namespace

TZQObj *CallEDITMAT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  const uint8_t state = frame != nullptr ? frame->handlerState : uint8_t(EditMatStart);
  if (state == EditMatStored) return *teller.Result();

  TDataEditorLabels labels;
  if (n >= 2 && !labels.Read(args[1])) return TZQObj::NewError(ERInvalidInput);
  zqreal flag = ZQ_0;
  if (n == 3 && !MatRealNumber(args[2], &flag)) return TZQObj::NewError(ERInvalidInput);
  const bool restricted = !zqIsZero(&flag);

  const TZQObj *x = args[0];
  const bool userName = DataEditorIsUserName(x);
  const bool matrixVariable =
      x->Kind() == ZQObjCall && x->Function()->row != nullptr && x->Function()->row->evaluate == GetMVar;
  if (!userName && !matrixVariable && x->Kind() != ZQObjMatrix) {
    return TZQObj::NewError(ERInvalidInput);
  }
  if (DataEditors == nullptr || DataEditors->editMatrix == nullptr) {
    return TZQObj::NewError(ERUndefinedNativeCall);
  }
  if (state == EditMatStart) DataEditorHideTerminal();

  if (x->Kind() == ZQObjMatrix) {
    wchar_t title[DefaultTitleSize];
    const wchar_t *word = CResourceFile::StringFromID(MatrixWordId, 0);
    Limitedwsprintf(title, DefaultTitleSize, L"%d*%d %s", long(x->Matrix()->rows), long(x->Matrix()->cols),
                    word != nullptr ? word : L"");
    TZQObj *edited = DataEditorRun(DataEditors->editMatrix, x, &labels, title, restricted);
    return edited != nullptr ? edited : const_cast<TZQObj *>(x);
  }
  if (matrixVariable) return DataEditorEditVariable(DataEditors->editMatrix, x->Function()->row, &labels, restricted);

  if (frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  if (state == EditMatStart) {
    frame->handlerState = EditMatValueAsked;
    return teller.EvalReq(x);
  }
  TZQObj *value = *teller.Result();
  if (value->Kind() != ZQObjMatrix) {
    value->Delete();
    return TZQObj::NewError(ERInvalidInput);
  }
  wchar_t name[DataEditorNameSize];
  DataEditorUserName(x, name, DataEditorNameSize);
  TZQObj *edited = DataEditorRun(DataEditors->editMatrix, value, &labels, name, restricted);
  if (edited == nullptr) return value;
  value->Delete();
  return MatStoreBack(teller, edited, EditMatStored);
}
