// The generic Numeric view starters: the app's numeric settings shown as a formula table that
// becomes the current numeric view until the view changes.
#pragma once

#include "kit/core/app_types.h"
#include "kit/numview/formula_table.h"

namespace BaseNum {

// Makes a view the app built the current numeric view, with its help id: the app's open view holds
// it until the view changes.
void StartWith(ABCNumView *view, THelpID help);
// A formula table over the settings on the full screen, with the independent variable's letter
// and the title's string id; null when no desktop exists.
CNumView *GenericStart(TNumView &settings, wchar_t indepVar, TStringID title, THelpID help);
// Deletes the current numeric view.
void Exit(const TView *next);
// The current numeric view, or null.
ABCNumView *Current();
// Called as a numeric view goes: the app's open view no longer holds it.
void Forget(const ABCNumView *view);

}  // namespace BaseNum
