// The calculator's wiring: one object fills every record the lower layers publish for the
// calculator and clears every one of them again, so that no call reaches a calculator that is gone.
#include "calc/core/wiring.h"

#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/dialog_data.h"
#include "kit/core/name_hooks.h"
#include "kit/core/name_rules.h"
#include "builtins/backups.h"
#include "builtins/builtins_hooks.h"
#include "apps/geometry/geometry_app.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "builtins/cascmd.h"
#include "builtins/data_editors.h"
#include "builtins/graphics.h"
#include "builtins/program_io.h"
#include "builtins/stored_objects.h"
#include "builtins/matrix.h"
#include "builtins/random.h"
#include "calc/core/backup.h"
#include "calc/views/apps/apps_library.h"
#include "calc/core/calc.h"
#include "calc/app_list.h"
#include "calc/cas_wiring.h"
#include "calc/core/cmdline_parse.h"
#include "calc/data_editors_wiring.h"
#include "calc/link_wiring.h"
#include "calc/core/entry_line.h"
#include "calc/graphics_wiring.h"
#include "calc/views/help/help_viewer.h"
#include "calc/program_io_wiring.h"
#include "calc/program_wiring.h"
#include "calc/stored_objects_wiring.h"
#include "calc/system_views_wiring.h"
#include "calc/exam/exam_pages.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/setup_wizard.h"
#include "calc/views/catalogs/notes_views.h"
#include "calc/views/menus/define_dialog.h"
#include "calc/views/menus/math_menu.h"
#include "calc/views/menus/quick_menus.h"
#include "calc/views/menus/units_menu.h"
#include "calc/core/key_text.h"
#include "calc/menu_wiring.h"
#include "calc/views/programs/debugger.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_editor.h"
#include "calc/core/screen_utils.h"
#include "calc/core/user_keys.h"
#include "calc/core/view_host.h"
#include "calc/core/views.h"
#include "link/link.h"
#include "cas/app_cas.h"
#include "cas/name_hooks.h"
#include "cas/cas.h"
#include "cas/debugger.h"
#include "cas/graphic_collect.h"
#include "cas/modes.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/views_context.h"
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
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"
#include "objects/language/progfile.h"
#include "runtime/clock.h"
#include "runtime/limitedwsprintf.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/message_box.h"

namespace {

// Adds one app by growing the pointer array by a single slot. The pointer itself is stored, with
// no test for an app that is already listed. False, for no calculator, a null app or no memory,
// leaves the list and its count as they were.
bool AppendApp(CApp *app) {
  if (Calc == nullptr || app == nullptr) return false;
  TCalcServices &s = Calc->services;
  // The result goes into a second pointer first: realloc returns null when it fails and leaves the
  // old block allocated, so writing straight to s.apps would lose the whole list.
  CApp **grown = static_cast<CApp **>(realloc(s.apps, sizeof(CApp *) * size_t(s.appCount + 1)));
  if (grown == nullptr) return false;
  s.apps = grown;
  // The count rises only once the slot exists. With appCount 3 the block grows to 4 pointers, the
  // app lands in apps[3] and the count becomes 4.
  s.apps[s.appCount++] = app;
  return true;
}

// Like the other small forwarders here, it looks Calc up at each call instead of remembering a
// calculator, so it reaches whichever one is wired at that moment and does nothing when there is
// none.
void UpdateCalcModes() {
  if (Calc != nullptr) Calc->UpdateModes();
}

// The counterpart of the decodePicture hook: a picture given back through AppCore is released with
// delete, so it must have come from new. Null is allowed.
void FreePicture(Cbitmap *bitmap) { delete bitmap; }

// The theme pictures in place of the built-in faces, which stay when a picture is missing; the
// record as it was before the first calculator wired it, given back when it goes.
TMenuTheme BuiltInTheme;
// Tries the calculator's own picture, then the built-in face, then gives null. The fallback calls
// through BuiltInTheme, so that record must never hold this very function, or the call would not
// end; the menuTheme row sees to that when it saves the record.
const TBitmap *ThemeKeyPicture() {
  const TBitmap *picture = Calc != nullptr ? Calc->GetMenuKey(Calc->menuKeyPicture) : nullptr;
  return picture != nullptr ? picture : BuiltInTheme.keyImage != nullptr ? BuiltInTheme.keyImage() : nullptr;
}
// The exam flag both selects the picture and is passed on to GetTitleBar. Unlike the key picture
// there is no fallback to BuiltInTheme: the caller gets what GetTitleBar gives, or null without a
// calculator.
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
  // Only a mark is set, with OR so that the other status bits survive; nothing is sorted during
  // this call.
  if (Calc != nullptr) Calc->status |= CalcStatusResortApps;
}

