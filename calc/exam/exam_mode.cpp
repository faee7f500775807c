// Exam mode: entering it with the running configuration, keeping it across restarts, the timer and
// the LEDs once a second, and leaving it (restoring the backup taken at the start).
//
// Every transition writes "testmode.zqsettings" before anything else, so that an interrupted start
// or end is completed by RestorePTTMode at the next start-up. The restriction set of the running
// configuration is published to the language (ExamRestrictions()[0], examActive) by
// PublishExamState after each change; the exam record stays its one owner.
#include <cstring>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/state_files.h"
#include "calc/core/views.h"
#include "link/link.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/filestore.h"
#include "runtime/filestore_safe.h"
#include "runtime/platform_leds.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"

namespace {

// Eight hours, the same as the longest choice on the exam page (480 minutes). RestorePTTMode pulls
// an end time further ahead than this back to eight hours from now.
constexpr int64_t kLongestExamSeconds = 28800;
constexpr uint32_t kKeyModeFlags = 0x3C;  // shift, alpha, alpha lock, lower-case alpha

// Runs as a pending callback when EndPTTMode defers the restore. It takes itself off the pending
// list before restoring, so the same request does not run twice.
void RestoreBackupBeforeExam(uintptr_t) {
  if (Calc != nullptr) Calc->ClearPendingCallback(RestoreBackupBeforeExam);
  Restore(kBackupBeforeExam);
}

void PostKey(long key) {
  TKeyEvent event{msgKey, key};
  if (MessageQueue != nullptr) MessageQueue->Post(nullptr, &event, true, nullptr);
}

}  // namespace

// Copies the exam record into the places other code reads. The end time is stored before the plan,
// and it is 0 for an exam without a duration, which set_LEDs takes as no time limit. The plan
// packs the active flag, the LED mode in bits 8 to 15 and the blink pattern in the low byte: mode
// 3 with pattern 5 gives the flag plus 0x305.
void CCalc::PublishExamState() {
  examActive = exam.active;
  TExamRestriction &set = ExamRestrictions()[0];
  set.active = exam.active;
  static_assert(sizeof(set.bits) == sizeof(exam.config.config.words));
  std::memcpy(set.bits, exam.config.config.words, sizeof(set.bits));
  ledPlanEnd.store(exam.config.duration != 0 ? exam.endTime : 0);
  ledPlan.store(exam.active ? kLedPlanActive | uint32_t(exam.config.LedMode()) << 8 | exam.config.GetPTTBlinkPattern()
                            : 0);
  LinkExamKeepsClock(exam.active != 0);
}

// Publishes before writing, so the published state follows the record even when the write fails;
// the result tells of the write alone.
bool CCalc::SavePTTConfig() {
  PublishExamState();
  return WriteFileSafely(OT_CalcFile, kExamStateFileName, &exam, sizeof(exam));
}

bool CCalc::LoadPTTConfig() {
  FILE *file = nullptr;
  if (!OpenFile(OT_CalcFile, kExamStateFileName, &file, false, false)) return false;
  // Reading starts from a copy of the current record, so a file shorter than the record leaves the
  // remaining fields as they were. The result is true only for a full-length read, though a
  // partial one is still taken over.
  TExamState read = exam;
  const long count = Fread(file, reinterpret_cast<unsigned char *>(&read), sizeof(read));
  Fclose(file);
  if (count > 0) std::memcpy(&exam, &read, size_t(count));
  PublishExamState();
  return count == long(sizeof(exam));
}

// The caller sets exam.active, the configuration and the end time first; without active this
// returns at once. It clears proctorName, so a proctor must be filled in after the call.
void CCalc::StartPTTMode(bool useNetworkName, const uint16_t *name) {
  if (!exam.active) return;
  std::memset(proctorName, 0, sizeof(proctorName));
  // An exam whose end has already come is switched off and saved before any data is backed up or
  // erased.
  if (exam.config.duration != 0 && exam.endTime != 0 && KeldaGetHostSeconds() >= exam.endTime) {
    exam.active = 0;
    SavePTTConfig();
    return;
  }
  std::memset(exam.networkName, 0, sizeof(exam.networkName));
  if (useNetworkName) LinkNetworkName(exam.networkName, kTestModeNameUnits);
  // A given non-empty name wins over the network name. It must not point into exam.config.name,
  // which is cleared before the copy.
  const uint16_t *chosen = name != nullptr && name[0] != 0 ? name : exam.networkName;
  std::memset(exam.config.name, 0, sizeof(exam.config.name));
  for (long i = 0; i < kTestModeNameUnits - 1 && chosen[i] != 0; ++i) exam.config.name[i] = chosen[i];
  SavePTTConfig();
  SaveCalcData(*this);
  if (exam.config.options & kExamBackupRestore) {
    // Without the backup the end of the exam would erase the store to restore a partial archive:
    // the exam does not start.
    if (!Backup(kBackupBeforeExam, true)) {
      exam.active = 0;
      SavePTTConfig();
      Warning();
      return;
    }
  }
  // A forced angle of 0 leaves the setting alone. The app record counts angles from 1 and calcData
  // from 0: a forced angle of 2 is stored as 2 in an app with its own angle mode, otherwise as 1
  // in calcData.
  if (const long angle = exam.config.ForcedAngle(); angle != 0) {
    CApp *app = services.currentApp;
    if (app != nullptr && app->record.angleMode != 0) {
      app->load();
      app->state |= AppStateSave;
      app->record.angleMode = int32_t(angle);
    } else {
      calcData.angleMode = uint32_t(angle - 1);
    }
    UpdateModes();
  }
  if (exam.config.options & kExamEraseData) EraseUserData();
  if (exam.config.config.Has(kExamIdUserApps)) {
    for (long i = services.appCount - 1; i >= 0; --i)
      if (services.apps[i]->IsBaseApp()) services.apps[i]->CopyFromROM(services.apps[i]->record.type);
  }
  // When the open app is restricted, the first app in the list whose base is not restricted
  // replaces it. If there is none, the open app stays.
  CApp *current = services.currentApp;
  if (current != nullptr && current->record.base != nullptr &&
      exam.config.config.Has(long(current->record.base->examId))) {
    for (long i = 0; i < services.appCount; ++i) {
      CApp *app = services.apps[i];
      if (app->record.base != nullptr && !exam.config.config.Has(long(app->record.base->examId))) {
        StartApp(app, true, true, false);
        break;
      }
    }
  }
  RestorePTTMode();
}

