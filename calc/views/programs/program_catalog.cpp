// The program catalog. The chooser lists row 0 (the current app's program) and then the programs
// of the list, in the list's order (most recently used first) or in the order of their ranks.
// Actions that open the editor set the editor's request and queue its view, so that no window is
// deleted under its own handler.
#include "calc/views/programs/program_catalog.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_icons.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "link/link.h"
#include "calc/core/settings.h"
#include "objects/eval/calc_state.h"
#include "runtime/calc_services.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "calc/views/help/help_viewer.h"
#include "calc/core/object_lists.h"
#include "calc/views/programs/desktop_window.h"
#include "calc/views/programs/program_editor.h"
#include "calc/views/programs/program_list.h"
#include "calc/views/programs/program_runs.h"
#include "calc/core/deletion.h"
#include "calc/core/views.h"
#include "cas/variables.h"
#include "objects/core/exam_restrict.h"
#include "runtime/filestore_pointerlist.h"
#include "runtime/filestore_search.h"
#include "runtime/resfile.h"
#include "runtime/textconv.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace programs {

namespace {

constexpr TStringID kTitle = 1024, kRunText = 1025, kNewProgramTitle = 1034, kDeleteOne = 1037, kNameTaken = 1038,
                    kSaveAsTitle = 1039, kDebugText = 1043, kRenameTitle = 1045, kCasHelp = 1050, kLocked = 1051,
                    kLockedMark = 1052, kCannotEditLocked = 1053, kCasLabel = 1550, kViewText = 1576, kDeleteAll = 1578,
                    kEditText = 5, kNewText = 12801, kOtherText = 3073, kSendText = 19, kSaveText = 16,
                    kRenameText = 12819, kSortText = 18, kSortAlpha = 22, kSortChrono = 23, kDeleteText = 33,
                    kClearText = 60, kNameLabel = 37, kEnterName = 12821, kExampleText = 110, kInvalidInput = 13336,
                    kShortMemory = 13350;
constexpr THelpID kCatalogHelp = 1433;
constexpr long kEditorFeature = 10;  // the exam feature that blocks the program editor
enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorLine = 7 };

// The open program catalog's window.
class CProgramCatalog : public CViewSession {
 public:
  CChoose2 *catalog = nullptr;
};

// The catalog window of the current session, while the desktop shows it.
CChoose2 *Shown() {
  CProgramCatalog *session = CurrentSession<CProgramCatalog>();
  return session != nullptr ? OnDesktop(session->catalog) : nullptr;
}

// The name dialog keeps its mode (0 Save As, 1 Rename, 2 New) as its handlers' context.
long NameDialogMode(const Cwindow *window) {
  // The mode travels as an integer inside the dialog's data pointer, as OpenNameDialog packs it. A
  // window that is not a dialog counts as mode 2.
  const auto *dialog = dynamic_cast<const Cdialog *>(window);
  return dialog != nullptr ? long(reinterpret_cast<intptr_t>(dialog->data)) : 2;
}

bool EditorBlocked() { return ExamIdBlocked(kEditorFeature); }

