// The calculator's wiring: one object fills every record the lower layers publish for the
// calculator and clears every one of them again, so that no call reaches a calculator that is gone.
#include "calc/core/wiring.h"

#include <cstdlib>
#include <cwchar>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/dialog_data.h"
#include "apps/framework/name_hooks.h"
#include "apps/framework/name_rules.h"
#include "builtins/backups.h"
#include "apps/function/function_app.h"
#include "builtins/cascmd.h"
#include "builtins/data_editors.h"
#include "builtins/graphics.h"
#include "builtins/program_io.h"
#include "builtins/stored_objects.h"
#include "builtins/matrix.h"
#include "builtins/random.h"
#include "calc/core/backup.h"
#include "home/apps/apps_library.h"
#include "calc/core/calc.h"
#include "calc/cas_wiring.h"
#include "calc/core/cmdline_parse.h"
#include "calc/data_editors_wiring.h"
#include "calc/core/entry_line.h"
#include "calc/graphics_wiring.h"
#include "home/help/help_viewer.h"
#include "calc/program_io_wiring.h"
#include "calc/program_wiring.h"
#include "calc/stored_objects_wiring.h"
#include "calc/system_views_wiring.h"
#include "calc/exam/exam_pages.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/setup_wizard.h"
#include "home/catalogs/notes_views.h"
#include "home/menus/define_dialog.h"
#include "home/menus/math_menu.h"
#include "home/menus/quick_menus.h"
#include "home/menus/units_menu.h"
#include "calc/core/key_text.h"
#include "calc/menu_wiring.h"
#include "home/programs/debugger.h"
#include "calc/core/screen_utils.h"
#include "calc/core/user_keys.h"
#include "calc/core/views.h"
#include "cas/cas.h"
#include "cas/debugger.h"
#include "cas/graphic_collect.h"
#include "cas/modes.h"
#include "menus/menu_host.h"
#include "menus/views_context.h"
#include "cas/terminal.h"
#include "cas/value/casvalue.h"
#include "decimal/realprinter.h"
#include "eqw/edit/cache.h"
#include "eqw/hooks.h"
#include "eqw/viewer/graphic_viewer.h"
#include "home/home_hooks.h"
#include "home/home_rpn.h"
#include "widgets/base/base_editor.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"
#include "objects/language/progfile.h"
#include "runtime/limitedwsprintf.h"
#include "ui/cmdline/command_line.h"
#include "ui/cmdline/terminal.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/message_box.h"

