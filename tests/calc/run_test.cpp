// The calculator running on its firmware thread: start-up by the persistent bits, the main loop
// and its nested runs, the host's save-then-stop, and views.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "calc/core/views.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "runtime/filestore.h"
#include "ui/events/key_codes.h"
#include "runtime/platform_bits.h"
#include "runtime/platform_leds.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

// Qt last: its keywords clash with names of the firmware headers.
#include <QFile>
#include <QSettings>

namespace {

bool Exists(const CCalcFolder &folder, const std::string &name) {
  FILE *f = std::fopen(folder.Path(name).c_str(), "rb");
  if (f != nullptr) std::fclose(f);
  return f != nullptr;
}

// Writes "calc.zqsettings" with 5 digits, as a calculator of an earlier run did.
void EarlierRun() {
  CCalc calc;
  calc.calcData.displayPrecision = 5;
  ASSERT_TRUE(SaveCalcData(calc));
}

long MessageBoxes() {
  long n = 0;
  for (Cbitmap *b = Desktop->firstChild; b != nullptr; b = b->nextSibling)
    n += dynamic_cast<CMessageBox *>(b) != nullptr;
  return n;
}

TEST(StartUp, InterruptedInitialisationResetsTheSettings) {
  CCalcFolder folder;
  EarlierRun();
  PermanentBitWrite(3);
  {
    CCalcHarness firmware;
    firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.displayPrecision, 8u); });
    // The file stays: it holds the Home variables and the lists of notes, programs and apps too
    // (tests/home/foreign_backup_test.cpp).
    EXPECT_TRUE(Exists(folder, "calc.zqsettings"));
    EXPECT_EQ(PermanentBitRead(), 0) << "the first idle pass";
  }
}

TEST(StartUp, CleanRunLoadsTheState) {
  CCalcFolder folder;
  EarlierRun();
  PermanentBitWrite(0);
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.displayPrecision, 5u); });
}

std::vector<long> BitsSeen;
void RecordBitsAtHome(const TView *) { BitsSeen.push_back(PermanentBitRead()); }
void RecordBitsAtFirstPass(uintptr_t) {
  Calc->ClearPendingCallback(RecordBitsAtFirstPass);
  BitsSeen.push_back(PermanentBitRead());
}

TEST(StartUp, BitsAreWrittenThreeFourZero) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  BitsSeen.clear();
  static void (*homeStart)(const TView *) = nullptr;
  {
    CCalcHarness firmware([](CCalc &calc) {
      // The wiring has filled Home's row; Home opens during the initialisation.
      homeStart = SystemViews.rows[ViewHome].Start;
      SystemViews.rows[ViewHome].Start = RecordBitsAtHome;
      calc.SetPendingCallback(RecordBitsAtFirstPass, 0);
    });
    firmware.RunOnFirmware([] {
      SystemViews.rows[ViewHome].Start = homeStart;
      BitsSeen.push_back(PermanentBitRead());
    });
  }
  EXPECT_EQ(BitsSeen, std::vector<long>({3, 4, 0}));
}

// The shell's settings store (which holds the bits) lost or filled with rubbish after a clean quit:
// the calculator's own files are loaded as they are.
TEST(StartUp, LostOrDamagedShellSettingsKeepTheCalculatorsState) {
  for (const bool damaged : {false, true}) {
    CCalcFolder folder;
    {
      CCalc calc;
      calc.calcData.displayPrecision = 5;
      TZQObj::Release(calc.RARZT[0]);
      calc.RARZT[0] = EvalText(L"42");
      calc.RARZT[0]->IncRef();
      calc.AddToStack(EvalText(L"6*7"), {8, 0}, false);
      ASSERT_TRUE(SaveAllCalcData(calc));
    }
    PermanentBitWrite(0);
    const QString store = QSettings().fileName();
    QFile::remove(store);
    if (damaged) {
      QFile file(store);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      QByteArray rubbish(4096, '\0');
      for (int i = 0; i < rubbish.size(); ++i) rubbish[i] = char((i * 7919 + 13) % 251);
      file.write(rubbish);
    }
    CCalcHarness firmware;
    firmware.RunOnCalc([damaged](CCalc &calc) {
      EXPECT_EQ(calc.calcData.displayPrecision, 5u) << damaged;
      EXPECT_EQ(calc.calcData.stackSize, 1) << damaged;
      wchar_t *a = calc.RARZT[0]->print();
      EXPECT_STREQ(a, L"42") << damaged;
      std::free(a);
    });
    EXPECT_TRUE(Exists(folder, "calc.zqsettings"));
  }
}

