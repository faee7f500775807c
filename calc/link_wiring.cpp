// The calculator's answers to the link: what the link's upper half asks of the calculator's state,
// its views, its objects and its running exam.
#include "calc/core/backup.h"
#include "calc/link_wiring.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_types.h"
#include "calc/core/calc.h"
#include "calc/core/calc_info.h"
#include "calc/core/deletion.h"
#include "calc/core/exam_list.h"
#include "calc/core/keys.h"
#include "calc/core/screen_utils.h"
#include "calc/core/settings.h"
#include "calc/core/state_files.h"
#include "calc/core/test_mode.h"
#include "calc/core/views.h"
#include "decimal/realtext.h"
#include "link/link.h"
#include "runtime/clock.h"
#include "runtime/filestore_safe.h"
#include "ui/events/message_queue.h"

// The link names the system views it waits for by the numbers of the calculator's table.
static_assert(long(kLinkNoView) == kNoBusyView && long(kLinkAnyView) == kAlwaysBusy);
// A view renumbered on one side only stops the build here, instead of leaving the link to wait for
// a different view at run time.
static_assert(
    long(kLinkHomeSettingsView) == long(ViewHomeSettings) && long(kLinkListCatalogView) == long(ViewListCatalog) &&
    long(kLinkListEditorView) == long(ViewListEditor) && long(kLinkMatrixCatalogView) == long(ViewMatrixCatalog) &&
    long(kLinkMatrixEditorView) == long(ViewMatrixEditor) && long(kLinkNotesCatalogView) == long(ViewNotesCatalog) &&
    long(kLinkNoteEditorView) == long(ViewNoteEditor) && long(kLinkProgramCatalogView) == long(ViewProgramCatalog) &&
    long(kLinkProgramEditorView) == long(ViewProgramEditor) && long(kLinkAppsView) == long(ViewApps) &&
    long(kLinkAppInfoView) == long(ViewAppInfo));
// ExamBlocksLink uses the calculator's name size for the buffer it gives the link and for the
// comparison, so both sides must agree on it.
static_assert(kLinkExamNameUnits == kTestModeNameUnits && kLinkExamRecordBytes == kTestModeRecordSize);
// ExamFields copies the restrictions as raw bytes, from config up to exitPassword. A field added
// between them changes the span and has to be matched in TLinkExam.
static_assert(sizeof(TLinkExam{}.restrictions) == offsetof(CTestMode, exitPassword) - offsetof(CTestMode, config));

