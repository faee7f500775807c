// The memory manager: a full-screen chooser with one row per kind of stored data and the memory
// it takes. Enter (or View) opens the kind's own view, Del asks before emptying the kind, Clear
// asks before emptying every kind but the backups, Info shows the free memory and storage, and
// while a calculator is linked Send sends every object of the highlighted kind and Send All every
// object of the five kinds that travel.
// The chooser's user data is the TLists holder the sizes are read from; it is built again after
// every deletion.
#include "calc/views/memory/memory_view.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/backup.h"
#include "calc/core/settings.h"
#include "calc/core/notes.h"
#include "calc/core/view_host.h"
#include "calc/core/view_session.h"
#include "calc/views/memory/memory_rows.h"
#include "calc/core/views.h"
#include "cas/home_state.h"
#include "decimal/matrix.h"
#include "link/link.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/memstat.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "ui/windows/window_hooks.h"

namespace MemoryView {

namespace {

enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorSeparator = 7 };
constexpr unsigned kHighlighted = 0x200;  // draw flag of the highlighted row

constexpr TStringID kTitle = 1575;
constexpr THelpID kHelp = 1354;
constexpr TStringID kInfoText = 1555;
constexpr TStringID kViewText = 1576;
constexpr TStringID kClearMemoryQuestion = 1586;
constexpr TStringID kFreeMemory = 1624;
constexpr TStringID kFreeStorage = 1625;
constexpr TStringID kSendAllText = 1587;
constexpr TStringID kSendText = 19;

void SendApps() {
  for (long i = 0; i < CalcServices->appCount; ++i) IOSendFile(0, CalcServices->apps[i]->name, OT_App, false, true);
}
void SendPrograms() {
  for (long i = 0; i < CalcServices->programCount; ++i)
    IOSendFile(0, CalcServices->programs[i]->GetDisplayName(), OT_Program, false, true);
}
void SendNotes() {
  for (long i = 0; i < ViewHost.noteCount(); ++i) IOSendFile(0, ViewHost.note(i).name, OT_Note, false, true);
}
// The ten slot variables of a kind, L0 to L9 or M0 to M9, whatever they hold.
template <wchar_t Letter, TOType Type>
void SendSlots() {
  for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
    const wchar_t name[] = {Letter, digit, 0};
    IOSendFile(0, name, Type, false, true);
  }
}

// Per kind: the row's label, the question before deleting it, the view it opens and how its
// objects are sent (null: the kind does not travel).
struct TKindRow {
  TStringID label;
  TStringID question;
  const TView *(*view)();
  void (*send)();
};

const TView *System(TSystemView v) { return &SystemViews.rows[v]; }
const TKindRow kKinds[] = {
    {1568, 46, [] { return System(ViewApps); }, SendApps},
    {1569, 1578, [] { return System(ViewProgramCatalog); }, SendPrograms},
    {1570, 1577, [] { return System(ViewNotesCatalog); }, SendNotes},
    {1571, 1579, [] { return System(ViewMatrixCatalog); }, SendSlots<L'M', OT_Matrix>},
    {1572, 1584, [] { return System(ViewListCatalog); }, SendSlots<L'L', OT_List>},
    {1574, 1588, [] { return System(ViewHome); }, nullptr},
    {1550, 1588, [] { return System(ViewHome); }, nullptr},
    {1597, 1589, [] { return &ViewMemoryVars; }, nullptr},
    {1549, 1590, [] { return &ViewMemoryCasVars; }, nullptr},
    {117, 125, [] { return &ViewMemoryBackups; }, nullptr},
};
// Send All's order of the kinds.
constexpr long kSendAllOrder[] = {MemoryKindLists, MemoryKindMatrices, MemoryKindNotes, MemoryKindPrograms,
                                  MemoryKindApps};
static_assert(std::size(kKinds) == MemoryKindCount, "a row for every kind");

constexpr long kFixedRows = 8;  // kinds 0 to 6 and the backups

// The open memory manager's chooser.
using CManagerView = CWindowSession<struct TManagerTag, CChoose2>;
CChoose2 *Shown() { return SessionWindow<CManagerView>(); }

TLists *HolderOf(CChoose2 *chooser) { return chooser != nullptr ? static_cast<TLists *>(chooser->userData) : nullptr; }
TLists *Holder() { return HolderOf(Shown()); }

