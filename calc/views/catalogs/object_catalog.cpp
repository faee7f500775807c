#include "calc/views/catalogs/object_catalog.h"

#include "link/link.h"

#include <climits>

#include "calc/core/view_host.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace objcatalog {

namespace {

enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorSDW2 = 7 };

constexpr unsigned kHighlighted = 0x200;  // draw flag of the highlighted entry
constexpr long kNamedRows = 10;           // L1-L9 and L0, or M1-M9 and M0

}  // namespace

CChoose2 *Window(const TObjectCatalog &c) {
  CCatalogSession *session = c.session();
  return session != nullptr ? session->catalog : nullptr;
}

TListStruct *Entries(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TListStruct *>(chooser->userData) : nullptr;
}

const wchar_t *ItemName(CChoose2 *chooser, long n) {
  TListStruct *list = Entries(chooser);
  return list != nullptr && n >= 0 && n < list->count ? list->entries[n].name : L"";
}

long ItemCount(CChoose2 *chooser, const TChoose2Obj *) {
  TListStruct *list = Entries(chooser);
  return list != nullptr ? long(list->count) : 0;
}

void DrawRow(Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n, const TListEntry &entry,
             const wchar_t *middle, uint64_t size) {
  const unsigned bg = ThemeColour((drawFlags & kHighlighted) ? kColorSEL : kColorBG);
  const unsigned fg = ThemeColour(kColorFG);
  b->SetPixels(0, y, width + 2, height, bg);
  const long font = CalcFontSizeIndex();
  long textWidth = 0, textHeight = 0;
  wchar_t name[64];
  Limitedwsprintf(name, 64, entry.cas ? L"%s(CAS)" : L"%s", entry.name);
  b->TextSize(name, &textWidth, &textHeight, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long ty = y + (height - textHeight) / 2;
  b->TextOut(name, x + 2, ty, CTextOutFlags{width, LONG_MAX, unsigned(font), fg, bg}, nullptr, nullptr);
  const long middleX = x + 2 + textWidth + 10 > x + 25 ? x + 2 + textWidth + 10 : x + 25;
  b->TextOut(middle, middleX, ty, CTextOutFlags{150, LONG_MAX, unsigned(font), fg, bg}, nullptr, nullptr);
  wchar_t sizeText[SizeTextCapacity];
  SizeInBytesToString(sizeText, SizeTextCapacity, size, false);
  b->TextOut(sizeText, x + width, ty, CTextOutFlags{70, 8, unsigned(font) | kTextRight | kTextAnchored, fg, bg},
             nullptr, nullptr);
  if (n > 0) b->SetPixels(x, y, width, 1, ThemeColour(kColorSDW2));
}

bool SendsSelected(const TObjectCatalog &c) {
  CChoose2 *catalog = Window(c);
  const TListStruct *list = Entries(catalog);
  const long n = catalog != nullptr ? catalog->Selected() : -1;
  return list != nullptr && n >= 0 && n < kNamedRows && n < list->count && !list->entries[n].cas;
}

void SendSelected(const TObjectCatalog &c) {
  if (!SendsSelected(c) || !ViewHostPresent() || ViewHost.ioNotConnected(1)) return;
  IOSendFile(0, ItemName(Window(c), Window(c)->Selected()), c.type, false, true);
}

void Ask(TStringID question, void (*answered)(Cwindow *, bool, void *)) {
  new CMessageBox(Desktop, CResourceFile::StringFromID(question, 0), nullptr, &QuestionBitmap, answered, true, false, 0,
                  0, nullptr);
}

void DeleteOneAnswered(const TObjectCatalog &c, bool ok) {
  CChoose2 *catalog = Window(c);
  if (!ok || catalog == nullptr) return;
  TListStruct *list = Entries(catalog);
  c.deleteObject(list, catalog->Selected());
  catalog->userData = list;
  catalog->Resize();
}

void DeleteAllAnswered(const TObjectCatalog &c, bool ok) {
  CChoose2 *catalog = Window(c);
  if (!ok || catalog == nullptr) return;
  TListStruct *list = Entries(catalog);
  for (long i = list != nullptr ? long(list->count) - 1 : -1; i >= 0; --i) c.deleteObject(list, i);
  catalog->userData = list;
  catalog->Resize();
}

long Event(const TObjectCatalog &c, CChoose2 *chooser, long event) {
  CCatalogSession *session = c.session();
  if (event == kChooseEvClosing && session != nullptr && chooser == session->catalog) {
    // However the catalog goes (Esc, or its view's exit), its row is remembered and its list goes
    // with it.
    if (TViewMemory *memory = ViewMemory()) memory->*c.remembered = chooser->Selected() & 15;
    TListStruct *list = Entries(chooser);
    chooser->userData = nullptr;
    if (list != nullptr) list->Free();
    session->catalog = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    c.open();
    return 0;
  }
  return event;
}

void Close(const TObjectCatalog &c) {
  CCatalogSession *session = c.session();
  if (session == nullptr) return;
  delete session->catalog;  // its closing event remembers the row and frees the list
  session->catalog = nullptr;
}

}  // namespace objcatalog
