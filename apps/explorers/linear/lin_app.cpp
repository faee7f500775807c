/*
 * Defines the linear explorer app: its saved record, soft-key menus, slope steps and the test in
 * which the user matches a hidden target line. Soft keys and view callbacks fetch the record
 * through Current, change it and mark it changed; the window is reached separately and may be
 * absent. A test moves from none to running in NewTest and to solved in CheckAnswer or ShowAnswer,
 * and LeaveTest resets the record. The low bits of the test word hold that state and the bits
 * above count checks, so code comparing states must mask first.
 */
#include "apps/explorers/linear/lin_app.h"

#include <array>
#include <cstddef>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/classroom/explorer_type.h"
#include "apps/explorers/linear/lin_window.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/app_mode_page.h"
#include "decimal/zq.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace linexpapp {

using classroom::Text;

static_assert(TestNone == classroom::TestWordNone && TestRunning == classroom::TestWordRunning &&
                  TestSolved == classroom::TestWordSolved && TestStateMask == classroom::TestWordStateMask,
              "the test word is the one the classroom pieces read");

// The entries from 0 up must stay in ascending order, because OnTable keeps the last one that
// fits. 50 stands twice to fill the sixteen places that TargetOf indexes.
const int8_t Slopes[16] = {-50, -20, -10, -5, -3, -2, -1, 0, 1, 2, 3, 5, 10, 20, 50, 50};

int32_t StepOf(int32_t increment) {
  static constexpr int32_t Steps[IncrementCount] = {10, 20, 5};
  // An increment outside the table falls back to the first step, 10, so a bad index never reads
  // past the array.
  return Steps[increment >= 0 && increment < IncrementCount ? increment : 0];
}

// Moves the magnitude one table step up and keeps the sign: -3 becomes -5 and 10 becomes 20. Zero
// counts as positive and grows to 1, and 50 stays 50. A value between entries goes to the next
// one, 7 to 10.
int32_t GrownSlope(int32_t m) {
  const int32_t sign = m < 0 ? -1 : 1, t = m < 0 ? -m : m;
  const int32_t grown = t == 0 ? 1 : t == 1 ? 2 : t == 2 ? 3 : t <= 4 ? 5 : t <= 9 ? 10 : t <= 19 ? 20 : 50;
  return sign * grown;
}

// The reverse of GrownSlope: -5 becomes -3 and 50 becomes 20. Both 1 and -1 end at 0, where the
// sign is lost, so growing again after that leads to positive slopes.
int32_t ShrunkSlope(int32_t m) {
  const int32_t sign = m < 0 ? -1 : 1, t = m < 0 ? -m : m;
  const int32_t shrunk = t > 50 ? 50 : t > 20 ? 20 : t > 10 ? 10 : t > 5 ? 5 : t > 3 ? 3 : t == 3 ? 2 : t == 2 ? 1 : 0;
  return sign * shrunk;
}

// One number n picks both parameters. For n = 17 the index wraps to 1, giving slope -20, and the
// intercept is 5 * 17 - 50 = 35, or 0 at level 0. The second modulo keeps the index within 0 to 15
// for a negative n too.
void TargetOf(long n, int32_t level, int32_t *target) {
  target[ParamSlope] = Slopes[((n % 16) + 16) % 16];
  target[ParamIntercept] = level == 0 ? 0 : int32_t(5 * n - 50);
}

// The values are positional and follow the member order: line {10, 0}, level 1, no test, an empty
// target, first increment, graph on, modified set. Resets and version changes copy this whole
// record.
const TLinExplorer TLinExplorer::defaults = {{10, 0}, 1, 0, {0, 0}, 0, 1, 1, {0, 0}};

namespace {

// A slope onto the largest magnitude of the table not above it.
int32_t OnTable(int32_t m) {
  const int32_t sign = m < 0 ? -1 : 1;
  // Widening before the negation keeps the smallest int32_t from overflowing.
  const int64_t t = m < 0 ? -int64_t(m) : m;
  int32_t best = 0;
  // The last entry that fits wins: 7 gives 5, 100 gives 50, and -30 gives -20 once the sign is put
  // back.
  for (int8_t s : Slopes)
    if (s >= 0 && s <= t) best = s;
  return sign * best;
}

}  // namespace

