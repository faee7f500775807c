// PRINT, MSGBOX and DEBUG: output to the terminal, questions in a message box, and the debugger
// turned on from a program.
#include <cstdlib>

#include "builtins/assign_request.h"
#include "builtins/graphics_internal.h"
#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "objects/eval/eval.h"

namespace {

// Hands a program's text to the host through the hooks in BuiltinsHooks.programIO, each tested for
// null first, so PRINT and MSGBOX still return a value without them. DEBUG works with the
// evaluator instead: with an argument it runs twice on one frame, and handlerState tells the
// second run from the first.
constexpr uint8_t DebugEvaluating = 1;

// A string's characters, or any other object printed; release with free when *owned.
const wchar_t *TextOf(const TZQObj *o, wchar_t **owned) {
  *owned = nullptr;
  // These characters stay the string's own: *owned remains null, and the caller's free then does
  // nothing.
  if (o->Kind() == ZQObjString) return o->String()->Text();
  *owned = o->print();
  return *owned != nullptr ? *owned : L"";
}

}  // namespace

TZQObj *CallPRINT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (graphics::Accelerated(args, n)) return n == 1 ? const_cast<TZQObj *>(args[0]) : TZQObj::NewReal(1);
  if (n == 0) {
    if (BuiltinsHooks.programIO.print != nullptr) BuiltinsHooks.programIO.print(nullptr);
    return TZQObj::NewReal(1);
  }
  wchar_t *owned;
  const wchar_t *text = TextOf(args[0], &owned);
  if (BuiltinsHooks.programIO.print != nullptr) BuiltinsHooks.programIO.print(text);
  free(owned);
  return const_cast<TZQObj *>(args[0]);
}

TZQObj *CallMSGBOX(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (graphics::Accelerated(args, n)) return TZQObj::NewError(ERNoInput);
  long long buttons = 0;
  if (n == 2 && !args[1]->GetInteger(&buttons, false)) return TZQObj::NewError(ERBadArguementType);
  // Comes after the argument check, so a refused call leaves the queue as it was.
  if (BuiltinsHooks.programIO.clearQueue != nullptr) BuiltinsHooks.programIO.clearQueue();
  wchar_t *owned;
  const wchar_t *text = TextOf(args[0], &owned);
  const bool ok =
      BuiltinsHooks.programIO.messageBox != nullptr && BuiltinsHooks.programIO.messageBox(text, buttons != 0);
  free(owned);
  return TZQObj::NewReal(ok ? 1 : 0);
}

TZQObj *CallDEBUG(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  // Second run: the argument has been evaluated, and its result becomes DEBUG's.
  if (frame != nullptr && frame->handlerState == DebugEvaluating) return *teller.Result();
  // Set before the argument is requested, so that stepping is already on while it is evaluated.
  if (teller.env != nullptr) teller.env->stepFlag = 1;
  if (n == 0) return TZQObj::NewReal(1);
  if (frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  frame->handlerState = DebugEvaluating;
  return teller.EvalReq(args[0]);
}
