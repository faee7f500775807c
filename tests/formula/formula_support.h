// Shared helpers of the formula tests: parsing, printing and reals by text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "decimal/constants.h"
#include "decimal/realtext.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"
#include "tests/support/calc_state.h"
#include "tests/support/error_names.h"
#include "tests/support/printed.h"

namespace formulatest {

// A formula object parsed from text (the test's own reference).
inline zqObj Parsed(const wchar_t *text) {
  TZQObj *o = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
  return zqObj(o);
}

inline zqreal Real(const wchar_t *text) {
  zqObj o = Parsed(text);
  zqreal r = ZQ_NaN;
  if (!NumservGetReal(o.Get(), &r)) {
    zqObj::CEvalAccel accel;
    r = accel.Eval(o);
  }
  return r;
}

// The text of a real as the calculator shows it; "NaN" for not-a-number.
inline std::wstring Shown(const zqreal &v) {
  if (zqIsNaN(&v)) return L"NaN";
  zqreal copy = v;
  TZQObj *o = TZQObj::NewReal(&copy);
  std::wstring s = PrintedText(o);
  o->Delete();
  return s;
}

inline long CodeOf(const TZQObj *obj) { return obj != nullptr && obj->IsError() ? long(obj->Error()->Code()) : -1; }

}  // namespace formulatest