namespace {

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

void FreePicture(Cbitmap *bitmap) { delete bitmap; }

// The theme pictures in place of the built-in faces, which stay when a picture is missing.
const TBitmap *(*BuiltInKeyImage)() = nullptr;
const TBitmap *ThemeKeyPicture() {
  const TBitmap *picture = Calc != nullptr ? Calc->GetMenuKey(Calc->menuKeyPicture) : nullptr;
  return picture != nullptr ? picture : BuiltInKeyImage != nullptr ? BuiltInKeyImage() : nullptr;
}
const TBitmap *ThemeTitlePicture(bool exam) {
  if (Calc == nullptr) return nullptr;
  return Calc->GetTitleBar(exam ? Calc->examTitlePicture : Calc->titleBarPicture, exam);
}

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

CCalc::TLastCmdKind LastCmdKindOf(THomeEntryKind kind) {
  return kind == HomeEntryCas ? CCalc::LastCasCmd : CCalc::LastAlgCmd;
}

// An evaluated entry becomes the newest last command and the copy of its kind; the line empties.
void RememberEntry(THomeEntryKind kind, const wchar_t *text) {
  if (Calc == nullptr) return;
  Calc->PushLastCmd(text);
  const wchar_t *newest = Calc->RecentCommand(0);
  Calc->AdoptLastCmd(LastCmdKindOf(kind), newest != nullptr ? wcsdup(newest) : nullptr);
  CalcEntryLine().Clear();
}

const wchar_t *LastHomeCommand(THomeEntryKind kind) {
  return Calc != nullptr ? Calc->LastCmd(LastCmdKindOf(kind)) : nullptr;
}

const wchar_t *CurrentAppName() {
  const CApp *app = Calc != nullptr ? Calc->services.currentApp : nullptr;
  return app != nullptr ? app->GetDisplayName(0) : nullptr;
}

wchar_t *TakeSavedCommandLine() { return Calc != nullptr ? Calc->TakeCommandLineSavedText() : nullptr; }

void KeepCommandLine(wchar_t *serialised) {
  if (Calc != nullptr)
    Calc->KeepCommandLineText(serialised);
  else
    free(serialised);
}

// The parsers of dialog field entries: the calculator's real entry, its object parser, the CAS
// parser of the command line (with the value's type, which CAS
// fields check) and the last commands.
TZQObj *DialogEvalEntry(const wchar_t *text) {
  return Calc != nullptr ? ParseEvalText(*Calc, CalcEntryLine(), text, false) : nullptr;
}
TZQObj *DialogParseObject(const wchar_t *text) {
  return Calc != nullptr ? ParseTextO(*Calc, CalcEntryLine(), text, false) : nullptr;
}
bool DialogCasParse(const wchar_t *, long *type) {
  TCasValue value{};
  *type = -1;
  if (Calc == nullptr || !CasParseCommandLine(*Calc, CalcEntryLine(), EngineCasParser, &value)) return false;
  *type = CasValueType(&value);
  CasValueRelease(&value);
  return true;
}
// An editor field's text evaluated in RPN on a private stack (the result is the caller's).
TZQObj *DialogRpnEval(const wchar_t *text) { return VirtualRPN::virtualRpnEvalInner(text, nullptr, false); }

void DialogRememberEntry(const wchar_t *text) {
  if (Calc != nullptr) Calc->PushLastCmd(text);
}

void CopyRecordToClipboard(TClipboard *record, bool take, bool quiet) {
  if (Calc != nullptr)
    Calc->CopyToClipboard(record, take, quiet);
  else if (take)
    free(record);
}

// A soft key pressed as a key code: -1 for the first key to -6 for the sixth.
bool MenuPressed(long code) { return Calc != nullptr && Calc->menu != nullptr && Calc->menu->Pressed(-code - 1); }

void NestedRun(std::atomic<bool> *stop) {
  if (Calc != nullptr) Calc->ExecuteREPLoop(stop, true);
}

void CopyTextToClipboard(const wchar_t *text, bool take, bool quiet) {
  if (Calc != nullptr)
    Calc->CopyToClipboard(text, take, quiet);
  else if (take)
    free(const_cast<wchar_t *>(text));
}

// The settings the window system reads, from the calculator that owns them.
TAppView CurrentAppView() {
  const CCalc *calc = Calc;
  const CApp *app = calc != nullptr ? calc->services.currentApp : nullptr;
  const TView *view = calc != nullptr ? calc->currentView : nullptr;
  if (app == nullptr || view == nullptr || view->appId == SystemViewApp) return {-1, kViewSymb};
  for (long i = 0; i < calc->services.appCount; ++i)
    if (calc->services.apps[i] == app) return {i, TAppViewType(view->kind)};
  return {-1, kViewSymb};
}

const TCalcSettings calcSettings = {
    .word = [] { return Calc != nullptr ? static_cast<unsigned long>(Calc->calcData.VariousFlagsBitField) : 0UL; },
    .timeSettings = [] { return Calc != nullptr ? Calc->more.ClockDisplayBitField : uint8_t(0); },
    .userKeys = [] { return Calc != nullptr ? Calc->more.UserKeys : uint8_t(0); },
    .examActive = [] { return Calc != nullptr && Calc->examActive != 0; },
    .battery = [] { return Calc != nullptr ? Calc->battery : uint8_t(0); },
    .entryMode = [] { return Calc != nullptr ? long(Calc->GetEntryMode()) : kEntryTextbook; },
    .isRPN = [] { return Calc != nullptr && Calc->IsRPN(); },
    .appView = CurrentAppView,
};

const TCalcHooks calcHooks = {
    .doUserKeys = DoUserKeys,
    .warning = Warning,
    .appHasView = AppHasView,
    .setHome = SetHome,
    .setCas = SetCas,
    .setAppView = SetAppView,
    .validHelpId = _help::ValidHelpIdForVersion,
    .help = _help::ShowHelp,
    .menuPressed = MenuPressed,
    .selectionMenuShown = CmdLineSelectionMenuShown,
    .endSelectionMenu = CmdLineEndSelectionMenu,
    .keyText = FindInKeyToText,
    .findHelpAt = FindHelpAt,
    .copyToClipboard = CopyTextToClipboard,
    .copyRecordToClipboard = CopyRecordToClipboard,
    .setAngleMode =
        [](long mode) {
          if (Calc != nullptr) Calc->SetAngleMode(mode);
        },
    .entryCursorContext = CommandLineCursorContext,
    .exitToHome = [](bool force) { return Calc != nullptr && Calc->ExitToHome(force); },
    .keyPressed =
        [](long key) {
          if (Calc != nullptr) Calc->KeyPressed(key);
        },
    .datePicker = OpenTitleBarDatePicker,
    .nestedRun = NestedRun,
    .contextMenuKey = ContextMenuKey,
    .contextMenuFixedSize = ContextMenuFixedSize,
};

constexpr TSystemViewCalls systemViewCalls = {
    .notesChanged = notes::RefreshCatalog,
    .openHomeSettingsPage = modes::OpenHomeSettingsPage,
    .defineDialog = HomeScreen::DoDefineDialog,
    .mathMenu = MathChoose,
    .unitsMenu = UnitsChoose,
    .quickTemplate = QuickTemplate,
    .quickChar = QuickChar,
    .quickTest = QuickTest,
    .examSettingsPage = exam::ExamSettingsPage,
};

}  // namespace

