// The Spreadsheet app on a running calculator: made the current app from Home, its sheet reached
// on the calculator's thread, cells set and read as programs do.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_app.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "calc/core/calc.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/home_session.h"
#include "ui/events/key_codes.h"

namespace sheetsession {

using spreadsheet::TSpreadsheet;

// STARTAPP("Spreadsheet") at Home, then back to Home with the Spreadsheet the current app.
inline void StartSheet(CCalcHarness &h) {
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(spreadsheet::CurrentSheet(), nullptr) << "the Spreadsheet is the current app"; });
}

// The printed form of an object (empty for null).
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

// The stored content of a cell, printed; empty without one.
inline std::wstring ContentOf(const TSpreadsheet *s, long row, long column) {
  const TSpreadsheet::TCell *c = s->find(row, column);
  return c != nullptr && c->HasContent() ? Printed(c->content) : L"";
}

// STARTAPP opens the Spreadsheet on its grid.
inline void StartGrid(CCalcHarness &h) {
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  h.RunOnCalc([](CCalc &) { ASSERT_NE(spreadsheet::GridWindow(), nullptr) << "the grid is shown"; });
}

// A text typed into the grid's cursor cell and entered.
inline void Type(CCalcHarness &h, const wchar_t *text) {
  ASSERT_TRUE(h.PostText(text));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
}

}  // namespace sheetsession
