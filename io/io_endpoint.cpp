/*
 * Holds one link's traffic: incoming bytes are assembled into packets, opened when a session
 * exists and offered to their takers, while messages to send wait in two queues. PostMessage fills
 * those queues; a writer takes a message with TakeFront and gives it back with FinishFront. The
 * queues and counters are guarded by the manager's lock, which the endpoint takes again while
 * holding it, so it has to be re-entrant. Messages are reference-counted, and each queue owns one
 * reference on what it holds.
 */
#include "io/io_endpoint.h"

#include <algorithm>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/screen_count.h"
#include "runtime/clock.h"

std::atomic<uint32_t> CIOEndPoint::IOEndPointId{6000};

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

}  // namespace

CIOEndPoint::CIOEndPoint(CIOManager* owner) : id(IOEndPointId++), manager(owner != nullptr ? owner : &IOManager()) {}

CIOEndPoint::~CIOEndPoint() {
  SendLargeFileClose();
  for (TLargeFileJob& job : largeFile.jobs) ReleaseMessage(job.message);
  for (TIOMessage* message : received) message->Delete();
  for (TIOMessage* message : urgent) message->Delete();
  for (TIOMessage* message : replaceable) message->Delete();
}

CCriticalSection& CIOEndPoint::Lock() const { return manager->Lock(); }

void CIOEndPoint::WakeUpKeep() const { manager->WakeUpKeep(); }

bool CIOEndPoint::DataPresent(const uint8_t* bytes, size_t count, bool shortForms) {
  return DataPresent(bytes, count, shortForms ? kAssembleShortForms : 0u);
}

bool CIOEndPoint::DataPresent(const uint8_t* bytes, size_t count, unsigned flags) {
  CHeld held(Lock());
  return assembly.DataPresent(bytes, count, flags, [this](TIOMessage* message) { ProcessNewPacket(message); });
}

void CIOEndPoint::DropPartialPacket() {
  CHeld held(Lock());
  assembly.Reset();
}

bool CIOEndPoint::IsCalc(const TCalcInfoExtended* other) const {
  CHeld held(Lock());
  return info != nullptr && other != nullptr && info->SameCalc(*other);
}

std::wstring CIOEndPoint::GetCalcName() const {
  CHeld held(Lock());
  return CalcDisplayName(info.get());
}

namespace {

// Whether the bytes a sealed packet carried are exactly one link packet (short forms allowed, as
// on the network link), other than a sealed one.
bool OnePacket(const std::vector<uint8_t>& bytes) {
  if (bytes.empty() || bytes[0] == kPacketSealed || !IsAcceptedPacketType(bytes[0])) return false;
  // Below the head's size there is no count to read, so only the exact length of a short form
  // passes.
  if (bytes.size() < kPacketHeadBytes) return bytes.size() == ShortFormSize(bytes[0], true);
  const uint32_t count = ReadBigEndian32(bytes.data() + 2);
  // An information record with the count 108 must be exactly 114 bytes; one more or less is
  // refused.
  return count <= PacketCountCap(bytes[0]) && bytes.size() == kPacketHeadBytes + count;
}

}  // namespace

void CIOEndPoint::ProcessNewPacket(TIOMessage* message) {
  CHeld held(Lock());
  if (session == nullptr) {
    ProcessPlainPacket(message);
    return;
  }
  // A packet that fails a check is dropped and the link kept; one out of sequence ends the link
  // (it relinks), so that nothing is lost unseen.
  std::vector<uint8_t> inner;
  // Under a session a packet of another type leaves opened false and is dropped like one that
  // fails to open.
  const bool opened = message->Type() == kPacketSealed && session->Open(message->data, size_t(message->size), inner);
  message->Delete();
  lastActivity = KeldaGetNow();
  if (session->Broken()) {
    if (object != nullptr) object->EndPointGone(this);
    return;
  }
  if (!opened || inner.empty() || !OnePacket(inner)) return;
  if (TIOMessage* carried = TIOMessage::Copy(inner.data(), long(inner.size()))) ProcessPlainPacket(carried);
}

// Takes over the message: each path frees it, hands it to a taker or queues it.
void CIOEndPoint::ProcessPlainPacket(TIOMessage* message) {
  lastActivity = KeldaGetNow();
  message->sourceEndPoint = id;
  message->UpdateNoUI(message->Type());
  if (message->Type() == kPacketSealed) {
    const auto* packet = reinterpret_cast<const TIOPacket*>(message->data);
    // A message too short to have byte 8 counts as kind 1 and is not decoded.
    const uint8_t kind = message->size > 8 ? message->data[8] : 1;
    const TIOPacket* checked = kind == 0 ? packet->CheckCrcDecryptDecompress() : nullptr;
    if (checked != nullptr && checked->AcknowledgementRequest() != 0) {
      uint8_t ack[kAcknowledgementBytes];
      TIOPacket::MakeAcknowledgement(checked->AcknowledgementRequest(), ack);
      if (TIOMessage* answer = TIOMessage::Copy(ack, sizeof ack)) PostMessage(answer);
    }
    // The check returns either the packet itself or another buffer; only the latter is freed here.
    if (checked != nullptr && checked != packet) TMultiBytePacket::Free(const_cast<TIOPacket*>(checked));
    message->Delete();
    return;
  }
  if (IsCalcInfo(message->data, message->size)) {
    if (info == nullptr) info = std::make_unique<TCalcInfoExtended>();
    info->Set(message->data);
  }
  if (message->Type() == kPacketSetClock) clockSet = 1;
  // The first taker to return true ends the path; the queue gets what is left, and when it is full
  // the new message is dropped.
  if (ProcessLargeFileReceivedMessage(message)) return;
  if (manager->OnIOEndPointMessage(this, message)) return;
  if (received.size() >= kReceivedQueueCap) {
    message->Delete();
    return;
  }
  received.push_back(message);
}