// The target goes through the same limits as the user's line, since CheckAnswer compares the two
// for equality and RevealAnswer copies one over the other. Running it again on a record already in
// range changes nothing.
void Sanitize(TLinExplorer &r) {
  r.a[ParamSlope] = OnTable(r.a[ParamSlope]);
  r.testa[ParamSlope] = OnTable(r.testa[ParamSlope]);
  r.a[ParamIntercept] = classroom::Clamp(r.a[ParamIntercept], -BLimit, BLimit);
  r.testa[ParamIntercept] = classroom::Clamp(r.testa[ParamIntercept], -BLimit, BLimit);
  if (r.level < 0 || r.level >= LevelCount) r.level = TLinExplorer::defaults.level;
  if (r.increment < 0 || r.increment >= IncrementCount) r.increment = 0;
  r.test = classroom::SanitizedTest(r.test);
  r.graph = classroom::Flag(r.graph);
  r.ismodified = classroom::Flag(r.ismodified);
  r.unused[0] = r.unused[1] = 0;
}

namespace {

constexpr unsigned RecordTypeId = 0x1203;
constexpr uint32_t Version = 0x000E000E;
constexpr uint32_t ExamId = 242;

#define AT(m) offsetof(TLinExplorer, m)
// Each saved member has its own key number, and the last row carries PersistCountLast, so a row
// added at the end must take that mark over. The unused bytes are not listed; Sanitize sets them
// to zero.
constexpr TPersistedType<8> RecordType = {
    {RecordTypeId, sizeof(TLinExplorer), Version, 0, &TLinExplorer::defaults, L"TLinExplorer", nullptr,
     classroom::SanitizeOnLoad<TLinExplorer, Sanitize>, 8, 0},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(a)), 2, L"a"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(level)), 1, L"level"),
     PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(test)), 1, L"test"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(testa)), 2, L"testa"),
     PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(increment)), 1, L"increment"),
     PersistMember(PersistKey(PersistU8, PersistInline, 6, AT(graph)), 1, L"graph"),
     PersistMember(PersistKey(PersistU8, PersistInline, 7, AT(ismodified)), 1 | PersistCountLast, L"ismodified")}};
#undef AT
// Pins the layout: two 4-byte values, level and test fill 16 bytes before testa, and testa with
// increment takes 12 more, up to graph at 28.
static_assert(offsetof(TLinExplorer, testa) == 16 && offsetof(TLinExplorer, graph) == 28 &&
              offsetof(TLinExplorer, ismodified) == 29);

constexpr auto Views = classroom::ExplorerViews(Plot::Start, Plot::Exit, 549);

// Minimum and maximum take the same number, so the function accepts exactly that many arguments.
// In both rows below the mask has one low bit set per argument: 0xF for four, 0x7 for three.
constexpr TZQVarFuncDef FunctionRow(const wchar_t *name, TZQEvaluate fn, uint8_t args, uint16_t mask, uint32_t help,
                                    uint16_t command) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = fn;
  row.minArgs = args;
  row.maxArgs = args;
  row.evalMask = mask;
  row.flags = VarFuncAppVisible | VarFuncCaseSensitive;
  row.helpId = help;
  row.commandId = command;
  row.commandId2 = ExamId;
  return row;
}

constinit const TZQVarFuncDef Functions[] = {
    FunctionRow(L"SolveForSlope", SolveForSlope, 4, 0xF, 553, 243),
    FunctionRow(L"SolveForYIntercept", SolveForYIntercept, 3, 0x7, 554, 244),
};

constexpr TFormFacts Facts = classroom::ExplorerFacts({.type = LinType, .nameId = 8704, .helpId = 548}, ExamId,
                                                      &RecordType, sizeof(TLinExplorer), FormFuncGroups<Functions>);
using App = TFormApp<TLinExplorer, Facts, Views>;

constexpr auto Window = classroom::WindowAs<CLinExp>;
constexpr auto SetHelp = classroom::SetHelpOf<CLinExp>;

bool Solved() { return classroom::IsSolved(Current()); }