// A run that crashed before its first idle pass (4): the settings files, which may have caused it,
// start afresh; the user's objects stay and nothing else is erased.
TEST(StartUp, ACrashBeforeTheFirstIdlePassResetsOnlyTheSettings) {
  CCalcFolder folder;
  EarlierRun();
  const unsigned char note[3] = {1, 2, 3};
  ASSERT_EQ(SaveStruct(OT_Note, L"Mine", note, 3), 0);
  PermanentBitWrite(4);
  CCalcHarness firmware;
  EXPECT_EQ(GetObjectSize(OT_Note, L"Mine"), 3);
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.displayPrecision, 8u); });
  EXPECT_EQ(PermanentBitRead(), 0);
}

TEST(StartUp, AFreshStoreStartsWithTheDefaults) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.displayPrecision, 8u); });
  EXPECT_EQ(PermanentBitRead(), 0);
}

TEST(StartUp, NoticeOfTheBitsShowsOnce) {
  for (long bits : {1L, 2L}) {
    CCalcFolder folder;
    PermanentBitWrite(bits);
    CCalcHarness firmware;
    firmware.WaitIdle();
    firmware.WaitIdle();
    const wchar_t *text = CResourceFile::StringFromID(bits == 1 ? 56 : 55, 0);
    EXPECT_EQ(firmware.KeyTargetText(), std::wstring(text != nullptr ? text : L"")) << bits;
    long boxes = 0;
    firmware.RunOnFirmware([&] { boxes = MessageBoxes(); });
    EXPECT_EQ(boxes, 1) << bits;
  }
}

// A host call set before the start-up notice is not replaced by it: each has its own row.
std::atomic<bool> HostCallRan{false};
void HostCall(uintptr_t) {
  Calc->ClearPendingCallback(HostCall);
  HostCallRan = true;
}
TEST(StartUp, TheNoticeAndAHostCallPendingTogetherBothRun) {
  CCalcFolder folder;
  PermanentBitWrite(1);
  HostCallRan = false;
  CCalcHarness firmware([](CCalc &calc) { calc.SetPendingCallback(HostCall, 0); });
  firmware.WaitIdle();
  firmware.WaitIdle();
  long boxes = 0;
  firmware.RunOnFirmware([&] { boxes = MessageBoxes(); });
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(HostCallRan);
}

// ---- The loop ---------------------------------------------------------------------------------

std::atomic<long> Fired{0};
unsigned CountFire(long, Cwindow *) {
  ++Fired;
  return 1;
}

// Waits until the loop has begun n more passes (it wakes at least every timer period).
void WaitPasses(CCalcHarness &firmware, long n) {
  const long until = firmware.calc->passes + n;
  for (int i = 0; i < 5000 && firmware.calc->passes < until; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(MainLoop, ClockSetBackRebasesTheTimers) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Fired = 0;
  firmware.RunOnFirmware([] { Timerss->GetTimer(100, CountFire, nullptr); });
  firmware.Advance(uint32_t(-500));  // the host clock goes back half a second
  WaitPasses(firmware, 2);
  firmware.Advance(50);
  WaitPasses(firmware, 2);
  EXPECT_EQ(Fired, 0);
  firmware.Advance(60);
  WaitPasses(firmware, 2);
  EXPECT_EQ(Fired, 1) << "one period after the change, not at the old due time";
}

struct TNested {
  std::atomic<bool> stop{false};
  long depth = 0;
  bool exitToHome = true;
  bool setView = true;
  const TView *viewInside = nullptr;
};
TNested *Nested = nullptr;

long Starts = 0, Exits = 0;
void CountStart(const TView *) { ++Starts; }
void CountExit(const TView *) { ++Exits; }
const TView CountedView = {CountStart, CountExit, SystemViewApp, 97, 0, 0, 0, 0, 0};

unsigned StopNested(long, Cwindow *) {
  Nested->depth = Calc->loopDepth;
  Nested->exitToHome = Calc->ExitToHome(false);
  Nested->setView = Calc->SetView(&CountedView, false);
  Nested->viewInside = Calc->currentView;
  Nested->stop = true;
  return 0;
}

TEST(MainLoop, NestedRunStopsAtItsFlagAndViewChangesWait) {
  CCalcFolder folder;
  CCalcHarness firmware;
  TNested nested;
  Nested = &nested;
  firmware.RunOnCalc([&](CCalc &calc) {
    calc.pendingViewActions.push_back({&CountedView, nullptr, 0});
    Timerss->GetTimer(1, StopNested, nullptr);
    calc.ExecuteREPLoop(&nested.stop, true);
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]) << "the queued view waits for the outer run";
  });
  EXPECT_EQ(nested.depth, 2);
  EXPECT_FALSE(nested.exitToHome);
  EXPECT_FALSE(nested.setView);
  EXPECT_EQ(nested.viewInside, &SystemViews.rows[ViewHome]);
  // The queued change runs at the top of a later pass of the outer run: wait for two more passes.
  const long start = firmware.calc->passes;
  while (firmware.calc->passes < start + 2) firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.currentView, &CountedView); });
}

