/*
 * Keeps the quadratic explorer's equation, level and test in one record, and holds the menu
 * actions, test logic and steps of a that change it. NewTest draws a target and clears the count,
 * CheckAnswer counts and compares, and LeaveTest resets the record and brings back the main menu.
 * The level decides which of h and v are held at 0 and which parameters a check compares, so it
 * must be set before a target is drawn. Actions reach the record through Current and the window
 * through Window, either of which can be null. Loaded records pass through Sanitize, because level
 * and increment later pick table entries and texts.
 */
#include "apps/explorers/quadratic/quad_app.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/classroom/explorer_type.h"
#include "apps/explorers/quadratic/quad_window.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/app_mode_page.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace quadexpapp {

using classroom::Text;

static_assert(TestNone == classroom::TestWordNone && TestRunning == classroom::TestWordRunning &&
                  TestSolved == classroom::TestWordSolved && TestStateMask == classroom::TestWordStateMask,
              "the test word is the one the classroom pieces read");

// Sorted and symmetric about the 0 at index 7, which lets GrowA and ShrinkA work on magnitudes in
// the upper half alone.
const int8_t AValues[15] = {-50, -20, -10, -5, -3, -2, -1, 0, 1, 2, 3, 5, 10, 20, 50};

// Each table value finds its own index. A value between two entries takes the greater one: 30
// gives 14 (50), and -30 gives 1 (-20). Values beyond the ends take the end entries.
long LadderIndex(int64_t t) {
  if (t < -49) return 0;
  if (t >= 50) return 14;
  if (t < -19) return 1;
  if (t < -9) return 2;
  if (t < -4) return 3;
  if (t < -2) return 4;
  if (t == -2) return 5;
  if (t < 0) return 6;
  if (t == 0) return 7;
  if (t == 1) return 8;
  if (t == 2) return 9;
  if (t == 3) return 10;
  if (t < 6) return 11;
  if (t <= 10) return 12;
  if (t <= 20) return 13;
  return 14;
}

int32_t StepOf(int32_t increment) {
  static constexpr int32_t Steps[IncrementCount] = {10, 20, 5};
  // A setting outside the table counts as 0, one whole unit.
  return Steps[increment >= 0 && increment < IncrementCount ? increment : 0];
}

// Starts as Y=X² at the full level with no test, in graph mode with whole-unit targets. The
// changed flag is set, so a first check would count.
const TQuadExplorer TQuadExplorer::defaults = {{10, 0, 0}, 3, 0, {0, 0, 0}, 0, {0, 1, 1, 1}};

void Sanitize(TQuadExplorer &r) {
  // Both a values are snapped to the table, for instance 7 to 10, since stepping and checking
  // expect table entries.
  for (int32_t *a : {&r.a[ParamA], &r.testa[ParamA]}) *a = AValues[LadderIndex(*a)];
  r.a[ParamH] = classroom::Clamp(r.a[ParamH], -HLimit, HLimit);
  r.testa[ParamH] = classroom::Clamp(r.testa[ParamH], -HLimit, HLimit);
  r.a[ParamV] = classroom::Clamp(r.a[ParamV], -VLimit, VLimit);
  r.testa[ParamV] = classroom::Clamp(r.testa[ParamV], -VLimit, VLimit);
  // The level indexes the label table of LevelItem, so an outside value must not survive.
  if (r.level < 0 || r.level >= LevelCount) r.level = TQuadExplorer::defaults.level;
  if (r.increment < 0 || r.increment >= IncrementCount) r.increment = 0;
  // The state is one of the three, and the count stays far from overflowing.
  r.test = classroom::SanitizedTest(r.test);
  for (uint8_t &b : r.blink) b = classroom::Flag(b);
}

namespace {

// ---- The record ---------------------------------------------------------------------------------

constexpr unsigned RecordTypeId = 0x1204;
constexpr uint32_t Version = 0x000B000B;

#define AT(m) offsetof(TQuadExplorer, m)
constexpr TPersistedType<6> RecordType = {
    {RecordTypeId, sizeof(TQuadExplorer), Version, 0, &TQuadExplorer::defaults, L"TQuadExplorer", nullptr,
     classroom::SanitizeOnLoad<TQuadExplorer, Sanitize>, 6, 0},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(a)), 3, L"a"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(level)), 1, L"level"),
     PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(test)), 1, L"test"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(testa)), 3, L"testa"),
     PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(increment)), 1, L"increment"),
     PersistMember(PersistKey(PersistU8, PersistInline, 6, AT(blink)), 4 | PersistCountLast, L"blink")}};
