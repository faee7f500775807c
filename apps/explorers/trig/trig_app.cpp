/*
 * Holds the trigonometric explorer's record, its integer wave and test targets, and the menus that
 * act on them. Menu keys edit the record through Change or through the functions at the end, which
 * mark it changed and, where the state of the test calls for it, set another menu. The test word
 * ties this together: NewTest and NextLevel restart it and draw targets, CheckAnswer counts a
 * check and lets the window judge it, and LeaveTest resets the record. The window exists between
 * Plot::Start and Plot::Exit, so code reaching for it tests the pointer first.
 */
#include "apps/explorers/trig/trig_app.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/classroom/explorer_type.h"
#include "apps/explorers/trig/trig_window.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/app_mode_page.h"
#include "runtime/calc_services.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace trigex {

using classroom::Text;

static_assert(TestNone == classroom::TestWordNone && TestRunning == classroom::TestWordRunning &&
                  TestSolved == classroom::TestWordSolved && TestStateMask == classroom::TestWordStateMask,
              "the test word is the one the classroom pieces read");

// The table includes both ends, so entry 64 is the peak, 256, which WaveOffset reads at the top of
// the wave. Plain rounding would give 177 at 31 and 237 at 48; the two assignments after the loop
// set the values the curve is drawn with.
const std::array<int16_t, 65> QuarterWave = [] {
  std::array<int16_t, 65> t{};
  for (long i = 0; i <= 64; ++i) t[size_t(i)] = int16_t(std::lround(256.0 * std::sin(2.0 * M_PI * double(i) / 256.0)));
  t[31] = 176;
  t[48] = 236;
  return t;
}();

int64_t WaveOffset(int64_t x, int64_t A, int64_t B, int64_t C, int64_t D, bool sine) {
  // A full turn is 256 steps. With B=10 a column is 2 steps, so one period takes 128 columns. The
  // cosine is the sine a quarter turn, 64 steps, ahead.
  const int64_t t = x * B / 5;
  const int64_t p = sine ? t : t + 64;
  const int64_t u = p >= 0 ? p : 256 - p;
  // 182/256 turns degrees into steps, close to 256/360: 45° gives 31. A negative C adds two full
  // turns, which leaves the phase alone but keeps the index from going negative: C=-720 gives
  // -511, then 1. This holds only down to -CLimit, so a larger limit needs more turns here.
  const int64_t v = u + C * 182 / 256 + (C < 0 ? 512 : 0);
  const int64_t i = v % 256;
  // The quarter table is folded over the full turn: forwards, backwards, then both again with the
  // sign changed. Step 200 reads entry 56 negated.
  int64_t s;
  if (i <= 63)
    s = QuarterWave[size_t(i)];
  else if (i <= 127)
    s = QuarterWave[size_t(128 - i)];
  else if (i <= 191)
    s = -QuarterWave[size_t(i - 128)];
  else
    s = -QuarterWave[size_t(256 - i)];
  // The table's 256 and the tenths of A leave 16 pixels a unit: 256·10/160 is 16. D is scaled the
  // same way, and each term is cut towards zero by itself.
  return s * A / 160 + 256 * D / 160;
}

int32_t StepOf(int32_t increment) {
  static constexpr int32_t Steps[IncrementCount] = {20, 30, 45};
  // An increment out of range counts as the first setting, so the table is never read past its
  // end.
  return Steps[increment >= 0 && increment < IncrementCount ? increment : 0];
}

void TargetsOf(const long *n, int32_t s, int32_t *target) {
  // A runs from -30 to 27 in threes. The draw that would give 0, a flat line, gives 10 instead.
  const int32_t a = int32_t(3 * n[0] - 30);
  target[ParamA] = a == 0 ? 10 : a;
  // The sign is dropped, so B is 5 to 50 and stays within BLow and BHigh; 0 again becomes 10.
  const int32_t b = int32_t(5 * n[1] - 50);
  target[ParamB] = b == 0 ? 10 : (b < 0 ? -b : b);
  // k skips 0, running from -10 to -1 and from 1 to 10, so there is always a phase shift, at most
  // 450° with the 45° step. For draws 12, 4, 9, 10 and s=30 the targets are 6, 30, -30 and 0.
  const int32_t k = n[2] < 10 ? int32_t(n[2] - 10) : int32_t(n[2] - 9);
  target[ParamC] = k * s;
  target[ParamD] = int32_t(3 * n[3] - 30);
}

