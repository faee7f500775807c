/*
 * Builds the app framework's base record from a solver's constant facts and its views, with a
 * start hook that asks for the Numeric view if the calculator hook is set. The record keeps
 * pointers into the spans it is given, so the arrays behind them must outlive it.
 */
#include "apps/solvers/solver_type.h"

#include "apps/framework/app.h"
#include "ui/windows/calc_hooks.h"

namespace {

// A solver opens on its Numeric view.
bool StartOnNumView(CApp *) {
  if (CalcHooks.setAppView != nullptr) CalcHooks.setAppView(kViewNum, nullptr, false);
  return false;
}

}  // namespace

TBaseApp MakeSolverBase(const TSolverType &t, std::span<const TView> views) {
  TBaseApp b{};
  b.id = uint32_t(t.type);
  b.examId = t.examId;
  b.nameId = t.nameId;
  b.helpId = t.helpId;
  b.OnStart = StartOnNumView;
  b.persistedType = t.record;
  b.viewCount = int32_t(views.size());
  b.views = views.data();
  b.varGroupCount = int32_t(t.varGroups.size());
  b.varGroups = t.varGroups.data();
  b.funcGroupCount = int32_t(t.funcGroups.size());
  b.funcGroups = t.funcGroups.data();
  b.dataSize = t.dataSize;
  b.names = {t.type,
             t.nameVarGroups.data(),
             long(t.nameVarGroups.size()),
             t.nameFuncGroups.data(),
             long(t.nameFuncGroups.size()),
             nullptr};
  return b;
}
