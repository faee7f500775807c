// Start-up wiring of the published hook records.
#include "calc/wiring.h"

#include <cstdlib>
#include <cwchar>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/dialog_data.h"
#include "apps/framework/name_hooks.h"
#include "calc/calc.h"
#include "calc/cas_wiring.h"
#include "calc/cmdline_parse.h"
#include "calc/key_text.h"
#include "calc/message_box.h"
#include "calc/screen_utils.h"
#include "calc/user_keys.h"
#include "cas/cas.h"
#include "cas/value/casvalue.h"
#include "decimal/realprinter.h"
#include "eqw/hooks.h"
#include "home/home_hooks.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"
#include "ui/cmdline/command_line.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog.h"

namespace {

long EntryMode() { return CalcState != nullptr ? long(CalcState->GetEntryMode()) : 0L; }

// A copy of the command line's text, kept until the next call (the line's own text is its cache,
// which it replaces at each read).
const wchar_t *CommandLineText() {
  static wchar_t *text = nullptr;
  free(text);
  const wchar_t *own = CalcHooks.commandLine != nullptr ? CalcHooks.commandLine->GetText(false, false) : nullptr;
  text = own != nullptr ? wcsdup(own) : nullptr;
  return text;
}

void CommandLineCursorTo(long position) {
  if (CalcHooks.commandLine != nullptr) CalcHooks.commandLine->SetCursor(position);
}

void CommandLineClear() {
  if (CalcHooks.commandLine != nullptr) CalcHooks.commandLine->Clear();
}

bool AppendApp(CApp *app) {
  if (Calc == nullptr || app == nullptr) return false;
  TCalcServices &s = Calc->services;
  CApp **grown = static_cast<CApp **>(realloc(s.apps, sizeof(CApp *) * size_t(s.appCount + 1)));
  if (grown == nullptr) return false;
  s.apps = grown;
  s.apps[s.appCount++] = app;
  return true;
}

void UpdateCalcModes() {
  if (Calc != nullptr) Calc->UpdateModes();
}

void ErrorBox(const wchar_t *text, const wchar_t *second) {
  if (Desktop != nullptr) new CMessageBox(Desktop, text, second, &ErrorBitmap, nullptr, false, true, 0, 0, nullptr);
}

void FreePicture(Cbitmap *bitmap) { delete bitmap; }

void Warning() { DisplayGraphicDelay(&WarningBitmap); }

void StartApp(CApp *app, bool runStart, bool openView, bool toFront) {
  if (Calc != nullptr) Calc->StartApp(app, runStart, openView, toFront);
}

void AppListChanged() {
  if (Calc != nullptr) Calc->AppListChanged();
}

// Apps of an older file format are given the default library order at the next start.
void OlderFormatFound() {
  if (Calc != nullptr) Calc->status |= CalcStatusResortApps;
}

bool AppHasView(TAppViewType type) {
  const CApp *app = Calc != nullptr ? Calc->services.currentApp : nullptr;
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  return base != nullptr && type >= 0 && type < base->viewCount && base->views[type].Start != nullptr;
}

void SetHome() {
  if (Calc != nullptr) Calc->SetHome();
}

void SetCas() {
  if (Calc != nullptr) Calc->SetCAS();
}

void SetAppView(TAppViewType type, const wchar_t *name, bool keep) {
  if (Calc != nullptr) Calc->SetAppView(type, name, keep);
}

// An evaluated entry becomes the newest last command and the algebraic copy; the line empties.
void RememberEntry(const wchar_t *text) {
  if (Calc == nullptr) return;
  Calc->PushLastCmd(text);
  free(Calc->LastAlgCmd);
  Calc->LastAlgCmd = Calc->ucmd[0] != nullptr ? wcsdup(Calc->ucmd[0]) : nullptr;
  CommandLineClear();
}

const wchar_t *LastAlgebraicCommand() { return Calc != nullptr ? Calc->LastAlgCmd : nullptr; }

const wchar_t *CurrentAppName() {
  const CApp *app = Calc != nullptr ? Calc->services.currentApp : nullptr;
  return app != nullptr ? app->GetDisplayName(0) : nullptr;
}

wchar_t **SavedCommandLine() { return Calc != nullptr ? &Calc->CommandLineSavedText : nullptr; }

// The parsers of dialog field entries: the calculator's real entry, its object parser (one
// reference for the dialog), the CAS parser of the command line (with the value's type, which CAS
// fields check) and the last commands.
TZQObj *DialogEvalEntry(const wchar_t *text) { return Calc != nullptr ? ParseEvalText(*Calc, text, false) : nullptr; }
TZQObj *DialogParseObject(const wchar_t *text) {
  TZQObj *parsed = Calc != nullptr ? ParseTextO(*Calc, text, false) : nullptr;
  if (parsed != nullptr) parsed->IncRef();
  return parsed;
}
bool DialogCasParse(const wchar_t *, long *type) {
  TCasValue value{};
  *type = -1;
  if (Calc == nullptr || !CasParseCommandLine(*Calc, &value)) return false;
  *type = CasValueType(&value);
  CasValueRelease(&value);
  return true;
}
void DialogRememberEntry(const wchar_t *text) {
  if (Calc != nullptr) Calc->PushLastCmd(text);
}

void CopyTextToClipboard(const wchar_t *text, bool take, bool quiet) {
  if (Calc != nullptr)
    Calc->CopyToClipboard(text, take, quiet);
  else if (take)
    free(const_cast<wchar_t *>(text));
}

}  // namespace

