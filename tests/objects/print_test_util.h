// Helpers of the printer tests: print an object to a std::wstring under fixed settings.
#pragma once

#include <cstdlib>
#include <string>

#include "decimal/realtext.h"
#include "objects/core/object.h"
#include "objects/print/print.h"

namespace printtest {

// The standard number settings with "." and "," and no blank after separators.
inline CCalcPrintData Standard() {
  CCalcPrintData s(true);
  s.decimalMark = L'.';
  s.argumentSeparator = L',';
  s.thousands = nullptr;
  s.blankAfterSeparator = nullptr;
  return s;
}

inline std::wstring Take(wchar_t *text) {
  std::wstring s = text != nullptr ? text : L"<null>";
  free(text);
  return s;
}

// Prints and then frees o when nobody holds it.
inline std::wstring Print(TZQObj *o, const CCalcPrintData *settings) {
  std::wstring s = Take(o->print(settings));
  o->Delete();
  return s;
}

inline std::wstring Print(TZQObj *o) {
  const CCalcPrintData s = Standard();
  return Print(o, &s);
}

inline TZQObj *ParseOne(const wchar_t *text) {
  return TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
}

inline TZQObj *ParseStatements(const wchar_t *text) {
  return TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
}

}  // namespace printtest