CCalcWiring::CCalcWiring(CCalc &owner) : calc(owner) {
  PublishCalcServices(&calc.services);
  CalcState = &calc;
  RandomState = &calc.randomState;
  Calc = &calc;
  // The soft-key bar and the command line, on a running desktop.
  if (calc.menu != nullptr) MenuBar = calc.menu;
  if (calc.commandLine != nullptr) CalcCommandLine = calc.commandLine;
  if (calc.terminal != nullptr) CalcTerminal = calc.terminal;
  InstallRealPrinter();
  AppFrameworkInstallNameHost();
  AppFrameworkInstallDialogData();
  FunctionAppInstall();
  appsView::InstallEmptyUserApp();
  CalcHooks = calcHooks;
  CalcSettings = calcSettings;
  EqwObjectHooks.genToString = CasToText;
  EqwObjectHooks.genToZQObj = [](const TCasValue *value) { return CasToObject(value, true); };
  EqwObjectHooks.collectGraphic = CasCollectGraphic;
  NumservHooks.checkUserDate = [](zqreal *date) { return CDatePicker::CheckDateValidFromUser(*date); };
  DialogCalcHooks = {DialogEvalEntry, DialogParseObject, DialogCasParse, DialogRememberEntry, DialogRpnEval};
  EqwCalcHooks.doBase = [](BaseMenu::TBaseDone done, long code, bool flag) {
    return BaseMenu::DoBase(done, code, flag);
  };
  AppCore.appendApp = AppendApp;
  AppCore.updateModes = UpdateCalcModes;
  if (MenuTheme.keyImage != ThemeKeyPicture) BuiltInKeyImage = MenuTheme.keyImage;
  MenuTheme.keyImage = ThemeKeyPicture;
  MenuTheme.titleImage = ThemeTitlePicture;
  AppCore.resetFormulaCache = [] { EqwCache.reset(); };
  AppCore.decodePicture = PngJpgInRamToCbitmap;
  AppCore.freePicture = FreePicture;
  AppCore.startApp = StartApp;
  AppCore.appListChanged = AppListChanged;
  AppCore.olderFormatFound = OlderFormatFound;
  // The graphic viewer of Show is connected once it is built; until then items show as trees.
  HomeHooks = {RememberEntry, LastHomeCommand, TakeSavedCommandLine, KeepCommandLine, CurrentAppName, ViewGraphicGen};
  InstallCasRecords();
  InstallGraphicsRecords();
  InstallProgramIORecords();
  InstallDebugger();
  InstallDataEditors();
  InstallStoredObjectsRecords();
  InstallProgramViewsRecords();
  StoredNameInvalid = IsFileNameInvalid;
  InstallMenuHost(calc);
  BackupHost = {[](const wchar_t *name) { return Backup(name, false); },
                [](const wchar_t *name) { BackupDelete(name); }, [] { return ListBackups(false); }, Restore};
  InstallSystemViews();
  SystemViewCalls = systemViewCalls;
  calc.services.setupWizard = SetupWizard::DoWizard;
}

void CCalcWiring::EndViews() { delete SetupWizard::wizard; }