bool ManagerHasKeys() { return Shown() != nullptr && Desktop != nullptr && Desktop->keyTarget == Shown(); }

int64_t BackupBytes() {
  const zqObj backups(ListBackups(true));
  int64_t total = 0;
  for (long i = 0; backups->Kind() == ZQObjList && i < backups->List()->Length(); ++i) {
    const TZQObj *pair = backups->List()->Item(i);
    long long size = 0;
    if (pair != nullptr && pair->Kind() == ZQObjList && pair->List()->Length() == 2 &&
        pair->List()->Item(1)->GetInteger(&size))
      total += size;
  }
  return total;
}

void Fill(TLists &l) {
  l.homeVars = ListAllVars(0, true, nullptr, false, true, true);
  l.casVars = ListAllVars(0, true, nullptr, true, false, true);
  l.lists = ListAllLists(true);
  l.matrices = ListAllMatrices(true);
  l.backupBytes = BackupBytes();
}

void FreeFields(TLists &l) {
  for (TListStruct *list : {l.homeVars, l.casVars, l.lists, l.matrices})
    if (list != nullptr) list->Free();
  l = {};
}

// The stored size of ten slot variables in their empty state, which the Lists and Matrices rows
// leave out.
int64_t EmptySlotBytes(bool matrix) {
  const zqObj empty(matrix ? TZQObj::FromMatrix(MatNew(2, 1, 1, 1, false)) : TZQObj::NewList());
  const int64_t bytes = empty->IsError() ? 0 : int64_t(SaveToMemSize(empty.Get()));
  return bytes * CalcSlotVarCount;
}

uint64_t Less(const TListStruct *list, int64_t empty) {
  const int64_t total = list != nullptr ? list->total : 0;
  return total > empty ? uint64_t(total - empty) : 0;
}

const wchar_t *RowText(CChoose2 *chooser, long n) {
  const TLists *l = HolderOf(chooser);
  const long kind = l != nullptr ? KindOfRow(*l, n) : -1;
  return kind >= 0 ? CResourceFile::StringFromID(kKinds[kind].label, 0) : L"";
}

long Rows(CChoose2 *chooser, const TChoose2Obj *) {
  const TLists *l = HolderOf(chooser);
  return l != nullptr ? RowCount(*l) : 0;
}

bool DrawRow(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n) {
  const TLists *l = Holder();
  const long kind = l != nullptr ? KindOfRow(*l, n) : -1;
  if (kind < 0) return false;
  DrawSizedRow(b, x, y, width, height, drawFlags, n, CResourceFile::StringFromID(kKinds[kind].label, 0), nullptr, 0,
               KindBytes(*l, kind), 8);
  return true;
}

const TChoose2Container &kRoot = TSizedList<DrawRow, RowText, Rows, kTitle, kHelp>::root;

void RefreshLists() {
  TLists *l = Holder();
  if (l == nullptr) return;
  FreeFields(*l);
  Fill(*l);
  Shown()->Resize();
}

void OpenHome(const TViewAction *action) {
  if (!ViewHostPresent()) return;
  ViewHost.more->HomeScreenCas = action->argument != 0 ? 1 : 0;
  ViewHost.setView(&SystemViews.rows[ViewHome], true);
}

void OpenSelected() {
  const TLists *l = Holder();
  if (l == nullptr || !ViewHostPresent()) return;
  const long kind = KindOfRow(*l, Shown()->Selected());
  if (kind < 0) return;
  if (kind == MemoryKindHistory || kind == MemoryKindCas)
    ViewHost.queueView({nullptr, OpenHome, uintptr_t(kind == MemoryKindCas)});
  else
    QueueView(kKinds[kind].view());
}

long SelectEvent(CChoose2 *chooser, long event, void *) {
  if (event == kChooseEvClosing) {
    // However the chooser goes, its lists go with it.
    FreeLists(HolderOf(chooser));
    chooser->userData = nullptr;
    if (CManagerView *session = CurrentSession<CManagerView>(); session != nullptr && chooser == session->window)
      session->window = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    OpenSelected();
    return 0;
  }
  return event;
}

void DeleteKindConfirmed(Cwindow *, bool ok, void *data) {
  if (!ok || !ManagerHasKeys()) return;
  deleteType(int64_t(reinterpret_cast<intptr_t>(data)));
  RefreshLists();
}

