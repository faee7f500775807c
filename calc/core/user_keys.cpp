// User keys: the key's name, the key-definition function of that name in the current app's program
// or in the calculator's programs, and what its result does to the key.
#include "calc/core/user_keys.h"

#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/key_text.h"
#include "calc/core/keys.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "ui/events/event_records.h"
#include "ui/windows/desktop.h"
#include "ui/windows/key_text_buffer.h"

namespace {

constexpr long NameCapacity = 32;
constexpr long SwallowKey = -1;

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The key's name: the table's, else the first run of ASCII letters of the text it types. False
// when it has neither.
bool UserKeyName(long code, wchar_t (&name)[NameCapacity]) {
  const TKeyInfo *info = GetKeyInfo(code);
  if (info != nullptr && info->name != nullptr) {
    wcsncpy(name, info->name, NameCapacity - 1);
    name[NameCapacity - 1] = 0;
    return true;
  }
  const wchar_t *text = info != nullptr ? FindInKeyToText(code) : nullptr;
  if (text == nullptr) return false;
  while (*text != 0 && !IsAsciiLetter(*text)) ++text;
  long n = 0;
  for (; IsAsciiLetter(*text) && n < NameCapacity - 1; ++text) name[n++] = *text;
  name[n] = 0;
  return n > 0;
}

// In one program, the last function of that name decides: a key definition is used (the program
// is loaded first when its function is not), anything else ends the search in that program.
const TZQObj *KeyFunctionIn(CProgram *program, const wchar_t *name) {
  if (program == nullptr) return nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    const TProgramRecord &r = program->record;
    for (int64_t i = r.funcCount - 1; i >= 0; --i) {
      if (wcscmp(r.funcs[i].name, name) != 0) continue;
      if (!(r.funcs[i].flags & ProgramEntryMark2)) return nullptr;
      if (r.funcs[i].function != nullptr) return r.funcs[i].function;
      break;
    }
    if (program->IsLoaded()) return nullptr;
    program->load();
  }
  return nullptr;
}

const TZQObj *FindKeyFunction(const wchar_t *name, CProgram **owner) {
  const TCalcServices &s = Calc->services;
  if (s.currentApp != nullptr) {
    if (const TZQObj *f = KeyFunctionIn(s.currentApp->program, name)) {
      *owner = s.currentApp->program;
      return f;
    }
  }
  for (long i = 0; i < s.programCount; ++i) {
    if (const TZQObj *f = KeyFunctionIn(s.programs[i], name)) {
      *owner = s.programs[i];
      return f;
    }
  }
  return nullptr;
}

// A string result types its characters (cut to the key-text buffer) into the key target.
void TypeString(TMessage *message, const TZQObj *string) {
  const wchar_t *text = string->String()->Text();
  wchar_t *buffer = KeyTextBuffer();
  long n = 0;
  for (; text[n] != 0 && n < kKeyTextBufferSize - 1; ++n) buffer[n] = text[n];
  buffer[n] = 0;
  message->event.text = TTextEvent{msgText, buffer, 0, 0, 0, 0, 0};
  Cwindow *target = message->target != nullptr ? message->target : Desktop != nullptr ? Desktop->keyTarget : nullptr;
  if (target != nullptr) {
    TTextEvent event = message->event.text;
    target->TextEvent(&event);
  }
}

}  // namespace

bool DoUserKeys(TMessage *message, bool &handled) {
  if (Calc == nullptr || message == nullptr || message->event.type != msgKey) return true;
  uint8_t &mode = Calc->more.UserKeys;
  if (mode == 0) return true;
  if (mode == 1) mode = 0;
  wchar_t name[NameCapacity];
  if (!UserKeyName(message->event.key.key, name)) return true;
  CProgram *program = nullptr;
  const TZQObj *function = FindKeyFunction(name, &program);
  if (function == nullptr) return true;
  const zqObj result(EvalUserFnc(function, program, nullptr, 0));
  if (result->Kind() == ZQObjString) {
    TypeString(message, result.Get());
    handled = true;
    return false;
  }
  long code = 0;
  const bool integer = result->IsAnInteger() && result->GetInteger(&code);
  if (integer && code == SwallowKey) {
    handled = true;
    return false;
  }
  if (integer && code >= 0 && code < kKeyCodeCount) message->event.key.key = code;
  // The key goes on as it is now, perhaps as another key: its text is made again for the state
  // the function left.
  AttachKeyText(*message);
  return true;
}
