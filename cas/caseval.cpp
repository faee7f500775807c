// Evaluation of CAS text through the engine's protected evaluation, its log in the terminal.
#include "cas/caseval.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "cas/bridge.h"
#include "cas/decimal_entry.h"
#include "cas/log_eval.h"

bool CasEvaluate(const char *utf8, TCasValue *out) {
  // Built before the try block, so *out already holds a valid engine value, 0, when parsing fails
  // or something throws.
  giac::gen *result = new (out) giac::gen(0);
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    bool ok;
    const giac::gen parsed = ParseEngineText(zqcas::WideRangeLiterals(zqcas::TextForEngine(utf8)), ctx, &ok);
    if (!ok) return false;
    *result = zqcas::EvaluateWithDecimals(parsed, giac::eval_level(ctx), ctx, giac::log_protecteval);
    // On false here *out keeps the engine's error value, not 0, so its text can still be read.
    return !zqcas::IsErrorValue(*result);
  } catch (...) {
    return false;
  }
}

char *CasValueText(const TCasValue *value) {
  try {
    const std::string text = reinterpret_cast<const giac::gen *>(value)->print(zqcas::CalculatorContext());
    // One extra byte takes the terminating zero: "x+1" needs 4.
    char *copy = static_cast<char *>(malloc(text.size() + 1));
    if (copy != nullptr) memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
  } catch (...) {
    // An exception while printing also ends as null.
    return nullptr;
  }
}
