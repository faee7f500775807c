// The printed text of an object, as a test compares it.
#pragma once

#include <cstdlib>
#include <string>

#include "objects/core/object.h"

// The object's text in the current modes; "<null>" for no object.
inline std::wstring PrintedText(const TZQObj *obj) {
  wchar_t *text = obj != nullptr ? obj->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"<null>";
  std::free(text);
  return s;
}
