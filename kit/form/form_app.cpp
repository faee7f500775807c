/*
 * Holds the parts of TFormApp that need no template: asking for the first view at start, and
 * building the type record from the facts.
 */
#include "kit/form/form_app.h"

#include "ui/windows/window_hooks.h"

bool OpenFirstFormView(TAppViewType view) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(view, nullptr, false);
  return false;
}

TBaseApp FormBaseApp(const TFormFacts &facts, bool (*onStart)(CApp *), std::span<const TView> views,
                     std::span<const TAppRowGroup> nameVars, std::span<const TAppRowGroup> nameFuncs) {
  TBaseApp b = BaseAppOf(facts.app, facts.examId, onStart, facts.record, views, facts.varGroups, facts.funcGroups,
                         nameVars, nameFuncs);
  // The leave hook and block size are not among BaseAppOf's arguments.
  b.OnLeave = facts.onLeave;
  b.dataSize = facts.dataSize;
  return b;
}