// A missing resource string becomes empty text, so callers can draw or compare the result without
// a null check.
const wchar_t *Text(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

void Box(TStringID id, const TBitmap *icon) {
  new CMessageBox(Desktop, Text(id), nullptr, icon, nullptr, false, false, 0, 0, nullptr);
}

CApp *CurrentAppOf() { return ViewHostPresent() ? CalcServices->currentApp : nullptr; }

// ---- Rows -----------------------------------------------------------------------------------------

const wchar_t *RowName(CChoose2 *, long row) {
  // Row 0 has no entry in the program list and takes its name from the current app. The other rows
  // are resolved through the present sort order, so the same row number can mean another program
  // after a sort.
  if (row == 0) {
    CApp *app = CurrentAppOf();
    return app != nullptr && app->GetDisplayName(0) != nullptr ? app->GetDisplayName(0) : L"";
  }
  CProgram *program = ProgramAtRow(row, Alphabetical());
  return program != nullptr ? program->GetDisplayName() : L"";
}

// The added one is the app's row, so three stored programs give rows 0 to 3. Without a view host
// that row alone is left, with an empty name.
long RowCount(CChoose2 *, const TChoose2Obj *) { return ViewHostPresent() ? CalcServices->programCount + 1 : 1; }

const TBitmap *RowIcon(long row) {
  if (row != 0) return nullptr;
  CApp *app = CurrentAppOf();
  if (app == nullptr) return nullptr;
  // An icon of the app's own wins over the stock icon for its type.
  if (Cbitmap *own = app->GetIcon()) return own;
  return appsView::GetAppIcon(app->record.type);
}

// Painting starts at the bitmap's left edge, so the strip before x gets the row's background as
// well. The name is limited to 200/320 of the width, 200 pixels in a row of 320, and is cut with
// an ellipsis, which leaves space for the marks and the size.
bool DrawRow(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long row) {
  CProgram *program = ProgramAtRow(row, Alphabetical());
  if (program == nullptr) return false;
  const unsigned bg = ThemeColour((drawFlags & kChooseDrawSelected) ? kColorSEL : kColorBG);
  const unsigned fg = ThemeColour(kColorFG);
  b->SetPixels(0, y, width + x, height, bg);
  long textX = x + 2;
  if (const TBitmap *icon = RowIcon(row)) {
    b->Blit(x + 2, y + 3, 17, height - 5, icon, 0, 0, icon->width, icon->height, 0xFFFFFFFF, 1, 0);
    textX += 17;
  }
  const long font = ViewHostPresent() ? long(CalcState->calcData.SystemFont) : CalcFontSizeIndex();
  long nameWidth = 0, lineHeight = 0;
  const wchar_t *name = RowName(nullptr, row);
  b->TextSize(name, &nameWidth, &lineHeight, font, width * 200 / 320, LONG_MAX, 0, 0, 0);
  const long ty = y + (height - lineHeight) / 2;
  b->TextOut(name, textX, ty, CTextOutFlags{width * 200 / 320, LONG_MAX, unsigned(font) | kTextEllipsis, fg, bg},
             nullptr, nullptr);
  // The marks follow the measured name with a gap of 6 pixels. Each call of add moves the position
  // on by the width it drew, so a locked app program shows "(App)" and then the lock mark.
  long after = textX + nameWidth + 6;
  auto add = [&](const wchar_t *text) {
    long w = 0, h = 0;
    b->TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    b->TextOut(text, after, ty, CTextOutFlags{LONG_MAX, LONG_MAX, unsigned(font), fg, bg}, nullptr, nullptr);
    after += w;
  };
  if (row == 0) add(L"(App)");
  if (program->IsLocked()) add(Text(kLockedMark));
  wchar_t size[SizeTextCapacity];
  SizeInBytesToString(size, SizeTextCapacity, uint64_t(program->GetSizeInMemory()), false);
  b->TextOut(size, x + width, ty, CTextOutFlags{50, 8, unsigned(font) | kTextRight | kTextAnchored, fg, bg}, nullptr,
             nullptr);
  if (row > 0) b->SetPixels(x, y, width, 1, ThemeColour(kColorLine));
  return true;
}

const TChoose2Callbacks kRowCallbacks = {.draw = DrawRow};
// A single item serves as the template for all rows: RowCount says how often it is repeated, and
// RowName and DrawRow tell the rows apart by number.
const TChoose2Item kRow = {{Choose2Header(kChooseItem, 0, kCatalogHelp), &kRowCallbacks}, RowName, 0, nullptr};
const TChoose2Container kProgramChoose = TChoose2Container::Clones<kRow>(
    Choose2Header(kChooseContainer, kTitle, kCatalogHelp, kChooseTitle), nullptr, RowCount);

// ---- Opening ---------------------------------------------------------------------------------------

void OpenProgram(long row) {
  CProgram *program = ProgramAtRow(row, Alphabetical());
  if (program == nullptr) return;
  if (program->IsLocked()) {
    Box(kCannotEditLocked, &ErrorBitmap);
    return;
  }
  if (row > 0) MoveProgramToFront(program);
  ProgramEditorRequest() = {row == 0 ? program->GetDisplayName() : program->GetFileName(),
                            program->GetSourceInternal(false), row == 0 ? 0L : 1L, 0};
  OpenEditorView();
}

long CatalogEvent(CChoose2 *chooser, long event, void *param) {
  CChoose2 *catalog = Shown();
  // The stored pointer is cleared while the window closes, so that later calls of Shown find no
  // catalog. Events of a chooser other than the session's catalog pass through unchanged.
  if (event == kChooseEvClosing && chooser == catalog) {
    CurrentSession<CProgramCatalog>()->catalog = nullptr;
    return event;
  }
  if (event == kChooseEvChoose && chooser == catalog) {
    OpenProgram(long(reinterpret_cast<intptr_t>(param)));
    return 0;
  }
  return event;
}

void RepaintMenu() {
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// ---- Deleting --------------------------------------------------------------------------------------

void DeleteProgram(CProgram *program) {
  const long at = ProgramIndex(program);
  if (at < 0) return;
  program->Delete();
  DeleteProgramAt(at);
  RefreshCatalog();
}

// The answer acts on the row selected when the box closes, not on a program remembered when the
// question was asked.
void DeleteOneAnswered(Cwindow *, bool ok, void *) {
  if (ok) DeleteSelected();
}
void DeleteAllAnswered(Cwindow *, bool ok, void *) {
  if (ok) DeleteAll();
}

void Ask(TStringID question, CMessageBox::TCompletion answered) {
  new CMessageBox(Desktop, Text(question), nullptr, &QuestionBitmap, answered, true, false, 0, 0, nullptr);
}

// The hook runs before and after the window's own handling. Before it, the delete keys are
// consumed and lead only to a question, so nothing is deleted without a confirmation. On the app's
// row the question still appears, but DeleteSelected then does nothing.
bool CatalogKey(Cwindow *, TKeyEvent *event, bool before) {
  if (!before) {
    RepaintMenu();  // the keys that depend on the row follow the selection
    return false;
  }
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp:
      Ask(kDeleteOne, DeleteOneAnswered);
      return true;
    case KS_Esc:
      Ask(kDeleteAll, DeleteAllAnswered);
      return true;
    default:
      return false;
  }
}

// ---- The name dialog -------------------------------------------------------------------------------

const wchar_t *NameDialogTitle(Cwindow *dialog, TStringID, CStrScaff_NC &) {
  switch (NameDialogMode(dialog)) {
    case 0:
      return Text(kSaveAsTitle);
    case 1:
      return Text(kRenameTitle);
    default:
      return Text(kNewProgramTitle);
  }
}

// Returning false keeps the dialog open, so the user can correct the name after the message.
// NameChosen returns 0 for success or the string id of the reason, and a name already taken gets
// the warning icon instead of the error icon.
bool NameDialogClosed(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  const long refused = NameChosen(NameDialogMode(dialog), dialog->GetEditFieldText(0), dialog->GetCheck(0));
  if (refused == 0) return true;
  new CMessageBox(Desktop, Text(TStringID(refused)), nullptr, refused == kNameTaken ? &WarningBitmap : &ErrorBitmap,
                  nullptr, false, false, 0, 0, nullptr);
  return false;
}

// ---- Example programs ------------------------------------------------------------------------------

struct TExampleNames {
  CZQPointerList<wchar_t> names;
  ~TExampleNames() {
    for (long i = 0; i < names.Count(); ++i) free(names[i]);
  }
};
// The example list keeps its names as its user data.
TExampleNames *ExamplesOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TExampleNames *>(chooser->userData) : nullptr;
}

