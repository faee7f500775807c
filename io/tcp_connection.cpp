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

using CHeld = std::lock_guard<std::recursive_mutex>;

constexpr int kConnectMs = 3000;
// An incoming peer sends its beacon at once; one that stays silent holds its slot this long at
// most (and less when the slots are wanted).
constexpr int kGreetingMs = 3000;
constexpr uint32_t kConsentMs = 60000;
constexpr uint32_t kConsentPollMs = 50;
constexpr size_t kChunkBytes = 57344;
constexpr uint32_t kKeepAliveMs = 3000;
constexpr uint32_t kRecentMs = 200;
constexpr int kBusyPollMs = 10, kIdlePollMs = 100;
// A sealed packet of a kind other than 0: taken without a check and dropped, it only shows the
// connection is alive.
constexpr uint8_t kKeepAlive[] = {kPacketSealed, 0, 0, 0, 0, 3, 0, 0, 1};

uint32_t Elapsed(uint32_t since, uint32_t now) { return now - since; }

// The event that wakes a connection's thread (-1 when none could be made: the thread then only
// looks at its queue between waits).
int OpenWakeEvent() { return eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

}  // namespace

CTcpConnection::CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, const sockaddr_storage& to, uint64_t peer,
                               const wchar_t* name)
    : link(link), manager(manager), incoming(false), address(to), wakeEvent(OpenWakeEvent()), peerId(peer) {
  if (name != nullptr) std::wcsncpy(peerName, name, std::size(peerName) - 1);
  thread = std::thread([this] { Run(); });
}

CTcpConnection::CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, int accepted,
                               const sockaddr_storage& from)
    : link(link), manager(manager), incoming(true), address(from), socket(accepted), wakeEvent(OpenWakeEvent()) {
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
  if (socket >= 0 && MakeNonBlocking(socket) && Greet() && (!incoming || AwaitConsent())) {
    Bind();
    Serve();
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
  if (!ReceiveGreeting(beacon, sizeof beacon) || !ReadBeacon(beacon, sizeof beacon, greeting)) return false;
  greeted = true;
  std::memcpy(peerName, greeting.name, sizeof peerName);
  peerId = greeting.peerId;
  CHeld held(manager->Lock());
  return greeting.peerId != 0 && greeting.peerId != link->PeerId() && !link->LinkedTo(greeting.peerId, this);
}

bool CTcpConnection::ReceiveGreeting(uint8_t* bytes, size_t length) {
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

bool CTcpConnection::AwaitConsent() {
  {
    CHeld held(manager->Lock());
    const int answer = link->PeerAnswer(peerId);
    if (answer != 0) return answer > 0;
    // One question at a time for each address: more connections from it are refused.
    if (link->AskingFrom(PeerAddress())) return false;
    asking = true;
    if (!link->AskPeer(peerId, peerName)) {
      asking = false;
      return false;
    }
  }
  bool accepted = false;
  for (uint32_t waited = 0; waited < kConsentMs && !stop; waited += kConsentPollMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kConsentPollMs));
    CHeld held(manager->Lock());
    const int answer = link->PeerAnswer(peerId);
    if (answer != 0) {
      accepted = answer > 0;
      break;
    }
  }
  asking = false;
  return accepted;
}

void CTcpConnection::Bind() {
  CHeld held(manager->Lock());
  endPointId = manager->GetEndPoint(link, peerId)->id;
  linked = true;
  manager->OnIORFEvent(link, 1);
}

void CTcpConnection::Serve() {
  std::vector<uint8_t> buffer(kChunkBytes);
  TIOMessage* current = nullptr;
  bool fromQueue = false;
  long offset = 0;
  // The accepting side speaks at once, so that the connecting side knows it was accepted.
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
      heard = true;
      busy = true;
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      alive = false;
    }
    if (alive && current == nullptr) {
      CHeld held(manager->Lock());
      CIOEndPoint* endPoint = manager->FindEndPoint(endPointId);
      alive = endPoint != nullptr && endPoint->object == link;
      // An outgoing connection's queue waits until the peer spoke: its user accepted the link.
      current = alive && (incoming || heard) ? endPoint->TakeFront() : nullptr;
      fromQueue = current != nullptr;
      if (current == nullptr && Elapsed(lastSend, now) >= kKeepAliveMs)
        current = TIOMessage::Copy(kKeepAlive, sizeof kKeepAlive);
      offset = 0;
    }
    if (alive && current != nullptr) {
      const size_t n = std::min<size_t>(kChunkBytes, size_t(current->size - offset));
      const ssize_t sent = send(socket, current->data + offset, n, MSG_NOSIGNAL);
      if (sent > 0) {
        offset += long(sent);
        lastSend = now;
        busy = true;
      } else if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        alive = false;
      }
      if (offset == current->size) {
        CHeld held(manager->Lock());
        CIOEndPoint* endPoint = fromQueue ? manager->FindEndPoint(endPointId) : nullptr;
        if (endPoint != nullptr)
          endPoint->FinishFront(current);
        else
          current->Delete();
        current = nullptr;
      }
    }
    // Until the peer first speaks its user is being asked, for as long as a question lasts.
    if (Elapsed(lastReceive, now) > (incoming || heard ? CIOObjectTCPServer::kIdleMs : kConsentMs)) alive = false;
    if (alive && !busy) {
      pollfd entries[] = {{socket, short(POLLIN | (current != nullptr ? POLLOUT : 0)), 0}, {wakeEvent, POLLIN, 0}};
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
  // Closed before the peer ever spoke: its user refused (or never answered).
  if (!incoming && !heard && !stop) link->PeerRefused(peerId, peerName);
  CIOEndPoint* endPoint = manager->FindEndPoint(endPointId);
  if (endPoint != nullptr && endPoint->object == link) endPoint->Sleep(KeldaGetNow() + link->TimeOut());
  linked = false;
  manager->OnIORFEvent(link, 0);
}
