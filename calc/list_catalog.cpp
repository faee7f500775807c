// The list catalog view, the list editor view and the modal list editor of EDITLIST.
//
// The catalog's user data is the list of stored lists; choosing one hands that list to the editor
// view, which frees it when it closes. View changes asked for from a window's own key handling are
// queued, so that no window is deleted under its handler.
#include <cstdlib>
#include <cwchar>

#include "calc/calc.h"
#include "calc/list_editor.h"
#include "calc/views.h"
#include "cas/cas.h"
#include "objects/core/object.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"

namespace listview {

namespace {

// Moves the user between the catalog of stored lists and the list editor, passing one set of lists
// along. The catalog window holds the set in its userData; choosing a row queues OpenEditor, which
// moves the set to handed and changes the view, and StartEditor takes it from there. Whichever
// view still holds the set when it ends frees it, so each hand-over must clear the old pointer.
// EditList stands apart: it runs the same editor modally on a copy of one list.
enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorSDW2 = 7 };

constexpr TStringID kCatalogTitle = 1580;
constexpr THelpID kCatalogHelp = 1429;
constexpr THelpID kItemHelp = 1476;
constexpr TStringID kDeleteOneQuestion = 1583;
constexpr TStringID kDeleteAllQuestion = 1584;
constexpr TStringID kEditText = 0x5;
constexpr TStringID kDeleteText = 33;
constexpr unsigned kHighlighted = 0x200;  // draw flag of the highlighted entry

// Null while no catalog is open. The key, menu and message box callbacks rely on this to notice
// that the window has gone.
CChoose2 *catalog = nullptr;
CListEdit *editor = nullptr;
long remembered = 0;            // the highlighted index, 0-15
// Set only between OpenEditor and StartEditor, which takes the lists and clears it at once.
TListStruct *handed = nullptr;  // the lists the catalog hands to the editor view
// Counts from 1, one more than the list's index. It keeps its last value when the editor opens
// without a choice from the catalog.
long editorColumn = 1;

// Null both without a window and after the lists were handed to the editor, so callers have to
// test the result.
TListStruct *Lists(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TListStruct *>(chooser->userData) : nullptr;
}

void Queue(TSystemView view) {
  if (Calc != nullptr) Calc->QueueView({&SystemViews[view], nullptr, 0});
}

// An index out of range yields an empty string, never null.
const wchar_t *ItemName(CChoose2 *chooser, long n) {
  TListStruct *lists = Lists(chooser);
  return lists != nullptr && n >= 0 && n < lists->count ? lists->entries[n].name : L"";
}

long ItemCount(CChoose2 *chooser, const TChoose2Obj *) {
  TListStruct *lists = Lists(chooser);
  return lists != nullptr ? long(lists->count) : 0;
}

// A catalog row: the name (with "(CAS)" for a CAS list), the element count in brackets and the
// stored size at the right edge.
bool DrawItem(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n) {
  TListStruct *lists = Lists(catalog);
  if (lists == nullptr || n < 0 || n >= lists->count) return false;
  const TListEntry &entry = lists->entries[n];
  const unsigned bg = ThemeColour((drawFlags & kHighlighted) ? kColorSEL : kColorBG);
  const unsigned fg = ThemeColour(kColorFG);
  // Starts at 0 instead of x, so that the strip left of the row takes the background or highlight
  // colour too.
  b->SetPixels(0, y, width + 2, height, bg);
  const long font = CalcFontSizeIndex();
  long textWidth = 0, textHeight = 0;
  wchar_t name[64];
  Limitedwsprintf(name, 64, entry.cas ? L"%s(CAS)" : L"%s", entry.name);
  b->TextSize(name, &textWidth, &textHeight, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long ty = y + (height - textHeight) / 2;
  b->TextOut(name, x + 2, ty, CTextOutFlags{width, LONG_MAX, unsigned(font), fg, bg}, nullptr, nullptr);
  wchar_t count[32];
  Limitedwsprintf(count, 32, L"(%d)", ListSize(lists, n));
  // The count stands 10 pixels after the name but never closer than 25 to the row's start: a name
  // 10 wide puts it at x + 25, one 40 wide at x + 52.
  const long countX = x + 2 + textWidth + 10 > x + 25 ? x + 2 + textWidth + 10 : x + 25;
  b->TextOut(count, countX, ty, CTextOutFlags{150, LONG_MAX, unsigned(font), fg, bg}, nullptr, nullptr);
  wchar_t size[SizeTextCapacity];
  // Shows the stored size less 8 bytes, so 100 appears as 92. Sizes of 8 or less show 0; without
  // the test the subtraction could wrap to a huge unsigned number.
  SizeInBytesToString(size, SizeTextCapacity, entry.size > 8 ? uint64_t(entry.size - 8) : 0, false);
  b->TextOut(size, x + width, ty, CTextOutFlags{70, 8, unsigned(font) | kTextRight | kTextAnchored, fg, bg}, nullptr,
             nullptr);
  // The dividing line belongs to the top of the lower row, so the first row has none.
  if (n > 0) b->SetPixels(x, y, width, 1, ThemeColour(kColorSDW2));
  return true;
}

const TChoose2Callbacks kItemCallbacks = {.draw = DrawItem};
const TChoose2Item kListItem = {{Choose2Header(kChooseItem, 0, kItemHelp), &kItemCallbacks}, ItemName, 0, nullptr};
// One template item stands for every row: ItemCount says how many there are, and ItemName and
// DrawItem receive the row's index.
const TChoose2Container kListsRoot = {
    {Choose2Header(kChooseContainer, kCatalogTitle, kCatalogHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    TChoose2Item::ClonesCB<kListItem>,
    ItemCount,
    nullptr,
    0,
    nullptr};

// The editor view opens on the catalog's lists with the cursor on the chosen list's column.
void OpenEditor(const TViewAction *action) {
  if (Calc == nullptr || catalog == nullptr) return;
  const long n = long(action->argument);
  handed = Lists(catalog);
  // Must be cleared before the view changes, because exit frees whatever userData still points to
  // and the editor would be left with freed lists.
  catalog->userData = nullptr;  // the editor view takes the lists over
  editorColumn = n + 1;
  remembered = n & 15;
  Calc->SetView(&SystemViews[ViewListEditor], false);
}

// Shared by the menu and the chooser's choose event. An empty catalog only gives a warning, so
// OpenEditor is not queued without a list to open.
void EditSelected() {
  if (catalog == nullptr || ItemCount(catalog, nullptr) == 0) {
    if (Calc != nullptr) Calc->Warning();
    return;
  }
  // The selected index is read now and travels as the action's argument; a later move of the
  // highlight does not change which list opens.
  Calc->QueueView({nullptr, OpenEditor, uintptr_t(catalog->Selected())});
}

long CatalogEvent(CChoose2 *chooser, long event, void *) {
  // Forgets the window as it closes, so that a callback arriving later finds null instead of a
  // dead pointer.
  if (event == kChooseEvClosing && chooser == catalog) {
    catalog = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    EditSelected();
    // Reports the choice as dealt with; other events are passed back unchanged.
    return 0;
  }
  return event;
}

void DeleteOneAnswered(Cwindow *, bool ok, void *) {
  // The catalog may have closed while the question was open, so it is tested again here.
  if (!ok || catalog == nullptr) return;
  TListStruct *lists = Lists(catalog);
  // Deletes the row selected when the answer arrives, not one noted when the question was asked.
  DeleteListObject(lists, catalog->Selected());
  catalog->userData = lists;
  catalog->Resize();
}

void DeleteAllAnswered(Cwindow *, bool ok, void *) {
  if (!ok || catalog == nullptr) return;
  TListStruct *lists = Lists(catalog);
  // Goes from the last index down, so that removing an entry does not shift those still to be
  // deleted. Without lists it starts at -1 and does nothing.
  for (long i = lists != nullptr ? long(lists->count) - 1 : -1; i >= 0; --i) DeleteListObject(lists, i);
  catalog->userData = lists;
  catalog->Resize();
}

// The outcome reaches the catalog only through the answered callback, which must check both the
// answer and the window.
void Ask(TStringID question, void (*answered)(Cwindow *, bool, void *)) {
  new CMessageBox(Desktop, CResourceFile::StringFromID(question, 0), nullptr, &QuestionBitmap, answered, true, false, 0,
                  0, nullptr);
}

bool CatalogKey(Cwindow *, TKeyEvent *event, bool before) {
  // Acts only on the call made before the normal handling; true tells the caller that the key was
  // taken.
  if (!before) return false;
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp:
      Ask(kDeleteOneQuestion, DeleteOneAnswered);
      return true;
    case KS_Esc:
      Ask(kDeleteAllQuestion, DeleteAllAnswered);
      return true;
    default:
      return false;
  }
}

bool EditPressed(const TMenuItem *, long) {
  EditSelected();
  return true;
}

bool DeletePressed(const TMenuItem *, long) {
  Ask(kDeleteOneQuestion, DeleteOneAnswered);
  return true;
}

const TMenuItem kEditItem = {nullptr, kEditText, EditPressed, nullptr};
const TMenuItem kDeleteItem = {nullptr, kDeleteText, DeletePressed, nullptr};
const TMenuStructure kCatalogMenu = {
    {&kEditItem, &kDeleteItem, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};

bool EditorEsc(Cwindow *) {
  Queue(ViewListCatalog);
  return true;
}

}  // namespace

CChoose2 *Catalog() { return catalog; }
CListEdit *Editor() { return editor; }

// Reopens on the remembered row. The fresh set of lists belongs to the window's userData until
// exit frees it or OpenEditor takes it.
void start(const TView *) {
  if (Desktop == nullptr) return;
  catalog =
      new CChoose2Fullscreen(Desktop, &kListsRoot, CatalogEvent, remembered, ListAllLists(false), kChooseHasTitle);
  catalog->keyHook = CatalogKey;
  if (MenuBar != nullptr) MenuBar->SetMenu(kCatalogMenu, false);
}

void exit(const TView *) {
  if (catalog == nullptr) return;
  // Read before the window is deleted, so the next start can highlight the same row.
  remembered = catalog->Selected() & 15;
  TListStruct *lists = Lists(catalog);
  // Detached before the lists are freed, so the window never points at freed memory during its own
  // deletion. After OpenEditor the pointer is already null and nothing is freed here.
  catalog->userData = nullptr;
  if (lists != nullptr) lists->Free();
  delete catalog;
  catalog = nullptr;
}

void StartEditor(const TView *) {
  // Uses the catalog's lists when there are any, and otherwise gathers a new set, so the view can
  // also be opened directly.
  TListStruct *lists = handed != nullptr ? handed : ListAllLists(false);
  handed = nullptr;
  if (lists == nullptr || Calc == nullptr || Desktop == nullptr) {
    // The lists were already taken from handed, so this path has to free them itself before asking
    // for the catalog.
    if (lists != nullptr) lists->Free();
    Queue(ViewListCatalog);
    return;
  }
  // Column width and font size come from the settings to which ExitEditor writes them back.
  editor = new CListEdit(false, lists, CResourceFile::StringFromID(kCatalogTitle, 0), Calc->more.ListsFont[2],
                         Calc->more.ListsFont[0]);
  editor->SetCursor(1, editorColumn, CTableEdit::kCollapse);
  editor->escHook = EditorEsc;
}

void ExitEditor(const TView *) {
  if (editor == nullptr) return;
  if (Calc != nullptr) {
    Calc->more.ListsFont[2] = int32_t(editor->bodyColWidth);
    Calc->more.ListsFont[0] = int32_t(editor->fontSize);
  }
  // The pointer is fetched while the editor still exists, and the lists are freed only after the
  // editor is gone, since it works on them until then.
  TListStruct *lists = editor->lists;
  delete editor;
  editor = nullptr;
  if (lists != nullptr) lists->Free();
}

}  // namespace listview

// Edits a copy, so the caller's list stays unchanged whatever the user does. Null is returned for
// anything but a list, for a failed copy and for a cancelled edit.
TZQObj *EditList(const TZQObj *list, const wchar_t *name, const wchar_t *const *rowLabels, long rowLabelCount,
                 const wchar_t *const *columnTitles, long columnTitleCount, bool readOnly) {
  if (list == nullptr || list->Kind() != ZQObjList) return nullptr;
  TZQObj *copy = TZQObj::New(list);
  if (copy == nullptr || copy->IsError()) return nullptr;
  copy->IncRef();
  TZQObj *held = copy;
  // The editor reaches the object through the address of held and could put another object there,
  // so the code below uses held and no longer copy.
  TListEntry entry{const_cast<wchar_t *>(name != nullptr ? name : L""), false, &held, nullptr, 0, ListGroupList, false};
  // The entry and the set live on the stack, which works because modal() finishes before this
  // function returns.
  TListStruct lists{};
  lists.count = 1;
  lists.entries = &entry;
  const long font = Calc != nullptr ? long(Calc->more.ListsFont[0]) : CalcFontSizeIndex();
  auto *edit = new listview::CListEdit(true, &lists, CResourceFile::StringFromID(1580, 0), -1, font);
  edit->SetLabels(rowLabels, rowLabelCount, columnTitles, columnTitleCount);
  if (readOnly) edit->flags |= CTableEdit::kReadOnly;
  edit->SetCursor(1, 1, CTableEdit::kCollapse);
  if (!edit->modal()) {
    // The copy is of no use after a cancel, so the reference taken above is released.
    TZQObj::Release(held);
    return nullptr;
  }
  held->DecRef();  // a new object of the caller's
  return held;
}