const wchar_t *ExampleName(CChoose2 *chooser, long n) {
  TExampleNames *examples = ExamplesOf(chooser);
  const wchar_t *name = examples != nullptr ? examples->names[n] : nullptr;
  return name != nullptr ? name : L"";
}
long ExampleCount(CChoose2 *chooser, const TChoose2Obj *) {
  TExampleNames *examples = ExamplesOf(chooser);
  return examples != nullptr ? examples->names.Count() : 0;
}
const TChoose2Item kExampleRow = {{Choose2Header(kChooseItem), nullptr}, ExampleName, 0, nullptr};
const TChoose2Container kExampleProgramsChoose = TChoose2Container::Clones<kExampleRow>(
    Choose2Header(kChooseContainer, kExampleText, kChooseNoHelp, kChooseTitle), nullptr, ExampleCount);

long ExampleEvent(CChoose2 *chooser, long event, void *param) {
  if (event == kChooseEvClosing) {
    // The user data is cleared after the delete, so a name or count asked for later in the closing
    // finds no list and gives empty text or 0.
    delete ExamplesOf(chooser);
    chooser->userData = nullptr;
    return event;
  }
  if (event != kChooseEvChoose) return event;
  // The name is copied because closing the chooser frees the list that holds it. After a success
  // the chooser is not closed here, as the editor's view has been requested.
  const std::wstring name = ExampleName(chooser, long(reinterpret_cast<intptr_t>(param)));
  if (!CreateAndEditExampleProgram(name.c_str())) chooser->CloseAll();
  return 0;
}

