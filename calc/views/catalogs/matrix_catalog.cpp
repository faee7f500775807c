// The matrix catalog view, the matrix editor view and the modal matrix editor of EDITMAT.
//
// The catalog's user data is the list of stored matrices (rows 0-8 M1-M9, row 9 M0, then the
// variables). Opening a row hands its slot, or its CAS value, to the editor view; a shared matrix
// is first replaced in its slot by a private copy, so that other holders keep the old value.
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "calc/core/settings.h"
#include "calc/core/view_host.h"
#include "calc/views/catalogs/matrix_editor.h"
#include "calc/views/catalogs/object_catalog.h"
#include "calc/core/views.h"
#include "decimal/matrix.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "cas/vector_edit.h"
#include "ui/windows/window_hooks.h"

namespace matedit {

namespace {

constexpr TStringID kCatalogTitle = 0x62D;
constexpr THelpID kCatalogHelp = 1431;
constexpr TStringID kDeleteOneQuestion = 0x631;
constexpr TStringID kDeleteAllQuestion = 0x62B;
constexpr TStringID kEditText = 0x5;
constexpr TStringID kDeleteText = 0x21;
constexpr TStringID kSendText = 0x13;
constexpr TStringID kToMatrixText = 0x61A, kToVectorText = 0x61B;
// Row numbers below this are calculator matrices in fixed places; the shape switch is offered for
// these rows only.
constexpr long kMatrixRows = 10;  // M1-M9 and M0 come first

// The matrix catalog and the matrix editor share one session: the catalog names the entry the
// editor edits.
class CMatrixViews : public objcatalog::CCatalogSession {
 public:
  // The name is the session's own copy from malloc, hence free; the slot and CAS pointers are
  // borrowed and are not released here.
  ~CMatrixViews() override { free(editedName); }
  CMatrixEdit *editor = nullptr;
  // The entry the editor view edits.
  TZQMatrice **editedSlot = nullptr;
  // OpenSelected sets either this or editedSlot, never both; with both null there is nothing to
  // edit and StartEditor goes back to the catalog.
  TCasValue *editedCas = nullptr;
  wchar_t *editedName = nullptr;
  TZQMatrice *emptySlot = nullptr;  // the slot a CAS value's editor holds
};

CMatrixViews *Session() { return CurrentSession<CMatrixViews>(); }
objcatalog::CCatalogSession *CatalogSession() { return Session(); }

// Moving between the catalog and the editor has to keep the session, as it carries the chosen
// entry from one to the other.
bool IsMatrixView(const TView *view) {
  return view == &SystemViews.rows[ViewMatrixCatalog] || view == &SystemViews.rows[ViewMatrixEditor];
}

// A view leaving for one outside the matrix views ends their session.
void Leave(const TView *next) {
  if (Session() != nullptr && !IsMatrixView(next)) EndSession();
}

// Turns a chooser row into its entry, with null for -1 or a row past the end, so callers can pass
// the selection unchecked. The pointer leads into the catalog's own list and must not be kept
// beyond it.
const TListEntry *EntryAt(long n) {
  TListStruct *list = objcatalog::Entries(Catalog());
  return list != nullptr && n >= 0 && n < list->count ? &list->entries[n] : nullptr;
}

void Queue(TSystemView view) {
  if (ViewHostPresent()) ViewHost.queueView({&SystemViews.rows[view], nullptr, 0});
}

// "(rows,columns)" of a matrix, "(length)" of a vector; a CAS value gives its element count and
// that of its first element when it is a list.
void Shape(const TListEntry &entry, wchar_t *out, long size) {
  if (entry.cas) {
    const long n = CasVectorLength(entry.casValue);
    // The count is tested first, as an empty list has no element 0 to examine.
    if (n > 0 && CasVectorItemIsVector(entry.casValue, 0)) {
      TCasValue first;
      CasVectorItem(entry.casValue, 0, &first);
      Limitedwsprintf(out, size, L"(%d,%d)", n, CasVectorLength(&first));
      CasValueRelease(&first);
    } else {
      Limitedwsprintf(out, size, L"(%d)", n < 0 ? 0 : n);
    }
    return;
  }
  // An empty holder leads to an empty text rather than a shape.
  const TZQMatrice *m = entry.holder != nullptr && *entry.holder != nullptr ? (*entry.holder)->Matrix() : nullptr;
  if (m == nullptr)
    out[0] = 0;
  else if (m->dims == 1)
    Limitedwsprintf(out, size, L"(%d)", long(m->cols));
  else
    Limitedwsprintf(out, size, L"(%d,%d)", long(m->rows), long(m->cols));
}

bool DrawItem(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n) {
  const TListEntry *entry = EntryAt(n);
  if (entry == nullptr) return false;
  wchar_t shape[48];
  Shape(*entry, shape, 48);
  objcatalog::DrawRow(b, x, y, width, height, drawFlags, n, *entry, shape, uint64_t(entry->size));
  return true;
}

const TChoose2Callbacks kItemCallbacks = {.draw = DrawItem};
const TChoose2Item kMatrixItem = {
    {Choose2Header(kChooseItem, 0, kCatalogHelp), &kItemCallbacks}, objcatalog::ItemName, 0, nullptr};
const TChoose2Container kMatricesRoot = TChoose2Container::Clones<kMatrixItem>(
    Choose2Header(kChooseContainer, kCatalogTitle, kCatalogHelp, kChooseTitle), nullptr, objcatalog::ItemCount);

// Records the selected entry in the session, then asks for the editor view. The session has to be
// complete before the view is queued, because StartEditor takes everything from it.
void OpenSelected() {
  CMatrixViews *session = Session();
  const long n = session != nullptr && session->catalog != nullptr ? session->catalog->Selected() : -1;
  const TListEntry *entry = EntryAt(n);
  if (entry == nullptr) {
    CalcWarning();
    return;
  }
  // A reference to the session's field, so the free and the new allocation below update the
  // session itself. If malloc fails the field is null and the editor is opened without a name.
  wchar_t *&editedName = session->editedName;
  free(editedName);
  const size_t length = wcslen(entry->name) + 1;
  editedName = static_cast<wchar_t *>(malloc(length * sizeof(wchar_t)));
  if (editedName != nullptr) wmemcpy(editedName, entry->name, length);
  // Both are cleared before either is set, so a choice made earlier cannot remain beside the new
  // one or survive a failed copy.
  session->editedSlot = nullptr;
  session->editedCas = nullptr;
  if (!entry->cas) {
    TZQObj *&held = *entry->holder;
    // The editor works directly on the slot, so a matrix with other holders is copied first. If
    // the copy fails, the slot keeps its matrix and no editor is opened.
    if (held->refCount != 1) {
      TZQObj *copy = TZQObj::New(held);
      if (copy == nullptr || copy->IsError()) return;
      zqObj::Store(held, copy);
    }
    session->editedSlot = reinterpret_cast<TZQMatrice **>(entry->holder);
  } else {
    session->editedCas = entry->casValue;
  }
  // Only the low four bits are remembered: row 9 stays 9, while row 17 is kept as 1.
  ViewHost.viewMemory->matrixCatalogRow = n & 15;
  Queue(ViewMatrixEditor);
}

const wchar_t *ShapeText(const TMenuItem *) {
  CChoose2 *catalog = Catalog();
  const long n = catalog != nullptr ? catalog->Selected() : -1;
  const TListEntry *entry = EntryAt(n);
  // These are the same conditions under which SwitchShape refuses, so the key carries no text
  // where it would have no effect.
  if (entry == nullptr || n >= kMatrixRows || entry->cas) return L"";
  const TZQMatrice *m = (*entry->holder)->Matrix();
  return CResourceFile::StringFromID(m->dims == 1 ? kToVectorText : kToMatrixText, 0);
}

bool ShapeClick(const TMenuItem *, long) {
  CChoose2 *catalog = Catalog();
  // The row shows the matrix's shape, so it has to be drawn again after a switch; a refused switch
  // changes nothing and needs no repaint.
  if (catalog != nullptr && SwitchShape(catalog->Selected())) catalog->flags |= Cwindow::kRepaint;
  return true;
}

// The shared catalog functions take this table as a template argument, which binds their event,
// key and menu handlers to the matrix catalog. OpenSelected and DeleteMatrixObject supply the
// parts specific to matrices.
const objcatalog::TObjectCatalog kCatalog = {.session = CatalogSession,
                                             .remembered = &TViewMemory::matrixCatalogRow,
                                             .deleteOneQuestion = kDeleteOneQuestion,
                                             .deleteAllQuestion = kDeleteAllQuestion,
                                             .deleteObject = DeleteMatrixObject,
                                             .open = OpenSelected,
                                             .type = OT_Matrix};

const TMenuItem kEditItem = {nullptr, kEditText, objcatalog::EditPressed<kCatalog>, nullptr};
const TMenuItem kDeleteItem = {nullptr, kDeleteText, objcatalog::DeletePressed<kCatalog>, nullptr};
// The text comes from ShapeText rather than a fixed string id, since it depends on the selected
// row.
const TMenuItem kShapeItem = {ShapeText, 0, ShapeClick, nullptr};
const TMenuItem kSendItem = {objcatalog::SendLabel<kCatalog>, kSendText, objcatalog::SendPressed<kCatalog>, nullptr};
const TMenuStructure kCatalogMenu = {
    {&kEditItem, &kDeleteItem, &kShapeItem, &kSendItem, &MenuItemNull, &MenuItemNull}, 0, nullptr};

// The editor's Esc hook. The change of view is queued, so the editor is not deleted while its own
// key handling is still running.
bool BackToCatalog(Cwindow *) {
  Queue(ViewMatrixCatalog);
  return true;
}

}  // namespace

CChoose2 *Catalog() {
  CMatrixViews *session = Session();
  return session != nullptr ? session->catalog : nullptr;
}

CMatrixEdit *Editor() {
  CMatrixViews *session = Session();
  return session != nullptr ? session->editor : nullptr;
}

// Replaces a vector by a matrix of one column, or a matrix by a vector of all its elements, and
// returns whether the slot changed. The row count is not remembered: a 2 by 3 matrix becomes a
// vector of 6, and switching again gives 6 by 1.
bool SwitchShape(long n) {
  const TListEntry *entry = EntryAt(n);
  if (entry == nullptr || n >= kMatrixRows || entry->cas) return false;
  TZQMatrice **slot = reinterpret_cast<TZQMatrice **>(entry->holder);
  const TZQMatrice *m = *slot;
  const bool vector = m->dims == 1;
  // The new matrix has the same element count and the same real or complex kind as the old one,
  // which the word by word copy below relies on.
  TZQMatrice *fresh = vector ? MatNew(2, m->cols, 1, 0, m->IsComplex()) : MatNew(1, 1, m->Count(), 0, m->IsComplex());
  if (fresh == nullptr) return false;
  // Both shapes keep their elements row by row, so the words are the same.
  for (long i = 0; i < m->WordCount(); ++i) fresh->Words()[i] = m->Words()[i];
  TZQObj *o = TZQObj::FromMatrix(fresh);
  if (o->IsError()) return false;
  // Only this slot gets the new matrix; other holders keep the old one. The old matrix may be
  // freed here, so m must not be used afterwards.
  zqObj::Store(*slot, o);
  return true;
}

void start(const TView *) {
  if (Desktop == nullptr) return;
  CMatrixViews *session = JoinSession<CMatrixViews>();
  if (session == nullptr) return;
  // The catalog gets a fresh list of the stored matrices each time the view opens, and starts on
  // the remembered row.
  session->catalog = new CChoose2Fullscreen(Desktop, &kMatricesRoot, objcatalog::CatalogEvent<kCatalog>,
                                            ViewHost.viewMemory->matrixCatalogRow, ListAllMatrices(false),
                                            kChooseHasTitle | kChoosePersistent);
  session->catalog->keyHook = objcatalog::CatalogKey<kCatalog>;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kCatalogMenu, false);
}

