// CHOOSE and CHOOSEDATE: a list of items or a calendar the user picks from; the number or date
// picked is stored into the variable the program named, through an assignment the evaluator
// performs as a program line would.
#include <cwchar>

#include "builtins/assign_request.h"
#include "builtins/graphics_internal.h"
#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "builtins/program_io_internal.h"
#include "objects/core/buildins.h"
#include "objects/eval/numserv.h"

namespace {

constexpr uint8_t ChooseAssigning = 1;

}  // namespace

namespace programio {

void ShortText(const TZQObj *o, TShortText &out) {
  wchar_t *owned = nullptr;
  const wchar_t *text = L"";
  if (o->Kind() == ZQObjString) {
    text = o->String()->Text();
  } else if ((owned = o->print()) != nullptr) {
    text = owned;
  }
  wcsncpy(out.text, text, kShortTextLength);
  out.text[kShortTextLength] = 0;
  free(owned);
}

const TZQObj *FirstArgAsWritten(const EvalTeller &teller) {
  const TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr || frame->object == nullptr || frame->object->Kind() != ZQObjCall) return nullptr;
  const TZQObj::SFunction *call = frame->object->Function();
  return call->ArgCount() > 0 ? call->Arg(0) : nullptr;
}

TZQObj *AskAssignment(EvalTeller &teller, const TZQObj *name, TZQObj *value, bool quoted) {
  if (value->IsError()) return value;
  TZQObj *assignment =
      TZQObj::NewFuncVar(&BuildIns[quoted ? BuildInsAssignQuoted : BuildInsAssign], const_cast<TZQObj *>(name), value);
  if (assignment->IsError()) {
    value->Delete();
    return assignment;
  }
  return RequestMade(teller, assignment);
}

}  // namespace programio

TZQObj *CallCHOOSE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame != nullptr && frame->handlerState == ChooseAssigning) return *teller.Result();
  if (graphics::Accelerated(args, n)) return TZQObj::NewError(ERNoInput);
  if (BuiltinsHooks.programIO.clearQueue != nullptr) BuiltinsHooks.programIO.clearQueue();
  long long first;
  if (!args[0]->GetInteger(&first, false)) return TZQObj::NewError(ERInvalidInput);
  if (args[1]->Kind() != ZQObjString) return TZQObj::NewError(ERBadArguementType);
  // The items: the arguments after the title, or the elements of a single list.
  const TZQObj *const *items = args + 2;
  long count = n - 2;
  if (count == 1 && args[2]->Kind() == ZQObjList) {
    items = args[2]->List()->Items();
    count = args[2]->List()->Length();
  }
  if (count <= 0) return TZQObj::NewError(ERInvalidInput);
  auto *texts = static_cast<programio::TShortText *>(calloc(size_t(count), sizeof(programio::TShortText)));
  auto *pointers = static_cast<const wchar_t **>(calloc(size_t(count), sizeof(wchar_t *)));
  if (texts == nullptr || pointers == nullptr) {
    free(texts);
    free(pointers);
    return TZQObj::NewError(ERInsufisantMemory);
  }
  for (long i = 0; i < count; ++i) {
    programio::ShortText(items[i], texts[i]);
    pointers[i] = texts[i].text;
  }
  programio::TShortText title;
  programio::ShortText(args[1], title);
  const long start = first < 1 ? 0 : first > count ? count - 1 : long(first - 1);
  const long picked = BuiltinsHooks.programIO.choose != nullptr
                          ? BuiltinsHooks.programIO.choose(title.text, pointers, count, start)
                          : -1;
  free(texts);
  free(pointers);
  if (picked < 0 || picked >= count) return TZQObj::NewReal(0);
  const TZQObj *name = programio::FirstArgAsWritten(teller);
  if (name == nullptr || frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  frame->handlerState = ChooseAssigning;
  return programio::AskAssignment(teller, name, TZQObj::NewReal(picked + 1), false);
}

TZQObj *CallCHOOSEDATE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame != nullptr && frame->handlerState == ChooseAssigning) return *teller.Result();
  if (graphics::Accelerated(args, n)) return TZQObj::NewError(ERNoInput);
  if (BuiltinsHooks.programIO.clearQueue != nullptr) BuiltinsHooks.programIO.clearQueue();
  const auto valid = [](const TZQObj *o, zqreal *date) {
    return NumservGetReal(o, date) && BuiltinsHooks.programIO.validDate != nullptr &&
           BuiltinsHooks.programIO.validDate(*date);
  };
  // An invalid first date opens the calendar on today.
  zqreal first{};
  if (!valid(args[0], &first)) first = zqreal{};
  // A title when the second argument is a string; then (or after the variable) one more argument is
  // the earliest date, two are the earliest and the latest, and three are no bound at all. Each
  // bound read must be a valid date.
  programio::TShortText title{};
  bool titled = false;
  long bounds = 1;
  if (n >= 2 && args[1]->Kind() == ZQObjString) {
    programio::ShortText(args[1], title);
    titled = true;
    bounds = 2;
  }
  zqreal limit[2] = {};
  const long given = n - bounds;
  for (long i = 0; given <= 2 && i < given; ++i)
    if (!valid(args[bounds + i], &limit[i])) return TZQObj::NewError(ERInvalidInput);
  zqreal picked{};
  const bool ok = BuiltinsHooks.programIO.chooseDate != nullptr &&
                  BuiltinsHooks.programIO.chooseDate(titled ? title.text : nullptr, first, limit[0], limit[1], &picked);
  if (!ok) return TZQObj::NewReal(0);
  const TZQObj *name = programio::FirstArgAsWritten(teller);
  if (name == nullptr || frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  frame->handlerState = ChooseAssigning;
  TZQObj *value = zqIsNaN(&picked) ? TZQObj::NewError(ERUndefinedResult) : TZQObj::NewReal(&picked);
  return programio::AskAssignment(teller, name, value, false);
}
