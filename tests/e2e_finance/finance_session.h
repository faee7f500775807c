// The Finance app on a running calculator: made the current app from Home, its worksheet record
// and the window its views opened reached on the calculator's thread.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "apps/finance/finance_app.h"
#include "apps/finance/finance_sheets.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"

namespace financesession {

using TNumb = TFinanceData::TNumb;

// STARTAPP("Finance") at Home, then back to Home with Finance the current app.
inline void StartFinance(CCalcHarness &h) {
  homeentry::EnterAndWait(h, L"STARTAPP(\"Finance\")");
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(TFinanceData::Current(), nullptr) << "Finance is the current app"; });
}

// The worksheet record of the current app (calculator thread only).
inline TNumb &Record() { return TFinanceData::Current()->numb; }

// Whether the real equals the number written (calculator thread only).
inline bool Is(const zqreal &value, const wchar_t *literal) {
  TZQObj *r = EvalText(literal);
  zqreal expected{};
  const bool real = r != nullptr && NumservGetReal(r, &expected);
  if (r != nullptr && r->refCount == 0) r->Delete();
  return real && !zqIsNaN(&value) && fEQ(&value, &expected);
}

// The real of the view window's edit field; not-a-number without one.
inline zqreal FieldReal(CCalcHarness &h, long field) {
  zqreal v = ZQ_NaN;
  h.RunOnCalc([&](CCalc &) {
    Cdialog *d = Finance::ViewWindow();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->GetRealValue(field, &v));
  });
  return v;
}
inline bool FieldIs(CCalcHarness &h, long field, const wchar_t *literal) {
  const zqreal v = FieldReal(h, field);
  bool is = false;
  h.RunOnCalc([&](CCalc &) { is = Is(v, literal); });
  return is;
}

// The code of the error an entry gives, 0 when it gives none.
inline long ErrorOf(CCalcHarness &h, const wchar_t *entry) {
  long code = -1;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *r = EvalText(entry);
    code = r != nullptr && r->IsError() ? long(r->Error()->Code()) : 0;
    if (r != nullptr && r->refCount == 0) r->Delete();
  });
  return code;
}

// Opens the Numeric view on the worksheet given.
inline void OpenWorksheet(CCalcHarness &h, long worksheet) {
  h.RunOnCalc([&](CCalc &) {
    TNumb &n = Record();
    n.flags = (n.flags & ~TNumb::WorksheetMask) | uint32_t(worksheet);
  });
  h.PostKey(K_Home);
  h.PostKey(K_Num);
  h.WaitIdle();
}

// Focuses the field and types the entry into it.
inline void Type(CCalcHarness &h, long field, const wchar_t *text) {
  h.RunOnCalc([&](CCalc &) { Finance::ViewWindow()->SetCurrentField(kFieldEdit, field); });
  h.PostText(text);
  h.PostKey(K_Enter);
  h.WaitIdle();
}

// A shown number with the plain minus sign and without digit group separators.
inline std::wstring Plain(const std::wstring &shown) {
  std::wstring text;
  for (const wchar_t c : shown)
    if (c == L'\u2212')
      text += L'-';
    else if (c != L'\xFE50')
      text += c;
  return text;
}

inline void Focus(CCalcHarness &h, long kind, long field) {
  h.RunOnCalc([&](CCalc &) { Finance::ViewWindow()->SetCurrentField(kind, field); });
  h.WaitIdle();
}

// The compute key on the focused field (soft key slot 5).
inline void Compute(CCalcHarness &h) { softkeys::Tap(h, 6); }

// Whether a message box has the keys.
inline bool MessageShown(CCalcHarness &h) {
  bool shown = false;
  h.RunOnCalc(
      [&](CCalc &) { shown = Desktop->keyTarget != nullptr && Desktop->keyTarget != Finance::ViewWindowAny(); });
  return shown;
}

}  // namespace financesession
