// Helpers of the operator tests that build calls themselves: parsed operands and printed values.
#pragma once

#include <cstdlib>
#include <string>

#include "objects/core/object.h"
#include "tests/support/error_names.h"

namespace assigntest {

// The object of a text as the parser builds it (count 0).
inline TZQObj *Parsed(const wchar_t *text) {
  return TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
}

// The printed value, or "error N" for an error object, as langtest::Run shows results.
inline std::wstring Printed(const TZQObj *o) {
  if (o->IsError()) return ErrorNameWide(o->Error()->Code());
  wchar_t *t = o->print(nullptr, false);
  std::wstring s = t != nullptr ? t : L"(unprintable)";
  free(t);
  return s;
}

}  // namespace assigntest