namespace {

constexpr long kMinuteSeconds = 60;
constexpr long kMostDigits = 11;
constexpr long kAppKeyTries = 100;

// Whether the running exam forbids link traffic now: the whole link, or the kind of link in use (a
// network other than the one the exam started on counts as forbidden). False without exam.
bool ExamBlocksLink() {
  // The ban on the whole link is tested first, since it holds for either kind. A network name
  // obtained from the link then selects the wireless rules, and no name selects the wired one.
  if (Calc == nullptr || !Calc->exam.active) return false;
  const CTestMode::TTestConfig &restricted = Calc->exam.config.config;
  if (restricted.Has(kExamIdLink)) return true;
  // Cleared first because the comparison below covers the whole array, including the units after
  // the end of the name.
  uint16_t network[kTestModeNameUnits] = {};
  if (LinkNetworkName(network, kTestModeNameUnits)) {
    if (restricted.Has(kExamIdLinkWireless)) return true;
    // Only the network the exam started on.
    return std::memcmp(network, Calc->exam.networkName, sizeof network) != 0;
  }
  return restricted.Has(kExamIdLinkWired);
}

// Without a calculator the three outputs keep the values the caller gave them.
void ExamLeds(bool &active, long &mode, uint8_t &pattern) {
  if (Calc == nullptr) return;
  active = Calc->exam.active != 0;
  mode = Calc->exam.config.LedMode();
  pattern = Calc->exam.config.GetPTTBlinkPattern();
}

// Puts the Home modes back, with the number format chosen by digits: 0 sets display mode 0 and
// leaves the stored precision alone, while 15 sets mode 1 with the precision cut to 11. False
// means only that no calculator exists.
bool ResetHome(long digits) {
  if (Calc == nullptr) return false;
  TCalcData &data = Calc->calcData;
  data.angleMode = 0;
  // Clears the entry bits alone; the field's other flags keep their values.
  data.VariousFlagsBitField &= ~CalcEntryMask;
  data.NumberSeparator = modes::ThousandsNormalValue;
  data.SystemFont = defcalc.SystemFont;
  data.displayMode = digits != 0 ? 1 : 0;
  if (digits != 0) data.displayPrecision = uint32_t(std::min(digits, kMostDigits));
  Calc->more.UserKeys = 0;
  Calc->ResizeVars(0);
  // Comes last, after all mode fields have their new values.
  Calc->UpdateModes();
  return true;
}

// The key event carries no app id, so restartAppId has to be set before the key is posted, and
// whoever handles the key finds the id there.
void RestartApp(long id) {
  if (Calc == nullptr || MessageQueue == nullptr) return;
  Calc->restartAppId = id;
  TKeyEvent key{msgKey, KeyRestartApp};
  // A full queue makes room by handling what waits.
  for (long tries = 0; tries < kAppKeyTries && !MessageQueue->Post(nullptr, &key, true, nullptr); ++tries)
    MessageQueue->ProcessMessages(CalcKeyFallback);
  // Runs the queue once more after posting, so that the restart key need not wait for the main
  // loop's next pass.
  MessageQueue->ProcessMessages(CalcKeyFallback);
}

// Works on a copy of the exam configuration and only reads the running exam. Without a calculator,
// out is left as it was.
void ExamFields(TLinkExam &out) {
  if (Calc == nullptr) return;
  const CTestMode config = Calc->exam.config;
  out.options = config.options;
  // Widened before the multiplication, so that the product is formed in 64 bits; a duration of 90
  // becomes 5400 seconds.
  out.seconds = int64_t(config.duration) * kMinuteSeconds;
  config.get_linkpassword(out.exitPassword);
  // The length comes from the destination; the assertion near the top guarantees that it equals
  // the span in the source.
  std::memcpy(out.restrictions, config.bytes() + offsetof(CTestMode, config), sizeof(out.restrictions));
}

void Information(uint8_t protocol, std::vector<uint8_t> &out) {
  const TCalcInfo info(Calc, protocol);
  // Replaces whatever out held with exactly kSize bytes.
  out.assign(info.bytes, info.bytes + TCalcInfo::kSize);
}

// Shows the Home view in place of the current one.
void ViewHomeScreen() { Calc->SetView(&SystemViews.rows[ViewHome], true); }

// The settings pages, which show the calculator's name, leave for Home.
void Renamed() {
  if (Calc == nullptr) return;
  // Only the settings page is left; under any other view the new name is just saved.
  if (Calc->currentView == &SystemViews.rows[ViewHomeSettings]) ViewHomeScreen();
  SaveCalcData(*Calc);
}

// An app that is current while a system view covers it does not count as shown: the view itself
// must belong to an app.
bool AppShown(const CApp *app) {
  return Calc != nullptr && app != nullptr && Calc->services.currentApp == app && Calc->currentView != nullptr &&
         Calc->currentView->appId != SystemViewApp;
}

// Compares names exactly, with case, and searches from the end, so the highest index would win
// among equal names. Calc must exist; NoteData tests it before calling.
long NoteNamed(const wchar_t *name) {
  for (long i = Calc->noteCount - 1; i >= 0; --i)
    if (std::wcscmp(Calc->notes[i].name, name) == 0) return i;
  return -1;
}

bool NoteData(const wchar_t *name, std::vector<uint8_t> &out) {
  // A name that is not found reaches GetNoteObj as -1; a null record ends the call with false.
  const TNoteRecord *record = Calc != nullptr ? Calc->GetNoteObj(NoteNamed(name)) : nullptr;
  if (record == nullptr) return false;
  // The note is built around the record's own text pointer, only to produce the disk form of the
  // note.
  const CNote note = {record->fileSize, static_cast<wchar_t *>(record->data), 0};
  unsigned char *blob = nullptr;
  long size = 0;
  note.GetNoteDisk(&blob, &size);
  // When no blob is produced, out keeps its old contents and the result is still true, because the
  // note itself was found.
  if (blob != nullptr) out.assign(blob, blob + size);
  std::free(blob);
  return true;
}

// The file is written first and AddNote runs only if that worked, so a failed write registers no
// note. Empty data is stored as two zero bytes, so the file is never written with length 0.
bool StoreNote(const wchar_t *name, const uint8_t *data, size_t size) {
  static const uint8_t kEmpty[2] = {0, 0};
  return Calc != nullptr &&
         WriteFileSafely(OT_Note, name, size == 0 ? kEmpty : data, size == 0 ? long(sizeof kEmpty) : long(size)) &&
         Calc->AddNote(name) >= 0;
}

// Reads a configuration of that name whose record is whole and whose checksum holds.
bool ReadExamConfig(const uint8_t *data, size_t size, const wchar_t *name, CTestMode &record) {
  // The size is bounded before it is narrowed to long, and a record larger than
  // kTestModeRecordSize is refused without being parsed.
  if (size > size_t(kTestModeRecordSize) || !ReadExamConfiguration(data, long(size), name, &record)) return false;
  wchar_t stored[kTestModeNameUnits];
  record.GetName(stored);
  // The name stored inside the record must equal the requested one exactly, so a sound record
  // filed under another name is refused.
  return std::wcscmp(stored, name) == 0;
}

// Runs the same checks as StoreExamConfig and drops the record, so data can be tested without
// changing what is stored.
bool ExamConfigSound(const uint8_t *data, size_t size, const wchar_t *name) {
  CTestMode record;
  return ReadExamConfig(data, size, name, record);
}

bool StoreExamConfig(const uint8_t *data, size_t size, const wchar_t *name) {
  CTestMode record;
  const bool saved = Calc != nullptr && ReadExamConfig(data, size, name, record) && SaveExamConfiguration(record);
  // The exam list is read again only after a successful save, so that it includes the new
  // configuration.
  if (saved) Calc->examList.Load();
  return saved;
}

// Entries such as clock and pollStore test Calc for null and can answer without a calculator.
// Those that call straight through Calc, such as warning and powerOff, need one to exist.
const TLinkHost CalcLinkHost = {
    .linkBlocked = ExamBlocksLink,
    .clock = [] { return Calc != nullptr && Calc->clock != nullptr ? Calc->clock() : KeldaGetNow(); },
    .drawProgress = DrawProgressBarInHeader,
    // A backup a peer sent joins the backups, where it can be restored.
    .fileReceived = [](const wchar_t *path, const wchar_t *name) { AdoptReceivedBackup(path, name); },
    .wake = WakeTheLoop,
    .warning = [] { Calc->Warning(); },
    .sentPicture = [] { Calc->DispSendBitmap(); },
    .closeAllOpened = [] { return Calc->CloseAllOpened(nullptr); },
    .progressShown =
        [](bool shown) {
          // Changes this one bit and leaves the rest of the status word as it is.
          if (shown)
            Calc->status |= CalcStatusExamLeds;
          else
            Calc->status &= ~CalcStatusExamLeds;
        },
    .keyPressed = [](long code) { Calc->KeyPressed(code); },
    .keyFallback = CalcKeyFallback,
    .powerOff = [] { Calc->OFF(false); },
    .currentText = [] { return Calc->GetCurrentText(0); },
    .examLeds = ExamLeds,
    .resetHome = ResetHome,
    .restartApp = RestartApp,
    .examFields = ExamFields,
    .acceptsExam = [](int64_t starterId) { return Calc->AcceptsLinkExam(starterId); },
    .applyExam = [](const TLinkExam &exam) { Calc->ApplyLinkExam(exam); },
    .information = Information,
    .softReboot = [] { Calc->SoftReboot(); },
    .factoryReset = [](bool reboot) { Calc->FactoryReset(reboot); },
    .renamed = Renamed,
    .saveState = [] { SaveCalcData(*Calc); },
    .reloadSettings = [] { return LoadCalcData(*Calc); },
    .reloadHomeVars = [] { return LoadHomeVarsData(*Calc); },
    .deleteObject = DeleteItem,
    .whenViewsFree = [](TLinkViewFreeOperation operation, long index, const wchar_t *name, void *data, long busy1,
                        long busy2) { return DeferUntilViewFree(operation, index, name, data, busy1, busy2, nullptr); },
    .appShown = AppShown,
    .appsChanged = [] { Calc->AppListChanged(); },
    .cleanOldApps = [] { Calc->CleanOldApps(); },
    .slotOfName = SlotOfName,
    .addVar = [](const wchar_t *name, TZQObj *object) { return Calc->AddVar(name, object); },
    .addProgram = [](CProgram *program) { return Calc->AddProgram(program); },
    .deleteProgramAt = DeleteProgramAt,
    .noteName = [](long index) -> const wchar_t * {
      // An index outside the notes gives null, so a caller can count upwards until the names end.
      // The pointer refers to the calculator's own record, not to a copy.
      return index >= 0 && index < Calc->noteCount ? Calc->notes[index].name : nullptr;
    },
    .noteData = NoteData,
    .storeNote = StoreNote,
    .examConfigSound = ExamConfigSound,
    .storeExamConfig = StoreExamConfig,
    .pollStore = [] { return Calc != nullptr ? &Calc->polls : nullptr; },
};

}  // namespace

// The link's state must exist before it can be told about the clock. The LED plan is read at this
// point because an exam may already be running when the link opens.
void InstallLink(CCalc &calc) {
  LinkOpen(CalcLinkHost);
  LinkExamKeepsClock((calc.ledPlan.load() & CCalc::kLedPlanActive) != 0);
}

void ClearLink() { LinkClose(); }
