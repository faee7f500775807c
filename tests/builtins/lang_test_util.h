// Runs calculator-language text through the parser, the evaluator with the built-in table, and
// the printer, as the home screen does, and shows the outcome as text.
#pragma once

#include <cstdlib>
#include <string>

#include "objects/eval.h"
#include "objects/object.h"

namespace langtest {

// The printed value of the text, or "error N" when the parse or the evaluation failed.
inline std::wstring Run(const wchar_t *text) {
  TZQObj *r = EvalText(text);
  if (r == nullptr) return L"(null)";
  std::wstring s;
  if (r->IsError()) {
    s = L"error " + std::to_wstring(long(r->Error()->Code()));
  } else {
    wchar_t *t = r->print(nullptr, false);
    s = t != nullptr ? t : L"(unprintable)";
    free(t);
  }
  r->Delete();
  return s;
}

}  // namespace langtest