// The view type doubles as the index into the base app's views. A view counts as present only when
// it has a Start function, so an empty entry inside the table answers false, as does having no
// calculator, current app or base.
bool AppHasView(TAppViewType type) {
  const CApp *app = Calc != nullptr ? Calc->services.currentApp : nullptr;
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  // The range tests must stand before the indexing. With viewCount 3, types 0 to 2 go on to the
  // Start test, while 3 or a negative type ends here without reading the array.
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

// Every kind other than HomeEntryCas falls to the algebraic copy, so a new entry kind would share
// that slot until it is given a case here. RememberEntry and LastHomeCommand both map through this
// function and so agree on the slot.
CCalc::TLastCmdKind LastCmdKindOf(THomeEntryKind kind) {
  return kind == HomeEntryCas ? CCalc::LastCasCmd : CCalc::LastAlgCmd;
}

// An evaluated entry becomes the newest last command and the copy of its kind; the line empties.
void RememberEntry(THomeEntryKind kind, const wchar_t *text) {
  if (Calc == nullptr) return;
  // The push has to come first, because the copy below is made from the newest entry of the
  // history and not from text.
  Calc->PushLastCmd(text);
  const wchar_t *newest = Calc->RecentCommand(0);
  // The kind's slot receives its own wcsdup copy, not the pointer into the history. When the
  // history has no newest entry, the slot is handed null.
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

// The caller gives up the text in either case: the calculator receives it, or it is freed here. It
// must therefore be a malloc block and must not be used after the call.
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
// The text parameter has no name because it is not read: the parser works on the calculator's
// entry line itself. The value is parsed only to learn its type, which is -1 whenever the function
// returns false.
bool DialogCasParse(const wchar_t *, long *type) {
  TCasValue value{};
  *type = -1;
  if (Calc == nullptr || !CasParseCommandLine(*Calc, CalcEntryLine(), EngineCasParser, &value)) return false;
  *type = CasValueType(&value);
  // The release comes after the type has been read, since the value may not be examined once its
  // engine reference is given up.
  CasValueRelease(&value);
  return true;
}
// An editor field's text evaluated in RPN on a private stack (the result is the caller's).
TZQObj *DialogRpnEval(const wchar_t *text) { return VirtualRPN::virtualRpnEvalInner(text, nullptr, false); }

void DialogRememberEntry(const wchar_t *text) {
  if (Calc != nullptr) Calc->PushLastCmd(text);
}

// With take set, the record changes hands even when there is no calculator, in which case it is
// freed here so that it does not leak. Without take it stays the caller's and is left alone.
void CopyRecordToClipboard(TClipboard *record, bool take, bool quiet) {
  if (Calc != nullptr)
    Calc->CopyToClipboard(record, take, quiet);
  else if (take)
    free(record);
}

// A soft key pressed as a key code: -1 for the first key to -6 for the sixth.
bool MenuPressed(long code) { return Calc != nullptr && Calc->menu != nullptr && Calc->menu->Pressed(-code - 1); }

// Without a calculator this returns at once and leaves *stop as it was, so the return alone does
// not prove that the flag was set.
void NestedRun(std::atomic<bool> *stop) {
  if (Calc != nullptr) Calc->ExecuteREPLoop(stop, true);
}

// The parser's question whether a name that nothing defines becomes a home variable: a question
// box with OK and Cancel, the main loop running until it is answered. True for OK.
bool AskNewVariable(const wchar_t *question) { return AnswerBox(question, &QuestionBitmap, true, false); }

// Ownership follows the same rule as for records: take hands over a malloc block, freed here when
// no calculator can receive it. The const_cast is needed only for that free; text passed without
// take, such as a literal, is never freed here.
void CopyTextToClipboard(const wchar_t *text, bool take, bool quiet) {
  if (Calc != nullptr)
    Calc->CopyToClipboard(text, take, quiet);
  else if (take)
    free(const_cast<wchar_t *>(text));
}

// The settings the window system reads, from the calculator that owns them.
TAppView CurrentAppView() {
  // Calc is read once into a local, so that the app, the view and the list searched below all
  // belong to the same calculator.
  const CCalc *calc = Calc;
  const CApp *app = calc != nullptr ? calc->services.currentApp : nullptr;
  const TView *view = calc != nullptr ? calc->currentView : nullptr;
  // A system view belongs to no listed app, so it gets the same answer as no app at all: index -1.
  // Callers must test the index before they use the view type, which is only a filler then.
  if (app == nullptr || view == nullptr || view->appId == SystemViewApp) return {-1, kViewSymb};
  // The app is found by pointer identity, not by name. If the current app is apps[2], the answer
  // is index 2 with the kind of the view on screen.
  for (long i = 0; i < calc->services.appCount; ++i)
    if (calc->services.apps[i] == app) return {i, TAppViewType(view->kind)};
  // Reached when the current app is not in the list, which is answered like having no app.
  return {-1, kViewSymb};
}

// Each member is a function, so a setting is read afresh at every call and a change needs no new
// wiring. Without a calculator the answers are neutral: zero, false, textbook entry and no app
// view.
const TCalcSettings calcSettings = {
    .word = [] { return Calc != nullptr ? static_cast<unsigned long>(Calc->calcData.VariousFlagsBitField) : 0UL; },
    .timeSettings = [] { return Calc != nullptr ? Calc->more.ClockDisplayBitField : uint8_t(0); },
    .userKeys = [] { return Calc != nullptr ? Calc->more.UserKeys : uint8_t(0); },
    .examActive = [] { return Calc != nullptr && Calc->examActive != 0; },
    .battery = [] { return Calc != nullptr ? Calc->battery : uint8_t(0); },
    .entryMode = [] { return Calc != nullptr ? long(Calc->GetEntryMode()) : kEntryTextbook; },
    .isRPN = [] { return Calc != nullptr && Calc->IsRPN(); },
    .appView = CurrentAppView,
    .homeOnCas = [] { return Calc != nullptr && Calc->more.HomeScreenCas != 0; },
};

// The WindowHooks.calc row copies this record whole. Designated initialisers must follow the order
// in which TCalcHooks declares its members, and a member without its own default that is left out
// here is a null hook.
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
    .wirelessStatus = LinkWirelessStatus,
    .datePicker = OpenTitleBarDatePicker,
    .nestedRun = NestedRun,
    .contextMenuKey = ContextMenuKey,
    .contextMenuFixedSize = ContextMenuFixedSize,
};

// This table has static lifetime, so it stays valid for as long as the system views may refer to
// it after InstallSystemViews.
constexpr TSystemViewCalls systemViewCalls = {
    .notesChanged = notes::RefreshCatalog,
    .storeEditedNote = notes::StoreEditedNote,
    .storeEditedProgram = programs::StoreEditedProgram,
    .openHomeSettingsPage = modes::OpenHomeSettingsPage,
    .defineDialog = HomeScreen::DoDefineDialog,
    .mathMenu = MathChoose,
    .unitsMenu = UnitsChoose,
    .quickTemplate = QuickTemplate,
    .quickChar = QuickChar,
    .quickTest = QuickTest,
    .examSettingsPage = exam::ExamSettingsPage,
    .createAndEditExampleProgram = programs::CreateAndEditExampleProgram,
};

// The rows of the wiring, in the order they are filled; they are emptied in the reverse order.
const CCalcWiring::TRow Rows[] = {
    {"CalcServices", [](CCalc &c) { PublishCalcServices(&c.services); }, [](CCalc &) { PublishCalcServices(nullptr); }},
    {"CalcState", [](CCalc &c) { CalcState = &c; }, [](CCalc &) { CalcState = nullptr; }},
    {"Calc", [](CCalc &c) { Calc = &c; }, [](CCalc &) { Calc = nullptr; }},
    {"ViewHost", [](CCalc &) { InstallViewHost(); }, [](CCalc &) { ClearViewHost(); }},
    // The soft-key bar, the command line and the terminal, on a running desktop.
    {"WindowHooks.menuBar",
     [](CCalc &c) {
       // A calculator without a soft-key bar leaves the hook as it finds it instead of writing
       // null over it.
       if (c.menu != nullptr) WindowHooks.menuBar = c.menu;
     },
     [](CCalc &c) {
       // The bar is withdrawn only while the hook still points to this calculator's own, so a bar
       // that someone else has put there since stays connected.
       if (c.menu != nullptr && WindowHooks.menuBar == c.menu) WindowHooks.menuBar = nullptr;
     }},
    {"CalcElements",
     [](CCalc &c) {
       // The command line and the terminal are tested separately, here and in the clear, because a
       // calculator may have one without the other.
       if (c.commandLine != nullptr) CalcElements.commandLine = c.commandLine;
       if (c.terminal != nullptr) CalcElements.terminal = c.terminal;
     },
     [](CCalc &c) {
       if (c.commandLine != nullptr && CalcElements.commandLine == c.commandLine) CalcElements.commandLine = nullptr;
       if (c.terminal != nullptr && CalcElements.terminal == c.terminal) CalcElements.terminal = nullptr;
     }},
    {"RealPrinter", [](CCalc &) { InstallRealPrinter(); }, [](CCalc &) { RealPrinter = nullptr; }},
    {"NameHost", [](CCalc &) { AppFrameworkInstallNameHost(); },
     [](CCalc &) {
       // Members are emptied one by one because EvalHooks is shared: the language and numserv
       // members belong to rows of their own, and wiping the whole record would take those away
       // too early.
       NameHost = nullptr;
       EvalHooks.nameRows.appVarGet = nullptr;
       EvalHooks.nameRows.appVarSet = nullptr;
       EvalHooks.nameRows.programVarRecall = nullptr;
       EvalHooks.nameRows.programVarStore = nullptr;
       EvalHooks.programName = nullptr;
     }},
    {"SpreadsheetClipboard", [](CCalc &) { spreadsheet::InstallClipboardHooks(); },
     [](CCalc &) { WindowHooks.clipboard = {}; }},
    {"DialogHooks.appData", [](CCalc &) { AppFrameworkInstallDialogData(); },
     [](CCalc &) { DialogHooks.appData = {}; }},
    // The app types stay for the program's life (an app read later may need them): the listed
    // apps' in the list's order, then the empty user app's.
    {"SystemApps",
     [](CCalc &) {
       // With no clear function in this row, the installs run again for each calculator that is
       // built, with nothing undone in between. An install function must therefore bear being
       // called more than once.
       for (long i = 0; i < ListedAppCount; ++i) ListedApps[i].install();
       appsView::InstallEmptyUserApp();
     },
     nullptr},
    {"WindowHooks.calc", [](CCalc &) { WindowHooks.calc = calcHooks; }, [](CCalc &) { WindowHooks.calc = {}; }},
    {"CasNameHooks", [](CCalc &) { CasNameHooks.geometryVar = GeometryGetVar; }, [](CCalc &) { CasNameHooks = {}; }},
    {"WindowHooks.settings", [](CCalc &) { WindowHooks.settings = calcSettings; },
     [](CCalc &) { WindowHooks.settings = {}; }},
    {"EqwHooks.objects",
     [](CCalc &) {
       // Only the objects part is filled here; EqwHooks.calc has its own row. That is why the
       // clear below resets these three members and not the whole of EqwHooks.
       EqwHooks.objects.genToString = CasToText;
       EqwHooks.objects.genToZQObj = [](const TCasValue *value) { return CasToObject(value, true); };
       EqwHooks.objects.collectGraphic = CasCollectGraphic;
     },
     [](CCalc &) {
       EqwHooks.objects.genToString = nullptr;
       EqwHooks.objects.genToZQObj = nullptr;
       EqwHooks.objects.collectGraphic = nullptr;
     }},
    {"EvalHooks.language.newVariableQuestion", [](CCalc &) { EvalHooks.language.newVariableQuestion = AskNewVariable; },
     [](CCalc &) { EvalHooks.language.newVariableQuestion = nullptr; }},
    {"EvalHooks.numserv",
     [](CCalc &) {
       // The hook passes a pointer, which is dereferenced without a test, so date must point to a
       // number.
       EvalHooks.numserv.checkUserDate = [](zqreal *date) { return CDatePicker::CheckDateValidFromUser(*date); };
     },
     [](CCalc &) { EvalHooks.numserv.checkUserDate = nullptr; }},
    {"DialogHooks.calc",
     [](CCalc &) {
       // The members are filled by position. DialogEvalEntry, DialogParseObject and DialogRpnEval
       // have the same signature, so swapping two of them would still compile and send entries to
       // the wrong parser.
       DialogHooks.calc = {DialogEvalEntry, DialogParseObject, DialogCasParse, DialogRememberEntry, DialogRpnEval};
     },
     [](CCalc &) { DialogHooks.calc = {}; }},
    {"EqwHooks.calc",
     [](CCalc &) {
       EqwHooks.calc.doBase = [](BaseMenu::TBaseDone done, long code, bool flag) {
         return BaseMenu::DoBase(done, code, flag);
       };
     },
     [](CCalc &) { EqwHooks.calc.doBase = nullptr; }},
    {"AppCore",
     [](CCalc &) {
       AppCore.appendApp = AppendApp;
       AppCore.updateModes = UpdateCalcModes;
       AppCore.resetFormulaCache = [] { SharedEqwCache().reset(); };
       AppCore.decodePicture = PngJpgInRamToCbitmap;
       AppCore.freePicture = FreePicture;
       AppCore.startApp = StartApp;
       AppCore.appListChanged = AppListChanged;
       AppCore.olderFormatFound = OlderFormatFound;
       AppCore.waitOrKeyCancel = WaitOrKeyCancel;
       // The pointer leads into the calculator's own string. It holds only until the key changes
       // or the calculator goes, so a caller that needs it longer must copy it; null means there
       // is no calculator.
       AppCore.programLockKey = [] { return Calc != nullptr ? Calc->more.programLockKey.c_str() : nullptr; };
       // The flag is loaded anew at each call, so a long operation can poll this to notice that
       // the calculator is stopping. Without a calculator the answer is false.
       AppCore.quitting = [] { return Calc != nullptr && Calc->stopFlag.load(); };
     },
     [](CCalc &) {
       // This list mirrors the one above: a member added to the install has to be emptied here as
       // well, or it stays callable after the wiring is cleared.
       AppCore.appendApp = nullptr;
       AppCore.updateModes = nullptr;
       AppCore.resetFormulaCache = nullptr;
       AppCore.decodePicture = nullptr;
       AppCore.freePicture = nullptr;
       AppCore.startApp = nullptr;
       AppCore.appListChanged = nullptr;
       AppCore.olderFormatFound = nullptr;
       AppCore.waitOrKeyCancel = nullptr;
       AppCore.programLockKey = nullptr;
       AppCore.quitting = nullptr;
     }},
    {"WindowHooks.menuTheme",
     [](CCalc &) {
       // The built-in theme is saved only when the hook is not already ours. A second calculator
       // built before the first is cleared would otherwise save ThemeKeyPicture as the built-in
       // face, and its fallback would then call itself without end.
       if (WindowHooks.menuTheme.keyImage != ThemeKeyPicture) BuiltInTheme = WindowHooks.menuTheme;
       WindowHooks.menuTheme.keyImage = ThemeKeyPicture;
       WindowHooks.menuTheme.titleImage = ThemeTitlePicture;
     },
     [](CCalc &) {
       // The saved pictures are put back instead of null, so menus drawn without a calculator have
       // the faces they had before the wiring.
       WindowHooks.menuTheme.keyImage = BuiltInTheme.keyImage;
       WindowHooks.menuTheme.titleImage = BuiltInTheme.titleImage;
     }},
    // The graphic viewer of Show is connected once it is built; until then items show as trees.
    {"HomeHooks",
     [](CCalc &) {
       HomeHooks = {RememberEntry,   LastHomeCommand, TakeSavedCommandLine,
                    KeepCommandLine, CurrentAppName,  ViewGraphicGen};
     },
     [](CCalc &) { HomeHooks = {}; }},
    {"CasRecords", [](CCalc &) { InstallCasRecords(); }, [](CCalc &) { ClearCasRecords(); }},
    {"BuiltinsHooks.graphics", [](CCalc &) { InstallGraphicsRecords(); }, [](CCalc &) { ClearGraphicsRecords(); }},
    {"BuiltinsHooks.programIO", [](CCalc &) { InstallProgramIORecords(); }, [](CCalc &) { ClearProgramIORecords(); }},
    {"EvalHooks.debug", [](CCalc &) { InstallDebugger(); }, [](CCalc &) { ClearDebugger(); }},
    {"DataEditors", [](CCalc &) { InstallDataEditors(); }, [](CCalc &) { ClearDataEditors(); }},
    {"BuiltinsHooks.storedObjects", [](CCalc &) { InstallStoredObjectsRecords(); },
     [](CCalc &) { ClearStoredObjectsRecords(); }},
    {"ProgramViews", [](CCalc &) { InstallProgramViewsRecords(); }, [](CCalc &) { ClearProgramViewsRecords(); }},
    {"BuiltinsHooks.storedNameInvalid", [](CCalc &) { BuiltinsHooks.storedNameInvalid = IsFileNameInvalid; },
     [](CCalc &) { BuiltinsHooks.storedNameInvalid = nullptr; }},
    {"MenuHost", [](CCalc &c) { InstallMenuHost(c); }, [](CCalc &) { ClearMenuHost(); }},
    {"BuiltinsHooks.backup",
     [](CCalc &) {
       // These adapters, filled by position, fix the extra arguments of Backup and ListBackups at
       // false, and drop any result of BackupDelete.
       BuiltinsHooks.backup = {[](const wchar_t *name) { return Backup(name, false); },
                               [](const wchar_t *name) { BackupDelete(name); }, [] { return ListBackups(false); },
                               [](const wchar_t *name) { return Restore(name); }};
     },
     [](CCalc &) { BuiltinsHooks.backup = {}; }},
    {"Link", InstallLink, [](CCalc &) { ClearLink(); }},
    {"SystemViews", [](CCalc &) { InstallSystemViews(systemViewCalls); }, [](CCalc &) { ClearSystemViews(); }},
};

}  // namespace

