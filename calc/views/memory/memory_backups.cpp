// The backups screen: the archives of the backups folder with their sizes. New asks for a name
// (by default the word Backup and today's date) and writes the backup, keeping the dialog open with
// the error when the name is taken (in any case: one file would replace the other on a volume that
// ignores case) or the backup fails; Delete and Clear ask first; Restore asks for a swipe, since it
// replaces everything on the calculator; Send, while a calculator is linked, sends the chosen
// archive to it as a large file, stored in its folder by the archive's file name. The chooser's
// user data is the list object of ListBackups, one {name, size} pair per archive, replaced after
// every change.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/name_rules.h"
#include "calc/core/backup.h"
#include "calc/core/view_session.h"
#include "link/link.h"
#include "calc/core/view_host.h"
#include "calc/views/memory/memory_rows.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/views.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/clock.h"
#include "runtime/filestore_path.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "runtime/wstring_compare.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/swiper.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace MemoryView {

namespace {

constexpr TStringID kTitle = 117;
constexpr THelpID kHelp = 1628;
constexpr THelpID kRestoreHelp = 1626;
constexpr TStringID kDeleteQuestion = 118;
constexpr TStringID kNameHelpLine = 119;
constexpr TStringID kBackupWord = 120;
constexpr TStringID kRestoreText = 121;
constexpr TStringID kRestoreFormat = 122;
constexpr TStringID kRestoreWarning = 123;
constexpr TStringID kRestoreSwipe = 124;
constexpr TStringID kDeleteAllQuestion = 125;
constexpr TStringID kDeleteText = 33;
constexpr TStringID kNameLabel = 37;
constexpr TStringID kNameInUse = 53;
constexpr TStringID kNewText = 12801;
constexpr TStringID kBackupFailed = 717;
constexpr TStringID kInvalidInput = 13336;
constexpr TStringID kSendText = 0x13;
constexpr wchar_t kArchiveExtension[] = L".zip";
constexpr long kNameCapacity = 64;

// The open backups view's chooser.
using CBackupsView = CWindowSession<struct TBackupsTag, CChoose2>;
CChoose2 *Shown() { return SessionWindow<CBackupsView>(); }

TZQObj *ArchivesOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TZQObj *>(chooser->userData) : nullptr;
}
TZQObj *Archives() { return ArchivesOf(Shown()); }

long ArchiveCount(CChoose2 *chooser = Shown()) {
  const TZQObj *list = ArchivesOf(chooser);
  return list != nullptr && list->Kind() == ZQObjList ? list->List()->Length() : 0;
}

// Archive n's name and size; false out of range.
bool Archive(long n, const wchar_t **name, long long *size, CChoose2 *chooser = Shown()) {
  const TZQObj *list = ArchivesOf(chooser);
  if (n < 0 || n >= ArchiveCount(chooser)) return false;
  const TZQObj *pair = list->List()->Item(n);
  if (pair == nullptr || pair->Kind() != ZQObjList || pair->List()->Length() != 2) return false;
  const TZQObj *text = pair->List()->Item(0);
  if (text == nullptr || text->Kind() != ZQObjString) return false;
  *name = text->String()->Text();
  *size = 0;
  pair->List()->Item(1)->GetInteger(size);
  return true;
}

const wchar_t *SelectedName() {
  const wchar_t *name = nullptr;
  long long size = 0;
  return Shown() != nullptr && Archive(Shown()->Selected(), &name, &size) ? name : nullptr;
}

// A fresh list of the archives (one reference held) in place of the chooser's.
void ReplaceList() {
  if (Shown() == nullptr) return;
  TZQObj *fresh = zqObj::Keep(ListBackups(true));
  zqObj::Drop(Archives());
  Shown()->userData = fresh;
  Shown()->Resize();
}

const wchar_t *RowText(CChoose2 *chooser, long n) {
  const wchar_t *name = nullptr;
  long long size = 0;
  return Archive(n, &name, &size, chooser) ? name : L"";
}

long Rows(CChoose2 *chooser, const TChoose2Obj *) { return ArchiveCount(chooser); }

bool DrawRow(const TChoose2Obj *, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long n) {
  const wchar_t *name = nullptr;
  long long size = 0;
  if (!Archive(n, &name, &size)) return false;
  DrawSizedRow(b, x, y, width, height, drawFlags, n, name, nullptr, 0, size > 0 ? uint64_t(size) : 0, 8);
  return true;
}