// False as well when there are no calculator services.
bool Degrees() { return CalcServices != nullptr && CalcServices->angleMode == 1; }

// Y=SIN(X) at level 4 with no test, the 20° step, the sine and shift flags on and checks allowed.
// The values are given by position, so they follow the order of the struct's fields.
const TTrigExplorer TTrigExplorer::defaults = {{10, 10, 0, 0}, 4, 0, {0, 0, 0, 0}, 0, {1, 1, 0, 0}, 1};

// Brings a loaded record into the ranges the rest relies on: level and increment index tables, and
// the phase limit keeps WaveOffset's index from going negative. Targets get the same limits as the
// user's values, so a stored B of 0 becomes 3.
void Sanitize(TTrigExplorer &r) {
  for (int32_t *v : {r.a, r.testa}) {
    v[ParamA] = classroom::Clamp(v[ParamA], -ALimit, ALimit);
    v[ParamB] = classroom::Clamp(v[ParamB], BLow, BHigh);
    v[ParamC] = classroom::Clamp(v[ParamC], -CLimit, CLimit);
    v[ParamD] = classroom::Clamp(v[ParamD], -DLimit, DLimit);
  }
  if (r.level < 0 || r.level >= LevelCount) r.level = TTrigExplorer::defaults.level;
  if (r.increment < 0 || r.increment >= IncrementCount) r.increment = 0;
  r.test = classroom::SanitizedTest(r.test, CheckPending);
  for (uint8_t &b : r.sincos) b = classroom::Flag(b);
  r.checkAllowed = r.checkAllowed != 0 ? 1 : 0;
}

namespace {

constexpr unsigned RecordTypeId = 0x1205;
constexpr uint32_t Version = 0x00100010;
constexpr uint32_t ExamId = 264;

#define AT(m) offsetof(TTrigExplorer, m)
// Each stored field has its own key, 1 to 6, and its offset in the struct. The number of members
// stands twice, as the template argument and in the header row, and both must follow when a field
// is added.
constexpr TPersistedType<6> RecordType = {
    {RecordTypeId, sizeof(TTrigExplorer), Version, 0, &TTrigExplorer::defaults, L"TTrigExplorer", nullptr,
     classroom::SanitizeOnLoad<TTrigExplorer, Sanitize>, 6, 0},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(a)), 4, L"a"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(level)), 1, L"level"),
     PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(test)), 1, L"test"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(testa)), 4, L"testa"),
     PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(increment)), 1, L"increment"),
     PersistMember(PersistKey(PersistU8, PersistInline, 6, AT(sincos)), 4 | PersistCountLast, L"sincos")}};
#undef AT
static_assert(offsetof(TTrigExplorer, testa) == 24 && offsetof(TTrigExplorer, sincos) == 44 &&
              offsetof(TTrigExplorer, checkAllowed) == 48);

constexpr auto Views = classroom::ExplorerViews(Plot::Start, Plot::Exit, 449);

// The explorer opens in radians (Home's angle mode 0).
constexpr TFormFacts Facts = [] {
  TFormFacts f = classroom::ExplorerFacts({.type = TrigType, .nameId = 12304, .helpId = 448}, ExamId, &RecordType,
                                          sizeof(TTrigExplorer));
  f.angleMode = 1;
  return f;
}();
using App = TFormApp<TTrigExplorer, Facts, Views>;

constexpr auto Window = classroom::WindowAs<CTrigExp>;
constexpr auto SetHelp = classroom::SetHelpOf<CTrigExp>;

// Without a record every flag reads as off, so the menu captions can still be worked out.
bool Flagged(long index) {
  const TTrigExplorer *r = Current();
  return r != nullptr && r->sincos[index] != 0;
}

bool Solved() { return classroom::IsSolved(Current()); }

