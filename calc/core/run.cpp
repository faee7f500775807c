// The life of the firmware on the emulator thread: start-up with the persistent bits, loading the
// state, the main loop and its nested runs, power-off, factory reset and soft reboot.
//
// The persistent bits tell how the last run ended: 3 while initialising, 4 once initialised, 0
// after the first idle pass. A start that reads 3 or 4 (a crash while the state was loaded or first
// shown) resets the settings, which may be what crashed it, and the CAS state's seal; the user's
// objects (the settings file's histories and variables among them) stay. Only the
// user erases the store (a factory reset); lost bits read as a clean run (0).
//
// A soft reboot never jumps across frames: it sets rebootPending and every loop's stop, the loops
// return, and run starts over from its first step.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/app_migration.h"
#include "calc/core/busy_images.h"
#include "calc/core/calc.h"
#include "calc/core/keys.h"
#include "calc/core/off_screen.h"
#include "calc/core/settings.h"
#include "calc/core/state_files.h"
#include "calc/core/views.h"
#include "cas/home_state.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/filestore.h"
#include "runtime/platform_bits.h"
#include "runtime/platform_seal.h"
#include "runtime/resfile.h"
#include "runtime/retained_settings.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

enum : long { BitsIdle = 0, BitsNotice56 = 1, BitsNotice55 = 2, BitsInitialising = 3, BitsInitialised = 4 };

enum : uint32_t {
  FlagMemoryMessage = 0x1,
  FlagRedrawAll = CalcFlagRedrawAll,
  FlagPowerCheck = 0x200,
  FlagReachedWait = 0x2000,
  FlagActivity = 0x4000,
};

constexpr uint32_t NoDelayBit = kSettingsNoDelay;
constexpr TStringID MemoryMessageId = 0x3426;
constexpr uint32_t ClockTickMs = 1000;

struct TEntry {
  std::wstring path;
  std::wstring name;
  bool folder;
};

bool CollectEntry(const wchar_t *folderPath, const wchar_t *name, void *context, long &, bool isFolder, long) {
  static_cast<std::vector<TEntry> *>(context)->push_back({std::wstring(folderPath) + L"/" + name, name, isFolder});
  return false;
}

// Deletes every file and folder of the object store.
void EraseStore() {
  std::vector<TEntry> entries;
  GetObjectDirList(L"", L"*", CollectEntry, &entries, false);
  for (const TEntry &e : entries) {
    if (e.folder)
      DeleteDir(e.name.c_str());
    else
      DeleteStruct(OT_FullPath, e.path.c_str());
  }
}

void ShowNotice(uintptr_t packedId) {
  if (Calc != nullptr) Calc->ClearPendingCallback(ShowNotice);
  const TStringID id = TStringID(packedId & 0xFFFFFF);
  const long language = long(packedId >> 24);
  if (Desktop != nullptr)
    new CMessageBox(Desktop, CResourceFile::StringFromID(id, language), nullptr, &ErrorBitmap, nullptr, false, true, 0,
                    0, nullptr);
}

unsigned OffCallBack(long, Cwindow *) {
  if (Calc != nullptr) Calc->OFF(true);
  return 1;
}

void ReleaseSlots(TZQObj **slots, long n) {
  for (long i = 0; i < n; ++i) zqObj::Clear(slots[i]);
}

}  // namespace

bool CCalc::SetPendingCallback(TPendingCallback callback, uintptr_t argument) {
  if (callback == nullptr) return false;
  {
    std::lock_guard<std::mutex> guard(pendingLock);
    TPending *row = std::find_if(std::begin(pending), std::end(pending),
                                 [callback](const TPending &p) { return p.callback == callback; });
    if (row == std::end(pending))
      row =
          std::find_if(std::begin(pending), std::end(pending), [](const TPending &p) { return p.callback == nullptr; });
    if (row == std::end(pending)) return false;
    *row = TPending{callback, argument};
  }
  // An idle loop would otherwise run the callback only with the next key.
  WakeTheLoop();
  return true;
}

void CCalc::ClearPendingCallback(TPendingCallback callback) {
  std::lock_guard<std::mutex> guard(pendingLock);
  // The rows after it move up, so that the table keeps the order the callbacks were set in.
  TPending *const end = std::remove_if(std::begin(pending), std::end(pending),
                                       [callback](const TPending &p) { return p.callback == callback; });
  std::fill(end, std::end(pending), TPending{});
}

