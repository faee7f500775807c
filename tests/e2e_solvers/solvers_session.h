// The Linear and Triangle Solvers on a running calculator: made the current app from Home, their
// data blocks and open dialogs reached on the calculator's thread, entries evaluated as programs do.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/home_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace solverssession {

// STARTAPP(name) at Home, which opens the app's Numeric view.
inline void StartApp(CCalcHarness &h, const wchar_t *name) {
  const std::wstring entry = std::wstring(L"STARTAPP(\"") + name + L"\")";
  homeentry::EnterAndWait(h, entry.c_str());
  h.PostKey(K_Num);
  h.WaitIdle();
}

// The printed form of an object with plain minus signs (empty for null).
inline std::wstring Printed(const TZQObj *o) {
  if (o == nullptr) return L"";
  wchar_t *t = o->print(nullptr);
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

// Evaluates a text on the calculator's thread (in the current app) and prints the value.
inline std::wstring EvalOn(const wchar_t *text) {
  zqObj v(EvalText(text));
  return Printed(v.Get());
}

// The error code of a text's value, -1 when it is no error.
inline long ErrorOf(const wchar_t *text) {
  zqObj v(EvalText(text));
  return v->IsError() ? long(v->Error()->Code()) : -1;
}

// The dialog with the keys.
inline Cdialog *KeyDialog() { return Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr; }

// Types a value into the focused field: the text, then Enter.
inline void TypeValue(CCalcHarness &h, const wchar_t *text) {
  ASSERT_TRUE(h.PostText(text));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
}

}  // namespace solverssession
