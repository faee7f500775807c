#include "io/tcp_connection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/tcp_link.h"
#include "io/tcp_socket.h"
#include "runtime/clock.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

constexpr int kConnectMs = 3000;
// An incoming peer sends its beacon and pairs at once; one that stays silent holds its slot this
// long at most for each step (and less when the slots are wanted).
constexpr int kGreetingMs = 3000;
constexpr uint32_t kConsentMs = 60000;
constexpr uint32_t kConsentPollMs = 50;
constexpr size_t kChunkBytes = 57344;
constexpr uint32_t kKeepAliveMs = 3000;
constexpr uint32_t kRecentMs = 200;
constexpr int kBusyPollMs = 10, kIdlePollMs = 100;

uint32_t Elapsed(uint32_t since, uint32_t now) { return now - since; }

// The event that wakes a connection's thread (-1 when none could be made: the thread then only
// looks at its queue between waits).
int OpenWakeEvent() { return eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

}  // namespace

CTcpConnection::CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, const sockaddr_storage& to, uint64_t peer,
                               const wchar_t* name, const TLinkKey* expect)
    : link(link),
      manager(manager),
      incoming(false),
      address(to),
      wakeEvent(OpenWakeEvent()),
      peerId(peer),
      expecting(expect != nullptr) {
  if (expect != nullptr) expected = *expect;
  if (name != nullptr) std::wcsncpy(peerName, name, std::size(peerName) - 1);
  thread = std::thread([this] { Run(); });
}

CTcpConnection::CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, int accepted,
                               const sockaddr_storage& from)
    : link(link),
      manager(manager),
      incoming(true),
      address(from),
      socket(accepted),
      wakeEvent(OpenWakeEvent()),
      expecting(false) {
  thread = std::thread([this] { Run(); });
}

CTcpConnection::~CTcpConnection() {
  Stop();
  if (thread.joinable()) thread.join();
  if (wakeEvent >= 0) close(wakeEvent);
}

std::string CTcpConnection::PeerAddress() const {
  if (address.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
    return std::string(reinterpret_cast<const char*>(&in6.sin6_addr), sizeof in6.sin6_addr);
  }
  const auto& in4 = reinterpret_cast<const sockaddr_in&>(address);
  return std::string(reinterpret_cast<const char*>(&in4.sin_addr), sizeof in4.sin_addr);
}

void CTcpConnection::Stop() {
  stop = true;
  Wake();
}

void CTcpConnection::Wake() {
  const uint64_t one = 1;
  // A failure means a full counter: the thread is woken already.
  if (wakeEvent >= 0) {
    [[maybe_unused]] const ssize_t written = write(wakeEvent, &one, sizeof one);
  }
}

void CTcpConnection::Run() {
  if (!incoming) socket = ConnectTo(address, kConnectMs);
  if (socket >= 0 && MakeNonBlocking(socket) && Greet() && Pair() && AwaitConsent()) {
    Bind();
    Serve();
  }
  if (holding) {
    CHeld held(manager->Lock());
    link->ReleaseQuestion(this, answer.load() != 0);
  }
  Drop();
  finished = true;
}

bool CTcpConnection::Greet() {
  uint8_t beacon[kBeaconBytes];
  if (!incoming) {
    {
      CHeld held(manager->Lock());
      link->BeaconBytes(beacon);
    }
    return SendAll(socket, beacon, sizeof beacon, kGreetingMs);
  }
  TTcpBeacon greeting;
  if (!ReceiveOpening(beacon, sizeof beacon) || !ReadBeacon(beacon, sizeof beacon, greeting)) return false;
  std::memcpy(peerName, greeting.name, sizeof peerName);
  peerId = greeting.peerId;
  CHeld held(manager->Lock());
  return greeting.peerId != 0 && greeting.peerId != link->PeerId() && !link->LinkedTo(greeting.peerId, this);
}