void ClearAllConfirmed(Cwindow *, bool ok, void *) {
  if (!ok) return;
  for (long kind = MemoryKindApps; kind <= MemoryKindCasVars; ++kind) deleteType(kind);
  if (ManagerHasKeys()) RefreshLists();
}

bool KeyHook(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || event->type != msgKey || !ManagerHasKeys()) return false;
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp: {
      const TLists *l = Holder();
      const long kind = l != nullptr ? KindOfRow(*l, Shown()->Selected()) : -1;
      if (kind >= 0) Ask(kKinds[kind].question, DeleteKindConfirmed, reinterpret_cast<void *>(intptr_t(kind)));
      return true;
    }
    case KS_Esc:
      Ask(kClearMemoryQuestion, ClearAllConfirmed, nullptr);
      return true;
    default:
      return false;
  }
}

bool ShowFreeMemory(const TMenuItem *, long) {
  wchar_t memory[SizeTextCapacity], storage[SizeTextCapacity];
  SizeInBytesToString(memory, SizeTextCapacity, GetFreeMemory(), false);
  SizeInBytesToString(storage, SizeTextCapacity, GetFreeStorage() * 1024ull, false);
  wchar_t text[CMessageBox::kTextSize];
  Limitedwsprintf(text, CMessageBox::kTextSize, L"%s: %s\n%s: %s", CResourceFile::StringFromID(kFreeMemory, 0), memory,
                  CResourceFile::StringFromID(kFreeStorage, 0), storage);
  new CMessageBox(Desktop, text, nullptr, &InformationBitmap, nullptr, false, false, 0, 0, nullptr);
  return true;
}

bool ViewPressed(const TMenuItem *, long) {
  OpenSelected();
  return true;
}

long SelectedKind() {
  const TLists *l = Holder();
  return l != nullptr ? KindOfRow(*l, Shown()->Selected()) : -1;
}

bool SendAllPressed(const TMenuItem *, long) {
  if (!ManagerHasKeys() || !ViewHostPresent() || ViewHost.ioNotConnected(1)) return true;
  for (long kind : kSendAllOrder) kKinds[kind].send();
  return true;
}

bool SendPressed(const TMenuItem *, long) {
  const long kind = SelectedKind();
  if (kind < 0 || kKinds[kind].send == nullptr || !ViewHostPresent() || ViewHost.ioNotConnected(1)) return true;
  kKinds[kind].send();
  return true;
}

const wchar_t *SendLabel(const TMenuItem *item) {
  const long kind = ManagerHasKeys() ? SelectedKind() : -1;
  return kind >= 0 && kKinds[kind].send != nullptr ? GetSendMenuText(item) : L"";
}

const TMenuItem kInfoItem = {nullptr, kInfoText, ShowFreeMemory, nullptr};
const TMenuItem kSendAllItem = {GetSendMenuText, kSendAllText, SendAllPressed, nullptr};
const TMenuItem kSendItem = {SendLabel, kSendText, SendPressed, nullptr};
const TMenuItem kViewItem = {nullptr, kViewText, ViewPressed, nullptr};
const TMenuStructure kMenu = {
    {&MenuItemNull, &kInfoItem, &kSendAllItem, &kSendItem, &MenuItemNull, &kViewItem}, 0, nullptr};

}  // namespace

