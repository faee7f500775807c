// The list catalog view, the list editor view and the modal list editor of EDITLIST.
//
// The catalog's user data is the list of stored lists; choosing one hands that list to the editor
// view, which frees it when it closes. View changes asked for from a window's own key handling are
// queued, so that no window is deleted under its handler.
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "calc/core/settings.h"
#include "calc/core/view_host.h"
#include "calc/views/catalogs/list_editor.h"
#include "calc/views/catalogs/object_catalog.h"
#include "calc/core/views.h"
#include "cas/cas.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "ui/windows/window_hooks.h"

namespace listview {

namespace {

constexpr TStringID kCatalogTitle = 1580;
constexpr THelpID kCatalogHelp = 1429;
constexpr THelpID kItemHelp = 1476;
constexpr TStringID kDeleteOneQuestion = 1583;
constexpr TStringID kDeleteAllQuestion = 1584;
constexpr TStringID kEditText = 0x5;
constexpr TStringID kDeleteText = 33;
constexpr TStringID kSendText = 0x13;

// The list catalog and the list editor share one session: the catalog hands its lists over to the
// editor it opens.
class CListViews : public objcatalog::CCatalogSession {
 public:
  ~CListViews() override {
    if (handed != nullptr) handed->Free();
  }
  CListEdit *editor = nullptr;
  TListStruct *handed = nullptr;  // the lists the catalog hands to the editor view
};

CListViews *Session() { return CurrentSession<CListViews>(); }
objcatalog::CCatalogSession *CatalogSession() { return Session(); }

bool IsListView(const TView *view) {
  return view == &SystemViews.rows[ViewListCatalog] || view == &SystemViews.rows[ViewListEditor];
}

// A view leaving for one outside the list views ends their session.
void Leave(const TView *next) {
  if (Session() != nullptr && !IsListView(next)) EndSession();
}

void Queue(TSystemView view) {
  if (ViewHostPresent()) ViewHost.queueView({&SystemViews.rows[view], nullptr, 0});
}

// A catalog row: the name, the element count in brackets and the stored size.
bool DrawItem(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n) {
  CListViews *session = Session();
  TListStruct *lists = session != nullptr ? objcatalog::Entries(session->catalog) : nullptr;
  if (lists == nullptr || n < 0 || n >= lists->count) return false;
  const TListEntry &entry = lists->entries[n];
  wchar_t count[32];
  Limitedwsprintf(count, 32, L"(%d)", ListSize(lists, n));
  objcatalog::DrawRow(b, x, y, width, height, drawFlags, n, entry, count,
                      entry.size > 8 ? uint64_t(entry.size - 8) : 0);
  return true;
}

const TChoose2Callbacks kItemCallbacks = {.draw = DrawItem};
const TChoose2Item kListItem = {
    {Choose2Header(kChooseItem, 0, kItemHelp), &kItemCallbacks}, objcatalog::ItemName, 0, nullptr};
const TChoose2Container kListsRoot = TChoose2Container::Clones<kListItem>(
    Choose2Header(kChooseContainer, kCatalogTitle, kCatalogHelp, kChooseTitle), nullptr, objcatalog::ItemCount);

// The editor view opens on the catalog's lists with the cursor on the chosen list's column.
void OpenEditor(const TViewAction *action) {
  CListViews *session = Session();
  if (session == nullptr || session->catalog == nullptr) return;
  const long n = long(action->argument);
  if (session->handed != nullptr) session->handed->Free();
  session->handed = objcatalog::Entries(session->catalog);
  session->catalog->userData = nullptr;  // the editor view takes the lists over
  ViewHost.viewMemory->listEditorColumn = n + 1;
  ViewHost.viewMemory->listCatalogRow = n & 15;
  ViewHost.setView(&SystemViews.rows[ViewListEditor], false);
}

void EditSelected() {
  CChoose2 *catalog = Catalog();
  if (catalog == nullptr || objcatalog::ItemCount(catalog, nullptr) == 0) {
    CalcWarning();
    return;
  }
  ViewHost.queueView({nullptr, OpenEditor, uintptr_t(catalog->Selected())});
}

const objcatalog::TObjectCatalog kCatalog = {.session = CatalogSession,
                                             .remembered = &TViewMemory::listCatalogRow,
                                             .deleteOneQuestion = kDeleteOneQuestion,
                                             .deleteAllQuestion = kDeleteAllQuestion,
                                             .deleteObject = DeleteListObject,
                                             .open = EditSelected,
                                             .type = OT_List};

const TMenuItem kEditItem = {nullptr, kEditText, objcatalog::EditPressed<kCatalog>, nullptr};
const TMenuItem kDeleteItem = {nullptr, kDeleteText, objcatalog::DeletePressed<kCatalog>, nullptr};
const TMenuItem kSendItem = {objcatalog::SendLabel<kCatalog>, kSendText, objcatalog::SendPressed<kCatalog>, nullptr};
const TMenuStructure kCatalogMenu = {
    {&kEditItem, &kDeleteItem, &MenuItemNull, &kSendItem, &MenuItemNull, &MenuItemNull}, 0, nullptr};

bool EditorEsc(Cwindow *) {
  Queue(ViewListCatalog);
  return true;
}

}  // namespace

CChoose2 *Catalog() {
  CListViews *session = Session();
  return session != nullptr ? session->catalog : nullptr;
}

CListEdit *Editor() {
  CListViews *session = Session();
  return session != nullptr ? session->editor : nullptr;
}

void start(const TView *) {
  if (Desktop == nullptr) return;
  CListViews *session = JoinSession<CListViews>();
  if (session == nullptr) return;
  session->catalog = new CChoose2Fullscreen(Desktop, &kListsRoot, objcatalog::CatalogEvent<kCatalog>,
                                            ViewHost.viewMemory->listCatalogRow, ListAllLists(false),
                                            kChooseHasTitle | kChoosePersistent);
  session->catalog->keyHook = objcatalog::CatalogKey<kCatalog>;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kCatalogMenu, false);
}