CCalcWiring::~CCalcWiring() {
  // A calculator built while this one still lived has filled every field again: they are its own.
  calc.services.setupWizard = nullptr;
  if (Calc != &calc) return;
  SystemViewCalls = {};
  ClearSystemViews();
  BackupHost = {};
  ClearMenuHost();
  StoredNameInvalid = nullptr;
  ClearDataEditors();
  ClearProgramViewsRecords();
  ClearStoredObjectsRecords();
  ClearProgramIORecords();
  ClearDebugger();
  ClearGraphicsRecords();
  ClearCasRecords();
  HomeHooks = {};
  AppCore.appendApp = nullptr;
  AppCore.updateModes = nullptr;
  MenuTheme.keyImage = BuiltInKeyImage;
  MenuTheme.titleImage = nullptr;
  AppCore.resetFormulaCache = nullptr;
  AppCore.decodePicture = nullptr;
  AppCore.freePicture = nullptr;
  AppCore.startApp = nullptr;
  AppCore.appListChanged = nullptr;
  AppCore.olderFormatFound = nullptr;
  DialogCalcHooks = {};
  EqwCalcHooks.doBase = nullptr;
  NumservHooks.checkUserDate = nullptr;
  EqwObjectHooks.genToString = nullptr;
  EqwObjectHooks.genToZQObj = nullptr;
  EqwObjectHooks.collectGraphic = nullptr;
  CalcSettings = {};
  CalcHooks = {};
  DialogAppData = {};
  NameHost = nullptr;
  NameRowHandlers.appVarGet = nullptr;
  NameRowHandlers.appVarSet = nullptr;
  NameRowHandlers.programVarRecall = nullptr;
  NameRowHandlers.programVarStore = nullptr;
  EvalProgramName = nullptr;
  RealPrinter = nullptr;
  if (calc.commandLine != nullptr && CalcCommandLine == calc.commandLine) CalcCommandLine = nullptr;
  if (calc.terminal != nullptr && CalcTerminal == calc.terminal) CalcTerminal = nullptr;
  if (calc.menu != nullptr && MenuBar == calc.menu) MenuBar = nullptr;
  Calc = nullptr;
  RandomState = nullptr;
  CalcState = nullptr;
  PublishCalcServices(nullptr);
}

#define ZQ_WIRED(field)                     \
  {                                         \
#field, [] { return field != nullptr; } \
  }