const TChoose2Container &kRoot = TSizedList<DrawRow, RowText, Rows, kTitle, kHelp>::root;

// ---- Restore -----------------------------------------------------------------------------------

void RestoreConfirmed(CSwiper *&swiper, bool confirmed) {
  if (!confirmed) return;
  const std::wstring name = swiper->swiperTexts[CSwiper::kTextCount - 1];
  delete swiper;
  swiper = nullptr;
  // A restore that happens starts the calculator again; one that is refused changed nothing. A
  // backup with a damaged entry is refused with the entry's name.
  std::wstring damaged;
  if (Restore(name.c_str(), &damaged)) return;
  if (damaged.empty())
    ShowErrorMessage(kInvalidInput, true);
  else
    ErrorBox(CResourceFile::StringFromID(ErrorMessageId(ERInvalidObject), 0), damaged.c_str());
}

void RestoreSelected() {
  const wchar_t *name = SelectedName();
  if (name == nullptr) {
    CalcWarning();
    return;
  }
  new CSwiper(kRestoreFormat, kRestoreWarning, kRestoreSwipe, 0, name, kRestoreHelp, RestoreConfirmed);
}

// ---- Delete ------------------------------------------------------------------------------------

void DeleteBackupConfirmed(Cwindow *, bool ok, void *data) {
  auto *name = static_cast<wchar_t *>(data);
  if (ok && Shown() != nullptr) {
    BackupDelete(name);
    ReplaceList();
  }
  free(name);
}

void DeleteSelectedBackup() {
  const wchar_t *name = SelectedName();
  if (name == nullptr) {
    CalcWarning();
    return;
  }
  Ask(kDeleteQuestion, DeleteBackupConfirmed, wcsdup(name));
}

void DeleteAllBackupsConfirmed(Cwindow *, bool ok, void *) {
  if (!ok || Shown() == nullptr || Desktop == nullptr || Desktop->keyTarget != Shown()) return;
  deleteType(MemoryKindBackups);
  ReplaceList();
}

// ---- Send -------------------------------------------------------------------------------------

void SendSelected() {
  const wchar_t *name = SelectedName();
  if (name == nullptr) {
    CalcWarning();
    return;
  }
  if (!ViewHostPresent() || ViewHost.ioNotConnected(1)) return;
  const std::wstring file = std::wstring(name) + kArchiveExtension;
  const std::wstring path = std::wstring(GetBackupPath()) + file;
  IOSendLargeFile(path.c_str(), file.c_str(), name, true);
}

// ---- New ---------------------------------------------------------------------------------------

void SetDefaultName(Cdialog *dialog) {
  long year = 0, month = 0, day = 0;
  KeldaGetDateTime(&year, &month, &day, nullptr, nullptr, nullptr, nullptr);
  wchar_t name[kNameCapacity];
  DefaultBackupName(name, kNameCapacity, year, month, day);
  dialog->InternalChangeEditFieldValue(0, name);
}

bool NewBackupEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long) {
  switch (event) {
    case kDlgEvReset:
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      SetDefaultName(dialog);
      return true;
    case kDlgEvValueChanged:
      if (IsFileNameInvalid(cb->text.c_str())) dialog->error = kInvalidInput;
      return true;
    default:
      return false;
  }
}

// Whether a backup of that name, compared without case, exists.
bool NameTaken(const wchar_t *name) {
  const zqObj list(ListBackups(false));
  bool taken = false;
  for (long i = 0; !taken && list->Kind() == ZQObjList && i < list->List()->Length(); ++i) {
    const TZQObj *item = list->List()->Item(i);
    taken = item != nullptr && item->Kind() == ZQObjString && wcsicmp2(item->String()->Text(), name) == 0;
  }
  return taken;
}

bool NewBackupClose(Cdialog *&dialog, bool ok) {
  if (!ok) return true;
  const std::wstring name = dialog->GetEditFieldText(0);
  if (IsFileNameInvalid(name.c_str())) {
    dialog->error = kInvalidInput;
    return false;
  }
  if (NameTaken(name.c_str())) {
    dialog->error = kNameInUse;
    return false;
  }
  if (!Backup(name.c_str(), false)) {
    dialog->error = kBackupFailed;
    return false;
  }
  ReplaceList();
  return true;
}

