// The notes catalog and the note editor. The catalog is a full-screen list of the note names in
// name order (its user data is the sorted index array); a note opens in the equation writer's
// editor window, which edits a copy of the note's fields and hands the changed note back when the
// view closes. View changes asked for from inside a window's own key handling are queued, so that
// no window is deleted under its own handler.
#include <cstdlib>
#include <cwchar>

#include "apps/framework/name_rules.h"
#include "calc/calc.h"
#include "calc/notes.h"
#include "calc/views.h"
#include "eqw/edit/editor_window.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"

namespace notes {

namespace {

constexpr TStringID kCatalogTitle = 0x3200;
constexpr TStringID kNewText = 0x3201;
constexpr TStringID kEnterName = 0x3209;
constexpr TStringID kNameTaken = 0x320A;
constexpr TStringID kNewNoteTitle = 0x320B;
constexpr TStringID kDeleteQuestion = 0x320F;
constexpr TStringID kEditText = 0x5;
constexpr TStringID kDeleteText = 0x21;
constexpr TStringID kInvalidName = 0x3418;

CChoose2 *catalog = nullptr;
CEqw5 *editor = nullptr;
TEqwNoteData edited{};
long selectedNote = 0;  // the note the catalog opens on

void Queue(TSystemView view) {
  if (Calc != nullptr) Calc->QueueView({&SystemViews[view], nullptr, 0});
}

// The note index of catalog entry n.
long NoteAt(CChoose2 *chooser, long n) {
  const long *order = chooser != nullptr ? static_cast<const long *>(chooser->userData) : nullptr;
  return order != nullptr && n >= 0 && n < Calc->noteCount ? order[n] : -1;
}

const wchar_t *NoteName(CChoose2 *chooser, long n) {
  const long index = NoteAt(chooser, n);
  return index >= 0 ? Calc->notes[index].name : L"";
}
long NoteCount(CChoose2 *, const TChoose2Obj *) { return Calc != nullptr ? Calc->noteCount : 0; }

const TChoose2Item kNoteItem = {{Choose2Header(kChooseItem), nullptr}, NoteName, 0, nullptr};
const TChoose2Container kNotesRoot = {
    {Choose2Header(kChooseContainer, kCatalogTitle, kChooseNoHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    TChoose2Item::ClonesCB<kNoteItem>,
    NoteCount,
    nullptr,
    0,
    nullptr};

long CatalogEvent(CChoose2 *chooser, long event, void *param) {
  if (event == kChooseEvClosing && chooser == catalog) {
    catalog = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    EditNote(NoteAt(chooser, long(reinterpret_cast<intptr_t>(param))));
    return 0;
  }
  return event;
}

// ---- Soft keys -------------------------------------------------------------------------------------

bool EditPressed(const TMenuItem *, long) {
  if (catalog == nullptr || Calc->noteCount == 0) {
    Calc->Warning();
    return true;
  }
  EditNote(NoteAt(catalog, catalog->Selected()));
  return true;
}

bool NameEntered(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  const long refused = CreateNote(dialog->GetEditFieldText(0));
  dialog->error = TStringID(refused);
  return refused == 0;
}

const TDialogEdit kNameField[] = {
    {.x = 100, .y = 60, .width = 212, .flags = kEditOneLine, .status = kEnterName, .label = {.id = kNewNoteTitle}}};
const TDialogDef kNewNotePage = {.flags = kDialogModal,
                                 .editCount = 1,
                                 .edits = kNameField,
                                 .focusKind = kFieldEdit,
                                 .exit = NameEntered,
                                 .title = kNewNoteTitle};

bool NewPressed(const TMenuItem *, long) {
  kNewNotePage.NewOnDesktop(nullptr);
  return true;
}

void DeleteAnswered(Cwindow *, bool ok, void *) {
  if (ok && Calc != nullptr && catalog != nullptr) Calc->DeleteNote(NoteAt(catalog, catalog->Selected()));
}

bool DeletePressed(const TMenuItem *, long) {
  if (catalog == nullptr || Calc->noteCount == 0) {
    Calc->Warning();
    return true;
  }
  new CMessageBox(Desktop, CResourceFile::StringFromID(kDeleteQuestion, 0), nullptr, &QuestionBitmap, DeleteAnswered,
                  true, false, 0, 0, nullptr);
  return true;
}

const TMenuItem kEditItem = {nullptr, kEditText, EditPressed, nullptr};
const TMenuItem kNewItem = {nullptr, kNewText, NewPressed, nullptr};
const TMenuItem kDeleteItem = {nullptr, kDeleteText, DeletePressed, nullptr};
const TMenuStructure kCatalogMenu = {
    {&kEditItem, &kNewItem, &kDeleteItem, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};

// Esc in the editor goes back to the catalog.
bool EditorEsc(Cwindow *) {
  Queue(ViewNotesCatalog);
  return true;
}

// The editor's note written back into the list and saved.
void TakeBackEditedNote() {
  if (editor == nullptr || Calc == nullptr) return;
  editor->GetUpdatedNoteData();
  const long index = Calc->notesEdited;
  if (index >= 0 && index < Calc->noteCount && edited.changed) {
    TNoteRecord &record = Calc->notes[index];
    record.data = edited.text;
    record.fileSize = edited.size;
    record.changed = 1;
    Calc->SaveNote(index);
  }
  edited = {};
}

// The queued opening of a note's editor: an editor already open hands its note back first, so that
// the edited note changes only between two editors.
void OpenEditor(const TViewAction *action) {
  const long index = long(action->argument);
  if (Calc == nullptr || index >= Calc->noteCount) return;
  if (Calc->currentView == &SystemViews[ViewNoteEditor] && !Calc->SetView(&SystemViews[ViewNotesCatalog], false))
    return;
  Calc->notesEdited = index;
  Calc->SetView(&SystemViews[ViewNoteEditor], false);
}

}  // namespace

CChoose2 *Catalog() { return catalog; }

void StartCatalog(const TView *) {
  long *order = InitNotesSortedList(nullptr);
  long initial = 0;
  for (long i = 0; order != nullptr && i < Calc->noteCount; ++i)
    if (order[i] == selectedNote) initial = i;
  catalog =
      new CChoose2Fullscreen(Desktop, &kNotesRoot, CatalogEvent, initial, order, kChooseOwnsUserData | kChooseHasTitle);
  kCatalogMenu.Set();
}

void ExitCatalog(const TView *) {
  if (catalog != nullptr) {
    selectedNote = NoteAt(catalog, catalog->Selected());
    delete catalog;
  }
  catalog = nullptr;
}

void RefreshCatalog() {
  if (catalog == nullptr) return;
  InitNotesSortedList(catalog);
  catalog->Resize();
}

void StartEditor(const TView *) {
  const long index = Calc->notesEdited;
  TNoteRecord *record = Calc->GetNoteObj(index);
  if (record == nullptr) {
    Queue(ViewNotesCatalog);
    return;
  }
  // The editor works on its own copy of the fields; the text stays the list's until a change
  // replaces it.
  edited = {record->fileSize, static_cast<wchar_t *>(record->data), 0};
  editor = new CEqw5(Desktop, 0, 0, 320, 219, CEqw5Tree::NotesDefaultAttributes, &edited, record->name, 0, false);
  editor->escHook = EditorEsc;
  NullMenuStructure.Push();
  selectedNote = index;
}

void ExitEditor(const TView *) {
  TakeBackEditedNote();
  delete editor;
  if (editor != nullptr && MenuBar != nullptr) MenuBar->ClearMenu(true, false);
  editor = nullptr;
}

void EditNote(long index) {
  if (Calc == nullptr) return;
  if (index < 0 || index >= Calc->noteCount) {
    Calc->Warning();
    return;
  }
  Calc->QueueView({nullptr, OpenEditor, uintptr_t(index)});
}

long CreateNote(const wchar_t *name) {
  if (Calc == nullptr || name == nullptr || IsFileNameInvalid(name)) return kInvalidName;
  for (long i = 0; i < Calc->noteCount; ++i)
    if (wcscmp(Calc->notes[i].name, name) == 0) return kNameTaken;
  const long index = Calc->AddNote(name);
  if (index < 0) return kInvalidName;
  TNoteRecord &record = Calc->notes[index];
  record.data = calloc(1, sizeof(wchar_t));
  record.fileSize = record.data != nullptr ? long(sizeof(wchar_t)) : 0;
  record.changed = 1;
  Calc->SaveNote(index);
  EditNote(index);
  return 0;
}

}  // namespace notes
