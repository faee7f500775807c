/*
 * Counts, places and records the arguments a stack command takes, and reports its errors, for
 * callers that hold the stack themselves.
 */
#include "home/rpn_args.h"

#include <cstdlib>

#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/zqobj.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace HomeScreen {

long StackArgumentCount(const TZQObj *call) {
  if (call == nullptr || call->Kind() != ZQObjCall || (call->type & ZQObjNoArgEval) == 0) return 0;
  return call->Function()->ArgCount();
}

void SetStackArguments(TZQObj *call, TZQObj *const *args, long n) {
  TZQObj **slots = call->Function()->Args();
  // The order is kept: args[0], the deepest of the n levels, goes into the first slot.
  for (long i = 0; i < n; ++i) zqObj::Store(slots[i], args[i]);
}

void KeepLastArguments(TZQObj *const *args, long n) {
  if (CalcState == nullptr) return;
  TZQObj *list = TZQObj::NewList(args, n, n);
  if (list->IsError()) {
    // A list that could not be built leaves the earlier last arguments in place.
    zqObj::Discard(list);
    return;
  }
  zqObj::Store(CalcState->LastArgs, list);
}

void ShowRpnError(const TZQObj *object) {
  if (Desktop == nullptr) return;
  wchar_t *text = object->print();
  new CMessageBox(Desktop, text != nullptr ? text : L"", nullptr, &ErrorBitmap, nullptr, false, false, 0, 0, nullptr);
  std::free(text);
}

}  // namespace HomeScreen
