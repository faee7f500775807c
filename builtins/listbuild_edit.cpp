// EDITLIST: the list editor opened from a program on a list, on one of L0-L9 (replaced in place)
// or on a user variable (stored back through the assignment).
#include "builtins/data_editors.h"
#include "builtins/listbuild.h"
#include "builtins/matrix_internal.h"
#include "builtins/vars.h"
#include "objects/core/buildins.h"

namespace {

// Runs the list editor as a handler that may be entered several times, with the state in the
// evaluation frame telling which request has just been answered. A list literal is first evaluated
// and put in place of the argument. A list is then edited directly, a built-in list variable is
// handed to DataEditorEditVariable, and a user variable has its value requested, edited and
// assigned back. Without a frame no request can be resumed, so a user variable is then refused.
enum : uint8_t {
  EditListStart = 0,
  EditListLiteral = 1,     // the list literal's evaluation was asked for
  EditListValueAsked = 2,  // the user variable's value was asked for
  EditListStored = 3,      // the assignment of the edited list was asked for
};

}  // namespace

TZQObj *CallEDITLIST(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  const uint8_t state = frame != nullptr ? frame->handlerState : uint8_t(EditListStart);
  if (state == EditListStored) return *teller.Result();
  if (state == EditListStart) DataEditorHideTerminal();

  const TZQObj *x = args[0];
  const bool literal = x->Kind() == ZQObjCall && x->Function()->row == &BuildIns[BuildInsEvalList];
  if (literal && frame != nullptr && state == EditListStart) {
    frame->handlerState = EditListLiteral;
    return teller.EvalReq(x);
  }
  if (state == EditListLiteral) {
    TZQObj *value = *teller.Result();
    // The evaluated list replaces the argument, and the state returns to its start value so that
    // the code below treats it like a list passed directly. The terminal is not hidden again, as
    // that test has already been passed.
    teller.ReplaceParam(0, value);
    x = value;
    frame->handlerState = EditListStart;
  }

  // The labels and the option are local, so they are read afresh on each entry that gets this far.
  TDataEditorLabels labels;
  if (n >= 2 && !labels.Read(args[1])) return TZQObj::NewError(ERInvalidInput);
  zqreal flag = ZQ_0;
  if (n == 3 && !MatRealNumber(args[2], &flag)) return TZQObj::NewError(ERInvalidInput);
  const bool option = !zqIsZero(&flag);

  const bool listVariable =
      x->Kind() == ZQObjCall && x->Function()->row != nullptr && x->Function()->row->evaluate == GetLVar;
  if (!listVariable && !DataEditorIsUserName(x) && x->Kind() != ZQObjList) {
    return TZQObj::NewError(ERInvalidInput);
  }
  if (DataEditors == nullptr || DataEditors->editList == nullptr) {
    return TZQObj::NewError(ERUndefinedNativeCall);
  }
  if (x->Kind() == ZQObjList) {
    TZQObj *edited = DataEditorRun(DataEditors->editList, x, &labels, nullptr, option);
    // A null from the editor means there is no edited list, and the list passed in is the result.
    return edited != nullptr ? edited : const_cast<TZQObj *>(x);
  }
  if (listVariable) return DataEditorEditVariable(DataEditors->editList, x->Function()->row, &labels, option);

  if (frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  // The first pass for a user variable ends here with the request for its value; the next entry
  // takes the same path down to this test and goes on with the result.
  if (state != EditListValueAsked) {
    frame->handlerState = EditListValueAsked;
    return teller.EvalReq(x);
  }
  TZQObj *value = *teller.Result();
  if (value->Kind() != ZQObjList) {
    value->Delete();
    return TZQObj::NewError(ERInvalidInput);
  }
  wchar_t name[DataEditorNameSize];
  DataEditorUserName(x, name, DataEditorNameSize);
  TZQObj *edited = DataEditorRun(DataEditors->editList, value, &labels, name, option);
  // Without an edited list the variable's current value is returned and no assignment is made.
  if (edited == nullptr) return value;
  value->Delete();
  // The store runs as another request, and the entry that follows it finds EditListStored and
  // returns the assignment's result at once.
  return MatStoreBack(teller, edited, EditListStored);
}
