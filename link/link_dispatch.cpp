// The packets a link delivers to the calculator. The quick ones are answered on the transport's
// thread (under the link manager's lock); the others wait in the inbound queue for the
// calculator's loop, whose drain stores the objects.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "io/link_packet.h"
#include "link/classroom_link.h"
#include "link/link.h"
#include "link/link_requests.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "link/screen_transfer.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "runtime/wstring2.h"
#include "ui/events/message_queue.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

constexpr uint8_t kPingAnswer = 0xBD;
constexpr uint8_t kHighestVersion = 3;
constexpr size_t kVersionOfferOffset = 6;
constexpr size_t kClockBytes = 16;  // the time is at 10-15
constexpr long kPacketsPerPass = 16;
// "Connect to", followed by the asking peer's name.
constexpr TStringID kConnectToId = 5 * 512 + 441, kRefusedId = 3062, kCompareCodeId = 3065, kOtherKeyId = 3056;
constexpr size_t kPeerRequestCap = 8;

void Post(CIOEndPoint *endPoint, const uint8_t *bytes, long size) {
  if (TIOMessage *message = TIOMessage::Copy(bytes, size)) endPoint->PostMessage(message);
}

}  // namespace

bool CLink::IOEvent(CIOEndPoint *endPoint, TIOMessage *&message) {
  if (MessageQueue == nullptr || message == nullptr || endPoint == nullptr || message->size < 1) return true;
  const uint8_t *bytes = message->data;
  const uint8_t type = bytes[0];
  if (type == kPacketPing) {
    Post(endPoint, &kPingAnswer, 1);
    SetIoProtVersionNum(1);
    return true;
  }
  const bool full = message->size >= long(kPacketHeadBytes);
  if (NeedsAcceptedPeer(type) && !FromAcceptedPeer(endPoint)) return true;
  if (type == kPacketScreen && !full && message->size >= 2)
    return SendScreen(bytes[1], false, endPoint->id, GetIoProtVersionNum()), true;
  if (type != kPacketBackup && full && bytes[1] <= kHighestVersion) {
    if (type == kPacketVersion) {
      const uint8_t offered = message->size > long(kVersionOfferOffset) ? bytes[kVersionOfferOffset] : 0;
      if (offered > GetIoProtVersionNum()) {
        const uint8_t v = std::min(offered, kHighestVersion);
        const uint8_t answer[] = {kPacketVersion, GetIoProtVersionNum(), 0, 0, 0, 1, v};
        Post(endPoint, answer, sizeof answer);
        SetIoProtVersionNum(v);
      }
      return true;
    }
    if (type == kPacketMultiCommand) {
      bool first = false;
      if (multiIn.Append(endPoint->id, bytes + kPacketHeadBytes, size_t(message->size) - kPacketHeadBytes, first) &&
          first)
        LinkWake();
      return true;
    }
    if (type == kPacketSetClock) {
      // A running exam keeps the clock: no peer sets it then (its own exam packet may).
      if (message->size >= long(kClockBytes) && !examKeepsClock.load()) {
        KeldaSetDateTime(2000 + bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
        endPoint->clockSet = 1;
        // Everything showing the time is drawn again.
        PostFlags(CalcFlagRedrawAll);
      }
      return true;
    }
  }
  // Requests for information and for the whole calculator may come as their type byte alone.
  const bool shortForm = message->size == 1 && (type == kPacketInformation || type == kPacketBackup);
  if ((!full && !shortForm) || linkQueue.size() >= kLinkQueueCap) return true;
  message->AddReference();
  linkQueue.push_back(message);
  LinkWake();
  return true;
}

bool CLink::IOEvent() {
  TIOMessage *message = nullptr;
  {
    CHeld held(IOManager().Lock());
    if (linkQueue.empty()) return false;
    message = linkQueue.front();
    linkQueue.erase(linkQueue.begin());
  }
  const uint32_t source = message->sourceEndPoint;
  if (message->size < long(kPacketHeadBytes)) {
    // The short forms: a request for information or for the whole calculator.
    if (message->data[0] == kPacketInformation) AnswerInformation(source);
    if (message->data[0] == kPacketBackup) HandleLinkRequest(kWholeCalcRequest, 1, source);
    ReleaseMessage(message);
    return true;
  }
  const auto *packet = reinterpret_cast<const TMultiBytePacket *>(message->data);
  TMultiBytePacket *inflated = packet->IsCompressed() ? packet->Decompress(0, nullptr) : nullptr;
  if (packet->IsCompressed() && inflated == nullptr) {
    ReleaseMessage(message);
    return true;
  }
  if (inflated != nullptr) packet = inflated;
  if (packet->version > kHighestVersion)
    ShowLinkIncompatible();
  else
    HandleLinkRequest(reinterpret_cast<const uint8_t *>(packet), long(packet->TotalSize()), source);
  std::free(inflated);
  ReleaseMessage(message);
  return true;
}

void LinkDrain(bool (*stop)()) {
  if (Link == nullptr) return;
  while ((stop == nullptr || !stop()) && Link->DoMultiIn()) {
  }
  for (long i = 0; i < kPacketsPerPass && Link->IOEvent(); ++i) {
  }
  Link->WithdrawGoneApprovals();
  Link->AskNextPeer();
}

CIOPeerListener *LinkPeerListener() {
  static CCalcPeerListener listener;
  return &listener;
}

bool CCalcPeerListener::IOOwnName(wchar_t *out, long units) {
  CHeld held(IOManager().Lock());
  // A calculator not yet named announces the link's own name.
  if (Link == nullptr || units <= 0 || Link->announcedName[0] == 0) return false;
  wcscpy2(out, Link->announcedName, units);
  return true;
}

void LinkSetName(wchar_t *own, long units, const wchar_t *name) {
  CHeld held(IOManager().Lock());
  if (name != own) wcscpy2(own, name, units);
  if (Link != nullptr) wcscpy2(Link->announcedName, own, long(std::size(Link->announcedName)));
}

void CCalcPeerListener::IOPeerAsking(CIOObject *object, const TPeerQuestion &question) {
  auto *link = dynamic_cast<CIOObjectTCPServer *>(object);
  if (link == nullptr) return;
  if (Link == nullptr || Link->peerRequests.size() >= kPeerRequestCap) {
    link->AnswerPeer(question.request, false);
    return;
  }
  Link->peerRequests.push_back({link, question.request, question.name != nullptr ? question.name : L"",
                                question.code != nullptr ? question.code : L"", false, question.otherKey});
  LinkWake();
}

void CCalcPeerListener::IOPeerRefused(CIOObject *object, uint64_t peerId, const wchar_t *name) {
  auto *link = dynamic_cast<CIOObjectTCPServer *>(object);
  if (link == nullptr || Link == nullptr || Link->peerRequests.size() >= kPeerRequestCap) return;
  Link->peerRequests.push_back({link, 0, name != nullptr ? name : L"", L"", true});
  LinkWake();
}

void CCalcPeerListener::IOPeerWithdrawn(CIOObject *object, uint64_t request) {
  if (Link == nullptr) return;
  auto &waiting = Link->peerRequests;
  waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                               [&](const TPeerRequest &r) { return r.link == object && r.request == request; }),
                waiting.end());
  // Whether its question is still open is for the calculator thread to see; peerAsked changes
  // under the lock.
  if (Link->peerAsked.link == object && Link->peerAsked.request == request) {
    Link->peerAskedGone = request;
    LinkWake();
  }
}