bool CTcpConnection::ReceiveOpening(uint8_t* bytes, size_t length) {
  const uint32_t start = KeldaGetNow();
  while (length > 0 && !stop) {
    const ssize_t n = recv(socket, bytes, length, 0);
    if (n > 0) {
      bytes += n;
      length -= size_t(n);
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
    const uint32_t waited = Elapsed(start, KeldaGetNow());
    if (waited >= uint32_t(kGreetingMs)) return false;
    // The wake event ends the wait when the link wants the slot back.
    pollfd entries[] = {{socket, POLLIN, 0}, {wakeEvent, POLLIN, 0}};
    poll(entries, wakeEvent >= 0 ? 2 : 1, int(uint32_t(kGreetingMs) - waited));
  }
  return length == 0;
}

bool CTcpConnection::SendFrame(uint8_t kind, const uint8_t* body, size_t length) {
  const std::vector<uint8_t> frame = MakePairFrame(kind, body, length);
  return SendAll(socket, frame.data(), frame.size(), kGreetingMs);
}

bool CTcpConnection::ReceiveFrame(uint8_t kind, std::vector<uint8_t>& body) {
  uint8_t frame[kPairFrameMaxBytes];
  if (PairBodyBytes(kind) == 0 || !ReceiveOpening(frame, kPacketHeadBytes)) return false;
  const size_t total = kPacketHeadBytes + size_t(ReadBigEndian32(frame + 2));
  if (frame[0] != kPacketSealed || total != kPairFrameHeadBytes + PairBodyBytes(kind)) return false;
  return ReceiveOpening(frame + kPacketHeadBytes, total - kPacketHeadBytes) && ReadPairFrame(frame, total, kind, body);
}

bool CTcpConnection::Pair() {
  TLinkKeyPair identity;
  {
    CHeld held(manager->Lock());
    identity = link->identityKey;
  }
  TPairOwn own;
  if (!NewPairOwn(identity, own)) return false;
  uint8_t hello[kPairHelloBytes], commitment[kPairCommitBytes], proof[kPairProofBytes];
  own.Hello().Write(hello);
  auto agreed = std::make_shared<CLinkSession>();
  std::vector<uint8_t> body;
  TPairHello peer;
  if (incoming) {
    // This side shows its hello last: it is bound to it before it sees the opener's.
    PairCommitment(own.Hello(), commitment);
    if (!SendFrame(kPairCommitKind, commitment, sizeof commitment) || !ReceiveFrame(kPairHelloKind, body)) return false;
    peer = TPairHello::Read(body.data());
    peerKey = peer.lasting;
    // With this side's hello the opener knows the code: a peer not paired yet gets it only while
    // the link has room for one more question, so that no one tries codes unseen and unbounded.
    {
      CHeld held(manager->Lock());
      if (!link->IsPaired(peerKey) && !(holding = link->HoldQuestion(this))) return false;
    }
    if (!SendFrame(kPairHelloKind, hello, sizeof hello) || !agreed->Agree(own, peer, false) ||
        !ReceiveFrame(kPairConfirmKind, body) || !agreed->PeerConfirmed(body.data()))
      return false;
    agreed->Confirmation(proof);
    if (!SendFrame(kPairConfirmKind, proof, sizeof proof)) return false;
  } else {
    if (!ReceiveFrame(kPairCommitKind, body)) return false;
    std::memcpy(commitment, body.data(), sizeof commitment);
    if (!SendFrame(kPairHelloKind, hello, sizeof hello) || !ReceiveFrame(kPairHelloKind, body)) return false;
    peer = TPairHello::Read(body.data());
    peerKey = peer.lasting;
    // Linking again goes on only with the peer that holds the remembered key: another learns
    // nothing but this calculator's public keys.
    if (!PairCommits(peer, commitment) || (expecting && !LinkSameBytes(peerKey.data(), expected.data(), kLinkKeyBytes)))
      return false;
    if (!agreed->Agree(own, peer, true)) return false;
    agreed->Confirmation(proof);
    if (!SendFrame(kPairConfirmKind, proof, sizeof proof) || !ReceiveFrame(kPairConfirmKind, body) ||
        !agreed->PeerConfirmed(body.data()))
      return false;
  }
  CHeld held(manager->Lock());
  if (peerKey == identity.shown) return false;  // its own key
  // A peer id or a name that another key stands for (copied from a beacon, or a calculator that
  // made itself a new key): its user is asked, and told so.
  otherKey = link->IdTaken(peerId, peerKey) || link->NameTaken(peerName, peerKey);
  session = agreed;
  greeted = true;
  return true;
}

bool CTcpConnection::AwaitConsent() {
  bool known = false;
  uint64_t asked = 0;
  {
    CHeld held(manager->Lock());
    known = link->IsPaired(peerKey);
    if (known) {
      answer = 1;
    } else {
      // One question at a time for each address: more connections from it are refused. (An
      // incoming peer holds one of the link's few question places since its pairing; a connection
      // this calculator's user opened needs none, so that no one keeps the user's own links out.)
      if (link->AskingFrom(PeerAddress())) return false;
      asked = link->AskPeer(peerId, peerName, session->Code(), otherKey, question);
      if (asked == 0) return false;
    }
  }
  bool consentSent = false, peerConsented = false, agreedBoth = false;
  std::vector<uint8_t> body;
  for (uint32_t waited = 0; waited < kConsentMs && !stop; waited += kConsentPollMs) {
    const int given = answer.load();
    if (given < 0) break;
    if (given > 0 && !consentSent) {
      uint8_t proof[kPairProofBytes];
      session->Consent(proof);
      if (!SendFrame(kPairConsentKind, proof, sizeof proof)) break;
      consentSent = true;
    }
    if (consentSent && peerConsented) {
      agreedBoth = true;
      break;
    }
    // The peer's consent, or its going: anything else before its consent ends the connection.
    pollfd entry{socket, POLLIN, 0};
    if (poll(&entry, 1, int(kConsentPollMs)) > 0) {
      if (peerConsented || !ReceiveFrame(kPairConsentKind, body) || !session->PeerConsented(body.data())) break;
      peerConsented = true;
    }
  }
  question = 0;
  CHeld held(manager->Lock());
  // An answer that comes after this finds no question: the asker has gone.
  if (asked != 0 && answer.load() == 0) link->WithdrawQuestion(asked);
  if (agreedBoth && !known) link->Pair(peerKey, peerName);
  // The calculator linked to went without its user's OK while this one did not refuse: the user
  // is told, and what was queued for it waits.
  if (!agreedBoth && !incoming && !stop && answer.load() >= 0) link->PeerRefused(peerId, peerName);
  return agreedBoth;
}

void CTcpConnection::Bind() {
  CHeld held(manager->Lock());
  link->ProveId(peerId, peerKey);
  // The endpoint follows the proven key, not the announced id: a peer coming back finds its queue.
  uint64_t keyId = 0;
  std::memcpy(&keyId, peerKey.data(), sizeof keyId);
  CIOEndPoint* endPoint = manager->GetEndPoint(link, keyId | 1);
  // An older connection of the same key (a peer back before this side saw it go) gives way.
  link->StopOthersOf(endPoint->id, this);
  endPoint->session = session;
  endPointId = endPoint->id;
  linked = true;
  manager->OnIORFEvent(link, 1);
}

void CTcpConnection::Serve() {
  std::vector<uint8_t> buffer(kChunkBytes);
  // The sealed bytes being sent, and the queued message they carry (none for a keep-alive).
  std::vector<uint8_t> wire;
  TIOMessage* current = nullptr;
  bool sending = false;
  size_t offset = 0;
  // The accepting side speaks at once.
  uint32_t lastReceive = KeldaGetNow(), lastSend = incoming ? lastReceive - kKeepAliveMs : lastReceive;
  bool alive = true;
  while (alive && !stop) {
    const uint32_t now = KeldaGetNow();
    bool busy = false;
    const ssize_t got = recv(socket, buffer.data(), buffer.size(), 0);
    if (got > 0) {
      CHeld held(manager->Lock());
      CIOEndPoint* endPoint = manager->FindEndPoint(endPointId);
      alive =
          endPoint != nullptr && endPoint->object == link && endPoint->DataPresent(buffer.data(), size_t(got), true);
      lastReceive = now;
      busy = true;
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      alive = false;
    }
    if (alive && !sending) {
      {
        CHeld held(manager->Lock());
        CIOEndPoint* endPoint = manager->FindEndPoint(endPointId);
        alive = endPoint != nullptr && endPoint->object == link;
        current = alive ? endPoint->TakeFront() : nullptr;
      }
      // Sealed outside the lock: the message is marked being written and stays as it is.
      if (alive && (current != nullptr || Elapsed(lastSend, now) >= kKeepAliveMs)) {
        sending = current != nullptr ? session->Seal(current->data, size_t(current->size), wire)
                                     : session->Seal(nullptr, 0, wire);
        alive = sending;
        offset = 0;
      }
    }
    if (alive && sending) {
      const size_t n = std::min<size_t>(kChunkBytes, wire.size() - offset);
      const ssize_t sent = send(socket, wire.data() + offset, n, MSG_NOSIGNAL);
      if (sent > 0) {
        offset += size_t(sent);
        lastSend = now;
        busy = true;
      } else if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        alive = false;
      }
      if (offset == wire.size()) {
        sending = false;
        if (current != nullptr) {
          CHeld held(manager->Lock());
          CIOEndPoint* endPoint = manager->FindEndPoint(endPointId);
          if (endPoint != nullptr)
            endPoint->FinishFront(current);
          else
            current->Delete();
          current = nullptr;
        }
      }
    }
    if (Elapsed(lastReceive, now) > CIOObjectTCPServer::kIdleMs) alive = false;
    if (alive && !busy) {
      pollfd entries[] = {{socket, short(POLLIN | (sending ? POLLOUT : 0)), 0}, {wakeEvent, POLLIN, 0}};
      poll(entries, wakeEvent >= 0 ? 2 : 1, Elapsed(lastReceive, now) < kRecentMs ? kBusyPollMs : kIdlePollMs);
      // Woken: the event is emptied, and the next pass takes the queued message.
      uint64_t wakes = 0;
      if (entries[1].revents & POLLIN) {
        [[maybe_unused]] const ssize_t taken = read(wakeEvent, &wakes, sizeof wakes);
      }
    }
  }
  if (current != nullptr) {
    CHeld held(manager->Lock());
    current->flags &= uint8_t(~kIOMessageBeingWritten);
    current->Delete();
  }
}

void CTcpConnection::Drop() {
  sockClose(socket);
  socket = -1;
  if (!linked) return;
  CHeld held(manager->Lock());
  linked = false;
  // Only the connection the endpoint is bound to ends it: a newer one of the same key took it over.
  if (link->BoundElsewhere(endPointId, this)) return;
  CIOEndPoint* endPoint = manager->FindEndPoint(endPointId);
  if (endPoint != nullptr && endPoint->object == link) endPoint->Sleep(KeldaGetNow() + link->TimeOut());
  manager->OnIORFEvent(link, 0);
}