#undef AT
// The stored layout depends on these offsets: a, level and test fill the first 20 bytes, then
// testa and increment reach 36. Moving a field breaks the build here instead of shifting stored
// data silently.
static_assert(offsetof(TQuadExplorer, testa) == 20 && offsetof(TQuadExplorer, blink) == 36);

// ---- The type -----------------------------------------------------------------------------------

constexpr uint32_t ExamId = 253;

constexpr auto Views = classroom::ExplorerViews(Plot::Start, Plot::Exit, 444, ViewTitles::PlotSetup);

constexpr TZQVarFuncDef FunctionRow(const wchar_t *name, TZQEvaluate fn, uint16_t command) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = fn;
  // Equal minimum and maximum fix both functions at exactly three arguments.
  row.minArgs = 3;
  row.maxArgs = 3;
  row.evalMask = 0x7;
  row.flags = VarFuncMapLists | VarFuncAppVisible | VarFuncCaseSensitive;
  row.helpId = 443;
  row.commandId = command;
  row.commandId2 = ExamId;
  return row;
}

constinit const TZQVarFuncDef Functions[] = {
    FunctionRow(L"SOLVE", QuadSolve, 254),
    FunctionRow(L"DELTA", QuadDelta, 255),
};

constexpr TFormFacts Facts = classroom::ExplorerFacts({.type = QuadType, .nameId = 4111, .helpId = 443}, ExamId,
                                                      &RecordType, sizeof(TQuadExplorer), FormFuncGroups<Functions>);
using App = TFormApp<TQuadExplorer, Facts, Views>;

// ---- The menus ----------------------------------------------------------------------------------

constexpr auto Window = classroom::WindowAs<CQuadExp>;
constexpr auto SetHelp = classroom::SetHelpOf<CQuadExp>;

void SetSelected(long p) {
  // Without a window there is no selection to set, and the call does nothing.
  if (CQuadExp *w = Window()) w->selected = p;
}

// Writes through the current record, marking the app changed.
template <class F>
void Change(F f) {
  // With no current record the change is skipped, and the app is not marked as changed.
  if (TQuadExplorer *r = Current()) {
    f(*r);
    classroom::MarkChanged();
  }
}

bool Flagged(long index) {
  const TQuadExplorer *r = Current();
  return r != nullptr && r->blink[index] != 0;
}

// This item and GraphItem read the same flag, so choosing one changes both labels. The menu bar is
// flagged for repainting for that reason.
const TMenuItem EquationItem = {[](const TMenuItem *) { return Text(Flagged(BlinkGraph) ? 4097 : 4098); }, 0,
                                [](const TMenuItem *, long) {
                                  Change([](TQuadExplorer &r) { r.blink[BlinkGraph] = 0; });
                                  SetHelp(446);
                                  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
                                  return true;
                                },
                                nullptr};
const TMenuItem GraphItem = {[](const TMenuItem *) { return Text(Flagged(BlinkGraph) ? 4100 : 4099); }, 0,
                             [](const TMenuItem *, long) {
                               Change([](TQuadExplorer &r) { r.blink[BlinkGraph] = 1; });
                               SetHelp(445);
                               if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
                               return true;
                             },
                             nullptr};
const TMenuItem IncrementItem = {[](const TMenuItem *) {
                                   const TQuadExplorer *r = Current();
                                   return Text(4103 + uint32_t(r != nullptr ? r->increment : 0));
                                 },
                                 0,
                                 [](const TMenuItem *, long) {
                                   // Cycles 0, 1, 2 and back to 0; the label ids follow the same
                                   // order from 4103.
                                   Change([](TQuadExplorer &r) { r.increment = (r.increment + 1) % IncrementCount; });
                                   if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
                                   return true;
                                 },
                                 nullptr};
const TMenuItem LevelItem = {[](const TMenuItem *) {
                               static constexpr uint32_t Ids[LevelCount] = {4118, 8706, 12302, 12303};
                               const TQuadExplorer *r = Current();
                               // Without a record the label falls back to level 3, the default
                               // level.
                               return Text(Ids[r != nullptr ? r->level : 3]);
                             },
                             0, classroom::RunAction<NextLevel>, nullptr};
const TMenuItem TestItem = {nullptr, 4102,
                            [](const TMenuItem *, long) {
                              SetHelp(447);
                              NewTest();
                              return true;
                            },
                            nullptr};