template <class F>
void Change(F f) {
  if (TTrigExplorer *r = Current()) {
    f(*r);
    classroom::MarkChanged();
  }
  // Captions are computed from the record, so the bar has to be painted again after an edit.
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// Declared ahead because ModeItem calls it, while its definition needs ModeItem.
void SetMainMenu();

const TMenuItem MoveModeItem = {[](const TMenuItem *) { return Text(Flagged(ShiftFlag) ? 12292 : 12293); }, 0,
                                [](const TMenuItem *, long) {
                                  Change([](TTrigExplorer &r) { r.sincos[ShiftFlag] ^= 1; });
                                  return true;
                                },
                                nullptr};
const TMenuItem ModeItem = {[](const TMenuItem *) { return Text(Flagged(EquationFlag) ? 4097 : 4099); }, 0,
                            [](const TMenuItem *, long) {
                              Change([](TTrigExplorer &r) { r.sincos[EquationFlag] ^= 1; });
                              SetHelp(Flagged(EquationFlag) ? 451 : 450);
                              // Comes after the flag has changed, since the fourth key depends on
                              // it.
                              SetMainMenu();
                              return true;
                            },
                            nullptr};
const TMenuItem WaveItem = {[](const TMenuItem *) { return Text(Flagged(SineFlag) ? 12289 : 12288); }, 0,
                            [](const TMenuItem *, long) {
                              Change([](TTrigExplorer &r) { r.sincos[SineFlag] ^= 1; });
                              return true;
                            },
                            nullptr};
const TMenuItem AngleItem = {[](const TMenuItem *) { return Text(Degrees() ? 12290 : 12291); }, 0,
                             [](const TMenuItem *, long) {
                               if (CApp *app = CurrentApp(); app != nullptr && Current() != nullptr) {
                                 // The app's own mode counts radians as 1, as in Facts, whereas
                                 // Degrees tests the services' mode for 1; the two numberings must
                                 // not be mixed.
                                 app->record.angleMode = app->record.angleMode == 1 ? 2 : 1;
                                 classroom::MarkChanged();
                                 if (AppCore.updateModes) AppCore.updateModes();
                               }
                               if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
                               return true;
                             },
                             nullptr};
const TMenuItem TestItem = {nullptr, 4102, classroom::RunAction<NewTest>, nullptr};
const TMenuItem IncrementItem = {[](const TMenuItem *) {
                                   const TTrigExplorer *r = Current();
                                   const uint32_t i = uint32_t(r != nullptr ? r->increment : 0);
                                   // Each unit has three consecutive texts, one for each
                                   // increment: in degrees the 45° step is 12297+2.
                                   return Text((Degrees() ? 12297 : 12294) + i);
                                 },
                                 0,
                                 [](const TMenuItem *, long) {
                                   Change([](TTrigExplorer &r) { r.increment = (r.increment + 1) % IncrementCount; });
                                   return true;
                                 },
                                 nullptr};
const TMenuItem LevelItem = {[](const TMenuItem *) {
                               static constexpr uint32_t Ids[LevelCount] = {4118, 8706, 12302, 12303, 12301};
                               const TTrigExplorer *r = Current();
                               return Text(Ids[r != nullptr ? r->level : 4]);
                             },
                             0, classroom::RunAction<NextLevel>, nullptr};
const TMenuItem CheckItem = {classroom::UnlessSolved<Solved, 1029>, 0, classroom::RunAction<CheckAnswer>, nullptr};
const TMenuItem AnswerItem = {classroom::UnlessSolved<Solved, 4112>, 0, classroom::RunAction<ShowAnswer>, nullptr};
const TMenuItem LeaveItem = {nullptr, 27, classroom::RunAction<LeaveTest>, nullptr};

const TMenuStructure TestMenu = {
    {&AngleItem, &IncrementItem, &LevelItem, &CheckItem, &AnswerItem, &LeaveItem}, 0, nullptr};
// The places of the check and answer keys stay empty, so the remaining keys do not move when a
// test is solved.
const TMenuStructure SolvedMenu = {
    {&AngleItem, &IncrementItem, &LevelItem, &MenuItemNull, &MenuItemNull, &LeaveItem}, 0, nullptr};

// The main menu, its fourth key the move mode while graph mode is on.
void SetMainMenu() {
  const TMenuItem *fourth = Flagged(EquationFlag) ? &MenuItemNull : &MoveModeItem;
  const TMenuStructure m = {{&ModeItem, &WaveItem, &AngleItem, fourth, &TestItem, &IncrementItem}, 0, nullptr};
  m.Set();
}

// The phase target is a multiple of the step set at this moment; changing the increment later does
// not move it. Levels are not considered here, NextLevel does that afterwards.
void DrawTargets(TTrigExplorer &r) {
  long n[4];
  for (long &k : n) k = classroom::RandomBelow(20);
  TargetsOf(n, StepOf(r.increment), r.testa);
}

void Restart(TTrigExplorer &r) {
  // Assigning the whole word also clears the count and a waiting check. The targets are left
  // alone, so callers draw new ones.
  r.test = TestRunning;
  r.checkAllowed = 1;
  r.a[ParamA] = r.a[ParamB] = 10;
  r.a[ParamC] = r.a[ParamD] = 0;
}

}  // namespace