bool ExampleClick(const TMenuItem *, long key) {
  auto *examples = new TExampleNames;
  ListDatafiles(L"*.prgm", examples->names);
  for (long i = 0; i < examples->names.Count(); ++i) {
    wchar_t *name = examples->names[i];
    const size_t length = wcslen(name);
    // Cuts the five characters of ".prgm" in place: "demo.prgm" has length 9, so the end mark goes
    // to index 4 and leaves "demo". CreateAndEditExampleProgram puts the ending back to find the
    // file.
    if (length >= 5) name[length - 5] = 0;
  }
  new CChoose2MenuSelection(Desktop, &kExampleProgramsChoose, ExampleEvent, key, 0, examples, 0);
  return true;
}

const TMenuItem MenuItemExample = {nullptr, kExampleText, ExampleClick, ChooserMenuItem};

bool NameDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *, long) {
  // The Example key is offered only when a new program is being named. It is put into the bar's
  // current menu once the dialog's menu is installed, as that installation would replace it, and
  // the bar needs a repaint to show it.
  if (event == kDlgEvMenuInstalled && NameDialogMode(dialog) == 2 && WindowHooks.menuBar != nullptr) {
    WindowHooks.menuBar->current.items[2] = &MenuItemExample;
    WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  return false;
}

const TDialogEdit kNameField[] = {
    {.x = 94, .y = 46, .width = 219, .flags = kEditOneLine, .status = kEnterName, .label = {.id = kNameLabel}}};
const TDialogCheck kCasCheck[] = {{.x = 94, .y = 90, .width = 219, .status = kCasHelp, .label = {.id = kCasLabel}}};
const TDialogDef ProgramNameDialog = {.flags = kDialogModal,
                                      .checkCount = 1,
                                      .checks = kCasCheck,
                                      .editCount = 1,
                                      .edits = kNameField,
                                      .focusKind = kFieldEdit,
                                      .exit = NameDialogClosed,
                                      .handler = NameDialogEvent,
                                      .title = kNewProgramTitle,
                                      .titleBuilder = NameDialogTitle,
                                      .help = kCatalogHelp};

// A null initial text leaves the field as the dialog creates it; Save As and Rename pass the
// selected program's name for editing.
void OpenNameDialog(long mode, const wchar_t *initial) {
  Cdialog *dialog = ProgramNameDialog.NewOnDesktop(reinterpret_cast<void *>(intptr_t(mode)));
  if (dialog != nullptr && initial != nullptr) dialog->InternalChangeEditFieldValue(0, initial);
}

// ---- Soft keys and the More menu -------------------------------------------------------------------

bool EditClick(const TMenuItem *, long) {
  if (CChoose2 *catalog = Shown()) OpenProgram(catalog->Selected());
  return true;
}

bool NewClick(const TMenuItem *, long) {
  if (EditorBlocked()) {
    CalcWarning();
    return true;
  }
  OpenNameDialog(2, nullptr);
  return true;
}

void SaveAsOrRename(long mode) {
  // The app's row is refused here, along with a blocked editor and a missing selection, before a
  // dialog opens. NameChosen checks the selection again, because it is read anew when the dialog
  // closes.
  CProgram *program = SelectedProgram();
  if (EditorBlocked() || program == nullptr || SelectedRow() == 0) {
    CalcWarning();
    return;
  }
  OpenNameDialog(mode, program->GetDisplayName());
}

// These values are stored in the items' spare field, so MoreEvent does not depend on an entry's
// position. That matters because Clear is at index 4 in one menu and at index 1 in the other.
enum TMoreEntry : long { kMoreSave, kMoreRename, kMoreSort, kMoreDelete, kMoreClear };

// Marks the order in force when the submenu opens. Row 0 is chronological and row 1 alphabetical,
// which must match the order of kSortEntries and the index test in MoreEvent.
long SortHandler(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
  if (event == kChooseEvOpened) {
    chooser->SetSelectedAndPrev(Alphabetical() ? 1 : 0);
    return 0;
  }
  if (event == kChooseEvOpening) {
    chooser->options |= kChooseValueMark;
    return 0;
  }
  return event;
}

const TChoose2Callbacks kSortCallbacks = {.event = SortHandler};
const TChoose2Item kSortChronoItem = {{Choose2Header(kChooseItem, kSortChrono), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kSortAlphaItem = {{Choose2Header(kChooseItem, kSortAlpha), nullptr}, nullptr, 0, nullptr};
const TChoose2Obj *const kSortEntries[] = {&kSortChronoItem, &kSortAlphaItem};
const TChoose2Container SortChooseProgram = {
    {Choose2Header(kChooseContainer, kSortText, kChooseNoHelp), &kSortCallbacks},
    kSortEntries,
    2,
    nullptr,
    nullptr,
    nullptr,
    0,
    nullptr};

const TChoose2Item kSaveItem = {{Choose2Header(kChooseItem, kSaveText), nullptr}, nullptr, kMoreSave, nullptr};
const TChoose2Item kRenameItem = {{Choose2Header(kChooseItem, kRenameText), nullptr}, nullptr, kMoreRename, nullptr};
const TChoose2Item kDeleteItem = {{Choose2Header(kChooseItem, kDeleteText), nullptr}, nullptr, kMoreDelete, nullptr};
const TChoose2Item kClearItem = {{Choose2Header(kChooseItem, kClearText), nullptr}, nullptr, kMoreClear, nullptr};
const TChoose2Obj *const kMoreEntries[] = {&kSaveItem, &kRenameItem, &SortChooseProgram, &kDeleteItem, &kClearItem};
// The app's row gets neither Save As, Rename nor Delete, since those act on a program of the list.
// Sort and Clear concern the whole list and remain.
const TChoose2Obj *const kAppMoreEntries[] = {&SortChooseProgram, &kClearItem};
const TChoose2Container ProgramsMoreChoose = {{Choose2Header(kChooseContainer, kOtherText, kChooseNoHelp), nullptr},
                                              kMoreEntries,
                                              5,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              0,
                                              nullptr};
const TChoose2Container AppProgramMoreChoose = {{Choose2Header(kChooseContainer, kOtherText, kChooseNoHelp), nullptr},
                                                kAppMoreEntries,
                                                2,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                0,
                                                nullptr};

void SetSort(bool alphabetical) {
  if (!ViewHostPresent()) return;
  // The program is fetched before the setting changes, because SelectedProgram translates the row
  // through the current order. Afterwards its new row is selected, so the highlight follows the
  // program and not the row number. A negative row leaves the selection as it is.
  CProgram *selected = SelectedProgram();
  ViewHost.more->PrgAlphaSort = alphabetical ? 1 : 0;
  RefreshCatalog();
  const long row = RowOfProgram(selected, alphabetical);
  if (row >= 0) SelectRow(row);
}

long MoreEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  const long index = long(reinterpret_cast<intptr_t>(param));
  // In the sort submenu the index itself is the choice, with 1 for alphabetical. It is handled
  // first, because those items carry a spare of 0, which would otherwise read as kMoreSave.
  if (chooser->root == &SortChooseProgram) {
    chooser->CloseAll();
    SetSort(index == 1);
    return 0;
  }
  const TChoose2Obj *entry = chooser->GetNthItem(index);
  if (entry == nullptr || entry->IsContainer()) return event;  // the Sort submenu opens
  // The action is read before the menus close, and the follow-up dialog or question opens after
  // that, so it is not created beneath a menu that is going away.
  const long action = long(static_cast<const TChoose2Item *>(entry)->spare);
  chooser->CloseAll();
  switch (action) {
    case kMoreSave:
      SaveAsOrRename(0);
      break;
    case kMoreRename:
      SaveAsOrRename(1);
      break;
    case kMoreDelete:
      Ask(kDeleteOne, DeleteOneAnswered);
      break;
    default:
      Ask(kDeleteAll, DeleteAllAnswered);
      break;
  }
  return 0;
}

bool MoreClick(const TMenuItem *, long key) {
  const TChoose2Container *menu = SelectedRow() == 0 ? &AppProgramMoreChoose : &ProgramsMoreChoose;
  new CChoose2MenuSelection(Desktop, menu, MoreEvent, key, 0, nullptr, 0);
  return true;
}

bool SendClick(const TMenuItem *, long) {
  // The app's program cannot be sent from here. The connection is tested next, and a missing
  // selection then ends the key without effect.
  if (SelectedRow() == 0) {
    CalcWarning();
    return true;
  }
  if (ViewHost.ioNotConnected(1)) return true;
  if (CProgram *program = SelectedProgram()) IOSendFile(0, program->GetDisplayName(), OT_Program, false, true);
  return true;
}

// With the editor blocked by the exam settings the key reads as a view key. The click handler is
// the same in both cases.
const wchar_t *EditLabel(const TMenuItem *) { return Text(EditorBlocked() ? kViewText : kEditText); }
const wchar_t *NewLabel(const TMenuItem *) { return EditorBlocked() ? L"" : Text(kNewText); }
const wchar_t *SendLabel(const TMenuItem *item) { return SelectedRow() == 0 ? L"" : GetSendMenuText(item); }
const wchar_t *DebugLabel(const TMenuItem *) { return SelectedRow() == 0 ? L"" : Text(kDebugText); }
const wchar_t *RunLabel(const TMenuItem *) { return SelectedRow() == 0 ? L"" : Text(kRunText); }

const TMenuItem kEditKey = {EditLabel, kEditText, EditClick, nullptr};
const TMenuItem kNewKey = {NewLabel, kNewText, NewClick, nullptr};
const TMenuItem kMoreKey = {nullptr, kOtherText, MoreClick, ChooserMenuItem};
const TMenuItem kSendKey = {SendLabel, kSendText, SendClick, nullptr};
// Debug and Run share one handler and differ here in their labels. Both labels are empty on the
// app's row.
const TMenuItem kDebugKey = {DebugLabel, kDebugText, RunSelectedProgram, ChooserMenuItemIfTexted};
const TMenuItem kRunKey = {RunLabel, kRunText, RunSelectedProgram, ChooserMenuItemIfTexted};
const TMenuStructure kCatalogMenu = {{&kEditKey, &kNewKey, &kMoreKey, &kSendKey, &kDebugKey, &kRunKey}, 0, nullptr};

}  // namespace

CChoose2 *Catalog() { return Shown(); }

bool Alphabetical() { return ViewHostPresent() && ViewHost.more->PrgAlphaSort == 1; }

// Gives -1 when no catalog is shown. Callers must keep that apart from 0, the app's row:
// SelectedProgram rejects negative rows, and DeleteSelected rejects both.
long SelectedRow() {
  CChoose2 *catalog = Shown();
  return catalog != nullptr ? catalog->Selected() : -1;
}

CProgram *SelectedProgram() {
  const long row = SelectedRow();
  return row >= 0 ? ProgramAtRow(row, Alphabetical()) : nullptr;
}

void SelectRow(long row) {
  CChoose2 *catalog = Shown();
  if (catalog == nullptr) return;
  catalog->SetSelected(row);
  RepaintMenu();
}

void RefreshCatalog() {
  // The ranks are renewed even when no catalog is shown, since ProgramAtRow relies on them in
  // alphabetical order. The window is resized after that, when the row count and names are up to
  // date.
  ProgramsAlphaSort();
  CChoose2 *catalog = Shown();
  if (catalog == nullptr) return;
  catalog->Resize();
  RepaintMenu();
}

void StartCatalog(const TView *) {
  CProgramCatalog *session = JoinSession<CProgramCatalog>();
  if (session == nullptr) return;
  // A catalog left from an earlier start is deleted only if the desktop still holds it; OnDesktop
  // gives null otherwise, and deleting null does nothing.
  delete OnDesktop(session->catalog);
  session->catalog = nullptr;
  ProgramsAlphaSort();
  if (Desktop == nullptr) return;
  CChoose2 *catalog =
      new CChoose2Fullscreen(Desktop, &kProgramChoose, CatalogEvent, 0, nullptr, kChooseHasTitle | kChoosePersistent);
  // The session must know the window before SetSelected runs, because events and labels find the
  // catalog through Shown.
  session->catalog = catalog;
  catalog->keyHook = CatalogKey;
  // The first listed program is preselected, not the app's row. With an empty list the selection
  // stays where the chooser puts it.
  if (ViewHostPresent() && CalcServices->programCount > 0) catalog->SetSelected(1);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kCatalogMenu, false);
}