void CLink::AskNextPeer() {
  uint64_t gone = 0;
  {
    CHeld held(IOManager().Lock());
    gone = peerAskedGone;
    peerAskedGone = 0;
  }
  // The asker went: its question leaves the screen (the answer it gives reaches no one).
  if (gone != 0 && peerQuestionOpen && peerQuestion != nullptr && peerAsked.request == gone) peerQuestion->Click(false);
  if (peerQuestionOpen || Desktop == nullptr) return;
  {
    CHeld held(IOManager().Lock());
    if (peerRequests.empty()) return;
    peerAsked = peerRequests.front();
    peerRequests.erase(peerRequests.begin());
  }
  peerQuestionOpen = true;
  if (peerAsked.refused) {
    new CMessageBox(
        Desktop, CResourceFile::StringFromID(kRefusedId, 0), peerAsked.name.c_str(), &ErrorBitmap,
        [](Cwindow *, bool, void *) {
          if (Link != nullptr) Link->peerQuestionOpen = false;
        },
        false, true, 0, 0, nullptr);
    return;
  }
  // The peer's name and the code its screen shows too, what to compare, and a warning when the
  // name or id stood for another key.
  std::wstring named = peerAsked.name + L"  " + peerAsked.code + L"\n";
  if (peerAsked.otherKey) named += std::wstring(CResourceFile::StringFromID(kOtherKeyId, 0)) + L"\n";
  named += CResourceFile::StringFromID(kCompareCodeId, 0);
  peerQuestion = new CMessageBox(
      Desktop, CResourceFile::StringFromID(kConnectToId, 0), named.c_str(), &QuestionBitmap,
      [](Cwindow *, bool ok, void *) {
        if (Link == nullptr) return;
        Link->peerQuestionOpen = false;
        Link->peerQuestion = nullptr;
        if (Link->peerAsked.link != nullptr) Link->peerAsked.link->AnswerPeer(Link->peerAsked.request, ok);
      },
      true, false, 0, 0, nullptr);
}