// Applies an edit to the record and marks it changed. The menu bar is repainted because the labels
// are computed from the record when drawn, and would otherwise show the old setting.
template <class F>
void Change(F f) {
  if (TLinExplorer *r = Current()) {
    f(*r);
    classroom::MarkChanged();
  }
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

bool GraphOn() {
  const TLinExplorer *r = Current();
  return r != nullptr && r->graph != 0;
}

const TMenuItem EquationItem = {[](const TMenuItem *) { return Text(GraphOn() ? 4097 : 4098); }, 0,
                                [](const TMenuItem *, long) {
                                  Change([](TLinExplorer &r) { r.graph = 0; });
                                  SetHelp(551);
                                  return true;
                                },
                                nullptr};
const TMenuItem GraphItem = {[](const TMenuItem *) { return Text(GraphOn() ? 4100 : 4099); }, 0,
                             [](const TMenuItem *, long) {
                               Change([](TLinExplorer &r) { r.graph = 1; });
                               SetHelp(550);
                               return true;
                             },
                             nullptr};
const TMenuItem IncrementItem = {[](const TMenuItem *) {
                                   const TLinExplorer *r = Current();
                                   // The increment is added to the first string id, so the label
                                   // strings must have consecutive ids in the order of the steps
                                   // in StepOf.
                                   return Text(4103 + uint32_t(r != nullptr ? r->increment : 0));
                                 },
                                 0,
                                 [](const TMenuItem *, long) {
                                   Change([](TLinExplorer &r) { r.increment = (r.increment + 1) % IncrementCount; });
                                   return true;
                                 },
                                 nullptr};
const TMenuItem LevelItem = {[](const TMenuItem *) {
                               const TLinExplorer *r = Current();
                               return Text(r != nullptr && r->level == 0 ? 4118 : 8706);
                             },
                             0, classroom::RunAction<NextLevel>, nullptr};
const TMenuItem TestItem = {nullptr, 4102, classroom::RunAction<NewTest>, nullptr};
// An empty label does not take the action away, so CheckAnswer and RevealAnswer test for a solved
// state themselves.
const TMenuItem CheckItem = {classroom::UnlessSolved<Solved, 1029>, 0, classroom::RunAction<CheckAnswer>, nullptr};
const TMenuItem AnswerItem = {classroom::UnlessSolved<Solved, 4112>, 0, classroom::RunAction<ShowAnswer>, nullptr};
const TMenuItem LeaveItem = {nullptr, 27, classroom::RunAction<LeaveTest>, nullptr};

const TMenuStructure MainMenu = {
    {&EquationItem, &GraphItem, &IncrementItem, &LevelItem, &TestItem, &MenuItemNull}, 0, nullptr};
// Check and answer must stay in the fourth and fifth places, the ones EmptyCheckKeys empties by
// index.
const TMenuStructure TestMenu = {
    {&MenuItemNull, &MenuItemNull, &LevelItem, &CheckItem, &AnswerItem, &LeaveItem}, 0, nullptr};
// Matches what TestMenu becomes once its check keys are emptied, so a solved test looks the same
// when the view is opened again.
const TMenuStructure SolvedMenu = {
    {&MenuItemNull, &MenuItemNull, &LevelItem, &MenuItemNull, &MenuItemNull, &LeaveItem}, 0, nullptr};

}  // namespace

const TApp AppLinExplorer = App::Record();

void LinExplorerInstall() { InstallAppOnce(AppLinExplorer); }

const TPersistedTypeBase *LinRecordType() { return &RecordType; }

TLinExplorer *Current() { return classroom::CurrentOf<TLinExplorer>(AppLinExplorer); }

void Plot::Start(const TView *) {
  const TLinExplorer *r = Current();
  if (r == nullptr) return;
  // The menu follows the saved state, so a test that was running or solved when the view closed
  // resumes with its own keys.
  const int32_t state = r->test & TestStateMask;
  (state == TestSolved ? SolvedMenu : state == TestRunning ? TestMenu : MainMenu).Set();
  auto *w = new CLinExp();
  classroom::PlaceExplorerWindow(w);
}

void Plot::Exit(const TView *) { classroom::DeleteExplorerWindow(); }

