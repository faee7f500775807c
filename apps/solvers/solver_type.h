// What the two solvers' type records share: each opens on its Numeric view (a dialog of what the
// user types), keeps one data block of a fixed size, and holds one group of its own variables
// beside the mode variables and one group of functions, both named in the app's function menu.
#pragma once

#include <cstddef>
#include <span>

#include "apps/framework/app_types.h"

struct TSolverType {
  long type;
  uint16_t examId;
  TStringID nameId;
  uint32_t helpId;
  const TPersistedTypeBase *record;
  size_t dataSize;
  std::span<const TVarGroup> varGroups;
  std::span<const TVarGroup> funcGroups;
  std::span<const TAppRowGroup> nameVarGroups;
  std::span<const TAppRowGroup> nameFuncGroups;
};

// A solver's view row: the views carry the app's name and exam ids, the rest is the view's own.
constexpr TView SolverView(const TSolverType &t, void (*start)(const TView *), void (*exit)(const TView *),
                           uint32_t kind, uint32_t title, uint32_t help) {
  return {start, exit, t.nameId, kind, title, help, 0, t.examId, 0};
}

TBaseApp MakeSolverBase(const TSolverType &t, std::span<const TView> views);