// Pending callbacks are rows of a table: two set in one pass both run at the top of the next, in
// the order they were set; setting one again replaces only its own argument.
std::vector<long> PendingRuns;
void FirstPending(uintptr_t argument) {
  Calc->ClearPendingCallback(FirstPending);
  PendingRuns.push_back(long(argument));
}
void SecondPending(uintptr_t argument) {
  Calc->ClearPendingCallback(SecondPending);
  PendingRuns.push_back(long(argument));
}
template <int N>
void FillerPending(uintptr_t) {}

TEST(MainLoop, TwoPendingCallbacksSetInOnePassBothRun) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.WaitIdle();
  long passSet = 0;
  firmware.RunOnCalc([&](CCalc &calc) {
    PendingRuns.clear();
    passSet = calc.passes;
    EXPECT_TRUE(calc.SetPendingCallback(FirstPending, 1));
    EXPECT_TRUE(calc.SetPendingCallback(SecondPending, 2));
    EXPECT_TRUE(calc.SetPendingCallback(FirstPending, 3));
  });
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_GT(calc.passes, passSet);
    EXPECT_EQ(PendingRuns, std::vector<long>({3, 2}));
  });
}

TEST(MainLoop, AFullPendingTableRefusesAnotherCallback) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    void (*const fillers[])(uintptr_t) = {FillerPending<0>, FillerPending<1>, FillerPending<2>,
                                          FillerPending<3>, FillerPending<4>, FillerPending<5>,
                                          FillerPending<6>, FillerPending<7>, FillerPending<8>};
    static_assert(std::size(fillers) > CCalc::kPendingCapacity, "more callbacks than rows");
    long kept = 0;
    for (auto *f : fillers) kept += calc.SetPendingCallback(f, 0);
    EXPECT_EQ(kept, CCalc::kPendingCapacity);
    EXPECT_FALSE(calc.SetPendingCallback(FirstPending, 0));
    calc.ClearPendingCallback(FillerPending<0>);
    EXPECT_TRUE(calc.SetPendingCallback(FirstPending, 0)) << "a cleared row is free again";
    for (auto *f : fillers) calc.ClearPendingCallback(f);
    calc.ClearPendingCallback(FirstPending);
  });
}

// The idle hook runs once in every pass of the outermost loop and in no pass of a nested one.
std::atomic<long> IdleCalls{0}, IdleCallsNested{0};
void CountIdle(uintptr_t argument) {
  ++IdleCalls;
  if (Calc->loopDepth != long(argument)) ++IdleCallsNested;
}
struct TNestedPasses {
  std::atomic<bool> stop{false};
  long left = 0;
} NestedPasses;
void RunNestedPasses(uintptr_t) {
  if (--NestedPasses.left <= 0) {
    Calc->ClearPendingCallback(RunNestedPasses);
    NestedPasses.stop = true;
  } else {
    Calc->SetPendingCallback(RunNestedPasses, 0);  // wakes the loop for its next pass
  }
}

