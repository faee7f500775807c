// RPN evaluation of an editor field's text on a private stack: the last element is level 1, each
// element holds one reference, and the stack is freed once the value on level 1 is copied out.
#include <vector>

#include "home/home_rpn.h"
#include "home/rpn_args.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/message_box.h"

namespace VirtualRPN {

namespace {

// Each level holds one reference; the levels stay plain pointers as the calls take them as arguments.
using TStack = std::vector<TZQObj *>;

void Push(TStack &stack, TZQObj *value) {
  stack.push_back(nullptr);
  zqObj::Store(stack.back(), value);
}

void Pop(TStack &stack) {
  zqObj::Clear(stack.back());
  stack.pop_back();
}

void freeStack(TStack &stack) {
  while (!stack.empty()) Pop(stack);
}

void AddVirtualRPNItem(const TZQObj *object, TStack &stack) {
  const zqObj result(EvalObject(object));
  Push(stack, TZQObj::New(result.Get()));
}

bool ExecVirtualRPNFunc(TZQObj *call, TStack &stack) {
  const long n = HomeScreen::StackArgumentCount(call);
  if (n > long(stack.size())) {
    HomeScreen::ShowTooFewArguments();
    return false;
  }
  TZQObj *const *args = stack.data() + (stack.size() - size_t(n));
  HomeScreen::SetStackArguments(call, args, n);
  const zqObj result(EvalObject(call));
  if (result->IsError()) {
    HomeScreen::ShowRpnError(result.Get());
    return false;
  }
  if (n > 0) {
    HomeScreen::KeepLastArguments(args, n);
    for (long i = 0; i < n; ++i) Pop(stack);
  }
  Push(stack, TZQObj::New(result.Get()));
  return true;
}

}  // namespace

TZQObj *virtualRpnEvalInner(const wchar_t *text, long *errorAt, bool quiet) {
  if (text == nullptr) return nullptr;
  const wchar_t *end = nullptr;
  const zqObj parsed(TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, true, false));
  if (parsed->IsError()) {
    if (errorAt != nullptr) *errorAt = end != nullptr && end >= text ? long(end - text) : 0;
    if (quiet) return ZQStaticError(ERSyntax);
    HomeScreen::ShowRpnError(parsed.Get());
    if (CCommandLine *line = TheCommandLine(); line != nullptr && end != nullptr && end >= text)
      line->SetCursor(long(end - text));
    return nullptr;
  }
  TStack stack;
  TZQObj *object = parsed.Get();
  bool ok = true;
  if (object->Kind() == ZQObjCall) {
    ok = ExecVirtualRPNFunc(object, stack);
  } else if (object->Kind() == ZQObjBlock) {
    for (long i = 0; ok && i < object->List()->Length(); ++i) {
      TZQObj *item = object->List()->Item(i);
      if (item->Kind() == ZQObjCall)
        ok = ExecVirtualRPNFunc(item, stack);
      else
        AddVirtualRPNItem(item, stack);
    }
  } else {
    AddVirtualRPNItem(object, stack);
  }
  // Nothing left on the stack (an empty block) gives no value, as a failure does.
  TZQObj *top = ok && !stack.empty() ? TZQObj::New(stack.back()) : nullptr;
  freeStack(stack);
  return top;
}

TZQObj *virtualRpnEval(CCommandLine *line) {
  if (CalcState == nullptr || !CalcState->IsRPN()) return ZQObjZero();
  if (line == nullptr) return nullptr;
  return virtualRpnEvalInner(line->GetText(false, false), nullptr, false);
}

}  // namespace VirtualRPN