const TMenuItem HalfUnitsItem = {[](const TMenuItem *) { return Text(Flagged(BlinkWholeUnits) ? 4109 : 4110); }, 0,
                                 [](const TMenuItem *, long) {
                                   // The flag has to be written before NewTest, which reads it to
                                   // choose the target's grid and the step.
                                   Change([](TQuadExplorer &r) { r.blink[BlinkWholeUnits] = 0; });
                                   NewTest();
                                   return true;
                                 },
                                 nullptr};
const TMenuItem WholeUnitsItem = {[](const TMenuItem *) { return Text(Flagged(BlinkWholeUnits) ? 4108 : 4107); }, 0,
                                  [](const TMenuItem *, long) {
                                    Change([](TQuadExplorer &r) { r.blink[BlinkWholeUnits] = 1; });
                                    NewTest();
                                    return true;
                                  },
                                  nullptr};
const TMenuItem CheckItem = {nullptr, 1029, classroom::RunAction<CheckAnswer>, nullptr};
const TMenuItem AnswerItem = {nullptr, 4112, classroom::RunAction<ShowAnswer>, nullptr};
const TMenuItem LeaveItem = {nullptr, 27, classroom::RunAction<LeaveTest>, nullptr};

const TMenuStructure MainMenu = {
    {&EquationItem, &GraphItem, &IncrementItem, &LevelItem, &TestItem, &MenuItemNull}, 0, nullptr};
const TMenuStructure TestMenu = {
    {&HalfUnitsItem, &WholeUnitsItem, &LevelItem, &CheckItem, &AnswerItem, &LeaveItem}, 0, nullptr};
// A solved test has nothing left to check or reveal, so those two places are empty.
const TMenuStructure SolvedMenu = {
    {&HalfUnitsItem, &WholeUnitsItem, &LevelItem, &MenuItemNull, &MenuItemNull, &LeaveItem}, 0, nullptr};

// The level's forced values of an equation, and the parameter it edits.
void ForceLevel(int32_t level, int32_t *values) {
  // Level 0 keeps neither shift, level 1 keeps h, level 2 keeps v and level 3 keeps both.
  if (level == 0 || level == 2) values[ParamH] = 0;
  if (level == 0 || level == 1) values[ParamV] = 0;
}
// Level 3 edits all three parameters, so callers handle it separately and do not rely on the
// ParamA returned for it.
long LevelParameter(int32_t level) { return level == 1 ? ParamH : (level == 2 ? ParamV : ParamA); }

// A target coordinate: n = trunc(20 r) until whole * n + wholeBase (or half * n + halfBase) lies
// within the limit.
int32_t DrawCoordinate(bool whole, int32_t wholeBase, int32_t halfBase, int32_t limit) {
  // Draws outside the limit are repeated, not clamped, so the end values do not pile up. For a
  // whole v the base is -100 and the limit 70: n 2 gives -80 and is drawn again, n 3 gives -70 and
  // is kept. Base and limit must leave some n acceptable, or the loop would not end.
  for (;;) {
    const long n = classroom::RandomBelow(20);
    const int32_t t = whole ? int32_t(10 * n) + wholeBase : int32_t(5 * n) + halfBase;
    if (t >= -limit && t <= limit) return t;
  }
}

}  // namespace

const TApp AppQuadExplorer = App::Record();

void QuadExplorerInstall() { InstallAppOnce(AppQuadExplorer); }

const TPersistedTypeBase *QuadRecordType() { return &RecordType; }

TQuadExplorer *Current() { return classroom::CurrentOf<TQuadExplorer>(AppQuadExplorer); }

void SetMenuForRecord() {
  TQuadExplorer *r = Current();
  if (r == nullptr) return;
  // Without a test the user's choice of graph or equation mode is left alone.
  if ((r->test & TestStateMask) == TestNone) {
    MainMenu.Set();
    return;
  }
  (r->test == TestSolved ? SolvedMenu : TestMenu).Set();
  // A test is answered by editing the equation, so its menus go with equation mode.
  r->blink[BlinkGraph] = 0;
  classroom::MarkChanged();
}

void Plot::Start(const TView *) {
  if (Current() == nullptr) return;
  // The window made here lives until Exit deletes it.
  classroom::PlaceExplorerWindow(new CQuadExp());
  SetMenuForRecord();
}

void Plot::Exit(const TView *) { classroom::DeleteExplorerWindow(); }