void ExitCatalog(const TView *) {
  CProgramCatalog *session = CurrentSession<CProgramCatalog>();
  if (session == nullptr) return;
  // The window goes before the session does, because CatalogEvent may still reach into the session
  // while the window closes.
  delete OnDesktop(session->catalog);
  EndSession();
}

// Unlike OpenProgram, this opens a locked program too, but hands the editor a notice instead of
// the source. The current app's own program is recognised by its pointer and requested with kind
// 0.
bool EditProgram(CProgram *program, long cursor) {
  if (program == nullptr || !ViewHostPresent()) return false;
  const bool app = CurrentAppOf() != nullptr && CurrentAppOf()->program == program;
  ProgramEditorRequest() = {app ? program->GetDisplayName() : program->GetFileName(),
                            program->IsLocked() ? Text(kLocked) : program->GetSourceInternal(false), app ? 0L : 1L,
                            cursor};
  OpenEditorView();
  return true;
}

bool CreateAndEditExampleProgram(const wchar_t *name) {
  // The name becomes part of a file name, so it is checked before any file is read. Each failure
  // warns and returns false, which makes ExampleEvent close its menu.
  if (!ViewHostPresent() || name == nullptr || !_help::HelpExampleNameValid(name) || IsFileNameInvalid(name)) {
    CalcWarning();
    return false;
  }
  const std::wstring file = std::wstring(name) + L".prgm";
  unsigned char *bytes = nullptr;
  const long count = GetDatafileData(file.c_str(), bytes, 0, LONG_MAX);
  wchar_t *text = bytes != nullptr && count > 0 ? byteDataFromFileToString(bytes, count) : nullptr;
  free(bytes);
  if (text == nullptr) {
    CalcWarning();
    return false;
  }
  wchar_t freeName[40];
  // The example's name may already be in use, so a free one derived from it is taken, limited by
  // the 40-character buffer.
  FreeProgramName(name, freeName, 40);
  auto *program = new CProgram(freeName, true);
  // If the list refuses the program, it is still owned here, so the text is freed and the
  // program's stored data is deleted along with the object.
  if (InsertProgramAt(program, 0) < 0) {
    free(text);
    program->Delete();
    delete program;
    CalcWarning();
    return false;
  }
  program->SetSource(text, true, false);
  ProgramEditorRequest() = {program->GetFileName(),
                            program->IsLocked() ? Text(kLocked) : program->GetSourceInternal(false), 1,
                            ProgramEditorRequest().cursor};
  OpenEditorView();
  return true;
}

