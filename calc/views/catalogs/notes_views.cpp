// The notes catalog and the note editor. The catalog is a full-screen list of the note names, in
// list order or by name (its user data is the index array sorted by name); opening a note moves it
// to the top of the list, so that list order keeps recently used notes first. A note opens in the
// equation writer's editor window, which edits a copy of the note's fields and hands the changed
// note back when the view closes. View changes asked for from inside a window's own key handling
// are queued, so that no window is deleted under its own handler.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>

#include "kit/core/name_rules.h"
#include "calc/core/notes.h"
#include "calc/core/settings.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "calc/views/catalogs/notes_views.h"
#include "calc/core/object_lists.h"
#include "calc/core/views.h"
#include "eqw/edit/editor_window.h"
#include "objects/core/exam_restrict.h"
#include "runtime/filestore_path.h"
#include "ui/events/key_codes.h"
#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "widgets/textformat/text_format.h"
#include "ui/windows/window_hooks.h"

namespace notes {

namespace {

constexpr TStringID kCatalogTitle = 0x3200;
constexpr TStringID kNewText = 0x3201;
constexpr TStringID kEnterName = 0x3209;
constexpr TStringID kNameTaken = 0x320A;
constexpr TStringID kNewNoteTitle = 0x320B;
constexpr TStringID kDeleteQuestion = 0x320F;
constexpr TStringID kEnterNewNoteName = 0x3210;
constexpr TStringID kSaveAsTitle = 0x3211;
constexpr TStringID kRenameText = 0x3213;
constexpr TStringID kRenameTitle = 0x3214;
constexpr TStringID kEnterNewName = 0x3215;
constexpr TStringID kEditText = 5;
constexpr TStringID kViewText = 1576;
constexpr TStringID kDeleteAllQuestion = 1577;
constexpr TStringID kOtherText = 3073;
constexpr TStringID kSaveText = 16;
constexpr TStringID kSortText = 18;
constexpr TStringID kSortAlphaText = 22;
constexpr TStringID kSortListText = 23;
constexpr TStringID kDeleteText = 33;
constexpr TStringID kClearText = 60;
constexpr TStringID kNameLabel = 37;
constexpr TStringID kInvalidName = 0x3418;
constexpr THelpID kCatalogHelp = 1463;
constexpr THelpID kEditorHelp = 1464;
constexpr TStringID kFormatText = 12802, kStyleText = 12808, kInsertText = 1564;
// Soft-key positions of the editor's choosers.
constexpr long kFormatKey = 0, kStyleKey = 1, kInsertKey = 5;
constexpr long kReadOnlyRestriction = 10;
constexpr int kThemeSeparator = 7;

// The open notes catalog, and the note its Rename or Save As dialog names.
class CNotesCatalog : public CViewSession {
 public:
  CChoose2 *catalog = nullptr;
  long namedNote = -1;
};

// The open note editor and the fields it edits.
class CNoteEditor : public CViewSession {
 public:
  CEqw5 *editor = nullptr;
  TEqwNoteData edited{};
};

CNoteEditor *EditorSession() { return CurrentSession<CNoteEditor>(); }

bool ReadOnly() { return ExamIdBlocked(kReadOnlyRestriction); }

void Queue(TSystemView view) {
  if (ViewHostPresent()) ViewHost.queueView({&SystemViews.rows[view], nullptr, 0});
}

bool Alphabetical() { return ViewHostPresent() && ViewHost.more->NoteAlphaSort != 0; }

// The note index of catalog row n in the catalog's order.
long NoteAt(CChoose2 *chooser, long n) {
  if (!ViewHostPresent() || n < 0 || n >= ViewHost.noteCount()) return -1;
  if (!Alphabetical()) return n;
  const long *order = chooser != nullptr ? static_cast<const long *>(chooser->userData) : nullptr;
  return order != nullptr ? order[n] : n;
}

// The catalog row of note index.
long RowOf(CChoose2 *chooser, long index) {
  for (long row = 0; ViewHostPresent() && row < ViewHost.noteCount(); ++row)
    if (NoteAt(chooser, row) == index) return row;
  return 0;
}

const wchar_t *NotesRowText(CChoose2 *chooser, long n) {
  const long index = NoteAt(chooser, n);
  return index >= 0 ? ViewHost.note(index).name : L"";
}
long NotesRowCount(CChoose2 *, const TChoose2Obj *) { return ViewHostPresent() ? ViewHost.noteCount() : 0; }

// A row: the note's name, cut with an ellipsis at 200/320 of the row, and the size of its file
// right-aligned; a separator above every row but the first.
bool DrawNoteRow(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long flags, long index) {
  CChoose2 *catalog = Catalog();
  if (catalog == nullptr) return false;
  b->SetPixels(x, y, width, height, catalog->StandardBgColor(flags));
  if (index > 0) b->SetPixels(x, y, width, 1, ThemeColour(kThemeSeparator));
  const long index0 = NoteAt(catalog, index);
  if (index0 < 0) return true;
  const long font = CalcFontSizeIndex();
  const long top = y + (height - FontGetHeight(font)) / 2;
  const CTextOutFlags name = {width * 200 / 320, LONG_MAX, kTextEllipsis | unsigned(font), ThemeColour(0), 0};
  b->TextOut(ViewHost.note(index0).name, x + 2, top, name, nullptr, nullptr);
  wchar_t size[SizeTextCapacity];
  SizeInBytesToString(size, SizeTextCapacity, StoredNoteSize(ViewHost.note(index0)), false);
  const CTextOutFlags right = {width - 4, LONG_MAX, kTextRight | kTextAnchored | unsigned(font), ThemeColour(0), 0};
  b->TextOut(size, x + width - 2, top, right, nullptr, nullptr);
  return true;
}
const TChoose2Callbacks kNoteRowCallbacks = {.draw = DrawNoteRow};
const TChoose2Item kNoteItem = {{Choose2Header(kChooseItem), &kNoteRowCallbacks}, NotesRowText, 0, nullptr};
// Every row is the one item whose text callback reads the row's note.
const TChoose2Obj *NotesRowItem(CChoose2 *, long) { return &kNoteItem; }
const TChoose2Container NoteCatalogChoose = {
    {Choose2Header(kChooseContainer, kCatalogTitle, kCatalogHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    NotesRowItem,
    NotesRowCount,
    nullptr,
    0,
    nullptr};

void WarningBox(TStringID id) {
  new CMessageBox(Desktop, CResourceFile::StringFromID(id, 0), nullptr, &WarningBitmap, nullptr, false, false, 0, 0,
                  nullptr);
}

// The soft keys of the catalog: without notes only New.
void OnUpdateNoteCatalogMenu();

long NotesCatalogOpen(CChoose2 *chooser, long event, void *param) {
  CNotesCatalog *session = CurrentSession<CNotesCatalog>();
  if (event == kChooseEvClosing && session != nullptr && chooser == session->catalog) {
    session->catalog = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    EditNote(NoteAt(chooser, long(reinterpret_cast<intptr_t>(param))));
    return 0;
  }
  return event;
}

// ---- Deleting ----------------------------------------------------------------------------------

void DeleteNoteConfirmed(Cwindow *, bool ok, void *) {
  CChoose2 *catalog = Catalog();
  if (!ok || !ViewHostPresent() || catalog == nullptr) return;
  ViewHost.deleteNote(NoteAt(catalog, catalog->Selected()));
  OnUpdateNoteCatalogMenu();
}

void DeleteAllNotesConfirmed(Cwindow *, bool ok, void *) {
  if (!ok || !ViewHostPresent()) return;
  for (long i = ViewHost.noteCount() - 1; i >= 0; --i) ViewHost.deleteNote(i);
  OnUpdateNoteCatalogMenu();
}

void AskDelete(bool all) {
  if (!ViewHostPresent() || ViewHost.noteCount() == 0) return;
  new CMessageBox(Desktop, CResourceFile::StringFromID(all ? kDeleteAllQuestion : kDeleteQuestion, 0), nullptr,
                  &QuestionBitmap, all ? DeleteAllNotesConfirmed : DeleteNoteConfirmed, true, false, 0, 0, nullptr);
}

void NotesDeleteAsk() { AskDelete(false); }
void NotesDeleteAllAsk() { AskDelete(true); }

bool NotesCatalogKeyHook(Cwindow *, TKeyEvent *event, bool before) {
  if (!before) return false;
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp:
      NotesDeleteAsk();
      return true;
    case KS_Esc:
      NotesDeleteAllAsk();
      return true;
    default:
      return false;
  }
}

// ---- Name dialogs ------------------------------------------------------------------------------

// A refusal of the name functions: the dialog stays open, with the box the refusal asks for.
bool Refused(long refusal) {
  if (refusal == kNameTaken) WarningBox(kNameTaken);
  if (refusal == kInvalidName) ErrorBox(CResourceFile::StringFromID(kInvalidName, 0), nullptr);
  return refusal != 0;
}

bool NewNoteClose(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  return !Refused(CreateNote(dialog->GetEditFieldText(0)));
}

// OK in the Rename or Save As dialog: the dialog stays open after a refusal.
bool RenameOrCopyNote(Cdialog *dialog, bool copy) {
  const wchar_t *name = dialog->GetEditFieldText(0);
  CNotesCatalog *session = CurrentSession<CNotesCatalog>();
  const long namedNote = session != nullptr ? session->namedNote : -1;
  const long refusal = copy ? CopyNote(namedNote, name) : RenameNote(namedNote, name);
  if (Refused(refusal) || refusal == kNameStaysOpen) return false;
  RefreshCatalog();
  return true;
}

bool RenameNoteClose(Cdialog *&dialog, bool ok) { return !ok || RenameOrCopyNote(dialog, false); }
bool SaveNoteAsClose(Cdialog *&dialog, bool ok) { return !ok || RenameOrCopyNote(dialog, true); }

const wchar_t *NoteNameText(long) {
  CNotesCatalog *session = CurrentSession<CNotesCatalog>();
  const long namedNote = session != nullptr ? session->namedNote : -1;
  return ViewHostPresent() && namedNote >= 0 && namedNote < ViewHost.noteCount() ? ViewHost.note(namedNote).name : L"";
}

constexpr TDialogEdit NameField(TStringID status, const wchar_t *(*initial)(long)) {
  return {.x = 94,
          .y = 46,
          .width = 219,
          .initialText = initial,
          .flags = kEditOneLine,
          .status = status,
          .label = {.id = kNameLabel}};
}
const TDialogEdit kNewNameField[] = {NameField(kEnterName, nullptr)};
const TDialogEdit kRenameField[] = {NameField(kEnterNewName, NoteNameText)};
const TDialogEdit kSaveAsField[] = {NameField(kEnterNewNoteName, NoteNameText)};
constexpr TDialogDef NameDialog(const TDialogEdit *field, bool (*close)(Cdialog *&, bool), TStringID title) {
  return {.flags = kDialogModal,
          .editCount = 1,
          .edits = field,
          .focusKind = kFieldEdit,
          .exit = close,
          .title = title,
          .help = Cwindow::kNoHelp};
}
const TDialogDef NewNoteDialog = NameDialog(kNewNameField, NewNoteClose, kNewNoteTitle);
const TDialogDef RenameNoteDialog = NameDialog(kRenameField, RenameNoteClose, kRenameTitle);
const TDialogDef SaveNoteAsDialog = NameDialog(kSaveAsField, SaveNoteAsClose, kSaveAsTitle);

void StartNamed(const TDialogDef &dialog) {
  CNotesCatalog *session = CurrentSession<CNotesCatalog>();
  CChoose2 *catalog = session != nullptr ? session->catalog : nullptr;
  if (ReadOnly() || catalog == nullptr || ViewHost.noteCount() == 0) {
    CalcWarning();
    return;
  }
  session->namedNote = NoteAt(catalog, catalog->Selected());
  dialog.NewOnDesktop(nullptr);
}

void NotesRenameStart() { StartNamed(RenameNoteDialog); }
void NotesSaveAsStart() { StartNamed(SaveNoteAsDialog); }

// ---- The OTHER menu and the order --------------------------------------------------------------

const TChoose2Item kSortList = {{Choose2Header(kChooseItem, kSortListText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kSortAlpha = {{Choose2Header(kChooseItem, kSortAlphaText), nullptr}, nullptr, 0, nullptr};
const TChoose2Obj *const sortChooseListChAl[] = {&kSortList, &kSortAlpha};
// The order chooser marks and selects the current order as it opens.
long NotesSortHandler(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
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
const TChoose2Callbacks kSortCallbacks = {.event = NotesSortHandler};
const TChoose2Container SortChooseNote = {
    {Choose2Header(kChooseContainer, kSortText, kChooseNoHelp, kChooseTitle), &kSortCallbacks},
    sortChooseListChAl,
    2,
    nullptr,
    nullptr,
    nullptr,
    0,
    nullptr};

long NotesSortEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  const long chosen = chooser->Selected();
  chooser->CloseAll();
  SetOrder(chosen == 1);
  return 0;
}

// The order chooser opens under the third soft key, on the current order.
void NotesSortChoose() {
  new CChoose2MenuSelection(Desktop, &SortChooseNote, NotesSortEvent, 2, Alphabetical() ? 1 : 0, nullptr, 0);
}

enum : long { kOtherSave, kOtherRename, kOtherSort, kOtherDelete, kOtherClear };
const TChoose2Item kOtherSaveItem = {{Choose2Header(kChooseItem, kSaveText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kOtherRenameItem = {{Choose2Header(kChooseItem, kRenameText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kOtherSortItem = {{Choose2Header(kChooseItem, kSortText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kOtherDeleteItem = {{Choose2Header(kChooseItem, kDeleteText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item kOtherClearItem = {{Choose2Header(kChooseItem, kClearText), nullptr}, nullptr, 0, nullptr};
const TChoose2Obj *const kOtherEntries[] = {&kOtherSaveItem, &kOtherRenameItem, &kOtherSortItem, &kOtherDeleteItem,
                                            &kOtherClearItem};
// Without notes only Sort is offered.
long OtherCount(CChoose2 *, const TChoose2Obj *) { return ViewHostPresent() && ViewHost.noteCount() > 0 ? 5 : 1; }
const TChoose2Obj *OtherEntry(CChoose2 *, long n) {
  if (!ViewHostPresent() || ViewHost.noteCount() == 0) return &kOtherSortItem;
  return n >= 0 && n < 5 ? kOtherEntries[n] : nullptr;
}
const TChoose2Container OtherChooseNote = {
    {Choose2Header(kChooseContainer, kOtherText, kChooseNoHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    OtherEntry,
    OtherCount,
    nullptr,
    0,
    nullptr};

long NotesOtherEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  const long chosen = ViewHost.noteCount() > 0 ? chooser->Selected() : kOtherSort;
  chooser->CloseAll();
  switch (chosen) {
    case kOtherSave:
      NotesSaveAsStart();
      break;
    case kOtherRename:
      NotesRenameStart();
      break;
    case kOtherSort:
      NotesSortChoose();
      break;
    case kOtherDelete:
      NotesDeleteAsk();
      break;
    case kOtherClear:
      NotesDeleteAllAsk();
      break;
    default:
      break;
  }
  return 0;
}

// ---- Soft keys -------------------------------------------------------------------------------------

const wchar_t *NotesEditMenuText(const TMenuItem *) {
  if (!ViewHostPresent() || ViewHost.noteCount() == 0) return nullptr;
  return CResourceFile::StringFromID(ReadOnly() ? kViewText : kEditText, 0);
}
const wchar_t *NotesNewMenuText(const TMenuItem *) {
  return ReadOnly() ? nullptr : CResourceFile::StringFromID(kNewText, 0);
}

bool NotesCatalogEdit(const TMenuItem *, long) {
  CChoose2 *catalog = Catalog();
  if (catalog == nullptr || ViewHost.noteCount() == 0) {
    CalcWarning();
    return true;
  }
  EditNote(NoteAt(catalog, catalog->Selected()));
  return true;
}

bool NotesCatalogNew(const TMenuItem *, long) {
  if (ReadOnly()) {
    CalcWarning();
    return true;
  }
  NewNoteDialog.NewOnDesktop(nullptr);
  return true;
}

bool NotesCatalogOther(const TMenuItem *, long key) {
  new CChoose2MenuSelection(Desktop, &OtherChooseNote, NotesOtherEvent, key, 0, nullptr, 0);
  return true;
}

const TMenuItem kEditItem = {NotesEditMenuText, kEditText, NotesCatalogEdit, nullptr};
const TMenuItem kNewItem = {NotesNewMenuText, kNewText, NotesCatalogNew, nullptr};
const TMenuItem kOtherItem = {nullptr, kOtherText, NotesCatalogOther, ChooserMenuItem};
const TMenuStructure NoteCatalogMenu = {
    {&kEditItem, &kNewItem, &kOtherItem, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};
const TMenuStructure kEmptyCatalogMenu = {
    {&MenuItemNull, &kNewItem, &kOtherItem, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};

void OnUpdateNoteCatalogMenu() {
  if (!ViewHostPresent() || ViewHost.currentView() != &SystemViews.rows[ViewNotesCatalog]) return;
  (ViewHost.noteCount() > 0 ? NoteCatalogMenu : kEmptyCatalogMenu).Set();
}

// ---- The editor's soft keys ---------------------------------------------------------------------

// The editor the keys act on: the key target, or the window below a chooser that has the keys.
CEqw5 *FocusedEditor() {
  if (Desktop == nullptr) return nullptr;
  if (auto *e = dynamic_cast<CEqw5 *>(Desktop->keyTarget)) return e;
  if (auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget))
    return dynamic_cast<CEqw5 *>(chooser->GetTopChooseParent()->GetPreviousWindow());
  return nullptr;
}

// The current paragraph's indent, or -1 when the cursor is in no paragraph.
long ParagraphIndent(CEqw5 *editor) {
  const CEqw5Tree::AttributesWithSelection a = editor->GetAttributes();
  return (a.mask & CEqw5Tree::MaskIndent) != 0 ? a.paragraph.indent : -1;
}

// The bullet key shows the bullet of the level it gives: the next one, after level 3 none.
long NextIndent(long indent) { return indent >= 0 && indent < 3 ? indent + 1 : 0; }

const wchar_t *NoteBulletText(const TMenuItem *) {
  CEqw5 *editor = FocusedEditor();
  if (editor == nullptr) return L"";
  const wchar_t *bullet =
      CEqw5Tree::Attributes::Paragraph::StringForIndent(unsigned(NextIndent(ParagraphIndent(editor))));
  return bullet != nullptr ? bullet : L"";
}

bool NoteBulletClick(const TMenuItem *, long) {
  CEqw5 *editor = FocusedEditor();
  if (editor == nullptr) return true;
  CEqw5Tree::Attributes::Paragraph paragraph{};
  paragraph.indent = int(NextIndent(ParagraphIndent(editor)));
  editor->SetParagraphAttributes(paragraph, CEqw5Tree::MaskIndent);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}

// The Format, Style and Insert choosers open under their keys over the editor.
bool OnClickFormat(const TMenuItem *, long) {
  new CChoose2MenuSelection(Desktop, &TextFormat::FormatMenu, nullptr, kFormatKey, 0, nullptr, 0);
  return true;
}
bool OnClickStyle(const TMenuItem *, long) {
  new CChoose2MenuSelection(Desktop, &TextFormat::StyleMenu, nullptr, kStyleKey, 0, nullptr, kChooseMultiMarks);
  return true;
}
bool OnClickInsert(const TMenuItem *, long) {
  new CChoose2MenuSelection(Desktop, &TextFormat::InsertMenu, TextFormat::InsertHandler, kInsertKey, 0, nullptr, 0);
  return true;
}

const TMenuItem kFormatItem = {nullptr, kFormatText, OnClickFormat, ChooserMenuItem};
const TMenuItem kStyleItem = {nullptr, kStyleText, OnClickStyle, ChooserMenuItem};
const TMenuItem kBulletItem = {NoteBulletText, 0, NoteBulletClick, nullptr};
const TMenuItem kInsertItem = {nullptr, kInsertText, OnClickInsert, ChooserMenuItem};
// A note only shown (exam mode) keeps the page keys.
const TMenuStructure kNoteViewerMenu = {
    {&MenuItemNull, &MenuItemNull, &CEqw5::MenuItemPageUp, &CEqw5::MenuItemPageDown, &MenuItemNull, &MenuItemNull},
    0,
    nullptr};

// Esc in the editor goes back to the catalog.
bool NoteEditorEsc(Cwindow *) {
  Queue(ViewNotesCatalog);
  return true;
}

// The editor's note written back into the list and saved.
// The editor's text into its note, which then shares the editor's buffer again as when it opened.
void HandOverEditedNote() {
  CNoteEditor *session = EditorSession();
  if (session == nullptr || session->editor == nullptr) return;
  TEqwNoteData &edited = session->edited;
  session->editor->GetUpdatedNoteData();
  const long index = ViewHost.editedNote();
  if (index >= 0 && index < ViewHost.noteCount() && edited.changed) {
    TNoteRecord &record = ViewHost.note(index);
    record.data = edited.text;
    record.fileSize = edited.size;
    record.changed = 1;
    edited.changed = 0;
    ViewHost.saveNote(index);
  }
}

// The queued opening of a note's editor: an editor already open hands its note back first, so that
// the edited note changes only between two editors. The opened note becomes the first of the list.
void OpenEditor(const TViewAction *action) {
  long index = long(action->argument);
  if (!ViewHostPresent() || index >= ViewHost.noteCount()) return;
  if (ViewHost.currentView() == &SystemViews.rows[ViewNoteEditor] &&
      !ViewHost.setView(&SystemViews.rows[ViewNotesCatalog], false))
    return;
  if (index > 0) {
    ViewHost.swapNotes(0, index);
    index = 0;
  }
  ViewHost.setEditedNote(index);
  ViewHost.setView(&SystemViews.rows[ViewNoteEditor], false);
}

}  // namespace

const TMenuStructure NoteEditorMenu = {
    {&kFormatItem, &kStyleItem, &CEqw5::MenuItemPageUp, &CEqw5::MenuItemPageDown, &kBulletItem, &kInsertItem},
    0,
    nullptr};

CChoose2 *Catalog() {
  CNotesCatalog *session = CurrentSession<CNotesCatalog>();
  return session != nullptr ? session->catalog : nullptr;
}

void SetOrder(bool alphabetical) {
  if (!ViewHostPresent()) return;
  CChoose2 *catalog = Catalog();
  const long note = catalog != nullptr ? NoteAt(catalog, catalog->Selected()) : -1;
  ViewHost.more->NoteAlphaSort = alphabetical ? 1 : 0;
  if (catalog == nullptr) return;
  RefreshCatalog();
  if (note >= 0) catalog->SetSelected(RowOf(catalog, note));
}

void NotesCatalogStart(const TView *) {
  CNotesCatalog *session = JoinSession<CNotesCatalog>();
  if (session == nullptr) return;
  const long selectedNote = ViewHost.viewMemory->noteCatalogRow;
  long *order = InitNotesSortedList(nullptr);
  long initial = 0;
  if (Alphabetical()) {
    for (long i = 0; order != nullptr && i < ViewHost.noteCount(); ++i)
      if (order[i] == selectedNote) initial = i;
  } else {
    initial = selectedNote >= 0 && selectedNote < ViewHost.noteCount() ? selectedNote : 0;
  }
  CChoose2 *catalog = new CChoose2Fullscreen(Desktop, &NoteCatalogChoose, NotesCatalogOpen, initial, order,
                                             kChooseOwnsUserData | kChooseHasTitle | kChoosePersistent);
  session->catalog = catalog;
  catalog->keyHook = NotesCatalogKeyHook;
  catalog->SetHelpID(kCatalogHelp);
  (ViewHost.noteCount() > 0 ? NoteCatalogMenu : kEmptyCatalogMenu).Set();
}

void NotesCatalogExit(const TView *) {
  CNotesCatalog *session = CurrentSession<CNotesCatalog>();
  if (session == nullptr) return;
  if (CChoose2 *catalog = session->catalog) {
    ViewHost.viewMemory->noteCatalogRow = NoteAt(catalog, catalog->Selected());
    session->catalog = nullptr;
    delete catalog;
  }
  EndSession();
}

void RefreshCatalog() {
  CChoose2 *catalog = Catalog();
  if (catalog == nullptr) return;
  InitNotesSortedList(catalog);
  catalog->Resize();
  OnUpdateNoteCatalogMenu();
}

void NoteEditorStart(const TView *) {
  if (!ViewHostPresent()) return;
  const long index = ViewHost.editedNote();
  TNoteRecord *record = ViewHost.loadedNote(index);
  if (record == nullptr) {
    Queue(ViewNotesCatalog);
    return;
  }
  CNoteEditor *session = JoinSession<CNoteEditor>();
  // The editor works on its own copy of the fields; the text stays the list's until a change
  // replaces it. In exam mode with notes restricted it only shows the note.
  session->edited = {record->fileSize, static_cast<wchar_t *>(record->data), 0};
  session->editor = new CEqw5(Desktop, 0, 0, 320, 219, CEqw5Tree::NotesDefaultAttributes, &session->edited,
                              record->name, 0, ReadOnly());
  session->editor->escHook = NoteEditorEsc;
  session->editor->SetHelpID(kEditorHelp);
  (ReadOnly() ? kNoteViewerMenu : NoteEditorMenu).Push();
  ViewHost.viewMemory->noteCatalogRow = index;
}

void NoteEditorExit(const TView *) {
  CNoteEditor *session = EditorSession();
  if (session == nullptr) return;
  HandOverEditedNote();
  if (session->editor != nullptr) {
    delete session->editor;
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  }
  EndSession();
}

void StoreEditedNote() {
  CNoteEditor *session = EditorSession();
  if (session == nullptr) return;
  // An editor whose window is gone (its desktop with it) has nothing to hand over.
  bool shown = false;
  for (const Cbitmap *b = Desktop != nullptr ? Desktop->firstChild : nullptr; b != nullptr; b = b->nextSibling)
    shown = shown || b == session->editor;
  if (!shown) {
    session->editor = nullptr;
    session->edited = {};
    return;
  }
  HandOverEditedNote();
}

void EditNote(long index) {
  if (!ViewHostPresent()) return;
  if (index < 0 || index >= ViewHost.noteCount()) {
    CalcWarning();
    return;
  }
  ViewHost.queueView({nullptr, OpenEditor, uintptr_t(index)});
}

long CreateNote(const wchar_t *typed) {
  if (!ViewHostPresent()) return kInvalidName;
  if (typed == nullptr || typed[0] == 0 || typed[0] == L' ') return kNameStaysOpen;
  wchar_t name[kNoteNameMax + 1];
  wcsncpy(name, typed, kNoteNameMax);
  name[kNoteNameMax] = 0;
  if (const long refusal = NoteNameRefusal(name, -1)) return refusal;
  const long index = InsertNoteFirst(name);
  if (index < 0) return kInvalidName;
  TNoteRecord &record = ViewHost.note(index);
  record.data = calloc(1, sizeof(wchar_t));
  record.fileSize = record.data != nullptr ? long(sizeof(wchar_t)) : 0;
  record.changed = 1;
  ViewHost.saveNote(index);
  EditNote(index);
  return 0;
}

long RenameNote(long index, const wchar_t *name) {
  if (!ViewHostPresent() || index < 0 || index >= ViewHost.noteCount()) return kInvalidName;
  if (name == nullptr || name[0] == 0) return kNameStaysOpen;
  if (const long refusal = NoteNameRefusal(name, -1)) return refusal;
  TNoteRecord *record = ViewHost.loadedNote(index);
  if (record == nullptr) return kInvalidName;
  // The note is written under its new name before the old file goes, so that a failed write
  // loses nothing.
  wchar_t old[32];
  wcscpy(old, record->name);
  wcscpy(record->name, name);
  record->changed = 1;
  if (record->data == nullptr) record->data = calloc(1, sizeof(wchar_t));
  if (!ViewHost.saveNote(index)) {
    wcscpy(record->name, old);
    return kInvalidName;
  }
  DeleteStruct(OT_Note, old);
  return 0;
}

long CopyNote(long index, const wchar_t *name) {
  if (!ViewHostPresent() || index < 0 || index >= ViewHost.noteCount()) return kInvalidName;
  if (name == nullptr || name[0] == 0) return kNameStaysOpen;
  if (const long refusal = NoteNameRefusal(name, -1)) return refusal;
  TNoteRecord *source = ViewHost.loadedNote(index);
  if (source == nullptr) return kInvalidName;
  const int64_t size = source->fileSize;
  void *copy = size > 0 ? malloc(size_t(size)) : calloc(1, sizeof(wchar_t));
  if (copy == nullptr) return kInvalidName;
  if (size > 0) memcpy(copy, source->data, size_t(size));
  const long fresh = InsertNoteFirst(name);
  if (fresh < 0) {
    free(copy);
    return kInvalidName;
  }
  TNoteRecord &record = ViewHost.note(fresh);
  record.data = copy;
  record.fileSize = size > 0 ? size : long(sizeof(wchar_t));
  record.changed = 1;
  ViewHost.saveNote(fresh);
  return 0;
}

}  // namespace notes
