// The program editor view. The editor window shows a copy of the request's text; the program's
// source changes only when the view exits, when the text is compiled into the program that answers
// to the editor's name (or, when that program went away meanwhile, into a new one of that name, so
// that no typed text is lost). An encrypted program is shown read-only on its placeholder text and
// never receives that text.
#include "calc/views/programs/program_editor.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "calc/core/view_host.h"
#include "calc/core/cmdline_parse.h"
#include "calc/views/help/help_viewer.h"
#include "calc/core/key_text.h"
#include "calc/views/programs/desktop_window.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_list.h"
#include "calc/views/programs/program_templates.h"
#include "calc/core/views.h"
#include "decimal/realtext.h"
#include "eqw/edit/editor_window.h"
#include "kit/menus/menu_id.h"
#include "kit/menus/views_context.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "ui/windows/window_hooks.h"

namespace programs {

namespace {

// An error message's string id is kErrorBase plus the parser's error number, as CheckSyntax builds
// it.
constexpr TStringID kCmdsText = 1044, kTemplateText = 1036, kCheckText = 1029, kTemplatesTitle = 1035, kNoErrors = 1040,
                    kCreateUserKey = 1048, kAddPragma = 1049, kPressAnyKey = 42, kErrorBase = 0x3400;
constexpr THelpID kEditorHelp = 1434, kCmdsHelp = 1435, kTemplatesHelp = 1457;
constexpr long kEditorFeature = 10;
// StartEditor leaves this height free at the bottom of the desktop, so the editor window does not
// cover the soft keys.
constexpr long kSoftKeyBarHeight = 21;

// The parser reads a program file whenever its program input is not null; the input is only a mark
// (its type is never complete), so a constant's address serves.
const int kProgramFileMark = 0;
TProgramParserInput *ProgramInput() {
  return reinterpret_cast<TProgramParserInput *>(const_cast<int *>(&kProgramFileMark));
}

// The open editor and the program it edits.
class CProgramEditor : public CViewSession {
 public:
  CEqw5 *editor = nullptr;
  CProgram *programBeingEdited = nullptr;
  std::wstring editorName;  // the name the text is stored under
  long editorMode = 1;
  bool editorLocked = false;  // the placeholder of an encrypted program is shown
};

CProgramEditor *Session() { return CurrentSession<CProgramEditor>(); }

// A missing string becomes an empty one, so callers can pass the result on without a null test.
const wchar_t *Text(TStringID id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text != nullptr ? text : L"";
}

CProgram *AppProgram() {
  CApp *app = ViewHostPresent() ? CalcServices->currentApp : nullptr;
  return app != nullptr ? app->program : nullptr;
}

// Does nothing without a target or a text, so callers may pass the result of a failed lookup.
void SendText(Cwindow *target, const wchar_t *text, long back) {
  if (target == nullptr || text == nullptr) return;
  // The event takes a writable pointer, so the text is copied first. The copy dies when this
  // function returns, so the receiver must not keep the pointer.
  std::wstring copy = text;
  TTextEvent event{};
  event.type = msgText;
  event.text = copy.data();
  // The count is negated in 16 bits and widened without its sign: a back of 5 is sent as 65531
  // (0xFFFB), and 0 stays 0.
  event.cursorBack = uint32_t(uint16_t(int16_t(-back)));
  target->TextEvent(&event);
}

// ---- Templates -------------------------------------------------------------------------------------

long GroupOf(CChoose2 *chooser);

const wchar_t *TemplateName(CChoose2 *chooser, long index) {
  const long group = GroupOf(chooser);
  if (group < 0) return L"";
  // Group g owns the templates from its start up to, but not including, the start of group g + 1.
  // If a group starts at 4 and the next at 9, index 4 gives template 8, while index 5 gives 9 and
  // falls outside. The start table therefore needs one entry more than there are groups.
  const long n = ProgramTemplateGroupStart[group] + index;
  return n < ProgramTemplateGroupStart[group + 1] ? ProgramTemplates[n].name : L"";
}

const TChoose2Obj *TemplateItem(CChoose2 *chooser, long index) {
  // One slot for each template, indexed by its number across all groups, so a pointer returned for
  // one row is not overwritten when another row is asked for.
  static TChoose2Item items[ProgramTemplateCount];
  const long group = GroupOf(chooser);
  if (group < 0) return &TChoose2Obj::blank;
  const long n = ProgramTemplateGroupStart[group] + index;
  if (n >= ProgramTemplateGroupStart[group + 1]) return &TChoose2Obj::blank;
  items[n] = {{Choose2Header(kChooseItem, 0, ProgramTemplates[n].help), nullptr}, TemplateName, uintptr_t(n), nullptr};
  return &items[n];
}

// Declared ahead because the containers below hold its address, while its body compares against
// those same containers.
long TemplateCount(CChoose2 *chooser, const TChoose2Obj *container);

constexpr TChoose2Container Group(long n) {
  return {{Choose2Header(kChooseContainer, PrgmCmdHeaders[n], PrgmCmdHeaderHelp[n], kChooseTitle), nullptr},
          nullptr,
          0,
          TemplateItem,
          TemplateCount,
          nullptr,
          0,
          nullptr};
}
// This array and kGroupEntries must list the groups in the same number and order, matching
// ProgramTemplateGroupStart. Raising ProgramTemplateGroups without adding entries here would leave
// zeroed containers and null pointers at the end.
const TChoose2Container kGroups[ProgramTemplateGroups] = {Group(0), Group(1), Group(2), Group(3), Group(4)};
const TChoose2Obj *const kGroupEntries[ProgramTemplateGroups] = {&kGroups[0], &kGroups[1], &kGroups[2], &kGroups[3],
                                                                 &kGroups[4]};

// Identifies the group by the address of the chooser's root container. The result is -1 for a null
// chooser and while the top list of groups is the root, which the callers use to tell the two
// levels apart.
long GroupOf(CChoose2 *chooser) {
  for (long g = 0; chooser != nullptr && g < ProgramTemplateGroups; ++g)
    if (chooser->root == &kGroups[g]) return g;
  return -1;
}

long TemplateCount(CChoose2 *, const TChoose2Obj *container) {
  for (long g = 0; g < ProgramTemplateGroups; ++g)
    if (container == &kGroups[g]) return ProgramTemplateGroupStart[g + 1] - ProgramTemplateGroupStart[g];
  return 0;
}

const TChoose2Container ProgramTemplateChoose = {
    {Choose2Header(kChooseContainer, kTemplatesTitle, kTemplatesHelp, kChooseTitle), nullptr},
    kGroupEntries,
    ProgramTemplateGroups,
    nullptr,
    nullptr,
    nullptr,
    0,
    nullptr};

// Handles only a choice made inside a group. Choosing a group in the top list gives GroupOf -1,
// and the event is returned unchanged.
long TemplateChosen(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose || GroupOf(chooser) < 0) return event;
  const long group = GroupOf(chooser);
  // The parameter carries the row within the group, as an integer in a pointer. It is turned into
  // a template number before CloseAll, after which the chooser is not used again.
  const long n = ProgramTemplateGroupStart[group] + long(reinterpret_cast<intptr_t>(param));
  if (n >= ProgramTemplateGroupStart[group + 1]) return event;
  // The menus must be closed before the text is sent, since CloseAll supplies the window that
  // receives it.
  Cwindow *below = chooser->CloseAll();
  SendText(below, ProgramTemplates[n].text, ProgramTemplates[n].back);
  return 0;
}

// ---- Soft keys ---------------------------------------------------------------------------------------

bool CommandsClick(const TMenuItem *, long key) {
  DoChooseFromMenuIdRequirementsNew(kCmdsText, kCmdsHelp, ProgramCommandDefs, ProgramCommandDefCount, nullptr, key, -1,
                                    nullptr, 0, false, 0);
  return true;
}

bool TemplatesClick(const TMenuItem *, long key) {
  new CChoose2MenuSelection(Desktop, &ProgramTemplateChoose, TemplateChosen, key, 0, nullptr, 0);
  return true;
}

bool CheckClick(const TMenuItem *, long) {
  CheckSyntax();
  return true;
}

const TMenuItem MenuItemCommands = {nullptr, kCmdsText, CommandsClick, ChooserMenuItem};
const TMenuItem MenuItemTemplate = {nullptr, kTemplateText, TemplatesClick, ChooserMenuItem};
const TMenuItem MenuItemCheck = {nullptr, kCheckText, CheckClick, nullptr};
const TMenuStructure ProgramEditorMenu = {
    {&MenuItemCommands, &MenuItemTemplate, &MenuItemNull, &MenuItemNull, &MenuItemCheck, &MenuItemNull}, 0, nullptr};

// ---- Context menu, keys, Esc ---------------------------------------------------------------------

const wchar_t *ContextString(CChoose2 *, long n) {
  return Text(n == ContextMenuFixedSize() ? kCreateUserKey : kAddPragma);
}

const TChoose2Obj *ContextItem(CChoose2 *, long n) {
  // The single item is rewritten by each call, so a returned pointer describes its row only until
  // the next call.
  static TChoose2Item item;
  item = {{Choose2Header(kChooseItem), nullptr}, ContextString, uintptr_t(n), nullptr};
  return &item;
}

long ContextSize(CChoose2 *, const TChoose2Obj *) { return 2; }

const TChoose2Container ProgramContextChoose = {
    {Choose2Header(kChooseContainer), nullptr}, nullptr, 0, ContextItem, ContextSize, nullptr, 0, nullptr};

long ContextEvent(Cwindow *, CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  // The selection is read before CloseAll, because the chooser must not be used once it is closed.
  const long n = chooser->Selected();
  chooser->CloseAll();
  if (n == ContextMenuFixedSize()) {
    CreateUserKeyDialog();
  } else {
    wchar_t line[80];
    PragmaLine(line, 80);
    InsertIntoEditor(line, 0);
  }
  return 0;
}

void ContextPlace(Cwindow *window, long *x, long *y) {
  auto *eqw = dynamic_cast<CEqw5 *>(window);
  if (eqw == nullptr || eqw->eq == nullptr) return;
  *x = eqw->eq->GetCursorX();
  *y = eqw->eq->GetCursorY();
}

// Acts only on the Help key, and only in the call made before the window's own handling. False
// leaves the key to that handling, which also happens when no help topic is found at the cursor.
bool EditorKey(Cwindow *window, TKeyEvent *event, bool before) {
  if (!before || event->key != K_Help) return false;
  auto *eqw = dynamic_cast<CEqw5 *>(window);
  if (eqw == nullptr || eqw->eq == nullptr) return false;
  wchar_t *text = eqw->eq->GetText(false);
  long offset = 0, length = 0;
  const THelpID id = text != nullptr ? FindHelpAt(text, eqw->eq->GetCursorPosition(), &offset, &length) : 0;
  free(text);
  if (id == 0) return false;
  _help::ShowHelp(id, offset, length);
  return true;
}

bool EditorEsc(Cwindow *) {
  // The change of view is queued rather than made here, because leaving the view deletes the
  // editor window whose hook is still running.
  if (ViewHostPresent()) ViewHost.queueView({&SystemViews.rows[ViewProgramCatalog], nullptr, 0});
  return true;
}

bool UserKeyPressed(Cwindow *box, TKeyEvent *event, bool before) {
  if (!before) return true;
  // The key code is copied before the box is dismissed, and the text is inserted only afterwards,
  // so that it goes to the editor and not to the box.
  const long code = event->key;
  static_cast<CMessageBox *>(box)->Click(false);
  wchar_t text[80];
  if (!UserKeySkeleton(code, text, 80)) {
    CalcWarning();
    return true;
  }
  // The five characters of "\nEND;" follow the empty body line, so going back 5 puts the cursor
  // between BEGIN and END.
  InsertIntoEditor(text, 5);
  return true;
}

// The program whose text the editor holds, by its name and mode.
CProgram *ProgramOfEditor(const CProgramEditor &session) {
  return session.editorMode == 0 ? AppProgram() : FindProgramNamed(session.editorName.c_str());
}

// Copies the editor's ten bookmarks, held as row and column pairs, into the program. The program
// is marked changed only if one really differs, so just viewing it leaves its state alone.
void SaveBookmarks(CProgram *program, CEqw5 *editor) {
  if (program == nullptr || editor == nullptr || editor->eq == nullptr) return;
  long pairs[20];
  editor->eq->GetBookmarks(pairs);
  for (long n = 0; n < 10; ++n) {
    int64_t *stored = program->record.bookmarks[n].row;
    const bool moved = pairs[2 * n] != stored[0];
    // Row -1 means an unset bookmark, whose column has no meaning. A stored (-1, 7) against (-1,
    // 0) is no change, while (4, 7) against (4, 0) is one.
    const bool changedColumn = !moved && pairs[2 * n] != -1 && pairs[2 * n + 1] != stored[1];
    if (!moved && !changedColumn) continue;
    stored[0] = pairs[2 * n];
    stored[1] = pairs[2 * n + 1];
    program->state |= ProgramChanged;
    program->sizeCache = -1;
  }
}

void OpenQueuedEditor(const TViewAction *) {
  // A request while the editor shows: the shown text is stored first.
  if (ViewHost.currentView() == &SystemViews.rows[ViewProgramEditor])
    ViewHost.setView(&SystemViews.rows[ViewProgramCatalog], false);
  ViewHost.setView(&SystemViews.rows[ViewProgramEditor], false);
}

}  // namespace

