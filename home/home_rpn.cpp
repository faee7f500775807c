#include "home/home_rpn.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "home/home_menu.h"
#include "home/rpn_args.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace HomeScreen {

namespace {

// The name of the negation command, which K_Neg types with the flag that enters it at once.
constexpr wchar_t NegCommand[] = L"NEG";

}  // namespace

void ShowTooFewArguments() { ShowErrorMessage(ErrorMessageId(ERBadArguementCount), true); }

bool CHomeRPN::DoEnter(const wchar_t *text, long *errorAt, bool, bool) {
  if (CalcState == nullptr || text == nullptr) return false;
  const wchar_t *end = nullptr;
  const zqObj parsed(TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, true, false));
  if (parsed->IsError()) {
    *errorAt = end != nullptr && end >= text ? long(end - text) : 0;
    ShowRpnError(parsed.Get());
    return false;
  }
  EntryNumber();
  TZQObj *object = parsed.Get();
  if (object->Kind() == ZQObjCall) return ExecRPNFunc(object);
  if (object->Kind() == ZQObjBlock) {
    const long count = object->List()->Length();
    for (long i = 0; i < count; ++i) {
      TZQObj *item = object->List()->Item(i);
      if (item->Kind() == ZQObjCall) {
        if (!ExecRPNFunc(item)) return false;
      } else {
        AddRPNItem(item);
      }
    }
    return true;
  }
  AddRPNItem(object);
  return true;
}

void CHomeRPN::PushItem(TZQObj *object) {
  ++entryNumber;
  CalcState->AddToStack(object, TStackProperty{(uint32_t(entryNumber) << 3) | CalcEntryIsResult, 0}, true);
  push(1);
  CalculateGroup(0);
  if (selected >= DoGetStackSize()) selected = DoGetStackSize() - 1;
  flags |= kRepaint;
}

void CHomeRPN::AddRPNItem(const TZQObj *object) {
  const zqObj result(EvalObject(object));
  PushItem(TZQObj::New(result.Get()));
}

bool CHomeRPN::ExecRPNFunc(TZQObj *call) {
  const long n = StackArgumentCount(call);
  if (n > DoGetStackSize()) {
    ShowTooFewArguments();
    return false;
  }
  // Argument 1 is level n, ..., argument n is level 1.
  std::vector<TZQObj *> args(size_t(std::max(n, 0L)));
  for (long i = 0; i < n; ++i) args[i] = Slots()[n - 1 - i];
  SetStackArguments(call, args.data(), n);
  const zqObj result(EvalObject(call));
  if (result->IsError()) {
    ShowRpnError(call);
    return false;
  }
  if (n > 0) {
    KeepLastArguments(args.data(), n);
    // The deletions move the keys to the command line when the stack empties: put them back.
    Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
    CCommandLine *line = TheCommandLine();
    Cwindow *lineOwner = line != nullptr ? line->returnFocus : nullptr;
    for (long i = 0; i < n; ++i) delItem(0);
    if (Desktop != nullptr && target != nullptr) Desktop->SetTarget(target, nullptr, nullptr, 0, 0);
    if (line != nullptr) line->returnFocus = lineOwner;
  }
  PushItem(TZQObj::New(result.Get()));
  return true;
}

bool CHomeRPN::Roll(long s) {
  if (s < 0 || s >= DoGetStackSize()) return false;
  std::rotate(Slots(), Slots() + s, Slots() + s + 1);
  std::rotate(Properties(), Properties() + s, Properties() + s + 1);
  std::rotate(items, items + s, items + s + 1);
  for (long i = 0; i <= s; ++i) items[i].flags &= uint8_t(~ItemLaidOut);
  flags |= kRepaint;
  return true;
}

bool CHomeRPN::Rolld(long s) {
  if (s < 0 || s >= DoGetStackSize()) return false;
  std::rotate(Slots(), Slots() + 1, Slots() + s + 1);
  std::rotate(Properties(), Properties() + 1, Properties() + s + 1);
  std::rotate(items, items + 1, items + s + 1);
  for (long i = 0; i <= s; ++i) items[i].flags &= uint8_t(~ItemLaidOut);
  flags |= kRepaint;
  return true;
}

bool CHomeRPN::Pick(long s) {
  if (s < 0 || s >= DoGetStackSize()) return false;
  PushItem(TZQObj::New(Slots()[s]));
  return true;
}

void CHomeRPN::DropLevels(long s) {
  for (long i = std::min(s, DoGetStackSize() - 1); i >= 0; --i) delItem(i);
  SetCursor(std::min(selected, DoGetStackSize() - 1), 0);
}

void CHomeRPN::DuplicateLevels(long s) {
  if (s < 0 || s >= DoGetStackSize()) return;
  for (long i = 0; i <= s; ++i) Pick(s);
}

void CHomeRPN::ListLevels(long s) {
  if (s < 0 || s >= DoGetStackSize()) return;
  TZQObj *elements[CalcHistorySize];
  for (long i = 0; i <= s; ++i) elements[i] = Slots()[s - i];
  const zqObj list(TZQObj::NewList(elements, s + 1, s + 1));
  for (long i = s; i >= 0; --i) delItem(i);
  AddRPNItem(list.Get());
  SetCursor(std::min(selected, DoGetStackSize() - 1), 0);
}

bool CHomeRPN::RecallLastArgs() {
  const TZQObj *last = CalcState->LastArgs;
  if (last == nullptr || last->Kind() != ZQObjList || last->List()->Length() == 0) return false;
  // The list may be replaced while its elements are pushed: hold it.
  const zqObj hold(const_cast<TZQObj *>(last));
  for (long i = 0; i < last->List()->Length(); ++i) PushItem(TZQObj::New(last->List()->Item(i)));
  return true;
}

bool CHomeRPN::DoKeyEvent(long key, long n) {
  if (CalcState == nullptr) return false;
  const long size = DoGetStackSize();
  switch (key) {
    case K_Bksp:
    case KS_Bksp:
      if (size > 0) return false;
      ShowTooFewArguments();
      return true;
    case K_Neg: {
      wchar_t text[sizeof NegCommand / sizeof NegCommand[0]];
      std::copy(std::begin(NegCommand), std::end(NegCommand), text);
      TTextEvent e{msgText, text, CCommandLine::kTextActNow, 0, 0, 0, 0};
      TextEvent(&e);
      return true;
    }
    case K_Comma:
      if (size < 2) {
        ShowTooFewArguments();
        return true;
      }
      Roll(1);
      ClearSelection();
      return true;
    case K_Enter:
      if (selected >= 0) {
        CopyToCommandLine(selected);
        return true;
      }
      if (!Pick(0)) ShowTooFewArguments();
      return true;
    case KS_Plus:
      return RecallLastArgs();
    default:
      return CHomeAlg::DoKeyEvent(key, n);
  }
}

}  // namespace HomeScreen
