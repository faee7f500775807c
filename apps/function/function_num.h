// The Function app's Numeric view (the table of the checked functions of X) and its Numeric Setup.
#pragma once

#include "apps/framework/app_types.h"

namespace FunctionNum {

void Start(const TView *view);
void Exit(const TView *next);
void SetupStart(const TView *view);
void SetupExit(const TView *next);

}  // namespace FunctionNum