long NameChosen(long mode, const wchar_t *typed, bool cas) {
  if (!ViewHostPresent()) return kInvalidInput;
  // Spaces become underscores before the checks, so "my prog" is tested and stored as "my_prog"
  // and collides with an existing program of that name.
  std::wstring name = typed != nullptr ? typed : L"";
  for (wchar_t &c : name)
    if (c == L' ') c = L'_';
  if (!IsValidIdentifier(name.c_str()) || IsFileNameInvalid(name.c_str())) return kInvalidInput;
  // The search covers the whole list, including the program being renamed, so confirming Rename
  // with the name unchanged is reported as taken.
  if (IsCasVar(name.c_str(), nullptr) || FindProgramNamed(name.c_str()) != nullptr) return kNameTaken;
  CProgram *selected = SelectedProgram();
  ProgramEditorRequest().cursor = 0;
  // The new program is put at the front and opened with empty text. The CAS check box matters only
  // in this branch, where it selects kind 2 instead of 1.
  if (mode == 2) {
    auto *program = new CProgram(name.c_str(), true);
    if (InsertProgramAt(program, 0) < 0) {
      program->Delete();
      delete program;
      return kShortMemory;
    }
    ProgramEditorRequest() = {program->GetFileName(), L"", cas ? 2L : 1L, 0};
  } else if (mode == 0) {
    if (selected == nullptr) return kInvalidInput;
    auto *copy = new CProgram(name.c_str(), true);
    if (ViewHost.addProgram(copy) < 0) {
      copy->Delete();
      delete copy;
      return kShortMemory;
    }
    RefreshCatalog();
    // An encrypted program's text is never shown or copied: the copy starts empty.
    if (!selected->IsLocked()) {
      // The old name is copied into a string of its own, and the copy's source is written from the
      // original with the old name replaced by the new one.
      const std::wstring oldName = selected->GetDisplayName();
      RenameInProgramSource(copy, selected->GetSourceInternal(false), oldName.c_str(), name.c_str());
    }
    const wchar_t *text = copy->GetSourceInternal(false);
    ProgramEditorRequest() = {copy->GetFileName(), text != nullptr ? text : L"", 1, 0};
  } else {
    if (selected == nullptr || SelectedRow() == 0) return kInvalidInput;
    // The old name must be saved before Rename changes it, since the source text is searched for
    // it afterwards. A locked program is renamed without touching its source.
    const std::wstring oldName = selected->GetDisplayName();
    if (!selected->Rename(name.c_str())) return kInvalidInput;
    if (!selected->IsLocked()) {
      const wchar_t *source = selected->GetSourceInternal(false);
      // The source is copied because RenameInProgramSource rewrites the same program that owns the
      // text. The replacement uses the display name after the rename, not the typed text.
      const std::wstring text = source != nullptr ? source : L"";
      RenameInProgramSource(selected, text.c_str(), oldName.c_str(), selected->GetDisplayName());
    }
    RefreshCatalog();
    // Returning here leaves the user in the refreshed catalog; the other successful paths go on to
    // the editor.
    if (selected->IsLocked()) {
      // The renamed program stays listed; its text is not for the editor.
      return 0;
    }
    const wchar_t *text = selected->GetSourceInternal(false);
    ProgramEditorRequest() = {selected->GetFileName(), text != nullptr ? text : L"", 1, 0};
  }
  OpenEditorView();
  return 0;
}

void DeleteSelected() {
  if (SelectedRow() <= 0) return;
  // The row's own program: a lookup by name could find a namesake ("my prog" for "my_prog").
  if (CProgram *selected = SelectedProgram()) DeleteProgram(selected);
}

void DeleteAll() {
  if (!ViewHostPresent()) return;
  // Counting down keeps the remaining indexes valid while entries are removed: with three programs
  // the order is 2, 1, 0. Counting up would skip the program that moves into the freed place.
  for (long i = CalcServices->programCount - 1; i >= 0; --i) DeleteProgram(CalcServices->programs[i]);
}

}  // namespace programs
