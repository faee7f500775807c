// Error codes by name in test output and in the texts test tables compare.
#pragma once

#include <ostream>
#include <string>

#include "decimal/zqreal.h"

// The name of a code ("ERInvalidInput"), or "error n" past the last code.
inline std::string ErrorNameText(uint32_t code) {
  const char *name = ErrorName(code);
  return name != nullptr ? std::string(name) : "error " + std::to_string(code);
}

inline std::wstring ErrorNameWide(uint32_t code) {
  const std::string name = ErrorNameText(code);
  return std::wstring(name.begin(), name.end());
}

// GoogleTest prints codes by name.
inline void PrintTo(Errors code, std::ostream *os) { *os << ErrorNameText(code); }

// Whether a text is the name of an error code.
inline bool IsErrorNameText(const std::wstring &text) {
  for (uint32_t code = 0; code < ErrorsCount; ++code) {
    if (text == ErrorNameWide(code)) return true;
  }
  return false;
}