const CCalcWiring::TField CCalcWiring::Fields[] = {
    ZQ_WIRED(Calc),
    ZQ_WIRED(CalcState),
    ZQ_WIRED(CalcServices),
    ZQ_WIRED(RandomState),
    ZQ_WIRED(MenuBar),
    ZQ_WIRED(CalcCommandLine),
    ZQ_WIRED(CalcTerminal),
    ZQ_WIRED(RealPrinter),
    ZQ_WIRED(NameHost),
    ZQ_WIRED(NameRowHandlers.appVarGet),
    ZQ_WIRED(NameRowHandlers.appVarSet),
    ZQ_WIRED(NameRowHandlers.programVarRecall),
    ZQ_WIRED(NameRowHandlers.programVarStore),
    ZQ_WIRED(EvalProgramName),
    ZQ_WIRED(DialogAppData.data),
    ZQ_WIRED(DialogAppData.defaults),
    ZQ_WIRED(DialogAppData.markChanged),
    ZQ_WIRED(DialogAppData.displayName),
    ZQ_WIRED(CalcHooks.doUserKeys),
    ZQ_WIRED(CalcHooks.warning),
    ZQ_WIRED(CalcHooks.appHasView),
    ZQ_WIRED(CalcHooks.setHome),
    ZQ_WIRED(CalcHooks.setCas),
    ZQ_WIRED(CalcHooks.validHelpId),
    ZQ_WIRED(CalcHooks.help),
    ZQ_WIRED(CalcHooks.setAppView),
    ZQ_WIRED(CalcHooks.selectionMenuShown),
    ZQ_WIRED(CalcHooks.endSelectionMenu),
    ZQ_WIRED(CalcHooks.keyText),
    ZQ_WIRED(CalcHooks.findHelpAt),
    ZQ_WIRED(CalcHooks.copyToClipboard),
    ZQ_WIRED(CalcHooks.copyRecordToClipboard),
    ZQ_WIRED(CalcHooks.setAngleMode),
    ZQ_WIRED(CalcHooks.menuPressed),
    ZQ_WIRED(CalcHooks.nestedRun),
    ZQ_WIRED(CalcHooks.entryCursorContext),
    ZQ_WIRED(CalcHooks.exitToHome),
    ZQ_WIRED(CalcHooks.keyPressed),
    ZQ_WIRED(CalcHooks.datePicker),
    ZQ_WIRED(CalcHooks.contextMenuKey),
    ZQ_WIRED(CalcHooks.contextMenuFixedSize),
    ZQ_WIRED(MenuHost.casMode),
    ZQ_WIRED(MenuHost.chooseMemory),
    ZQ_WIRED(MenuHost.deleteHomeVar),
    ZQ_WIRED(MenuHost.setView),
    ZQ_WIRED(CalcSettings.word),
    ZQ_WIRED(CalcSettings.timeSettings),
    ZQ_WIRED(CalcSettings.userKeys),
    ZQ_WIRED(CalcSettings.examActive),
    ZQ_WIRED(CalcSettings.battery),
    ZQ_WIRED(CalcSettings.entryMode),
    ZQ_WIRED(CalcSettings.isRPN),
    ZQ_WIRED(CalcSettings.appView),
    ZQ_WIRED(EqwObjectHooks.genToString),
    ZQ_WIRED(EqwObjectHooks.genToZQObj),
    ZQ_WIRED(EqwObjectHooks.collectGraphic),
    ZQ_WIRED(NumservHooks.checkUserDate),
    ZQ_WIRED(NumservHooks.casDerivative),
    ZQ_WIRED(DialogCalcHooks.evalEntry),
    ZQ_WIRED(DialogCalcHooks.parseObject),
    ZQ_WIRED(DialogCalcHooks.casParse),
    ZQ_WIRED(DialogCalcHooks.rememberEntry),
    ZQ_WIRED(DialogCalcHooks.rpnEval),
    ZQ_WIRED(EqwCalcHooks.doBase),
    ZQ_WIRED(AppCore.appendApp),
    ZQ_WIRED(AppCore.updateModes),
    ZQ_WIRED(AppCore.resetFormulaCache),
    ZQ_WIRED(AppCore.decodePicture),
    ZQ_WIRED(AppCore.freePicture),
    ZQ_WIRED(AppCore.startApp),
    ZQ_WIRED(AppCore.appListChanged),
    ZQ_WIRED(AppCore.olderFormatFound),
    ZQ_WIRED(AppCore.evalCasSection),
    ZQ_WIRED(AppCore.programGone),
    ZQ_WIRED(HomeHooks.rememberEntry),
    ZQ_WIRED(HomeHooks.lastCommand),
    ZQ_WIRED(HomeHooks.takeSavedCommandLine),
    ZQ_WIRED(HomeHooks.keepCommandLine),
    ZQ_WIRED(HomeHooks.appName),
    ZQ_WIRED(HomeHooks.viewGraphicGen),
    ZQ_WIRED(MatrixCas),
    ZQ_WIRED(CasCommands),
    ZQ_WIRED(CasTerminal),
    ZQ_WIRED(CasModeHost),
    ZQ_WIRED(CasNameBinder),
    ZQ_WIRED(CasNameEvaluate),
    ZQ_WIRED(CasSectionParser),
    ZQ_WIRED(CasDebugHost),
    ZQ_WIRED(GraphicsHost.screen),
    ZQ_WIRED(GraphicsHost.plotToPixel),
    ZQ_WIRED(GraphicsHost.pixelToPlot),
    ZQ_WIRED(GraphicsHost.decodePicture),
    ZQ_WIRED(GraphicsHost.stopBusy),
    ZQ_WIRED(AppCore.getTheBitmap),
    ZQ_WIRED(EqwObjectHooks.stringToPng),
    ZQ_WIRED(EqwObjectHooks.graphicsBitmap),
    ZQ_WIRED(ProgramIOHost.nextInput),
    ZQ_WIRED(EvalDebugSession),
    ZQ_WIRED(EvalDebugRelease),
    ZQ_WIRED(ProgramIOHost.clearQueue),
    ZQ_WIRED(ProgramIOHost.sleep),
    ZQ_WIRED(ProgramIOHost.stopRequested),
    ZQ_WIRED(ProgramIOHost.powerOffDelay),
    ZQ_WIRED(ProgramIOHost.print),
    ZQ_WIRED(ProgramIOHost.messageBox),
    ZQ_WIRED(ProgramIOHost.choose),
    ZQ_WIRED(ProgramIOHost.inputForm),
    ZQ_WIRED(ProgramIOHost.finger),
    ZQ_WIRED(ProgramIOHost.startApp),
    ZQ_WIRED(ProgramIOHost.startView),
    ZQ_WIRED(ProgramIOHost.redrawNow),
    ZQ_WIRED(GraphicsHost.drawMenu),
    ZQ_WIRED(GraphicsHost.freeze),
    ZQ_WIRED(StoredObjectsHost.validIdentifier),
    ZQ_WIRED(StoredObjectsHost.noteCount),
    ZQ_WIRED(StoredObjectsHost.programCount),
    ZQ_WIRED(StoredObjectsHost.setProgramSource),
    ZQ_WIRED(StoredObjectsHost.deleteProgram),
    ZQ_WIRED(StoredNameInvalid),
    ZQ_WIRED(BackupHost.backup),
    ZQ_WIRED(BackupHost.deleteBackup),
    ZQ_WIRED(BackupHost.listBackups),
    ZQ_WIRED(BackupHost.restore),
    ZQ_WIRED(DataEditors),
};

#undef ZQ_WIRED

const long CCalcWiring::FieldCount = long(sizeof Fields / sizeof *Fields);
