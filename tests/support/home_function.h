// Home user functions for the tests of the evaluator's services: NAME(params...) whose body is
// one statement, stored among the Home variables as the Define key would store it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "objects/core/object.h"
#include "objects/eval/names.h"

namespace homefunction {

// Defines NAME(params...) := statement (taken over).
inline void Define(const wchar_t *name, std::vector<const wchar_t *> params, TZQObj *statement) {
  std::vector<TZQObj *> idents;
  idents.push_back(TZQObj::NewIdnt(name));
  for (const wchar_t *p : params) idents.push_back(TZQObj::NewIdnt(p));
  TZQObj *block = TZQObj::NewList(statement);
  block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
  idents.push_back(block);
  ASSERT_TRUE(HomeVarAdd(name, TZQObj::NewUserFunction(idents.data(), long(params.size()), nullptr)));
}

}  // namespace homefunction