void CCalc::QueueView(const TViewAction &action) {
  pendingViewActions.push_back(action);
  WakeTheLoop();
}

void CCalc::upKeep() {
  const uint32_t plan = ledPlan.load();
  const int64_t end = ledPlanEnd.load();
  if ((plan & kLedPlanActive) && end != 0 && KeldaGetHostSeconds() > end) {
    postedFlags.fetch_or(CalcFlagUpkeep);
    WakeTheLoop();
    return;
  }
  ShowLedPlan(plan);
}

void CCalc::ForceBatteryStatusUpdate() {
  postedFlags.fetch_or(FlagPowerCheck);
  WakeTheLoop();
}

void CCalc::DoMemoryError() {
  postedFlags.fetch_or(FlagMemoryMessage);
  WakeTheLoop();
}

void CCalc::run() {
  if (MessageQueue != nullptr) MessageQueue->preDispatchHook = CalcPreProcessKey;
  do {
    rebootPending = false;
    stopFlag = false;
    const long bits = PermanentBitRead();
    if (bits == BitsNotice56) SetPendingCallback(ShowNotice, 56);
    if (bits == BitsNotice55) SetPendingCallback(ShowNotice, 55);
    const bool crashed = bits == BitsInitialising || bits == BitsInitialised;
    PermanentBitWrite(BitsInitialising);
    init(crashed);
    PermanentBitWrite(BitsInitialised);
    // The view of the last run.
    const long v = ViewStart[0], a = ViewStart[1];
    CApp *app = services.currentApp;
    if (a >= 0 && a <= 20 && app != nullptr && app->record.base != nullptr && long(app->record.base->id) == a &&
        v >= 0 && v < app->record.base->viewCount) {
      const bool blocked =
          examActive && (ExamIdBlocked(long(app->record.base->examId)) || (ExamIdBlocked(1) && !app->IsBaseApp()));
      if (!blocked) SetView(&app->record.base->views[v], false);
    } else if (a == -1 && v >= 0 && v < SystemViewCount) {
      SetView(&SystemViews.rows[v], false);
    } else {
      // A fresh calculator, or a last view that no longer exists, opens on Home, in the Home or CAS
      // view it had.
      SetView(&SystemViews.rows[ViewHome], false);
    }
    if (Timerss != nullptr) autoOffTimer = Timerss->GetTimer(unsigned(calcData.AutoPowerOffTime), OffCallBack, nullptr);
    powerOffPending = false;
    loopDepth = 0;
    if (MessageQueue != nullptr) MessageQueue->ClearQueue();
    ExecuteREPLoop(&stopFlag, false);
    if (rebootPending) ResetForReboot();
  } while (rebootPending);
  TStopHandshake &stop = *stopHandshake;
  std::lock_guard<std::mutex> guard(stop.lock);
  if (stop.saveRequested) {
    stop.savedAndStopped = true;
    stop.done.notify_all();
  }
}