const TDialogEdit kNameField[] = {
    {.x = 94, .y = 102, .width = 219, .flags = kEditOneLine, .status = kNameHelpLine, .label = {.id = kNameLabel}}};
const TDialogDef kNewBackupDialog = {.flags = kDialogModal,
                                     .editCount = 1,
                                     .edits = kNameField,
                                     .focusKind = kFieldEdit,
                                     .exit = NewBackupClose,
                                     .handler = NewBackupEvent,
                                     .title = kBackupWord,
                                     .help = kHelp};

// ---- Soft keys and keys ------------------------------------------------------------------------

const wchar_t *WhileListed(TStringID id) { return ArchiveCount() > 0 ? CResourceFile::StringFromID(id, 0) : L""; }
const wchar_t *RestoreMenuText(const TMenuItem *) { return WhileListed(kRestoreText); }
const wchar_t *DeleteMenuText(const TMenuItem *) { return WhileListed(kDeleteText); }
const wchar_t *SendMenuText(const TMenuItem *item) { return ArchiveCount() > 0 ? GetSendMenuText(item) : L""; }

bool RestorePressed(const TMenuItem *, long) {
  RestoreSelected();
  return true;
}

bool DeletePressed(const TMenuItem *, long) {
  DeleteSelectedBackup();
  return true;
}

bool SendPressed(const TMenuItem *, long) {
  SendSelected();
  return true;
}

bool NewPressed(const TMenuItem *, long) {
  kNewBackupDialog.NewOnDesktop(nullptr);
  return true;
}

const TMenuItem kRestoreItem = {RestoreMenuText, 0, RestorePressed, nullptr};
const TMenuItem kDeleteItem = {DeleteMenuText, 0, DeletePressed, nullptr};
const TMenuItem kNewItem = {nullptr, kNewText, NewPressed, nullptr};
const TMenuItem kSendItem = {SendMenuText, kSendText, SendPressed, nullptr};
const TMenuStructure kMenu = {
    {&kRestoreItem, &kDeleteItem, &kNewItem, &kSendItem, &MenuItemNull, &MenuItemNull}, 0, nullptr};

long BackupsEvent(CChoose2 *chooser, long event, void *) {
  if (event == kChooseEvClosing) {
    zqObj::Drop(ArchivesOf(chooser));
    chooser->userData = nullptr;
    if (CBackupsView *session = CurrentSession<CBackupsView>(); session != nullptr && chooser == session->window)
      session->window = nullptr;
    return event;
  }
  if (event == kChooseEvChoose) {
    RestoreSelected();
    return 0;
  }
  return event;
}

bool KeyHook(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || event->type != msgKey) return false;
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp:
      DeleteSelectedBackup();
      return true;
    case KS_Esc:
      Ask(kDeleteAllQuestion, DeleteAllBackupsConfirmed, nullptr);
      return true;
    default:
      return false;
  }
}

}  // namespace

const TView ViewMemoryBackups = {BackupsStart, BackupsExit, SystemViewApp, ViewMemoryManager, 0, kHelp, 0, 1285, 0};

void DefaultBackupName(wchar_t *out, long capacity, long year, long month, long day) {
  Limitedwsprintf(out, capacity, L"%s %d %d %d", CResourceFile::StringFromID(kBackupWord, 0), year, month, day);
}

void BackupsStart(const TView *) {
  if (Desktop == nullptr) return;
  CBackupsView *session = JoinSession<CBackupsView>();
  if (session == nullptr) return;
  TZQObj *list = zqObj::Keep(ListBackups(true));
  CChoose2 *backups =
      new CChoose2Fullscreen(Desktop, &kRoot, BackupsEvent, 0, list, kChooseHasTitle | kChoosePersistent);
  session->window = backups;
  backups->keyHook = KeyHook;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kMenu, false);
}

void BackupsExit(const TView *) {
  if (CurrentSession<CBackupsView>() == nullptr) return;
  delete Shown();  // its closing event releases the list
  EndSession();
}

CChoose2 *BackupsChooser() { return Shown(); }

}  // namespace MemoryView