const TApp AppTrigExplorer = App::Record();

void TrigExplorerInstall() { InstallAppOnce(AppTrigExplorer); }

const TPersistedTypeBase *TrigRecordType() { return &RecordType; }

TTrigExplorer *Current() { return classroom::CurrentOf<TTrigExplorer>(AppTrigExplorer); }

void Plot::Start(const TView *) {
  const TTrigExplorer *r = Current();
  if (r == nullptr) return;
  // Start creates the window and Exit deletes it. Without a record there is neither window nor
  // menu.
  classroom::PlaceExplorerWindow(new CTrigExp());
  if ((r->test & TestStateMask) == TestNone)
    SetMainMenu();
  else
    (r->test == TestSolved ? SolvedMenu : TestMenu).Set();
}

void Plot::Exit(const TView *) { classroom::DeleteExplorerWindow(); }

void NewTest() {
  TTrigExplorer *r = Current();
  if (r == nullptr) return;
  Restart(*r);
  // The answer is entered in the equation, so a test begins in equation mode.
  r->sincos[EquationFlag] = 1;
  DrawTargets(*r);
  TestMenu.Set();
  SetHelp(452);
  classroom::MarkChanged();
}

void NextLevel() {
  TTrigExplorer *r = Current();
  if (r == nullptr) return;
  // The new level must be set first, because the lines after the draw go by it. After level 4
  // comes 0.
  r->level = (r->level + 1) % LevelCount;
  Restart(*r);
  if (CTrigExp *w = Window()) w->selected = ParamA;
  DrawTargets(*r);
  int32_t *t = r->testa;
  // Parameters the level does not use get their neutral value, B 1 and C and D 0. At level 3, C is
  // cleared while A, B and D keep their draws.
  if (r->level == 0) t[ParamB] = 10;
  if (r->level <= 1 || r->level == 3) t[ParamC] = 0;
  if (r->level <= 2) t[ParamD] = 0;
  TestMenu.Set();
  classroom::MarkChanged();
}

void CheckAnswer() {
  TTrigExplorer *r = Current();
  if (r == nullptr) return;
  r->sincos[VerdictFlag] = 1;
  // A check is counted only if none is waiting, so pressing again before the verdict adds nothing.
  // One addition raises the count and sets the waiting bit without touching the state: 0x001
  // becomes 0x111.
  if ((r->test & TestStateMask) != TestSolved && (r->test & CheckPending) == 0 && r->checkAllowed)
    r->test += CheckUnit + CheckPending;
  classroom::MarkChanged();
  // Judged last, when the record already holds the count and the verdict flag.
  if (CTrigExp *w = Window()) w->Judge();
}

void HideCheckKeys(Cwindow *, bool, void *) { classroom::EmptyCheckKeys(false); }

void ShowAnswer() { classroom::RevealAnswer(Current); }

void LeaveTest() {
  // The reset goes first, because SetMainMenu chooses the fourth key from the record's flags.
  classroom::ResetRecord(Current());
  SetMainMenu();
  if (CTrigExp *w = Window()) w->selected = ParamA;
}

void ConfirmClear(Cwindow *, bool ok, void *) {
  // A refused question leaves the record, the menu and the selection as they were.
  if (!ok) return;
  classroom::ResetRecord(Current());
  SetMainMenu();
  if (CTrigExp *w = Window()) w->selected = ParamA;
}

}  // namespace trigex