void CCalc::init(bool crashed) {
  MigrateOldAppFiles();
  // Backspace held while the calculator starts: the user's own reset, which starts over without
  // the settings, the Home variables, the CAS state, the apps, programs, lists and matrices.
  const bool reset = CalcEvalState.keyDownMask.load() >> K_Bksp & 1;
  CasStateForget();
  if (reset) {
    DeleteStruct(OT_CalcFile, CasStateFileName);
    DeleteStruct(OT_CalcFile, CalcSettingsFileName);
    DeleteStruct(OT_CalcFile, CalcVarsFileName);
    CasStateSeal() = 0;
  } else if (crashed) {
    // The last run stopped before its first idle pass: its settings may be what it failed on,
    // so they start over, and with them the seal of the CAS state, whose file then loads without
    // the engine's archives. The user's work (the histories, the variables, the lists of notes,
    // programs and apps) loads as on any start.
    LoadCalcData(*this);
    CalcSettingsFromFile(*this, defcalc);
    CasStateSeal() = 0;
    LoadHomeVarsData(*this);
  } else {
    LoadCalcData(*this);
    LoadHomeVarsData(*this);
  }
  CasStateLoad();
  PlatformStateSealPrepare();
  calcData.VariousFlagsBitField &= ~NoDelayBit;
  if (LastArgs == nullptr) {
    TZQObj *fresh = TZQObj::NewList(ZQObjZero());
    if (!fresh->IsError()) zqObj::Store(LastArgs, fresh);
  }
  LoadRetainedSettingsFile();
  // The loaded name is the one the link announces from now on.
  SetName(services.name);
  appListLoading = true;
  if (!reset) ScanAppFolders([](CApp *, void *) {}, nullptr);
  if (status & CalcStatusResortApps) {
    for (long i = 0; i < services.appCount; ++i) {
      CApp *app = services.apps[i];
      const long type = app->record.type;
      if (type < 0 || type >= AppTypeCount) continue;
      app->record.SortOrder1[1] = int32_t(DefaultAppOrder[type] + (app->IsBaseApp() ? 0 : services.appCount));
      app->state |= AppStateSave;
    }
    status &= ~CalcStatusResortApps;
  }
  appListLoading = false;
  CleanOldApps();
  AppListChanged();
  if (!reset) {
    ScanPrograms([](CProgram *program, void *) { Calc->AddProgram(program); }, nullptr);
  }
  RestoreSavedOrders(*this);
  if (more.contrast > 3) more.contrast = 3;
  if (!reset) LoadListsAndMatrices(*this);
  examList.Load();
  LoadPTTConfig();
  RestorePTTMode();
  SetView(&SystemViews.rows[ViewHome], false);
  StartApp(services.appCount > 0 ? services.apps[0] : nullptr, false, false, false);
  UpdateModes();
  ApplyTheme();
}