void NextLevel() {
  TLinExplorer *r = Current();
  if (r == nullptr) return;
  r->level = (r->level + 1) % LevelCount;
  classroom::MarkChanged();
  // The target depends on the level, so changing level during a test, even a solved one, draws a
  // new target and drops the check count.
  if (r->test != 0) NewTest();
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

void NewTest() {
  TLinExplorer *r = Current();
  if (r == nullptr) return;
  // Plain assignment also clears the count of checks from an earlier test.
  r->test = TestRunning;
  // Set so that the first check of the new test is counted.
  r->ismodified = 1;
  // A random 0.62 scales to 12.4 and floors to 12, which TargetOf turns into slope 10 and, at
  // level 1, intercept 10.
  zqreal scaled = zq::Round12(zq::Mul(classroom::NextRandom(), zq::FromLong(20)));
  TargetOf(zq::FloorToLong(scaled), r->level, r->testa);
  r->a[ParamSlope] = 10;
  r->a[ParamIntercept] = 0;
  TestMenu.Set();
  r->graph = 0;
  SetHelp(552);
  classroom::MarkChanged();
}

void CheckAnswer() {
  TLinExplorer *r = Current();
  if (r == nullptr || (r->test & TestStateMask) == TestSolved) return;
  // Pressing check again while the flag is still clear compares the line but adds nothing to the
  // count.
  if (r->ismodified) {
    r->test += CheckUnit;
    r->ismodified = 0;
  }
  classroom::MarkChanged();
  // The intercept counts at level 1 alone; at level 0 the slope decides, and the drawing below
  // uses 0 for the intercept.
  const bool wrong =
      r->a[ParamSlope] != r->testa[ParamSlope] || (r->level == 1 && r->a[ParamIntercept] != r->testa[ParamIntercept]);
  if (wrong) {
    if (CLinExp *w = Window()) {
      w->DrawRetries();
      // The user's values are drawn first and held for up to 500 ms or until a key, then the
      // target's values are drawn. The test stays running, so the user can try again.
      w->fromDraw(r->a[ParamSlope], r->level == 0 ? 0 : r->a[ParamIntercept]);
      classroom::ShowAndWait(500);
      w->fromDraw(r->testa[ParamSlope], r->level == 0 ? 0 : r->testa[ParamIntercept]);
    }
    return;
  }
  // The OR sets the state bits and keeps the count above them, whereas RevealAnswer overwrites the
  // whole word and loses the count.
  r->test |= TestSolved;
  classroom::ShowMessage(8705, L"", &InformationBitmap, HideCheckKeys);
}

// Runs as the message box callback after a right answer and ignores how the box was closed, as the
// test is solved either way.
void HideCheckKeys(Cwindow *, bool, void *) { classroom::EmptyCheckKeys(true); }

void ShowAnswer() { classroom::RevealAnswer(Current); }

void LeaveTest() {
  // The whole record goes back to its defaults, so level, increment and line are lost along with
  // the test. The graph flag returns to 1, which fits help page 550, the one GraphItem sets.
  classroom::ResetRecord(Current());
  MainMenu.Set();
  SetHelp(550);
}

void ConfirmClear(Cwindow *, bool ok, void *) {
  if (!ok) return;
  classroom::ResetRecord(Current());
  // The selection lives in the window and not in the record, so the reset does not reach it and it
  // is set back here.
  if (CLinExp *w = Window()) w->selected = ParamSlope;
}

void GrowSlope() {
  TLinExplorer *r = Current();
  if (r == nullptr) return;
  const int32_t m = GrownSlope(r->a[ParamSlope]);
  // At 50 or -50 the slope does not grow, and the app is then not marked changed.
  if (m != r->a[ParamSlope]) {
    r->a[ParamSlope] = m;
    classroom::MarkChanged();
  }
}

void ShrinkSlope() {
  TLinExplorer *r = Current();
  if (r == nullptr) return;
  const int32_t m = ShrunkSlope(r->a[ParamSlope]);
  // A slope of 0 stays 0, so nothing is marked for saving.
  if (m != r->a[ParamSlope]) {
    r->a[ParamSlope] = m;
    classroom::MarkChanged();
  }
}

}  // namespace linexpapp
