// The exam page of Home Settings (TestDialog) and the running exam's page (PasswordDialog), with
// their soft keys, the configuration menu, the copy and proctor dialogs and the confirmation
// swiper before an exam starts.
#include "calc/exam/exam_pages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

#include "calc/core/calc.h"
#include "link/link.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/settings_fields.h"
#include "calc/core/views.h"
#include "kit/core/name_rules.h"
#include "runtime/clock.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/memstat.h"
#include "runtime/platform_hooks.h"
#include "runtime/wstring2.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/swiper.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/window_hooks.h"

namespace exam {
namespace {

using modes::ChooseField;
using modes::TextItem;

constexpr TStringID kTitle = 0xC31;
constexpr THelpID kExamHelp = 1467, kRunningHelp = 1470, kCopyHelp = 1469;
constexpr TStringID kBasicExam = 0xCAD;
constexpr TStringID kNameRefused = 0x3418;
constexpr TStringID kMemoryFull = 0x3426;
// A longer text typed as the password is cut to this many units before it is set.
constexpr long kPasswordUnitsKept = 10;
// What the password field shows while a password is set (its text is not kept).
constexpr wchar_t kPasswordShown[] = L"\u2022\u2022\u2022\u2022\u2022\u2022";
constexpr long kRandomPasswordLength = 4;

// Positions in kTestChooses. They serve as mask bits, as indexes into chooseValues and as field
// numbers, so the enum and the table must keep the same order.
enum : long { kConfig = 0, kDuration = 1, kAngle = 2, kMemory = 3 };
enum : long { kLeds = 0, kProctor = 1 };
// Positions in kTestLabels; the entries between them are empty.
enum : long { kBasicLabel = 1, kProtectedLabel = 3 };
enum : long { kTimeLabel = 0, kInfoLabel = 1, kNameLabel = 2, kProctorLabel = 3 };

// Minutes, in rising order, which DurationChoice relies on. Each entry belongs to the text at the
// same index in kDurationItems.
constexpr uint16_t kDurations[] = {15, 30, 60, 120, 180, 240, 300, 360, 480};
static_assert(std::size(kDurations) == 9);

// A string of the current language; "" when the language files lack it.
const wchar_t *Text(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

// ---- Options ----------------------------------------------------------------------------------------

const wchar_t *ConfigurationText(CChoose2 *, long index) {
  // Four buffers used in turn, so that up to four names returned one after another stay valid
  // together. A fifth call overwrites the first.
  static wchar_t names[4][kTestModeNameUnits];
  static long next = 0;
  if (index <= 0 || Calc == nullptr) return Text(kBasicExam);
  CTestMode *config = Calc->examList.at(index - 1);
  if (config == nullptr) return L"";
  wchar_t *out = names[next++ & 3];
  return config->GetName(out);
}
const TChoose2Item kConfigurationItem = {
    {Choose2Header(kChooseItem, 0, modes::kOptionHelp), nullptr}, ConfigurationText, 0, nullptr};
// Choice 0 is the basic exam and choice n is entry n - 1 of examList, hence one more choice than
// stored configurations.
long ConfigurationCount(CChoose2 *, const TChoose2Obj *) { return Calc != nullptr ? Calc->examList.count() + 1 : 1; }
const TChoose2Container kConfigurations = TChoose2Container::Clones<kConfigurationItem>(
    Choose2Header(kChooseContainer, 0, modes::kOptionHelp), nullptr, ConfigurationCount);

const TChoose2Obj kDurationItems[] = {TextItem(0xC64), TextItem(0xC65), TextItem(0xC66),
                                      TextItem(0xC67), TextItem(0xC68), TextItem(0xC69),
                                      TextItem(0xC6A), TextItem(0xC6B), TextItem(0xC6C)};
static_assert(std::size(kDurationItems) == std::size(kDurations));
const TChoose2Obj kAngleItems[] = {TextItem(0xC89), TextItem(0xC8A), TextItem(0xC8B), TextItem(0xC07)};
const TChoose2Obj kMemoryItems[] = {TextItem(0xCC1), TextItem(0xCC2), TextItem(0xCC3), TextItem(0xCC4)};
const TChoose2Container kDurationOptions = modes::StaticOptions<kDurationItems>();
const TChoose2Container kAngleOptions = modes::StaticOptions<kAngleItems>();
const TChoose2Container kMemoryOptions = modes::StaticOptions<kMemoryItems>();

// ---- State of the pages ---------------------------------------------------------------------------

Cdialog *ExamPage() {
  // Null unless the exam page itself has the focus. While a dialog or message box holds the focus,
  // the page functions built on this find no page.
  Cdialog *d = Cdialog::GetFocusedDialog();
  return d != nullptr && d->def == &TestDialog ? d : nullptr;
}

// The stored configuration chosen on the page, or null for the basic exam.
CTestMode *Chosen(Cdialog *d) {
  if (d == nullptr || Calc == nullptr) return nullptr;
  // The basic exam is choice 0 and asks for entry -1, so this relies on at() answering null for an
  // index outside the list.
  return Calc->examList.at(d->GetChooseValue(kConfig) - 1);
}

// Null for no page, for the basic exam and for a protected configuration. The soft keys can
// therefore pass ExamPage() on without testing it.
CTestMode *Editable(Cdialog *d) {
  CTestMode *config = Chosen(d);
  return config != nullptr && !config->IsFileProtected() ? config : nullptr;
}

// Sets or clears the one bit of index and leaves the other fields' bits alone.
void Show(uint32_t &mask, long index, bool shown) { mask = shown ? mask | (1u << index) : mask & ~(1u << index); }

// Picks the first offered duration that is not shorter: 45 minutes gives index 2, the 60-minute
// choice. Above 480 minutes the result is -1, and FillExamPage then leaves the choice as it was.
long DurationChoice(long minutes) {
  for (long i = 0; i < long(std::size(kDurations)); ++i)
    if (minutes <= kDurations[i]) return i;
  return -1;
}

// The order follows kMemoryItems: 0 neither, 1 erase, 2 erase and restore the backup, 3 restore
// the backup without erasing. ChangeExamPage turns a choice back into the two option bits by the
// same numbers.
long MemoryChoice(uint16_t options) {
  const bool erase = options & kExamEraseData, backup = options & kExamBackupRestore;
  return erase && backup ? 2 : erase ? 1 : backup ? 3 : 0;
}

// Rebuilds the page from the chosen configuration: all masks are cleared, then the fields that
// apply are shown. A basic exam has just the angle to choose, a protected configuration has
// nothing to edit, and the others show everything.
void FillExamPage(Cdialog *d) {
  TDialogLiveData &l = *d->live;
  l.labelMask = l.chooseMask = l.checkMask = l.editMask = 0;
  l.checks = 0;
  Show(l.chooseMask, kConfig, true);
  CTestMode *config = Chosen(d);
  if (config == nullptr) {
    Show(l.labelMask, kBasicLabel, true);
    Show(l.chooseMask, kAngle, true);
    // The basic exam has no stored record, so its angle lives in this field alone and starts at 0
    // whenever the page is filled.
    l.chooseValues[kAngle] = 0;
    // The focus goes to the configuration field, because the field that had it may have just been
    // hidden.
    d->SetCurrentField(kFieldChoose, kConfig);
  } else if (config->IsFileProtected()) {
    Show(l.labelMask, kProtectedLabel, true);
    d->SetCurrentField(kFieldChoose, kConfig);
  } else {
    for (long c : {kDuration, kAngle, kMemory}) Show(l.chooseMask, c, true);
    Show(l.editMask, 0, true);
    const long mode = config->LedMode();
    Show(l.checkMask, kLeds, true);
    // LED mode 3 is without a proctor and mode 4 with one, so the proctor box is shown for these
    // two modes.
    Show(l.checkMask, kProctor, mode == 3 || mode == 4);
    const long duration = DurationChoice(config->duration);
    if (duration >= 0) l.chooseValues[kDuration] = duration;
    l.chooseValues[kAngle] = config->ForcedAngle();
    l.chooseValues[kMemory] = MemoryChoice(config->options);
    // The password is kept only hashed: a set one shows as dots, and only a new text changes it.
    d->InternalChangeEditFieldValue(0, config->HasExitPassword() ? kPasswordShown : L"");
    if (config->options & (kExamLedBit0 | kExamLedBits12)) l.checks |= 1u << kLeds;
    if (mode == 4) l.checks |= 1u << kProctor;
  }
  d->flags |= Cwindow::kRepaint;
}

void SaveList() {
  if (Calc != nullptr) Calc->examList.Save();
}

// Picking another configuration refills the page and changes nothing stored. Any other field is
// written straight into the chosen configuration and the list is saved. For the basic exam there
// is nothing to write, and its angle is read from the page when the exam starts.
void ChangeExamPage(Cdialog *d, TDialogEventCallBack *cb, long field) {
  if (field == DialogFieldId(kFieldChoose, kConfig)) {
    d->live->chooseValues[kConfig] = cb->chooseValue;
    FillExamPage(d);
    return;
  }
  CTestMode *config = Editable(d);
  if (config == nullptr) return;
  TDialogLiveData &l = *d->live;
  if (field == DialogFieldId(kFieldCheck, kLeds)) {
    // Switching the LEDs on selects mode 3, so the proctor box appears unchecked; switching them
    // off hides it and clears its check.
    const long mode = cb->check ? 3 : 0;
    config->SetLedMode(mode);
    Show(l.checkMask, kProctor, mode == 3 || mode == 4);
    l.checks &= ~(1u << kProctor);
  } else if (field == DialogFieldId(kFieldCheck, kProctor)) {
    config->SetLedMode(cb->check ? 4 : 3);
  } else if (field == DialogFieldId(kFieldChoose, kDuration)) {
    if (cb->chooseValue >= 0 && cb->chooseValue < long(std::size(kDurations)))
      config->duration = kDurations[cb->chooseValue];
  } else if (field == DialogFieldId(kFieldChoose, kAngle)) {
    // The angle takes bits 2 and 3 of the options: choice 2 puts in the value 8, and the other
    // options are kept.
    config->options = uint16_t((config->options & ~kExamAngleMask) | ((cb->chooseValue & 3) << 2));
  } else if (field == DialogFieldId(kFieldChoose, kMemory)) {
    const long v = cb->chooseValue;
    // Both bits are cleared first, so a choice replaces the earlier one. Choice 2 then sets both,
    // choice 3 the backup alone.
    config->options &= uint16_t(~(kExamEraseData | kExamBackupRestore));
    if (v == 1 || v == 2) config->options |= kExamEraseData;
    if (v == 2 || v == 3) config->options |= kExamBackupRestore;
  } else if (field == DialogFieldId(kFieldEdit, 0)) {
    // The dots stand for a password already set. Storing them would replace it with the dots
    // themselves.
    if (cb->text == kPasswordShown) return;
    config->set_exitpassword(cb->text.substr(0, kPasswordUnitsKept).c_str());
  } else {
    return;
  }
  SaveList();
}

// ---- Soft keys --------------------------------------------------------------------------------------

const wchar_t *TreeKeyText(const TMenuItem *) { return Editable(ExamPage()) != nullptr ? Text(0xC36) : L""; }
// The key counts as handled even when there is no editable configuration; its label is empty then.
bool TreeKeyClick(const TMenuItem *, long) {
  if (CTestMode *config = Editable(ExamPage())) DoTestModeConfiguration(config);
  return true;
}

const TChoose2Obj kCopyDeleteItems[] = {TextItem(14), TextItem(33)};
const TChoose2Obj kCopyResetItems[] = {TextItem(14), TextItem(17)};
const TChoose2Container kCopyDelete = modes::StaticOptions<kCopyDeleteItems>();
const TChoose2Container kCopyReset = modes::StaticOptions<kCopyResetItems>();

// Called when the message box is answered, so the page and the configuration are looked up again.
// Entry 0 is the default configuration: it is reset in place and stays in the list.
void DeleteOrResetAnswered(Cwindow *, bool ok, void *) {
  Cdialog *d = ExamPage();
  CTestMode *config = Editable(d);
  if (!ok || config == nullptr) return;
  const long index = d->GetChooseValue(kConfig) - 1;
  if (index == 0) {
    config->reset();
  } else {
    Calc->examList.deleteFile(index);
    // The choice stays at the same position, which now holds the next configuration, or falls back
    // to the last one. Deleting choice 2 of 3 leaves choice 2; deleting choice 3 of 3 selects
    // choice 2.
    d->live->chooseValues[kConfig] = std::min(index + 1, Calc->examList.count());
  }
  SaveList();
  FillExamPage(d);
}

// Handles the menu of both kinds, as copy is item 0 in each and the second item deletes or resets.
// The selection is read before CloseAll, and the chooser is not used after it.
long ConfigurationMenuEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  const long item = chooser->Selected();
  chooser->CloseAll();
  Cdialog *d = ExamPage();
  CTestMode *config = Editable(d);
  if (config == nullptr) return 0;
  if (item == 0) {
    if (GetFreeMemory() == 0)
      ErrorBox(Text(kMemoryFull), nullptr);
    else
      CopyDialog.NewOnDesktop(config);
    return 0;
  }
  // Choice 1 is entry 0 of the list, the default. Only the question differs here;
  // DeleteOrResetAnswered decides again by the index.
  const bool isDefault = d->GetChooseValue(kConfig) == 1;
  new CMessageBox(Desktop, Text(isDefault ? 0xC74 : 0xC73), nullptr, &QuestionBitmap, DeleteOrResetAnswered, true,
                  false, 0, 0, nullptr);
  return 0;
}

const wchar_t *MenuKeyText(const TMenuItem *) { return Editable(ExamPage()) != nullptr ? Text(0xC01) : L""; }
bool MenuKeyClick(const TMenuItem *, long key) {
  Cdialog *d = ExamPage();
  if (Editable(d) == nullptr) return true;
  const bool isDefault = d->GetChooseValue(kConfig) == 1;
  (isDefault ? kCopyReset : kCopyDelete).NewOnDesktop(key, ConfigurationMenuEvent, 0, nullptr, 0);
  return true;
}

// A connection that is still pending does not count as ready.
bool LinkReady() {
  bool pending = false;
  return LinkConnected(pending) && !pending;
}
// Tests the same two conditions as StartKeyClick, so the label tells which of its two actions the
// key will take. The two must change together.
const wchar_t *StartKeyText(const TMenuItem *) { return Text(LinkReady() && Chosen(ExamPage()) != nullptr ? 19 : 20); }

// The string ids run on from 0xCC1 in the order of kMemoryItems, so a choice is added to the first
// id: choice 2 gives 0xCC3.
const wchar_t *MemoryItemText(long choice) { return Text(TStringID(0xCC1 + std::clamp(choice, 0L, 3L))); }

std::wstring Formatted(TStringID id, long value) {
  wchar_t out[200];
  LimitedwsprintfArguments(out, 200, Text(id), value);
  return out;
}

// The swiper comes by reference, so its owner's pointer is cleared along with the deletion. LED
// mode 4 asks for the proctor first, and ProctorEntered then starts the exam; the other modes
// start it here.
void Confirmed(CSwiper *&swiper, bool confirmed) {
  // The exam page takes the keys back before the exam starts from it.
  delete swiper;
  swiper = nullptr;
  if (!confirmed || Calc == nullptr) return;
  if (Calc->exam.config.LedMode() == 4)
    ProctorDialog.NewOnDesktop(nullptr);
  else
    StartExamFromPage(nullptr);
}

bool StartKeyClick(const TMenuItem *, long) {
  Cdialog *d = ExamPage();
  CTestMode *config = Chosen(d);
  if (LinkReady() && config != nullptr) {
    // With calculators linked, Start sends them the chosen configuration; this one stays as it is.
    if (!PrepareExamConfig(nullptr) || !IOSendPTT()) CalcWarning();
    return true;
  }
  // Fills the exam record without making it active, so that the swiper can show what would run.
  // Confirming it leads to StartExamFromPage, which prepares the record from the page once more.
  PrepareExamConfig(nullptr);
  const CTestMode &running = Calc->exam.config;
  wchar_t name[kTestModeNameUnits];
  running.GetName(name);
  const wchar_t *shown = name[0] != 0 ? name : Text(kBasicExam);
  auto *swiper = new CSwiper(0xCBE, 0xCB6, 0, 0xCBD, shown, kRunningHelp, Confirmed);
  const long memory = d != nullptr ? (config != nullptr ? MemoryChoice(config->options) : 2) : 0;
  std::wstring first = std::wstring(Text(0xCB6)) + L"\n  • " + Text(0xCBF) + L": " + MemoryItemText(memory);
  std::wstring second = std::wstring(Text(0xCB9)) + L"\n  • " + Text(0xCCB);
  if (running.HasExitPassword()) second += std::wstring(L"\n  • ") + Text(0xCBA);
  // The offered durations from 60 minutes up are whole hours, so 120 shows as 2 hours while 30
  // shows as minutes. A duration of 0 adds no line.
  if (running.duration >= 60)
    second += L"\n  • " + Formatted(0xCBC, running.duration / 60);
  else if (running.duration >= 1)
    second += L"\n  • " + Formatted(0xCBB, running.duration);
  // The texts are C heap strings held by the swiper. The old one is freed before its replacement,
  // also allocated on the C heap by wcsdup, goes in.
  free(swiper->swiperTexts[1]);
  swiper->swiperTexts[1] = wcsdup(first.c_str());
  free(swiper->swiperTexts[2]);
  swiper->swiperTexts[2] = wcsdup(second.c_str());
  return true;
}

const TMenuItem kTreeKey = {TreeKeyText, 0, TreeKeyClick, nullptr};
const TMenuItem kMenuKey = {MenuKeyText, 0, MenuKeyClick, nullptr};
const TMenuItem kStartKey = {StartKeyText, 0, StartKeyClick, nullptr};

// Replaces keys 0, 4 and 5 of the current menu bar, so it has to run again whenever the dialog's
// own menu is put in place or the page is turned back to.
void InstallExamKeys() {
  if (WindowHooks.menuBar == nullptr) return;
  WindowHooks.menuBar->current.items[0] = &kTreeKey;
  WindowHooks.menuBar->current.items[4] = &kMenuKey;
  WindowHooks.menuBar->current.items[5] = &kStartKey;
  WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// The result tells the dialog whether the event was handled. A soft key other than Choose on the
// password field is passed back with false.
bool ExamPageEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  switch (event) {
    case kDlgEvReset:
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      FillExamPage(d);
      return true;
    case kDlgEvValueChanged:
      ChangeExamPage(d, cb, field);
      return true;
    case kDlgEvMenuText:
      // While the password field has the focus, the Choose key has nothing to open; it gets
      // another label and makes a random password instead.
      if (field == kDlgKeyChoose && d->FocusIs(kFieldEdit)) cb->menuText = Text(0xC83);
      return true;
    case kDlgEvSoftKey:
      if (field == kDlgKeyChoose && d->FocusIs(kFieldEdit)) {
        wchar_t password[kRandomPasswordLength + 1];
        RandomExitPassword(password);
        // The new password appears as plain digits, unlike one set earlier. The configuration is
        // given it here as well, next to filling the field.
        d->InternalChangeEditFieldValue(0, password);
        if (CTestMode *config = Editable(d)) config->set_exitpassword(password);
        return true;
      }
      return false;
    case kDlgEvMenuInstalled:
      InstallExamKeys();
      return true;
    case kDlgEvPageTurn:
      // Field 1 means the page comes into view and gets its own keys; otherwise it is left and the
      // dialog's menu is put back.
      if (field == 1)
        InstallExamKeys();
      else
        d->RestoreDialogMenu();
      return true;
    default:
      return false;
  }
}

// ---- The running exam's page ---------------------------------------------------------------------

const wchar_t *RemainingTime(const TLabelStringDef *, Cdialog *, long) {
  // Returns a static buffer, overwritten by the next call. It is empty when the exam has no end
  // time or the end has passed; 3725 seconds left give "1:02:05".
  static wchar_t out[32];
  out[0] = 0;
  if (Calc == nullptr || Calc->exam.endTime == 0) return out;
  const int64_t left = Calc->exam.endTime - KeldaGetHostSeconds();
  if (left < 0) return out;
  std::swprintf(out, 32, L"%lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return out;
}

const wchar_t *InfoText(const TLabelStringDef *, Cdialog *, long) {
  static std::wstring text;
  text.clear();
  // Not every entry is a string id: 0 stands for a blank line and 1 for a line break between the
  // texts.
  const TStringID ids[] = {0xCAD, 0, 0xCAF, 1, 0xCB0, 1, 0xCAE, 0, 0xCB1};
  for (TStringID id : ids) {
    if (id == 0)
      text += L"\n\n";
    else if (id == 1)
      text += L"\n";
    else
      text += Text(id);
  }
  return text.c_str();
}

const wchar_t *RunningName(const TLabelStringDef *, Cdialog *, long) {
  static wchar_t name[kTestModeNameUnits];
  name[0] = 0;
  return Calc != nullptr ? Calc->exam.config.GetName(name) : name;
}

const wchar_t *ProctorLine(const TLabelStringDef *, Cdialog *, long) {
  static std::wstring text;
  wchar_t proctor[kTestModeNameUnits] = {};
  if (Calc != nullptr) wcscpy2(proctor, Calc->proctorName, kTestModeNameUnits);
  text = std::wstring(Text(0xCB5)) + L": " + proctor;
  return text.c_str();
}

bool EndKeyClick(const TMenuItem *, long) {
  EndExamWithPassword();
  return true;
}
const TMenuItem kEndKey = {nullptr, 3, EndKeyClick, nullptr};

bool ExamRunningPageEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  const CTestMode &running = Calc->exam.config;
  switch (event) {
    case kDlgEvReset: {
      TDialogLiveData &l = *d->live;
      // The labels are shown anew at each reset. LED mode 2 gets the fixed information text in
      // place of the time, the name and the password field; the time and information labels share
      // a position, so they must not be shown together.
      l.labelMask = l.editMask = 0;
      if (running.LedMode() == 2) {
        Show(l.labelMask, kInfoLabel, true);
      } else {
        Show(l.labelMask, kTimeLabel, true);
        Show(l.labelMask, kNameLabel, true);
        Show(l.editMask, 0, running.HasExitPassword());
      }
      // The proctor's name is kept outside the exam configuration and is empty unless the start
      // supplied one.
      Show(l.labelMask, kProctorLabel, Calc->proctorName[0] != 0);
      return true;
    }
    case kDlgEvMenuInstalled:
    case kDlgEvPageTurn:
      if (event == kDlgEvPageTurn && field == 0) {
        // Leaving the page sets the tick to 0; showing it sets the next tick 1000 ahead of the
        // clock, for the remaining time on display.
        Calc->nextClockTick = 0;
        d->RestoreDialogMenu();
        return true;
      }
      Calc->nextClockTick = Calc->clock() + 1000;
      // Without an exit password there is nothing to enter, so the End key is not put in the menu.
      if (running.HasExitPassword() && WindowHooks.menuBar != nullptr) {
        WindowHooks.menuBar->current.items[5] = &kEndKey;
        WindowHooks.menuBar->flags |= Cwindow::kRepaint;
      }
      return true;
    case kDlgEvKey:
      if (cb->key != nullptr && cb->key->key == K_Enter) {
        EndExamWithPassword();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// ---- The proctor and copy dialogs -----------------------------------------------------------------

bool ProctorEntered(Cdialog *&dialog, bool ok) {
  // On cancel the dialog is left to close in the usual way. After a confirmed name it is already
  // deleted here and its pointer cleared, so the result is false.
  if (!ok) return true;
  wchar_t proctor[kTestModeNameUnits] = {};
  // The name is copied out first, because the field's text goes with the dialog. The dialog must
  // go before the start: PrepareExamConfig refuses unless the exam page has the focus again.
  wcscpy2(proctor, dialog->GetEditFieldText(0), kTestModeNameUnits);
  delete dialog;
  dialog = nullptr;
  StartExamFromPage(proctor);
  return false;
}

// False is returned in two cases: for a refused name the dialog stays open with its error, and
// after a copy it has already been deleted.
bool CopyEntered(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  const auto *source = static_cast<const CTestMode *>(dialog->data);
  std::wstring text = dialog->GetEditFieldText(0) != nullptr ? dialog->GetEditFieldText(0) : L"";
  // Spaces at both ends are dropped: "  Quiz 1 " becomes "Quiz 1", and a name of nothing but
  // spaces becomes empty and is refused.
  const size_t first = text.find_first_not_of(L' '), last = text.find_last_not_of(L' ');
  text = first == std::wstring::npos ? L"" : text.substr(first, last - first + 1);
  // One unit is left for the terminating zero. The cut comes before the search for the name, so
  // two long names that differ only past the limit count as the same.
  if (text.size() >= size_t(kTestModeNameUnits)) text.resize(kTestModeNameUnits - 1);
  if (text.empty() || IsFileNameInvalid(text.c_str()) || Calc->examList.Find(text.c_str()) >= 0 || source == nullptr) {
    dialog->error = kNameRefused;
    return false;
  }
  // Taken by value, as source points into the list that Append is about to extend.
  CTestMode copy = *source;
  copy.SetName(text.c_str());
  // The checksum is set after the new name, so that it is made from the finished record.
  copy.set_Checksum();
  const long index = Calc->examList.Append(copy);
  // The dialog is deleted before ExamPage() is asked, which finds the page only once it has the
  // focus again.
  delete dialog;
  dialog = nullptr;
  Calc->examList.Save();
  if (Cdialog *page = ExamPage()) {
    // Selects the new copy; the added 1 makes room for the basic exam at choice 0.
    page->live->chooseValues[kConfig] = index + 1;
    FillExamPage(page);
  }
  return false;
}

// The empty entries keep the two labels at positions 1 and 3, which kBasicLabel and
// kProtectedLabel name.
const TDialogLabel kTestLabels[] = {
    {},
    {.x = 0, .y = 128, .width = 313, .text = {.id = 0xCB8}, .lines = 3},
    {},
    {.x = 0, .y = 76, .width = 313, .text = {.id = 0xCC5}, .lines = 3},
};
const TDialogChoose kTestChooses[] = {
    ChooseField(125, 24, 188, &kConfigurations, 0, 0xC32),
    ChooseField(125, 50, 188, &kDurationOptions, 0, 0xC6E),
    ChooseField(125, 76, 188, &kAngleOptions, 0xC8C, 0xC88),
    ChooseField(125, 128, 188, &kMemoryOptions, 0xCC0, 0xCBF),
};
const TDialogCheck kTestChecks[] = {
    modes::CheckField(125, 154, 121, 0, 0xC39, nullptr),
    modes::CheckField(282, 154, 125, 0xCC6, 0xCB5, nullptr),
};
// Shared by the exam page, where it sets the exit password, and by the running exam's page, where
// it takes the password that ends the exam.
const TDialogEdit kPasswordEdit[] = {
    {.x = 125, .y = 102, .width = 188, .flags = kEditOneLine, .label = {.id = 0xC6F}},
};
// In the order of kTimeLabel to kProctorLabel. The texts come from functions, as they depend on
// the running exam.
const TDialogLabel kRunningLabels[] = {
    {.x = 125, .y = 50, .width = 188, .text = {.text = RemainingTime}, .companion = {.id = 0xCA2}},
    {.x = 31, .y = 50, .width = 282, .text = {.text = InfoText}, .lines = 9},
    {.x = 31, .y = 76, .width = 282, .text = {.text = RunningName}, .lines = 9},
    {.x = 31, .y = 128, .width = 282, .text = {.text = ProctorLine}, .lines = 9},
};
const TDialogEdit kProctorEdit[] = {
    {.x = 125, .y = 102, .width = 188, .flags = kEditOneLine, .label = {.id = 0xCB4}},
};
const TDialogEdit kCopyEdit[] = {
    {.x = 94, .y = 50, .width = 219, .flags = kEditOneLine, .label = {.id = 0xC72}},
};

}  // namespace

// Stands at the same place among the settings pages as PasswordDialog, with the same neighbours,
// so either can fill it. FillExamPage decides which of the fields listed here are shown.
const TDialogDef TestDialog = {.labelCount = long(std::size(kTestLabels)),
                               .labels = kTestLabels,
                               .chooseCount = long(std::size(kTestChooses)),
                               .chooses = kTestChooses,
                               .checkCount = long(std::size(kTestChecks)),
                               .checks = kTestChecks,
                               .editCount = long(std::size(kPasswordEdit)),
                               .edits = kPasswordEdit,
                               .focusKind = kFieldChoose,
                               .previous = &modes::ModeDialog2,
                               .next = &RF_dialog,
                               .handler = ExamPageEvent,
                               .title = kTitle,
                               .help = kExamHelp};
const TDialogDef PasswordDialog = {.labelCount = long(std::size(kRunningLabels)),
                                   .labels = kRunningLabels,
                                   .editCount = long(std::size(kPasswordEdit)),
                                   .edits = kPasswordEdit,
                                   .focusKind = kFieldEdit,
                                   .previous = &modes::ModeDialog2,
                                   .next = &RF_dialog,
                                   .handler = ExamRunningPageEvent,
                                   .title = kTitle,
                                   .help = kRunningHelp};
const TDialogDef ProctorDialog = {.flags = kDialogModal,
                                  .editCount = long(std::size(kProctorEdit)),
                                  .edits = kProctorEdit,
                                  .focusKind = kFieldEdit,
                                  .exit = ProctorEntered,
                                  .title = 0xCB5,
                                  .help = kRunningHelp};
const TDialogDef CopyDialog = {.flags = kDialogModal,
                               .editCount = long(std::size(kCopyEdit)),
                               .edits = kCopyEdit,
                               .focusKind = kFieldEdit,
                               .exit = CopyEntered,
                               .title = 0xC71,
                               .help = kCopyHelp};

// Chosen anew at each call, so Home Settings opened after a start or an end gets the page that
// fits.
const TDialogDef *ExamSettingsPage() { return Calc != nullptr && Calc->exam.active ? &PasswordDialog : &TestDialog; }

// The buffer needs room for four digits and the terminating zero. Each digit is drawn on its own,
// so a password can start with zeros, such as "0042". The generator is seeded once, at the first
// call.
void RandomExitPassword(wchar_t out[5]) {
  static std::mt19937 source{std::random_device{}()};
  std::uniform_int_distribution<int> digit(L'0', L'9');
  for (long i = 0; i < kRandomPasswordLength; ++i) out[i] = wchar_t(digit(source));
  out[kRandomPasswordLength] = 0;
}

// Copies the page's choice into the exam record without starting anything. It refuses while an
// exam runs, which would otherwise lose its configuration, and when the exam page lacks the focus.
// The link, the swiper and the start all prepare the record through it.
bool PrepareExamConfig(const wchar_t *proctor) {
  Cdialog *d = ExamPage();
  if (Calc == nullptr || Calc->exam.active || d == nullptr) return false;
  TExamState &state = Calc->exam;
  if (CTestMode *config = Chosen(d)) {
    state.config = *config;
    if (proctor != nullptr && proctor[0] != 0) state.config.SetProctor(proctor);
    state.starterId = ExamModeGetProgrammerID();
  } else {
    state.config = CTestMode();
    // With a starter of 0, AcceptsLinkExam lets no linked calculator change the exam while it
    // runs.
    state.starterId = 0;
    state.endTime = 0;
    state.config.duration = 0;
    // The basic exam's options are fixed except for the angle in bits 2 and 3: choice 2 gives
    // 0x01A9.
    state.config.options = uint16_t(0x01A1 | ((d->GetChooseValue(kAngle) & 3) << 2));
  }
  std::memset(state.networkName, 0, sizeof(state.networkName));
  return true;
}

void StartExamFromPage(const wchar_t *proctor) {
  if (!PrepareExamConfig(proctor)) return;
  TExamState &state = Calc->exam;
  // Active must be set before StartPTTMode, which does nothing otherwise.
  state.active = 1;
  // The duration is in minutes and the end time in seconds: 30 minutes end 1800 seconds from now.
  // An end time of 0 means no limit.
  state.endTime = state.config.duration != 0 ? state.config.duration * 60 + KeldaGetHostSeconds() : 0;
  // StartPTTMode clears the name in the configuration before it copies the one it is given, so it
  // gets a copy from here.
  uint16_t name[kTestModeNameUnits];
  std::memcpy(name, state.config.name, sizeof(name));
  Calc->StartPTTMode(false, name);
  // Filled in after StartPTTMode, which clears it.
  std::memset(Calc->proctorName, 0, sizeof(Calc->proctorName));
  if (proctor != nullptr) wcscpy2(Calc->proctorName, proctor, kTestModeNameUnits);
  Calc->SetHome();
  // Page 2, counted from 0, is the exam page. It shows the running exam, or the exam page again
  // when StartPTTMode switched the exam off because its backup failed.
  modes::OpenHomeSettingsPage(2);
}

// Acts only while the running exam's page has the focus, since the password is read from its
// field. The right password ends the exam and restores the backup at once, when the exam has one;
// a wrong one gives a warning and the exam goes on.
void EndExamWithPassword() {
  Cdialog *d = Cdialog::GetFocusedDialog();
  if (Calc == nullptr || d == nullptr || d->def != &PasswordDialog) return;
  const wchar_t *text = d->GetEditFieldText(0);
  if (Calc->exam.config.IsExitPassword(text != nullptr ? text : L"")) {
    Calc->EndPTTMode(true);
    Calc->SetHome();
  } else {
    CalcWarning();
  }
}

}  // namespace exam
