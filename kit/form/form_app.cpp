#include "kit/form/form_app.h"

#include "ui/windows/window_hooks.h"

bool OpenFirstFormView(TAppViewType view) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(view, nullptr, false);
  return false;
}

TBaseApp FormBaseApp(const TFormFacts &facts, bool (*onStart)(CApp *), std::span<const TView> views,
                     std::span<const TAppRowGroup> nameVars, std::span<const TAppRowGroup> nameFuncs) {
  TBaseApp b{};
  b.id = uint32_t(facts.app.type);
  b.examId = facts.examId;
  b.nameId = facts.app.nameId;
  b.helpId = facts.app.helpId;
  b.OnStart = onStart;
  b.OnLeave = facts.onLeave;
  b.persistedType = facts.record;
  b.viewCount = int32_t(views.size());
  b.views = views.data();
  b.varGroupCount = int32_t(facts.varGroups.size());
  b.varGroups = facts.varGroups.data();
  b.funcGroupCount = int32_t(facts.funcGroups.size());
  b.funcGroups = facts.funcGroups.data();
  b.dataSize = facts.dataSize;
  b.names = {facts.app.type, nameVars.data(), long(nameVars.size()), nameFuncs.data(), long(nameFuncs.size()), nullptr};
  return b;
}