// Null without a session or when OnDesktop does not return the window, so callers must test the
// result. A non-null result also implies that a session exists.
CEqw5 *Editor() {
  CProgramEditor *session = Session();
  return session != nullptr ? OnDesktop(session->editor) : nullptr;
}

CProgram *ProgramBeingEdited() {
  CProgramEditor *session = Session();
  return session != nullptr ? session->programBeingEdited : nullptr;
}

void OpenEditorView() {
  if (!ViewHostPresent()) return;
  // One opening is queued at a time: the last request set before it runs is the one shown.
  if (ViewHost.viewQueued(OpenQueuedEditor)) return;
  ViewHost.queueView({nullptr, OpenQueuedEditor, 0});
}

// Takes its input from ProgramEditorRequest, which must be filled in before the view starts.
// Without a name it queues the catalog, and when the exam restriction applies it queues the home
// view; in both cases no session or window is made.
void StartEditor(const TView *) {
  if (!ViewHostPresent() || Desktop == nullptr) return;
  if (ProgramEditorRequest().name == nullptr) {
    ViewHost.queueView({&SystemViews.rows[ViewProgramCatalog], nullptr, 0});
    return;
  }
  if (ExamIdBlocked(kEditorFeature)) {
    ViewHost.queueView({&SystemViews.rows[ViewHome], nullptr, 0});
    CalcWarning();
    return;
  }
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(ProgramEditorMenu, false);
  CProgramEditor *session = JoinSession<CProgramEditor>();
  const long editorMode = session->editorMode = ProgramEditorRequest().mode;
  session->editorName = ProgramEditorRequest().name;
  CProgram *program = editorMode != 0 ? FindProgramNamed(session->editorName.c_str()) : AppProgram();
  session->programBeingEdited = program;
  session->editorLocked = program != nullptr && program->IsLocked();
  const wchar_t *text = ProgramEditorRequest().text != nullptr ? ProgramEditorRequest().text : L"";
  CEqw5 *editor = new CEqw5(Desktop, 0, 0, Desktop->width, Desktop->height - kSoftKeyBarHeight,
                            CEqw5Tree::ProgramDefaultAttributes, text, session->editorName.c_str(), editorMode);
  session->editor = editor;
  // The request is used up once the name is copied and the window built. A later start without a
  // new request then goes to the catalog instead of following old pointers.
  ProgramEditorRequest().name = nullptr;
  ProgramEditorRequest().text = nullptr;
  // Read-only is wider than locked: a program with this flag is shown without editing, yet
  // StoreEditedProgram skips only the locked ones. Its text is unchanged, so the comparison there
  // leaves the source alone.
  const bool readOnly = session->editorLocked || (program != nullptr && (program->record.flags2 & 1) != 0);
  editor->contextChooser = &ProgramContextChoose;
  editor->contextEvent = ContextEvent;
  editor->contextPosition = ContextPlace;
  editor->keyHook = EditorKey;
  editor->escHook = EditorEsc;
  editor->SetHelpID(kEditorHelp);
  // The default text goes in before the cursor and bookmarks are set, since their positions refer
  // to the finished text. A viewer gets none, or its text would differ from the source on exit.
  if (!readOnly) editor->AddDefaultProgramText(editorMode);
  if (readOnly) editor->SetEditorOrViewer(false);
  if (editor->eq != nullptr) {
    editor->eq->SetCursorPosition(
        static_cast<unsigned long>(ProgramEditorRequest().cursor < 0 ? 0 : ProgramEditorRequest().cursor));
    for (long n = 9; program != nullptr && n >= 0; --n) {
      const int64_t *row = program->record.bookmarks[n].row;
      if (row[0] != -1) editor->eq->SetBookmark(n, long(row[0]), long(row[1]));
    }
  }
}

