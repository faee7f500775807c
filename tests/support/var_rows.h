// Rows of a name table for tests: every field cleared but those a test gives.
#pragma once

#include "objects/core/vardef.h"

constexpr TZQVarFuncDef TestRow(const wchar_t *name, uint16_t flags = 0, TZQEvaluate evaluate = nullptr,
                                uint8_t minArgs = 0, uint8_t maxArgs = 0, TZQStore store = nullptr) {
  TZQVarFuncDef row{};
  row.name = name;
  row.flags = flags;
  row.evaluate = evaluate;
  row.minArgs = minArgs;
  row.maxArgs = maxArgs;
  row.store = store;
  return row;
}