void CCalc::EraseUserData() {
  for (long kind = MemoryKindApps; kind <= MemoryKindCasVars; ++kind) deleteType(kind);
  // Saved at once, so that the stored state matches the erased memory.
  SaveCalcData(*this);
}

// Called at the end of a start as well as after a restart. It adjusts the restrictions before
// publishing them: the bit for all apps is dropped and the one for backups is set, whatever the
// configuration says.
void CCalc::RestorePTTMode() {
  if (!exam.active) {
    PublishExamState();
    return;
  }
  exam.config.config.Set(kExamIdAllApps, false);
  exam.config.config.Set(kExamIdBackups, true);
  PublishExamState();
  if (exam.config.duration != 0 && exam.endTime != 0) {
    const int64_t now = KeldaGetHostSeconds();
    const int64_t remaining = exam.endTime - now;
    if (remaining < 0) {
      EndPTTMode(false);
      return;
    }
    // An end time can lie too far ahead when the clock was set back: with ten hours left, the exam
    // is cut to eight from now and saved.
    if (remaining > kLongestExamSeconds) {
      exam.endTime = now + kLongestExamSeconds;
      SavePTTConfig();
    }
  }
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
}

void CCalc::DropExamRestore() { ClearPendingCallback(RestoreBackupBeforeExam); }

// Active is cleared and saved before the restore, so a second call returns at once. With
// restoreNow false the restore waits for the pending callback, which DropExamRestore can cancel.
void CCalc::EndPTTMode(bool restoreNow) {
  if (!exam.active) return;
  exam.active = 0;
  SavePTTConfig();
  if (exam.config.options & kExamBackupRestore) {
    if (restoreNow)
      Restore(kBackupBeforeExam);
    else
      SetPendingCallback(RestoreBackupBeforeExam, 0);
  }
  // autoOffTimer is a slot number counted from 1, so 0 means no timer. The auto-off time starts
  // afresh from now.
  if (Timerss != nullptr && autoOffTimer >= 1 && autoOffTimer <= 12) {
    TTimerSlot &slot = Timerss->slots[autoOffTimer - 1];
    slot.period = unsigned(calcData.AutoPowerOffTime);
    slot.due = KeldaGetNow() + slot.period;
  }
  flags &= ~(CalcFlagRestartAutoOff | kKeyModeFlags);
  CalcEvalState.keyDownMask.fetch_and(~((1ull << 0) | (1ull << 3) | (1ull << 5)));
  // The keys are posted, not handled here: two Esc leave Home Settings before Home is pressed.
  if (currentView == &SystemViews.rows[ViewHomeSettings]) {
    PostKey(K_Esc);
    PostKey(K_Esc);
  }
  PostKey(K_Home);
}

void CCalc::set_LEDs() {
  PublishExamState();
  if (exam.active && ledPlanEnd.load() != 0 && KeldaGetHostSeconds() > ledPlanEnd.load()) {
    EndPTTMode(false);
    return;
  }
  if (exam.active) status |= CalcStatusExamLeds;
  ShowLedPlan(ledPlan.load());
}

// Works from the packed plan alone, without reading the exam record. Mode 2 lights the LEDs in odd
// seconds, modes 3 and 4 follow the blink pattern by the second, and an unlisted mode leaves the
// LEDs as they are.
void CCalc::ShowLedPlan(uint32_t plan) {
  if (!(plan & kLedPlanActive)) {
    TestLed_Set(0);
    return;
  }
  long second = 0;
  KeldaGetDateTime(nullptr, nullptr, nullptr, nullptr, nullptr, &second, nullptr);
  switch ((plan >> 8) & 0xFF) {
    case 3:
    case 4:
      TestLed_Set(GetLEDFromPatternAt(plan & 0xFF, second));
      break;
    case 2:
      TestLed_Set((second & 1) ? 2 : 0);
      break;
    case 0:
      TestLed_Set(4);
      break;
    default:
      break;
  }
}