TEST(MainLoop, TheIdleHookRunsOncePerOuterPassAndNeverInANestedOne) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.WaitIdle();
  long passes0 = 0, calls0 = 0;
  firmware.RunOnCalc([&](CCalc &calc) {
    IdleCalls = IdleCallsNested = 0;
    calc.services.idleHook = CountIdle;
    calc.services.idleArgument = 1;
    passes0 = calc.passes;
    calls0 = IdleCalls;
  });
  for (int i = 0; i < 3; ++i) {
    firmware.PostKey(K_Esc);
    firmware.WaitIdle();
  }
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_GE(calc.passes - passes0, 3);
    EXPECT_EQ(IdleCalls - calls0, calc.passes - passes0) << "one call in each pass";
    const long passesBefore = calc.passes, callsBefore = IdleCalls;
    NestedPasses.left = 4;
    calc.SetPendingCallback(RunNestedPasses, 0);
    calc.ExecuteREPLoop(&NestedPasses.stop, true);
    EXPECT_GE(calc.passes - passesBefore, 4);
    EXPECT_EQ(IdleCalls, callsBefore) << "no call in the nested passes";
    calc.services.idleHook = nullptr;
  });
  EXPECT_EQ(IdleCallsNested, 0);
}

TEST(MainLoop, HostSavesThenStops) {
  CCalcFolder folder;
  {
    CCalcHarness firmware;
    firmware.RunOnCalc([](CCalc &calc) { calc.calcData.displayPrecision = 3; });
    DeleteStruct(OT_CalcFile, CalcSettingsFileName);
    EXPECT_TRUE(firmware.calc->SaveThenStop(5000));
    EXPECT_TRUE(Exists(folder, "calc.zqsettings"));
  }
  // The stopped firmware's thread has deleted its calculator before this one is built.
  CCalc loaded;
  ASSERT_TRUE(LoadCalcData(loaded));
  EXPECT_EQ(loaded.calcData.displayPrecision, 3u);
}

// The app current when the calculator stopped is current after the next start, whichever place
// the store lists its folder in: made current from the library (moved to the front of the list)
// or started where it stands (a new copy at the end of the list).
TEST(MainLoop, TheCurrentAppComesBackAfterARestart) {
  for (const bool toFront : {true, false}) {
    SCOPED_TRACE(toFront ? "moved to the front" : "started in place");
    CCalcFolder folder;
    std::wstring chosen;
    {
      CCalcHarness firmware;
      firmware.RunOnCalc([&](CCalc &calc) {
        ASSERT_GT(calc.services.appCount, 2);
        CApp *last = calc.services.apps[calc.services.appCount - 1];
        ASSERT_NE(last, calc.services.currentApp);
        chosen = last->name;
        calc.StartApp(last, false, false, toFront);
      });
      ASSERT_TRUE(firmware.calc->SaveThenStop(5000));
    }
    for (int start = 0; start < 2; ++start) {
      CCalcHarness firmware;
      std::wstring current;
      firmware.RunOnCalc([&](CCalc &calc) {
        if (calc.services.currentApp != nullptr) current = calc.services.currentApp->name;
      });
      EXPECT_EQ(current, chosen) << "start " << start + 2;
      ASSERT_TRUE(firmware.calc->SaveThenStop(5000));
    }
  }
}

TEST(MainLoop, CrossThreadRequestsRunAPass) {
  CCalcFolder folder;
  CCalcHarness firmware;
  const long before = firmware.calc->passes;
  firmware.calc->DoMemoryError();
  // The message shows at the top of a following pass.
  for (int i = 0; i < 5000 && firmware.calc->passes < before + 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  long boxes = 0;
  firmware.RunOnFirmware([&] { boxes = MessageBoxes(); });
  EXPECT_EQ(boxes, 1);
}

// ---- Views --------------------------------------------------------------------------------------

TEST(Views, CurrentViewIsKeptUnlessForced) {
  CCalcFolder folder;
  CCalc calc;
  TView view = {CountStart, CountExit, SystemViewApp, 99, 0, 0, 0, 0, 0};
  Starts = Exits = 0;
  EXPECT_TRUE(calc.SetView(&view, false));
  EXPECT_TRUE(calc.SetView(&view, false));
  EXPECT_EQ(Starts, 1);
  EXPECT_EQ(Exits, 0);
  EXPECT_TRUE(calc.SetView(&view, true));
  EXPECT_EQ(Starts, 2);
  EXPECT_EQ(Exits, 1);
  EXPECT_TRUE(calc.SetView(nullptr, false));
  EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]);
}