// Must run while both the window and the session exist. The program is looked up again by name,
// because the one that was opened may have been renamed, deleted or replaced since.
void StoreEditedProgram() {
  CProgramEditor *session = Session();
  CEqw5 *editor = Editor();
  if (editor == nullptr) return;
  // A reboot starts from the store as it is now (a restored backup, an erased one).
  if (!session->editorLocked && editor->eq != nullptr && !ViewHost.rebootPending()) {
    wchar_t *text = editor->eq->GetText(false);
    const std::wstring &editorName = session->editorName;
    CProgram *program = ProgramOfEditor(*session);
    // Only a named program is created anew; mode 0 never creates one. If "A" was renamed to "B"
    // while open, the lookup of "A" fails and a new "A" receives the text.
    if (program == nullptr && session->editorMode != 0 && text != nullptr && !IsFileNameInvalid(editorName.c_str())) {
      // The program was renamed or deleted while it was open: its text is kept under this name.
      program = new CProgram(editorName.c_str(), true);
      // A negative result means the list did not take the program, so it is destroyed here and the
      // text is not stored.
      if (InsertProgramAt(program, 0) < 0) {
        program->Delete();
        delete program;
        program = nullptr;
      }
    }
    if (program != nullptr && text != nullptr) {
      const wchar_t *old = program->GetSourceInternal(false);
      // Unchanged text is not set again, which avoids compiling the program for nothing.
      if (old == nullptr || wcscmp(old, text) != 0) {
        program->SetSource(text, true, false);
        // SetSource takes over the buffer, so the pointer is cleared to make the free below
        // harmless. In every other case that free releases it.
        text = nullptr;
      }
    }
    free(text);
    // Bookmarks go to the program that was opened, or to its replacement once it is gone. If
    // another program now has the name while the opened one still exists, that program keeps its
    // own bookmarks.
    if (program == session->programBeingEdited || session->programBeingEdited == nullptr)
      SaveBookmarks(program, editor);
  }
}

