// What the three classroom explorers' app types have alike: the form facts built from the few
// pieces that differ (each opens on its Plot view), the load step that brings a read record
// into range, the current record (reset to the defaults on another version), the test word's
// sanitizing, the answer shown, and soft keys that only run an action or hide once solved.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "apps/explorers/classroom/classroom.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/app_mode_page.h"
#include "kit/core/app_types.h"
#include "kit/form/form_app.h"
#include "ui/windows/menu.h"

namespace classroom {

// The test word's states (bits 0-1) and one check counted (bits 8 up), alike in every explorer.
inline constexpr int32_t TestWordNone = 0, TestWordRunning = 1, TestWordSolved = 3, TestWordStateMask = 3;

// The Home modes are the explorers' only variables, and nothing is done as one leaves.
extern const TAppRowGroup ModesNames[1];
void LeaveNothing(CApp *oldApp, CApp *newApp, bool runStart, bool openView, bool toFront);

// The form facts of an explorer: it opens on its Plot view; `functions` (with their names) may
// be empty.
constexpr TFormFacts ExplorerFacts(const TAppFacts &app, uint16_t examId, const TPersistedTypeBase *record,
                                   size_t dataSize, std::span<const TVarGroup> functions = {},
                                   std::span<const TAppRowGroup> functionNames = {}) {
  return {.app = app,
          .examId = examId,
          .firstView = kViewPlot,
          .record = record,
          .dataSize = dataSize,
          .varGroups = {&ModesVarsGroup, 1},
          .funcGroups = functions,
          .nameVarGroups = ModesNames,
          .nameFuncGroups = functionNames,
          .onLeave = LeaveNothing};
}

// The view rows of an explorer: its Plot view (the only view it has of its own, with its help), the
// standard Symbolic Setup, no other view; the sixth row takes `lastTitle` when the explorer names it
// (0: its kind's).
constexpr std::array<TViewFacts, 6> ExplorerViews(void (*plotStart)(const TView *), void (*plotExit)(const TView *),
                                                  uint32_t plotHelp, TStringID lastTitle = 0) {
  return {{
      {ViewSymb, nullptr, nullptr, AbsentViewHelp},
      {ViewPlot, plotStart, plotExit, plotHelp},
      {ViewNum, nullptr, nullptr, AbsentViewHelp},
      {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 19},
      {ViewPlotSetup, nullptr, nullptr, AbsentViewHelp},
      {ViewNumSetup, nullptr, nullptr, AbsentViewHelp, lastTitle},
  }};
}

// A stored test word brought into range: the state one of none, running (2 reads as running) and
// solved, the count of checks far from overflowing; the `kept` bits of the word stay while a test is on.
int32_t SanitizedTest(int32_t test, int32_t kept = 0);

// The load step of a record type: a record read in full goes through Sanitize.
template <class T, void (*Sanitize)(T &)>
long SanitizeOnLoad(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                    TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if ((stage == TPersistedTypeBase::LStageEnd || stage == TPersistedTypeBase::LStageFinish) && object.object != nullptr)
    Sanitize(*static_cast<T *>(object.object));
  return 0;
}

// The current app's record when it is of the explorer whose default record is `app`; a record of
// another version becomes the defaults.
template <class T>
T *CurrentOf(const TApp &app) {
  auto *r = static_cast<T *>(CurrentRecord(app.type, app.base));
  if (r != nullptr && CurrentApp()->record.version != app.version) {
    *r = T::defaults;
    CurrentApp()->record.version = app.version;
    MarkChanged();
  }
  return r;
}

// The record back to its defaults (when there is one).
template <class T>
void ResetRecord(T *r) {
  if (r == nullptr) return;
  *r = T::defaults;
  MarkChanged();
}

// The open explorer window when it is a W; null otherwise.
template <class W>
W *WindowAs() {
  return dynamic_cast<W *>(ExplorerWindow());
}
template <class W>
void SetHelpOf(THelpID id) {
  if (W *w = WindowAs<W>()) w->SetHelpID(id);
}

// Whether the record's test is solved.
template <class T>
bool IsSolved(const T *r) {
  return r != nullptr && (r->test & TestWordStateMask) == TestWordSolved;
}

// The answer of the running test: the check keys go, the equation takes the target and the test
// counts as solved.
template <class T>
void RevealAnswer(T *(*current)()) {
  EmptyCheckKeys(false);
  T *r = current();
  if (r == nullptr || IsSolved(r)) return;
  r->test = TestWordSolved;
  std::copy(std::begin(r->testa), std::end(r->testa), r->a);
  MarkChanged();
}

// A soft key's press that runs the action.
template <void (*Action)()>
bool RunAction(const TMenuItem *, long) {
  Action();
  return true;
}
// A soft key's label that is empty once the test is solved.
template <bool (*Solved)(), uint32_t Id>
const wchar_t *UnlessSolved(const TMenuItem *) {
  return Solved() ? L"" : Text(Id);
}

}  // namespace classroom