void CCalc::ExecuteREPLoop(std::atomic<bool> *stop, bool noIdleMark) {
  ++loopDepth;
  bool first = true;
  if (stop != nullptr) *stop = false;
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  uint8_t *const busyState = Busy(true, BusyFrames, BusyFrameCount);
  uint32_t lastNow = clock();
  while (stop == nullptr || !*stop) {
    if (rebootPending || NestedLoopMustEnd()) break;
    ++passes;
    // Bits other threads posted.
    flags |= postedFlags.exchange(0) | LinkTakeFlags();
    RunPendingCallbacks();
    if (stop != nullptr && *stop) break;
    RunLinkPackets();
    RunPostedRequests();
    if (loopDepth == 1) RunPendingViewActions();
    DrawPass();
    if (loopDepth == 1) RunIdleHook();
    // The first pass goes idle: the run got through its start. Marked before the wait, so that
    // the settings file's write lands on the start and not on the answer to the first key.
    if (first && !noIdleMark) PermanentBitWrite(BitsIdle);
    first = false;
    WaitForWork(WaitBudget(lastNow));
    bool active = (flags & FlagActivity) != 0;
    if (CheckPower()) active = true;
    flags &= ~FlagActivity;
    BeginWork();
    if (stop != nullptr && *stop) break;
    if (DispatchTimersAndMessages(stop)) active = true;
    if (active && Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
    *busyState = active ? 1 : 0;
    SaveAndStopWhenAsked();
  }
  --loopDepth;
}

bool CCalc::NestedLoopMustEnd() {
  if (loopDepth <= 1) return false;
  bool saveAsked = false;
  {
    std::lock_guard<std::mutex> guard(stopHandshake->lock);
    saveAsked = stopHandshake->saveRequested && !stopHandshake->savedAndStopped;
  }
  if (!stopFlag && !saveAsked) return false;
  // The modal windows' loops give way to the outermost one, which saves and stops; the program
  // that waited in them stops too instead of opening the next one.
  CalcEvalState.flagWord |= CalcFlagEvalBroken;
  return true;
}

void CCalc::RunPendingCallbacks() {
  TPending due[kPendingCapacity];
  {
    std::lock_guard<std::mutex> guard(pendingLock);
    std::copy(std::begin(pending), std::end(pending), std::begin(due));
  }
  for (const TPending &slot : due)
    if (slot.callback != nullptr) slot.callback(slot.argument);
  // The notice the platform layer or the app framework left (the first-start wizard, a program
  // that did not parse); each clears itself.
  if (services.pendingNotice != nullptr) services.pendingNotice();
}

void CCalc::RunIdleHook() {
  // The hook may clear or replace itself; this pass runs the one set when it began.
  const TCalcServices::TIdleHook hook = services.idleHook;
  if (hook != nullptr) hook(services.idleArgument);
}

void CCalc::RunLinkPackets() {
  LinkDrain([] { return Calc == nullptr || Calc->stopFlag.load() || Calc->rebootPending; });
}

void CCalc::RunLinkExamEnd() {
  if (!(flags & CalcFlagLinkEndsExam)) return;
  flags &= ~CalcFlagLinkEndsExam;
  if (exam.active) EndPTTMode(false);
}

void CCalc::RunPostedRequests() {
  if (flags & CalcFlagUpkeep) {
    flags &= ~CalcFlagUpkeep;
    RunUpkeep();
  }
  RunLinkExamEnd();
  if (flags & FlagMemoryMessage) {
    flags &= ~FlagMemoryMessage;
    if (Desktop != nullptr)
      new CMessageBox(Desktop, CResourceFile::StringFromID(MemoryMessageId, 0), nullptr, &ErrorBitmap, nullptr, false,
                      true, 0, 0, nullptr);
  }
}

void CCalc::RunPendingViewActions() {
  while (!pendingViewActions.empty()) {
    const TViewAction action = pendingViewActions.front();
    pendingViewActions.erase(pendingViewActions.begin());
    if (action.callback != nullptr)
      action.callback(&action);
    else
      SetView(action.view, false);
  }
}

void CCalc::DrawPass() {
  const uint32_t now = clock();
  if (nextClockTick != 0 && int32_t(now - nextClockTick) >= 0) nextClockTick = now + ClockTickMs;
  if (flags & FlagRedrawAll) {
    flags &= ~FlagRedrawAll;
    if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  }
  if (Desktop != nullptr) Desktop->DoDraw();
  status |= CalcStatusDrawn;
  Busy(false, nullptr, 0);
  flags |= FlagReachedWait;
}

unsigned CCalc::WaitBudget(uint32_t &lastNow) {
  // A clock set back rebases every timer.
  const uint32_t now = clock();
  if (int32_t(now - lastNow) < 0 && Timerss != nullptr) {
    for (TTimerSlot &slot : Timerss->slots)
      if (slot.period != 0 && slot.period != CTimers::kSuspended) slot.due = now + slot.period;
  }
  lastNow = now;
  unsigned budget = 0xFFFFFFFF;
  if (nextClockTick != 0) budget = int32_t(nextClockTick - now) > 0 ? nextClockTick - now : 0;
  if (Timerss != nullptr) budget = std::min(budget, Timerss->FindNext());
  // The outermost loop saves the state once it goes idle after a change.
  if (loopDepth == 1) {
    const auto messageWaiting = [](void *) { return MessageQueue != nullptr && MessageQueue->Peek() != nullptr; };
    budget = std::min(budget, idleSave.BeforeWait(*this, now, messageWaiting, nullptr));
  }
  // A stop asked before this loop began (its wake-up was cleared with the queue) is not slept
  // through.
  if (loopDepth == 1) {
    std::lock_guard<std::mutex> guard(stopHandshake->lock);
    if (stopHandshake->saveRequested && !stopHandshake->savedAndStopped) budget = 0;
  }
  return budget;
}

void CCalc::WaitForWork(unsigned budget) {
  // A message or a request re-arms the auto-off timer.
  const bool woken = MessageQueue != nullptr ? !MessageQueue->Wait(budget) || MessageQueue->Peek() != nullptr : false;
  flags |= postedFlags.exchange(0);
  if ((woken || (flags & CalcFlagRestartAutoOff)) && Timerss != nullptr && autoOffTimer != 0) {
    TTimerSlot &slot = Timerss->slots[autoOffTimer - 1];
    if (slot.due != CTimers::kSuspended) {
      slot.period = unsigned(calcData.AutoPowerOffTime);
      slot.due = clock() + slot.period;
      flags &= ~CalcFlagRestartAutoOff;
    }
  } else if (autoOffTimer == 0) {
    flags &= ~CalcFlagRestartAutoOff;
  }
}

bool CCalc::CheckPower() {
  if (!(flags & FlagPowerCheck)) return false;
  if (powerOffPending) {
    calcData.VariousFlagsBitField &= ~NoDelayBit;
    OFF(false);
  }
  flags &= ~FlagPowerCheck;
  powerOffPending = false;
  return true;
}

void CCalc::BeginWork() {
  // A cancel from the link has served its pass.
  Busy(true, BusyFrames, BusyFrameCount);
  cancelFlag = false;
}

bool CCalc::DispatchTimersAndMessages(const std::atomic<bool> *stop) {
  bool active = false;
  if (Timerss != nullptr && Timerss->ExecuteAllTimers()) active = true;
  if (stop != nullptr && *stop) return active;
  if (MessageQueue != nullptr && MessageQueue->ProcessMessages(CalcKeyFallback, stop)) active = true;
  return active;
}

void CCalc::SaveAndStopWhenAsked() {
  std::lock_guard<std::mutex> guard(stopHandshake->lock);
  if (stopHandshake->saveRequested && !stopHandshake->savedAndStopped && loopDepth == 1) {
    SaveAllCalcData(*this);
    stopFlag = true;
  }
}

bool CCalc::KeyPressed(long code) {
  if (MessageQueue == nullptr) return false;
  TKeyEvent event{msgKey, code};
  if (!MessageQueue->Post(nullptr, &event, true, nullptr)) return false;
  return MessageQueue->ProcessMessages(CalcKeyFallback);
}

void CCalc::OFF(bool automatic) {
  cancelFlag = false;
  calcData.VariousFlagsBitField &= ~NoDelayBit;
  SaveAllCalcData(*this);
  // On the desktop the host does not power off itself: the off screen shows unless automatic.
  if (!automatic) SimulatedOff();
}

void CCalc::SimulatedOff() {
  if (Timerss != nullptr && autoOffTimer != 0) {
    TTimerSlot &slot = Timerss->slots[autoOffTimer - 1];
    slot.period = CTimers::kSuspended;
    slot.due = CTimers::kSuspended;
  }
  if (Desktop != nullptr && !offScreenShown) new COffScreen();
  offScreenShown = true;
}

void CCalc::FactoryReset(bool reboot) {
  EraseStore();
  SaveRetainedSettingsFile();
  if (reboot) SoftReboot();
}

void CCalc::SoftReboot() {
  rebootPending = true;
  stopFlag = true;
  CalcEvalState.flagWord |= CalcFlagEvalBroken;  // a running program stops
}

void CCalc::ResetForReboot() {
  // The last run's view and what it had open go first: left on the desktop, their windows would
  // cover the views of the new run, which would never show. rebootPending is still set, so their
  // exits write nothing of the old state over the store the reboot starts from.
  CloseAllOpened(nullptr);
  if (currentView != nullptr && currentView->Exit != nullptr) currentView->Exit(&SystemViews.rows[ViewHome]);
  if (Desktop != nullptr) Desktop->Thaw();
  pendingViewActions.clear();
  nextClockTick = 0;
  flags &= ~(0x1u | 0xFC00u);
  flags |= CalcFlagRestartAutoOff;
  if (Timerss != nullptr && autoOffTimer != 0) Timerss->DeleteTimer(autoOffTimer);
  autoOffTimer = 0;
  currentView = nullptr;
  ViewStart[0] = ViewStart[1] = -2;
  services.currentApp = nullptr;
  for (long i = 0; i < services.appCount; ++i) delete services.apps[i];
  services.appCount = 0;
  for (long i = 0; i < services.programCount; ++i) delete services.programs[i];
  services.programCount = 0;
  CalcSettingsFromFile(*this, defcalc);
  zqObj::Store(Ans, ZQObjZero());
  ReleaseSlots(RARZT, CalcRealVarCount);
  for (TZQObj *&v : RARZT) v = ZQObjZero();
  ClearStack(false);
  ClearStack(true);
  ClearRecentCommands();
  FreeNotes();
  ListDel(-1);
  MatriceDel(-1);
  ResizeVars(0);
  // The host's calls are the host's: they stay pending across the reboot.
  ClearPendingCallback(ShowNotice);
  DropExamRestore();
  exam = TExamState{};
  std::memset(proctorName, 0, sizeof(proctorName));
  PublishExamState();
  CalcEvalState.flagWord &= ~CalcFlagEvalBroken;
  status &= ~0x0F;
}

bool CCalc::SaveThenStop(unsigned timeoutMs) {
  const std::shared_ptr<TStopHandshake> stop = stopHandshake;
  std::unique_lock<std::mutex> guard(stop->lock);
  stop->saveRequested = true;
  guard.unlock();
  WakeTheLoop();
  guard.lock();
  return stop->done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&stop] { return stop->savedAndStopped; });
}
