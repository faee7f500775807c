// Entries typed at Home through the harness and values read back on the calculator's thread, as the
// calculator tests and benchmarks share them.
#pragma once

#include <cstdlib>
#include <string>

#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace homeentry {

// Types the entry at Home and presses Enter; the caller waits when it needs the result.
inline void Enter(CCalcHarness &h, const std::wstring &text) {
  h.PostText(text.c_str());
  h.PostKey(K_Enter);
}

// The printed value of an expression evaluated on the calculator's thread; empty when it gives none.
inline std::wstring Eval(CCalcHarness &h, const wchar_t *text) {
  std::wstring result;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *value = EvalText(text);
    if (!value) return;
    wchar_t *printed = value->print(nullptr);
    if (printed) result = printed;
    std::free(printed);
    // The value may be the variable's own object; only one that nothing holds is freed.
    if (value->refCount == 0) value->Delete();
  });
  return result;
}

// The same with the printer's minus sign written as '-'.
inline std::wstring EvalPlain(CCalcHarness &h, const wchar_t *text) {
  std::wstring result = Eval(h, text);
  for (wchar_t &c : result)
    if (c == L'\u2212') c = L'-';
  return result;
}

}  // namespace homeentry
