// Runs calculator-language text through the parser, the evaluator with the built-in table, and
// the printer, as the home screen does, and shows the outcome as text.
#pragma once

#include <cstdlib>
#include <string>

#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/error_names.h"

namespace langtest {

// A result shown as text: the error code's name, or the printed value; the result is freed when no one
// else holds it.
inline std::wstring Shown(TZQObj *r) {
  if (r == nullptr) return L"(null)";
  std::wstring s;
  if (r->IsError()) {
    s = ErrorNameWide(r->Error()->Code());
  } else {
    wchar_t *t = r->print(nullptr, false);
    s = t != nullptr ? t : L"(unprintable)";
    free(t);
  }
  r->Delete();
  return s;
}

// A test-only row of one argument, shaped as the addition row, that runs evaluate and prints
// nothing of its own.
inline TZQVarFuncDef StandInRow(const wchar_t *name, TZQEvaluate evaluate) {
  TZQVarFuncDef row = BuildIns[BuildInsAdd];
  row.name = name;
  row.evaluate = evaluate;
  row.minArgs = row.maxArgs = 1;
  row.flags = 0;
  row.print = nullptr;
  return row;
}

// Puts the row to in place of the row from in every call of the tree.
inline void ReplaceRow(TZQObj *o, const TZQVarFuncDef *from, const TZQVarFuncDef *to) {
  if (o->Kind() == ZQObjCall) {
    if (o->Function()->row == from) o->Function()->row = to;
    for (long i = 0; i < o->Function()->ArgCount(); ++i) ReplaceRow(o->Function()->Arg(i), from, to);
  } else if (o->Kind() == ZQObjBlock || o->Kind() == ZQObjList) {
    for (long i = 0; i < o->List()->Length(); ++i) ReplaceRow(o->List()->Item(i), from, to);
  }
}

// The printed value of the text, or the error code's name when the parse or the evaluation failed.
inline std::wstring Run(const wchar_t *text) { return Shown(EvalText(text)); }

}  // namespace langtest