TEST(Views, ExamBlockedViewGivesHome) {
  CCalcFolder folder;
  CCalc calc;
  TExamRestriction &set = ExamRestrictions()[0];
  const TExamRestriction saved = set;
  set.active = 1;
  set.Set(900, true);
  calc.examActive = 1;
  TView view = {CountStart, nullptr, SystemViewApp, 98, 0, 0, 0, 0, 900};
  EXPECT_TRUE(calc.SetView(&view, false));
  EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]);
  set = saved;
}

// A view whose windows are not built yet is refused: Home stays on screen and keeps taking keys.
TEST(Views, AViewWithoutWindowsLeavesTheCurrentViewAsItIs) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });  // no waits
  // The poll view has no windows of its own yet.
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_FALSE(calc.SetView(&SystemViews.rows[ViewPoll], false));
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]);
  });
  firmware.PostText(L"7");
  firmware.WaitIdle();
  std::wstring line;
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]);
    EXPECT_NE(calc.homeList, nullptr);
    wchar_t *text = calc.GetCurrentText(3);
    line = text != nullptr ? text : L"";
    std::free(text);
  });
  EXPECT_EQ(line, L"7");
}

TEST(Views, ExportedViewFunctionRunsInstead) {
  CCalcFolder folder;
  CCalc calc;
  CApp *app = new CApp(0, nullptr);
  ASSERT_TRUE(AppCore.appendApp(app));
  CProgram *program = new CProgram(L"ViewKeys", true);
  const wchar_t source[] = L"EXPORT Plot()\nBEGIN\n 7▶A;\nEND;";
  wchar_t *text = static_cast<wchar_t *>(malloc(sizeof source));
  wmemcpy(text, source, sizeof source / sizeof source[0]);
  ASSERT_TRUE(program->SetSource(text, true, false));
  delete app->program;
  app->program = program;
  calc.services.currentApp = app;
  EXPECT_TRUE(calc.SetAppView(1, L"Plot", false));
  double a = 0;
  calc.RARZT[0]->GetDouble(a);
  EXPECT_EQ(a, 7);
  EXPECT_FALSE(calc.SetAppView(1, L"Num", false) && calc.currentView == nullptr);
}

TEST(Views, AppListRenumbersEqualSortKeys) {
  CCalcFolder folder;
  CCalc calc;
  CApp *a = new CApp(0, nullptr);
  CApp *b = new CApp(1, nullptr);
  ASSERT_TRUE(AppCore.appendApp(a));
  ASSERT_TRUE(AppCore.appendApp(b));
  a->record.SortOrder1[1] = b->record.SortOrder1[1] = 4;
  calc.AppListChanged();
  EXPECT_EQ(std::abs(a->record.SortOrder1[1] - b->record.SortOrder1[1]), 1);
  EXPECT_NE(a->record.alphabeticalRank, b->record.alphabeticalRank);
  calc.StartApp(b, false, false, true);
  EXPECT_EQ(calc.services.apps[0], b);
  EXPECT_EQ(calc.services.currentApp, b);
}

// The host's calls from its own thread reach an idle loop at once.
TEST(HostCalls, UpkeepDarkensTheLedsWithoutAnExamAndAPendingCallbackWakesTheLoop) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.WaitIdle();
  TestLed_Set(4);
  firmware.calc->upKeep();
  for (int waited = 0; PlatformLeds().State() != 0 && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(PlatformLeds().State(), 0u);

  HostCallRan = false;
  firmware.calc->SetPendingCallback(HostCall, 0);
  for (int waited = 0; !HostCallRan && waited < 5000; waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(HostCallRan);
}

TEST(HostCalls, CurrentTextIsTheKeyTargetsTextOrNull) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.PostText(L"12");
  firmware.WaitIdle();
  wchar_t *text = nullptr;
  firmware.RunOnCalc([&](CCalc &calc) { text = calc.GetCurrentText(3); });
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, L"12");
  std::free(text);
  firmware.PostKey(K_Esc);  // Esc clears the entry
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) { text = calc.GetCurrentText(3); });
  EXPECT_EQ(text, nullptr);
  std::free(text);
}

}  // namespace
