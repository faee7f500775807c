// Programs added to the calculator's list directly, as the calculator tests set them up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/program.h"
#include "calc/core/calc.h"

// Adds a program named name with the source text; fails the test (with the parser's stop) when
// the source does not parse or the list refuses it.
inline void AddProgram(CCalc &calc, const wchar_t *name, const std::wstring &source) {
  CProgram *program = new CProgram(name, true);
  auto *text = static_cast<wchar_t *>(std::malloc((source.size() + 1) * sizeof(wchar_t)));
  wmemcpy(text, source.c_str(), source.size() + 1);
  long line = 0, position = 0;
  ASSERT_TRUE(program->SetSource(text, true, false, &line, &position)) << line << ":" << position;
  ASSERT_GE(calc.AddProgram(program), 0);
}