void ExitEditor(const TView *) {
  if (Session() == nullptr) return;
  if (CEqw5 *editor = Editor()) {
    StoreEditedProgram();
    delete editor;
  }
  EndSession();
}

// Only compares the pointer and never follows it. Clearing the session's copy keeps later code
// from using a dead program; the queued return to the catalog then stores the text by name.
void ProgramGone(const CProgram *program) {
  CProgramEditor *session = Session();
  if (program == nullptr || session == nullptr || program != session->programBeingEdited) return;
  session->programBeingEdited = nullptr;
  if (Editor() != nullptr) ViewHost.queueView({&SystemViews.rows[ViewProgramCatalog], nullptr, 0});
}

void OpenTemplateMenu() { TemplatesClick(&MenuItemTemplate, 1); }
void OpenCommandMenu() { CommandsClick(&MenuItemCommands, 0); }

void CheckSyntax() {
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  auto *eqw = dynamic_cast<CEqw5 *>(target);
  // The window with the key focus is checked if it is an editor, otherwise the program editor.
  if (eqw == nullptr) eqw = Editor();
  if (eqw == nullptr || eqw->eq == nullptr) return;
  wchar_t *text = eqw->eq->GetText(false);
  if (text == nullptr) return;
  const wchar_t *end = nullptr;
  const zqObj parsed(TZQObj::Parse(text, &end, ProgramInput(), nullptr, nullptr, false, false));
  if (parsed->IsError()) {
    // The parser's end pointer marks where it stopped, so stopping 12 characters in puts the
    // cursor at 12. Without a usable pointer the cursor goes to the start.
    const long at = end != nullptr && end >= text ? long(end - text) : 0;
    eqw->eq->SetCursorPosition(static_cast<unsigned long>(at));
    eqw->flags |= Cwindow::kRepaint;
    new CMessageBox(Desktop, Text(kErrorBase + ERSyntax), nullptr, &ErrorBitmap, nullptr, false, false, 0, 0, nullptr);
  } else if (const TZQObj *bad = ProgramLookForBadSto(parsed.Get())) {
    wchar_t *printed = bad->print();
    new CMessageBox(Desktop, Text(kErrorBase + ERInvalidInput), printed, &InformationBitmap, nullptr, false, false, 0,
                    0, nullptr);
    free(printed);
  } else {
    new CMessageBox(Desktop, Text(kNoErrors), nullptr, &InformationBitmap, nullptr, false, false, 0, 0, nullptr);
  }
  // Freed last, because the parser's end pointer points into this buffer.
  free(text);
}

