// The link as the listener of the link manager: links and remote calculators come and go,
// transfers show their progress in the title bar, the network targets are kept and the companion
// program's choice among them is followed, and the chat history is kept.
//
// The arrivals and the target changes run on the reporting transport's thread under the manager's
// lock: they only copy data, post flags to the calculator and wake its loop. An exam that a USB
// link ends is ended on the firmware thread, from the posted flag.
#include <cstring>
#include <cwchar>

#include "link/link.h"
#include "link/link_state.h"
#include "objects/eval/calc_state.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/companion.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace {

constexpr long kProgressMinimum = 1000;
constexpr uint32_t kTargetPollMs = 10000;
constexpr long kProgressX = 1, kProgressY = 1, kProgressWidth = 31, kProgressHeight = 17;
constexpr TStringID kNotConnectedId = 57;

bool EndsExam(CIOObject *object) {
  return object != nullptr && object->Kind() == kUsbClientLinkKind && !object->HasPeer();
}

}  // namespace

bool CLink::IOObjectArrived(CIOObject *object) {
  PostFlags(CalcFlagLinkActivity | (EndsExam(object) ? uint32_t(CalcFlagLinkEndsExam) : 0u));
  return true;
}

void CLink::IOObjectDeparting(CIOObject *) { PostFlags(CalcFlagLinkActivity); }

bool CLink::IOEndPointArrived(CIOEndPoint *endPoint) {
  if (endPoint != nullptr && EndsExam(endPoint->object)) PostFlags(CalcFlagLinkEndsExam);
  return true;
}

void CLink::USBReady() { PostFlags(CalcFlagLinkEndsExam); }

long CLink::IOMessageProgress(CIOEndPoint *, TIOMessage *message, bool receiving, long done) {
  if (message == nullptr) return 0;
  if (message->size < kProgressMinimum || (message->flags & kIOMessageNoProgress)) return 0;
  if (done >= message->size) {
    if (progressSaved != nullptr && Desktop != nullptr) {
      Desktop->Blit(kProgressX, kProgressY, kProgressWidth, kProgressHeight, progressSaved.get(), 0, 0, kProgressWidth,
                    kProgressHeight, 0xFFFFFFFF, 0, 0);
      progressSaved.reset();
    }
    if (LinkHost().progressShown != nullptr) LinkHost().progressShown(false);
    return 0;
  }
  if (Desktop == nullptr) return 0;
  if (progressSaved == nullptr) {
    progressSaved = std::make_unique<Cbitmap>(nullptr, 0, 0, kProgressWidth, kProgressHeight);
    if (progressSaved->width != kProgressWidth) {
      progressSaved.reset();
      return 0;
    }
    progressSaved->Blit(0, 0, kProgressWidth, kProgressHeight, Desktop, kProgressX, kProgressY, kProgressWidth,
                        kProgressHeight, 0xFFFFFFFF, 0, 0);
  }
  if (LinkHost().drawProgress != nullptr) LinkHost().drawProgress(Desktop, !receiving, done, message->size);
  if (LinkHost().progressShown != nullptr) LinkHost().progressShown(true);
  return 0;
}

void CLink::IOConnectionTargetChanged(const CIOConnectionTarget *list, long count) {
  std::lock_guard<CCriticalSection> held(IOManager().Lock());
  uint16_t joined[32] = {};
  directLink = IOManager().WiFissid(joined, 32);
  for (long i = 0; i < 32; ++i) joinedName[i] = wchar_t(joined[i]);
  const uint32_t now = KeldaGetNow();
  if (KeldaDeadlineReached(nextTargetPoll, now)) {
    nextTargetPoll = now + kTargetPollMs;
    uint64_t chosen = 0;
    if (TethraToEmulatorFile(false, 0, &chosen, sizeof(chosen)) == long(sizeof(chosen))) chosenTargetId = chosen;
  } else if (!IOManager().targetListChanged.load()) {
    return;
  }
  IOManager().targetListChanged = 0;
  targets.assign(list, list + (list != nullptr && count > 0 ? count : 0));
  if (directLink) return;
  if (CalcServices == nullptr) return;
  wchar_t *chosenName = CalcServices->secondName;
  for (long i = long(targets.size()) - 1; i >= 0; --i) {
    const CIOConnectionTarget &t = targets[size_t(i)];
    const bool named = chosenName[0] != 0 && std::wcsncmp(t.name, chosenName, 32) == 0;
    if (!named && !(t.kind == 2 && t.id == chosenTargetId)) continue;
    if (!named) {
      std::wmemcpy(chosenName, t.name, 32);
      chosenName[31] = 0;
    }
    // The remembered calculator is linked to again only when it proves the key it was paired
    // with; one the companion program names asks as any first link does.
    if (t.owner != nullptr && named)
      t.owner->Relink(t);
    else if (t.owner != nullptr)
      t.owner->Connect(t);
    return;
  }
}

bool LinkNotConnected(long mode) {
  bool pending = false;
  if (IOManager().IsConnected(pending)) return false;
  if (mode == 1) {
    LinkWarning();
  } else if (mode == 0 && Desktop != nullptr) {
    new CMessageBox(Desktop, CResourceFile::StringFromID(kNotConnectedId, 0), nullptr, &ErrorBitmap, nullptr, false,
                    true, 0, 0, nullptr);
  }
  return true;
}

void CLink::MessagePush(const wchar_t *text, bool sent) {
  if (text == nullptr) return;
  if (*text == 0) {
    if (CalcState != nullptr) CalcState->flags &= ~CalcFlagHelpCalled;
    return;
  }
  if (chat.size() == kChatMessages) chat.pop_back();
  chat.insert(chat.begin(), std::wstring(text));
  chatDirections = (chatDirections << 1) | (sent ? 1u : 0u);
}

const wchar_t *GetSendMenuText(const TMenuItem *item) {
  bool pending = false;
  if (item == nullptr || !IOManager().IsConnected(pending)) return L"";
  const long language = long(int8_t(item->stringID >> 24));
  const wchar_t *text = CResourceFile::StringFromID(TStringID(item->stringID & 0xFFFFFF), language);
  return text != nullptr ? text : L"";
}