void exit(const TView *next) {
  objcatalog::Close(kCatalog);
  Leave(next);
}

void StartEditor(const TView *) {
  CListViews *session = JoinSession<CListViews>();
  TListStruct *lists = nullptr;
  if (session != nullptr) {
    lists = session->handed != nullptr ? session->handed : ListAllLists(false);
    session->handed = nullptr;
  }
  if (lists == nullptr || Desktop == nullptr) {
    if (lists != nullptr) lists->Free();
    Queue(ViewListCatalog);
    return;
  }
  CListEdit *editor = new CListEdit(false, lists, CResourceFile::StringFromID(kCatalogTitle, 0),
                                    ViewHost.more->ListsFont[2], ViewHost.more->ListsFont[0]);
  session->editor = editor;
  editor->SetCursor(1, ViewHost.viewMemory->listEditorColumn, CTableEdit::kCollapse);
  editor->escHook = EditorEsc;
}

void ExitEditor(const TView *next) {
  CListViews *session = Session();
  CListEdit *editor = session != nullptr ? session->editor : nullptr;
  if (editor != nullptr) {
    ViewHost.more->ListsFont[2] = int32_t(editor->bodyColWidth);
    ViewHost.more->ListsFont[0] = int32_t(editor->fontSize);
    TListStruct *lists = editor->lists;
    delete editor;
    session->editor = nullptr;
    if (lists != nullptr) lists->Free();
  }
  Leave(next);
}

}  // namespace listview

TZQObj *EditList(const TZQObj *list, const wchar_t *name, const wchar_t *const *rowLabels, long rowLabelCount,
                 const wchar_t *const *columnTitles, long columnTitleCount, bool readOnly) {
  if (list == nullptr || list->Kind() != ZQObjList) return nullptr;
  TZQObj *copy = TZQObj::New(list);
  if (copy == nullptr || copy->IsError()) return nullptr;
  TZQObj *held = nullptr;
  zqObj::Store(held, copy);
  TListEntry entry{const_cast<wchar_t *>(name != nullptr ? name : L""), false, &held, nullptr, 0, ListGroupList, false};
  TListStruct lists{};
  lists.count = 1;
  lists.entries = &entry;
  const long font = ViewHostPresent() ? long(ViewHost.more->ListsFont[0]) : CalcFontSizeIndex();
  auto *edit = new listview::CListEdit(true, &lists, CResourceFile::StringFromID(1580, 0), -1, font);
  edit->SetLabels(rowLabels, rowLabelCount, columnTitles, columnTitleCount);
  if (readOnly) edit->flags |= CTableEdit::kReadOnly;
  edit->SetCursor(1, 1, CTableEdit::kCollapse);
  const bool ok = edit->modal();
  // The slot's reference moves into a handle, which gives the edited list back as a new object of
  // the caller's, or frees it when the edit was cancelled.
  zqObj edited = zqObj::Adopt(std::exchange(held, nullptr));
  return ok && !edited.IsDefault() ? edited.HandOver() : nullptr;
}