void DrawSizedRow(Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n, const wchar_t *label,
                  const wchar_t *note, long noteGap, uint64_t size, long sizeChars) {
  const unsigned bg = ThemeColour((drawFlags & kHighlighted) ? kColorSEL : kColorBG);
  const unsigned fg = ThemeColour(kColorFG);
  b->SetPixels(0, y, width + 2, height, bg);
  const long font = CalcFontSizeIndex();
  long textWidth = 0, textHeight = 0;
  b->TextSize(label, &textWidth, &textHeight, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long ty = y + (height - textHeight) / 2;
  b->TextOut(label, x + 2, ty, CTextOutFlags{width, LONG_MAX, unsigned(font), fg, bg}, nullptr, nullptr);
  if (note != nullptr)
    b->TextOut(note, x + 2 + textWidth + noteGap, ty, CTextOutFlags{150, LONG_MAX, unsigned(font), fg, bg}, nullptr,
               nullptr);
  wchar_t sizeText[SizeTextCapacity];
  SizeInBytesToString(sizeText, SizeTextCapacity, size, false);
  b->TextOut(sizeText, x + width, ty, CTextOutFlags{70, sizeChars, unsigned(font) | kTextRight | kTextAnchored, fg, bg},
             nullptr, nullptr);
  if (n > 0) b->SetPixels(x, y, width, 1, ThemeColour(kColorSeparator));
}

void Ask(TStringID question, void (*answered)(Cwindow *, bool, void *), void *data) {
  auto *box = new CMessageBox(Desktop, CResourceFile::StringFromID(question, 0), nullptr, &QuestionBitmap, answered,
                              true, false, 0, 0, nullptr);
  box->userData = data;
}

void QueueView(const TView *view) {
  if (ViewHostPresent()) ViewHost.queueView({view, nullptr, 0});
}

TLists *BuildLists() {
  auto *l = static_cast<TLists *>(calloc(1, sizeof(TLists)));
  if (l != nullptr) Fill(*l);
  return l;
}

void FreeLists(TLists *lists) {
  if (lists == nullptr) return;
  FreeFields(*lists);
  free(lists);
}

long RowCount(const TLists &lists) {
  return kFixedRows + (lists.homeVars != nullptr && lists.homeVars->count > 0) +
         (lists.casVars != nullptr && lists.casVars->count > 0);
}

long KindOfRow(const TLists &lists, long row) {
  if (row < 0) return -1;
  if (row <= MemoryKindCas) return row;
  long rest = row - MemoryKindHomeVars;
  if (lists.homeVars != nullptr && lists.homeVars->count > 0 && rest-- == 0) return MemoryKindHomeVars;
  if (lists.casVars != nullptr && lists.casVars->count > 0 && rest-- == 0) return MemoryKindCasVars;
  return rest == 0 ? long(MemoryKindBackups) : -1;
}

uint64_t KindBytes(const TLists &lists, long kind) {
  if (!ViewHostPresent()) return 0;
  CCalcState &calc = *CalcState;
  uint64_t bytes = 0;
  switch (kind) {
    case MemoryKindApps:
      for (long i = 0; i < CalcServices->appCount; ++i) bytes += uint64_t(CalcServices->apps[i]->GetSize());
      return bytes;
    case MemoryKindPrograms:
      for (long i = 0; i < CalcServices->programCount; ++i)
        bytes += uint64_t(CalcServices->programs[i]->GetSizeInMemory());
      return bytes;
    case MemoryKindNotes:
      for (long i = 0; i < ViewHost.noteCount(); ++i) bytes += uint64_t(ViewHost.note(i).fileSize);
      return bytes;
    case MemoryKindMatrices: {
      static const int64_t empty = EmptySlotBytes(true);
      return Less(lists.matrices, empty);
    }
    case MemoryKindLists: {
      static const int64_t empty = EmptySlotBytes(false);
      return Less(lists.lists, empty);
    }
    case MemoryKindHistory:
      for (long i = 0; i < calc.calcData.stackSize && i < CalcHistorySize; ++i)
        if (calc.stacko[i] != nullptr) bytes += uint64_t(SaveToMemSize(calc.stacko[i]));
      return bytes;
    case MemoryKindCas: {
      const long cas = CasHistoryBytes();
      return cas > 0 ? uint64_t(cas) : 0;
    }
    case MemoryKindHomeVars:
      return Less(lists.homeVars, 0);
    case MemoryKindCasVars:
      return Less(lists.casVars, 0);
    case MemoryKindBackups:
      return lists.backupBytes > 0 ? uint64_t(lists.backupBytes) : 0;
    default:
      return 0;
  }
}

CChoose2 *Chooser() { return Shown(); }

void Start(const TView *) {
  if (Desktop == nullptr) return;
  CManagerView *session = JoinSession<CManagerView>();
  if (session == nullptr) return;
  CChoose2 *manager =
      new CChoose2Fullscreen(Desktop, &kRoot, SelectEvent, 0, BuildLists(), kChooseHasTitle | kChoosePersistent);
  session->window = manager;
  manager->keyHook = KeyHook;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kMenu, false);
}

void Exit(const TView *) {
  if (CurrentSession<CManagerView>() == nullptr) return;
  delete Shown();  // its closing event frees the lists
  EndSession();
}

}  // namespace MemoryView
