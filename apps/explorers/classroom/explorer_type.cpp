#include "apps/explorers/classroom/explorer_type.h"

#include "apps/framework/app_mode_page.h"
#include "ui/windows/calc_hooks.h"

namespace classroom {

namespace {

const TAppRowGroup ModesNames[] = {ModesVarsGroup.rows};

void LeaveNothing(CApp *, CApp *, bool, bool, bool) {}

}  // namespace

TBaseApp MakeExplorerBase(const TExplorerType &type) {
  TBaseApp b{};
  b.id = uint32_t(type.type);
  b.examId = type.examId;
  b.nameId = TStringID(type.nameId);
  b.helpId = type.helpId;
  b.OnStart = StartInPlot;
  b.OnLeave = LeaveNothing;
  b.persistedType = type.record;
  b.viewCount = type.viewCount;
  b.views = type.views;
  b.varGroupCount = 1;
  b.varGroups = &ModesVarsGroup;
  b.funcGroupCount = type.functions != nullptr ? 1 : 0;
  b.funcGroups = type.functions;
  b.dataSize = type.dataSize;
  b.names = {type.type, ModesNames, 1, type.functionNames, type.functionNames != nullptr ? 1 : 0, nullptr};
  return b;
}

bool StartInPlot(CApp *) {
  if (CalcHooks.setAppView != nullptr) CalcHooks.setAppView(kViewPlot, nullptr, false);
  return false;
}

int32_t SanitizedTest(int32_t test, int32_t kept) {
  int32_t state = test & TestWordStateMask;
  if (state == 2) state = TestWordRunning;
  const int32_t checks = (test >> 8) & 0xFFFFF;
  return state == TestWordNone ? 0 : (checks << 8 | (test & kept) | state);
}

}  // namespace classroom
