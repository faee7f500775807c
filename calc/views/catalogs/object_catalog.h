// The parts the list and matrix catalogs share: a full-screen chooser over a TListStruct of stored
// objects, Backspace to delete the highlighted entry, Shift+Esc to delete them all, and Edit and
// Delete soft keys and the Send key. A catalog is a TObjectCatalog record; the templates below turn a record into
// the plain callbacks the chooser, the key hook, the message box and the menu expect.
#pragma once

#include "calc/core/object_lists.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "runtime/filestore_types.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"
#include "widgets/chooser/choose2.h"

namespace objcatalog {

// The session of a catalog view and of the editor it hands over to: the catalog window while it is
// open.
class CCatalogSession : public CViewSession {
 public:
  CChoose2 *catalog = nullptr;
};

struct TObjectCatalog {
  CCatalogSession *(*session)();  // the current session of this catalog, null while it is closed
  long TViewMemory::*remembered;  // the highlighted index kept between visits
  TStringID deleteOneQuestion;
  TStringID deleteAllQuestion;
  void (*deleteObject)(TListStruct *&list, long n);  // deletes entry n and its stored object
  void (*open)();                                    // opens the highlighted entry
  TOType type;                                       // the kind of the objects, for sending
};

// The open catalog window of c, or null.
CChoose2 *Window(const TObjectCatalog &c);
TListStruct *Entries(CChoose2 *chooser);
const wchar_t *ItemName(CChoose2 *chooser, long n);
long ItemCount(CChoose2 *chooser, const TChoose2Obj *);

// A catalog row: the name (with "(CAS)" for a CAS entry), middle (the entry's shape) and the
// stored size in bytes at the right edge.
void DrawRow(Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n, const TListEntry &entry,
             const wchar_t *middle, uint64_t size);

// Shows question with OK and Cancel; answered gets the choice.
void Ask(TStringID question, void (*answered)(Cwindow *, bool, void *));
void DeleteOneAnswered(const TObjectCatalog &c, bool ok);
void DeleteAllAnswered(const TObjectCatalog &c, bool ok);
long Event(const TObjectCatalog &c, CChoose2 *chooser, long event);
// Frees the catalog's entries and closes its window, keeping the highlighted index.
void Close(const TObjectCatalog &c);

template <const TObjectCatalog &C>
void DeleteOne(Cwindow *, bool ok, void *) {
  DeleteOneAnswered(C, ok);
}

template <const TObjectCatalog &C>
void DeleteAll(Cwindow *, bool ok, void *) {
  DeleteAllAnswered(C, ok);
}

template <const TObjectCatalog &C>
void AskDeleteOne() {
  Ask(C.deleteOneQuestion, DeleteOne<C>);
}

template <const TObjectCatalog &C>
long CatalogEvent(CChoose2 *chooser, long event, void *) {
  return Event(C, chooser, event);
}

template <const TObjectCatalog &C>
bool CatalogKey(Cwindow *, TKeyEvent *event, bool before) {
  if (!before) return false;
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp:
      AskDeleteOne<C>();
      return true;
    case KS_Esc:
      Ask(C.deleteAllQuestion, DeleteAll<C>);
      return true;
    default:
      return false;
  }
}

template <const TObjectCatalog &C>
bool EditPressed(const TMenuItem *, long) {
  C.open();
  return true;
}

template <const TObjectCatalog &C>
bool DeletePressed(const TMenuItem *, long) {
  AskDeleteOne<C>();
  return true;
}

// The Send key acts on the ten named objects only (L1-L9 and L0, M1-M9 and M0, the first rows).
bool SendsSelected(const TObjectCatalog &c);
void SendSelected(const TObjectCatalog &c);

// The Send key's text: the Send string while a calculator is connected, on the named rows.
template <const TObjectCatalog &C>
const wchar_t *SendLabel(const TMenuItem *item) {
  return SendsSelected(C) ? GetSendMenuText(item) : L"";
}

template <const TObjectCatalog &C>
bool SendPressed(const TMenuItem *, long) {
  SendSelected(C);
  return true;
}

}  // namespace objcatalog