void exit(const TView *next) {
  // The catalog is closed before Leave, because Leave may end the session through which Close
  // finds it.
  objcatalog::Close(kCatalog);
  Leave(next);
}

void StartEditor(const TView *) {
  if (Desktop == nullptr) return;
  CMatrixViews *session = JoinSession<CMatrixViews>();
  // Without a chosen entry, for instance when the view is entered other than through OpenSelected,
  // the user is sent to the catalog.
  if (session == nullptr || (session->editedSlot == nullptr && session->editedCas == nullptr)) {
    Queue(ViewMatrixCatalog);
    return;
  }
  session->emptySlot = nullptr;
  // The editor always gets the address of a slot. For a CAS value that is the session's empty
  // slot, which lives in the session and so outlasts the editor.
  CMatrixEdit *editor = new CMatrixEdit(0, session->editedSlot != nullptr ? session->editedSlot : &session->emptySlot,
                                        session->editedCas, CResourceFile::StringFromID(kCatalogTitle, 0),
                                        session->editedName, -4, ViewHost.more->ListsFont[1]);
  session->editor = editor;
  editor->escHook = BackToCatalog;
  editor->SetCursor(1, 1, CTableEdit::kCollapse);
}

void ExitEditor(const TView *next) {
  CMatrixViews *session = Session();
  if (session != nullptr && session->editor != nullptr) {
    // The sizes are read before the editor is deleted. Element 1 is the font size with which
    // StartEditor and EditMat open next time; the list editor keeps its own sizes in elements 0
    // and 2.
    ViewHost.more->ListsFont[1] = int32_t(session->editor->fontSize);
    ViewHost.more->ListsFont[3] = int32_t(session->editor->bodyColWidth);
    delete session->editor;
    session->editor = nullptr;
    // Clearing the choice keeps a later StartEditor from reopening this entry without a new
    // selection.
    session->editedSlot = nullptr;
    session->editedCas = nullptr;
  }
  // Has to come last, since it may end the session that the lines above still use.
  Leave(next);
}

}  // namespace matedit