// Takes over the caller's reference, also when a message is refused.
bool CIOEndPoint::PostMessage(TIOMessage* message) {
  if (message == nullptr) return false;
  CHeld held(Lock());
  message->UpdateNoUI(message->Type());
  const uint8_t type = message->Type();
  if (message->priority == 0) {
    // Only the front can be being written.
    const bool frontWritten = !replaceable.empty() && replaceable.front()->Type() == type &&
                              (replaceable.front()->flags & kIOMessageBeingWritten);
    // One waiting message of a type is enough, and one being written does not count. With a single
    // one queued and being written, 1 > 1 is false and the new one is accepted; the next finds 2 >
    // 1 and is refused.
    const bool waiting = replaceableOfType[type] > (frontWritten ? 1 : 0);
    if (object == nullptr || waiting) {
      message->Delete();
      return false;
    }
  }
  if (urgent.size() + replaceable.size() >= kSendQueueCap || queuedBytes + message->size > kSendQueueBytesCap) {
    message->Delete();
    if (object != nullptr) object->EndPointGone(this);
    return false;
  }
  if (message->priority == 0) {
    replaceable.push_back(message);
    ++replaceableOfType[type];
  } else {
    urgent.push_back(message);
  }
  queuedBytes += message->size;
  if (object != nullptr) object->QueueMessage(this);
  return true;
}

// The caller must hold the lock. On true the queue's reference passes to the caller, who has to
// release it.
bool CIOEndPoint::Unqueue(TIOMessage* message) {
  for (std::deque<TIOMessage*>* queue : {&urgent, &replaceable}) {
    // The front in all but rare cases: found at once.
    auto found = std::find(queue->begin(), queue->end(), message);
    if (found == queue->end()) continue;
    queue->erase(found);
    queuedBytes -= message->size;
    if (queue == &replaceable) --replaceableOfType[message->Type()];
    return true;
  }
  return false;
}

// Drops the session, the partial packet and the waiting replaceable messages; urgent ones stay
// queued.
void CIOEndPoint::Sleep(uint32_t until) {
  CHeld held(Lock());
  expiry = until;
  object = nullptr;
  WakeUpKeep();
  session.reset();
  assembly.Reset();
  // The partition keeps the pointers to be dropped intact behind kept, where remove_if would leave
  // them unspecified. A message being written stays, as FinishFront has yet to deal with it.
  auto kept = std::stable_partition(replaceable.begin(), replaceable.end(),
                                    [](const TIOMessage* queued) { return queued->flags & kIOMessageBeingWritten; });
  for (auto it = kept; it != replaceable.end(); ++it) {
    --replaceableOfType[(*it)->Type()];
    queuedBytes -= (*it)->size;
    (*it)->Delete();
  }
  replaceable.erase(kept, replaceable.end());
}

long CIOEndPoint::PacketProgress() const {
  CHeld held(Lock());
  return assembly.Done();
}

void CIOEndPoint::ReportProgress(TIOMessage* message, bool receiving, long done) {
  manager->OnIOMessageProgress(this, message, receiving, done);
}

TIOMessage* CIOEndPoint::TakeFront() {
  CHeld held(Lock());
  if (urgent.empty() && replaceable.empty()) return nullptr;
  TIOMessage* message = !urgent.empty() ? urgent.front() : replaceable.front();
  // The second reference keeps the message alive while it is written outside the lock.
  message->AddReference();
  message->flags |= kIOMessageBeingWritten;
  return message;
}

void CIOEndPoint::FinishFront(TIOMessage* message) {
  CHeld held(Lock());
  message->flags &= uint8_t(~kIOMessageBeingWritten);
  if (message->Type() == kPacketScreen) Incdifpngcount();
  SendLargeFilePacketSent(message, false, message->size);
  // The first release is for the queue's reference, due only if the message was still queued; the
  // second is for the one from TakeFront.
  if (Unqueue(message)) message->Delete();
  message->Delete();
}

long CIOEndPoint::SendQueueCount() const {
  CHeld held(Lock());
  return long(urgent.size() + replaceable.size());
}

TIOMessage* CIOEndPoint::TakeReceived() {
  CHeld held(Lock());
  if (received.empty()) return nullptr;
  // The queue's reference goes to the caller with the message.
  TIOMessage* message = received.front();
  received.erase(received.begin());
  return message;
}

long CIOEndPoint::ReceivedCount() const {
  CHeld held(Lock());
  return long(received.size());
}