void PragmaLine(wchar_t *out, long capacity) {
  // The fixed indexes below depend on this exact text: 24 and 25 are the "." and "," of the
  // separators, and 37 is the final "b". Any change to the wording must adjust them.
  std::wstring line = L"#pragma mode( separator(.,;) integer(b";
  const uint32_t set = ViewHostPresent() ? CalcState->calcData.NumberSeparator : 0;
  const wchar_t *mark = set < 12 ? modes::DecSeparators[set] : nullptr;
  if (mark != nullptr && mark[0] == L',') {
    line[24] = L',';
    line[25] = L';';
  }
  const long base = ViewHostPresent() ? long(CalcState->calcData.integerBase) : 3;
  // A base outside 0 to 3 counts as 3, hexadecimal. Base 3 with 32 bits ends the line in
  // "integer(h32) )".
  line[37] = L"bodh"[base >= 0 && base < 4 ? base : 3];
  const long size = ViewHostPresent() ? long(CalcState->calcData.integerBits) : 32;
  line += std::to_wstring(size) + L") )\n";
  Limitedwsprintf(out, capacity, L"%s", line.c_str());
}

bool UserKeySkeleton(long code, wchar_t *out, long capacity) {
  const TKeyInfo *info = GetKeyInfo(code);
  // A key without a name cannot form a KEY function, so nothing is written to the buffer and the
  // caller warns.
  if (info == nullptr || info->name == nullptr || info->name[0] == 0) return false;
  Limitedwsprintf(out, capacity, L"KEY %s()\nBEGIN\n\nEND;", info->name);
  return true;
}

void CreateUserKeyDialog() {
  auto *box =
      new CMessageBox(Desktop, Text(kPressAnyKey), nullptr, &InformationBitmap, nullptr, false, false, 0, 0, nullptr);
  if (WindowHooks.menuBar != nullptr) {
    // Blanks the sixth soft key while the box waits for a key; the repaint flag makes the bar show
    // it.
    WindowHooks.menuBar->current.items[5] = &MenuItemNull;
    WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  box->keyHook = UserKeyPressed;
}

void InsertIntoEditor(const wchar_t *text, long back) {
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  // Prefers the editor that has the key focus and falls back to the program editor. With neither,
  // SendText gets null and drops the text.
  SendText(dynamic_cast<CEqw5 *>(target) != nullptr ? target : Editor(), text, back);
}

}  // namespace programs