// Edits a private copy, so the caller's matrix stays unchanged even after OK. The result is a new
// object for the caller, or null on cancel, on a failed copy or when the argument is not a matrix.
TZQObj *EditMat(const TZQObj *matrix, const wchar_t *title, const wchar_t *const *rowLabels, long rowLabelCount,
                const wchar_t *const *columnLabels, long columnLabelCount, bool readOnly) {
  if (matrix == nullptr || matrix->Kind() != ZQObjMatrix) return nullptr;
  TZQObj *copy = TZQObj::New(matrix);
  if (copy == nullptr || copy->IsError()) return nullptr;
  TZQMatrice *slot = nullptr;
  // The local slot owns the copy's reference. The editor receives the slot's address, so the slot
  // must stay in place until modal returns, and the result is read from it, not from copy.
  zqObj::Store(slot, copy);
  // The remembered font size lives with the view host, so the calculator's general size is used
  // when there is none.
  const long font = ViewHostPresent() ? long(ViewHost.more->ListsFont[1]) : CalcFontSizeIndex();
  auto *edit = new matedit::CMatrixEdit(1, &slot, nullptr, title, nullptr, -4, font);
  edit->SetLabels(rowLabels, rowLabelCount, columnLabels, columnLabelCount);
  if (readOnly) edit->flags |= CTableEdit::kReadOnly;
  edit->SetCursor(1, 1, CTableEdit::kCollapse);
  const bool ok = edit->modal();
  // The slot's reference moves into a handle, which gives the edited matrix back as a new object of
  // the caller's, or frees it when the edit was cancelled.
  zqObj edited = zqObj::Adopt(reinterpret_cast<TZQObj *>(std::exchange(slot, nullptr)));
  // The handle is given up only after OK and only if it holds an object; otherwise its destructor
  // releases the copy.
  return ok && !edited.IsDefault() ? edited.HandOver() : nullptr;
}