void NextLevel() {
  TQuadExplorer *r = Current();
  if (r == nullptr) return;
  // Wraps from 3 to 0. The level is stored first because NewTest and ForceLevel both depend on it.
  r->level = (r->level + 1) % LevelCount;
  classroom::MarkChanged();
  // A target drawn for the old level may use parameters the new one lacks, so a test in progress
  // or solved starts over.
  if (r->test != 0) NewTest();
  // Clears shifts the new level does not have: going from 3 to 0 sets h and v to 0.
  ForceLevel(r->level, r->a);
  // At level 3 every parameter can be edited, so the selection stays where it was.
  if (r->level != 3) SetSelected(LevelParameter(r->level));
}

void NewTest() {
  TQuadExplorer *r = Current();
  if (r == nullptr) return;
  const bool whole = r->blink[BlinkWholeUnits] != 0;
  // The step is matched to the target's grid, replacing the user's setting: a target of 25 could
  // not be reached from 0 in whole units.
  r->increment = whole ? 0 : 2;
  r->testa[ParamH] = DrawCoordinate(whole, -50, -100, HLimit);
  r->testa[ParamV] = DrawCoordinate(whole, -100, -50, VLimit);
  r->testa[ParamA] = AValues[classroom::RandomBelow(14)];
  // Must follow the draws, which fill h and v whatever the level.
  ForceLevel(r->level, r->testa);
  if (r->level != 3) SetSelected(LevelParameter(r->level));
  TestMenu.Set();
  // Assigning the whole word also sets the count of checks to 0.
  r->test = TestRunning;
  // The user starts from Y=X², whatever equation was there before.
  r->a[ParamA] = 10;
  r->a[ParamH] = r->a[ParamV] = 0;
  r->blink[BlinkGraph] = 0;
  // Set so that a check of the untouched starting equation counts too.
  r->blink[BlinkChanged] = 1;
  classroom::MarkChanged();
}

void CheckAnswer() {
  TQuadExplorer *r = Current();
  if (r == nullptr) return;
  classroom::MarkChanged();
  // Checking the same equation again costs nothing: the target is only replayed, and the count
  // stays.
  if (r->blink[BlinkChanged] == 0) {
    r->blink[BlinkReplay] = 1;
    return;
  }
  r->blink[BlinkChanged] = 0;
  r->blink[BlinkReplay] = 1;
  // Adds one to the count in the upper bits and leaves the state bits as they are.
  r->test += CheckUnit;
  bool right = true;
  // Level 3 compares a, h and v; the other levels compare just the one they edit. Whole tenths
  // allow an exact comparison.
  for (long p = ParamA; p <= ParamV; ++p)
    if ((r->level == 3 || LevelParameter(r->level) == p) && r->a[p] != r->testa[p]) right = false;
  if (!right) return;
  r->blink[BlinkReplay] = 0;
  // Turns running into solved while keeping the count: 0x301 becomes 0x303, and the shift below
  // gives 3.
  r->test |= TestSolved;
  classroom::EmptyCheckKeys(false);
  classroom::ShowMessage(4115, std::to_wstring(r->test >> 8) + L"\n" + Text(4114), &InformationBitmap, nullptr);
}

void ShowAnswer() { classroom::RevealAnswer(Current); }

void LeaveTest() {
  classroom::ResetRecord(Current());
  MainMenu.Set();
}

void GrowA() {
  TQuadExplorer *r = Current();
  if (r == nullptr) return;
  const int32_t a = r->a[ParamA];
  // Zero counts as positive, so growing from 0 gives 1.
  const int32_t sign = a < 0 ? -1 : 1;
  // The magnitude is taken in 64 bits because negating the lowest 32-bit value would overflow. Its
  // index is 7 to 14, so a step up moves away from 0: -5 has magnitude 5 at index 11, the next
  // entry is 10, and a becomes -10. At 14 the value stays.
  const long i = LadderIndex(a < 0 ? -int64_t(a) : a);
  r->a[ParamA] = sign * AValues[i == 14 ? 14 : i + 1];
  classroom::MarkChanged();
}

void ShrinkA() {
  TQuadExplorer *r = Current();
  // Zero must return here: its index is 7, and the entry below is -1, which would move away from
  // 0.
  if (r == nullptr || r->a[ParamA] == 0) return;
  const int32_t a = r->a[ParamA];
  const int32_t sign = a < 0 ? -1 : 1;
  const long i = LadderIndex(a < 0 ? -int64_t(a) : a);
  // The magnitude is at least 1, so the index is at least 8 and the entry below is 0 or positive.
  // From -1 this gives 0.
  r->a[ParamA] = sign * AValues[i - 1];
  classroom::MarkChanged();
}

}  // namespace quadexpapp
