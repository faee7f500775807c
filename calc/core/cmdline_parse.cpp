// Parsing and evaluating command-line text, and parsing it in the CAS.
#include "calc/core/cmdline_parse.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "calc/core/calc.h"
#include "cas/value/casvalue.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/textconv.h"
#include "ui/windows/message_box.h"

namespace {

void ShowError(const TZQObj *error, bool icon) { ShowErrorMessage(ErrorMessageId(error->Error()->Code()), icon); }

// A syntax error: the cursor at the error and its message box.
TZQObj *SyntaxError(CEntryLine &line, TZQObj *error, const wchar_t *text, const wchar_t *end, long *errorAt) {
  const long at = end != nullptr && end >= text ? long(end - text) : 0;
  if (errorAt != nullptr) *errorAt = at;
  line.SetCursor(at);
  ShowError(error, true);
  return error;
}

}  // namespace

TZQObj *ParseEvalText(CCalc &calc, CEntryLine &line, const wchar_t *text, bool remember, long *errorAt) {
  const wchar_t *end = nullptr;
  TZQObj *parsed = TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, false, false);
  if (parsed->IsError()) return SyntaxError(line, parsed, text, end, errorAt);
  TZQObj *result = nullptr;
  {
    zqObj held(parsed);
    // The result may be the parsed object itself or a part of it (the value of a store): it is
    // held while the parsed object is given back, and goes back to the caller unheld.
    zqObj kept(EvalObject(parsed));
    held.SetTo(nullptr);
    result = kept.HandOver();
  }
  if (result->IsError()) {
    ShowError(result, true);
  } else if (remember) {
    calc.PushLastCmd(text);
  }
  return result;
}

TZQObj *ParseEvalCommandLine(CCalc &calc, CEntryLine &line, bool remember) {
  return ParseEvalText(calc, line, line.Text(), remember);
}

TZQObj *ParseTextO(CCalc &calc, CEntryLine &line, const wchar_t *text, bool remember, long *errorAt) {
  const wchar_t *end = nullptr;
  TZQObj *parsed = TZQObj::ParseO(text, &end, nullptr, nullptr, nullptr, false);
  if (parsed->IsError()) return SyntaxError(line, parsed, text, end, errorAt);
  if (remember) calc.PushLastCmd(text);
  if (parsed->Kind() != ZQObjBlock) return parsed;
  const TZQObj::SList *block = static_cast<const TZQObj::SList *>(parsed);
  const long n = block->Length();
  if (n == 0) return parsed;
  zqObj last;
  {
    const zqObj heldBlock(parsed);
    for (long i = 0; i + 1 < n; ++i) {
      TZQObj *r = EvalObject(block->Item(i));
      if (r->IsError()) {
        ShowError(r, true);
        return r;
      }
      zqObj::Discard(r);
    }
    // The last value outlives the block: the caller gets it without a reference.
    last.SetTo(block->Item(n - 1));
  }
  TZQObj *value = last.HandOver();
  if (value->IsError()) ShowError(value, false);
  return value;
}

TZQObj *ParseCommandLineO(CCalc &calc, CEntryLine &line, bool remember) {
  return ParseTextO(calc, line, line.Text(), remember);
}

bool CasParseCommandLine(CCalc &calc, CEntryLine &line, const TCasParser &cas, TCasValue *out) {
  const wchar_t *text = line.Text();
  const wchar_t *error = CasParseString(cas, text, out, LONG_MAX);
  if (error != nullptr) {
    line.SetCursor(long(error - text));
    ShowErrorMessage(CasSyntaxErrorId, true);
    return false;
  }
  calc.PushLastCmd(text);
  line.Clear();
  return true;
}