const CCalcWiring::TRow *const CCalcWiring::Table = Rows;
// The size is taken from the array itself, so adding a row needs no count to be kept in step.
const long CCalcWiring::TableSize = long(std::size(Rows));

// Rows run from first to last, so a row may rely on those before it: Calc is set by the third row,
// ahead of the install functions that follow. A row without an install function is skipped.
void CCalcWiring::Install(const TRow *rows, long count, CCalc &calc) {
  for (long i = 0; i < count; ++i)
    if (rows[i].install != nullptr) rows[i].install(calc);
}

// Running backwards keeps Calc and the services published until every row that came after them has
// been cleared. With 3 rows the order is 2, 1, 0. The index must be signed, since the loop ends
// when it reaches -1; a count of 0 does nothing.
void CCalcWiring::Clear(const TRow *rows, long count, CCalc &calc) {
  for (long i = count - 1; i >= 0; --i)
    if (rows[i].clear != nullptr) rows[i].clear(calc);
}

// Only a reference to the owner is kept, so the calculator must outlive its wiring. Its menu,
// command line and terminal must be in place before this runs, because the rows read them once,
// here.
CCalcWiring::CCalcWiring(CCalc &owner) : calc(owner) {
  Install(Table, TableSize, calc);
  // This pointer lies in the calculator's own services and not in a shared record, which is why it
  // is set outside the table.
  calc.services.setupWizard = SetupWizard::DoWizard;
}

// Deletes the setup wizard's screen if one is up; with none, deleting null does nothing. The
// destructor does not call this, so ending the screen is a separate step for the owner.
void CCalcWiring::EndViews() { delete SetupWizard::CWizardScreen::Current(); }

// The setup wizard pointer is emptied in any case, being this calculator's own, while the shared
// rows depend on who is wired now. If A is built and then B, Calc is B: destroying A leaves the
// table alone, and destroying B later clears it.
CCalcWiring::~CCalcWiring() {
  calc.services.setupWizard = nullptr;
  // A calculator built while this one still lived has filled every row again: they are its own.
  if (Calc == &calc) Clear(Table, TableSize, calc);
}