void InstallPublishedHooks() {
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
  EqwCalcHooks.entryMode = EntryMode;
  CalcHooks.entryMode = EntryMode;
  CalcHooks.isRPN = [] { return CalcState != nullptr && CalcState->IsRPN(); };
  CalcHooks.angleMode = [] { return long(CalcAngleMode()); };
  CalcHooks.entryCursorContext = CommandLineCursorContext;
  CalcHooks.selectionMenuShown = CmdLineSelectionMenuShown;
  CalcHooks.endSelectionMenu = CmdLineEndSelectionMenu;
  EqwObjectHooks.genToString = CasToText;
  EqwObjectHooks.genToZQObj = [](const TCasValue *value) { return CasToObject(value, true); };
  CommandLineLink = {CommandLineText, CommandLineCursorTo, CommandLineClear};
  CalcHooks.datePicker = OpenTitleBarDatePicker;
  AppFrameworkInstallDialogData();
  NumservHooks.checkUserDate = [](zqreal *date) { return CDatePicker::CheckDateValidFromUser(*date); };
  DialogCalcHooks = {DialogEvalEntry, DialogParseObject, DialogCasParse, DialogRememberEntry, nullptr,
                     [](const wchar_t *text) { ErrorBox(text, nullptr); }};
  InstallCasHooks();
  InstallCasModeAndNameHooks();
}

void WithdrawPublishedHooks() {
  NameHost = nullptr;
  NameRowHandlers.appVarGet = nullptr;
  NameRowHandlers.appVarSet = nullptr;
  EvalProgramName = nullptr;
  EqwCalcHooks.entryMode = nullptr;
  DialogAppData = {};
  DialogCalcHooks = {};
}

void InstallCalcHooks(CCalc *) {
  AppCore.appendApp = AppendApp;
  AppCore.updateModes = UpdateCalcModes;
  AppCore.errorBox = ErrorBox;
  AppCore.decodePicture = PngJpgInRamToCbitmap;
  AppCore.freePicture = FreePicture;
  AppCore.startApp = StartApp;
  AppCore.appListChanged = AppListChanged;
  AppCore.olderFormatFound = OlderFormatFound;
  CalcHooks.warning = Warning;
  CalcHooks.appHasView = AppHasView;
  CalcHooks.setHome = SetHome;
  CalcHooks.keyText = FindInKeyToText;
  CalcHooks.doUserKeys = DoUserKeys;
  HomeHooks = {ParseEntryText, RememberEntry, LastAlgebraicCommand};
  HomeHooks.savedCommandLine = SavedCommandLine;
  HomeHooks.appName = CurrentAppName;
  CalcHooks.setCas = SetCas;
  CalcHooks.setAppView = SetAppView;
  CalcHooks.copyToClipboard = CopyTextToClipboard;
  CalcHooks.keyPressed = [](long key) {
    if (Calc != nullptr) Calc->KeyPressed(key);
  };
  EqwCalcHooks.copyTextToClipboard = CopyTextToClipboard;
}

void WithdrawCalcHooks(CCalc *calc) {
  if (Calc != calc) return;
  AppCore.appendApp = nullptr;
  AppCore.updateModes = nullptr;
  AppCore.errorBox = nullptr;
  AppCore.decodePicture = nullptr;
  AppCore.freePicture = nullptr;
  AppCore.startApp = nullptr;
  AppCore.appListChanged = nullptr;
  AppCore.olderFormatFound = nullptr;
  CalcHooks.warning = nullptr;
  CalcHooks.appHasView = nullptr;
  CalcHooks.setHome = nullptr;
  CalcHooks.keyText = nullptr;
  CalcHooks.doUserKeys = nullptr;
  HomeHooks = {};
  CalcHooks.setCas = nullptr;
  CalcHooks.setAppView = nullptr;
  CalcHooks.copyToClipboard = nullptr;
  CalcHooks.keyPressed = nullptr;
  EqwCalcHooks.copyTextToClipboard = nullptr;
}
