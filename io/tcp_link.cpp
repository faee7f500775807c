#include "io/tcp_link.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>

#include "io/tcp_connection.h"
#include "io/tcp_socket.h"
#include "runtime/clock.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

constexpr char kInterfaceVariable[] = "KELDA_NET_INTERFACE";
constexpr char kLoopbackAddress[] = "127.0.0.1";
constexpr size_t kMaxConnections = 8;
// Connections stopped for a newer one end within moments; until they are reaped they keep their
// threads, up to this many in all.
constexpr size_t kMaxThreads = 2 * kMaxConnections;
// Beacons read in one upkeep pass at most.
constexpr int kBeaconsPerPass = 64;

uint64_t RandomPeerId() {
  std::random_device device;
  uint64_t id = 0;
  while (id == 0) id = uint64_t(device()) << 32 | device();
  return id;
}

bool ParseAddress(const std::string& text, in_addr& out) { return inet_pton(AF_INET, text.c_str(), &out) == 1; }
bool ParseAddress(const std::string& text, in6_addr& out) { return inet_pton(AF_INET6, text.c_str(), &out) == 1; }

bool IsLoopback(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET6)
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
  return address.ss_family == AF_INET &&
         reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr == htonl(INADDR_LOOPBACK);
}

void SetPort(sockaddr_storage& address, uint16_t port) {
  if (address.ss_family == AF_INET6)
    reinterpret_cast<sockaddr_in6&>(address).sin6_port = htons(port);
  else
    reinterpret_cast<sockaddr_in&>(address).sin_port = htons(port);
}

// The address to send beacons to: the loopback address of the family, or its group.
sockaddr_storage BeaconAddress(int family, bool loopback) {
  sockaddr_storage to{};
  to.ss_family = sa_family_t(family);
  if (family == AF_INET6) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(to);
    if (loopback)
      in6.sin6_addr = in6addr_loopback;
    else
      inet_pton(AF_INET6, kDiscoveryGroup6, &in6.sin6_addr);
  } else {
    auto& in4 = reinterpret_cast<sockaddr_in&>(to);
    if (loopback)
      in4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    else
      inet_pton(AF_INET, kDiscoveryGroup, &in4.sin_addr);
  }
  return to;
}

}  // namespace

CIOObjectTCPServer* CIOObjectTCPServer_Create() { return new CIOObjectTCPServer; }

CIOObjectTCPServer::CIOObjectTCPServer(CIOManager* owner) : manager(owner != nullptr ? owner : &IOManager()) {
  identity.peerId = RandomPeerId();
  // Without a store the key lasts for this run.
  LinkNewKeyPair(identityKey);
  std::wcsncpy(identity.name, L"Kelda", kBeaconNameUnits - 1);
  if (const char* named = std::getenv(kInterfaceVariable); named != nullptr && *named != 0) interfaceAddress = named;
}

CIOObjectTCPServer::~CIOObjectTCPServer() {
  Close();
  std::vector<std::unique_ptr<CTcpConnection>> ending;
  {
    CHeld held(manager->Lock());
    ending.swap(connections);
  }
  ending.clear();  // joins the threads, without the lock they take
  CloseSockets();
}

void CIOObjectTCPServer::SetIdentity(const wchar_t* name, uint64_t peerId) {
  CHeld held(manager->Lock());
  std::memset(identity.name, 0, sizeof identity.name);
  if (name != nullptr) std::wcsncpy(identity.name, name, kBeaconNameUnits - 1);
  if (peerId != 0) identity.peerId = peerId;
}

void CIOObjectTCPServer::SetInterface(const std::string& address) {
  CHeld held(manager->Lock());
  interfaceAddress = address;
  CloseSockets();
}

bool CIOObjectTCPServer::Loopback() const {
  in6_addr address6{};
  return interfaceAddress == kLoopbackAddress ||
         (ParseAddress(interfaceAddress, address6) && IN6_IS_ADDR_LOOPBACK(&address6));
}

void CIOObjectTCPServer::OpenSockets() {
  in_addr address{};
  in6_addr address6{};
  const uint16_t ports = Loopback() ? kLoopbackPorts : 1;
  if (ParseAddress(interfaceAddress, address)) {
    family = AF_INET;
    discoverySocket = OpenDiscoverySocket(address, Loopback(), kDiscoveryPort, ports, discoveryPort);
    listenSocket = OpenListenSocket(address, listenPort);
  } else if (ParseAddress(interfaceAddress, address6)) {
    family = AF_INET6;
    discoverySocket = OpenDiscoverySocket6(Loopback(), kDiscoveryPort, ports, discoveryPort);
    listenSocket = OpenListenSocket6(address6, listenPort);
  } else {
    return;
  }
  if (discoverySocket < 0 || listenSocket < 0) CloseSockets();
  nextBeacon = KeldaGetNow();
}

void CIOObjectTCPServer::CloseSockets() {
  if (discoverySocket >= 0) close(discoverySocket);
  if (listenSocket >= 0) close(listenSocket);
  discoverySocket = listenSocket = -1;
  discoveryPort = listenPort = 0;
}

void CIOObjectTCPServer::BeaconBytes(uint8_t out[kBeaconBytes]) const {
  TTcpBeacon beacon = identity;
  if (peerListener != nullptr) {
    wchar_t name[kBeaconNameUnits] = {};
    if (peerListener->IOOwnName(name, kBeaconNameUnits)) std::wmemcpy(beacon.name, name, kBeaconNameUnits);
  }
  beacon.port = listenPort;
  WriteBeacon(beacon, out);
}

void CIOObjectTCPServer::SendBeacon() {
  uint8_t bytes[kBeaconBytes];
  BeaconBytes(bytes);
  sockaddr_storage to = BeaconAddress(family, Loopback());
  const uint16_t ports = Loopback() ? kLoopbackPorts : 1;
  for (uint16_t i = 0; i < ports; ++i) {
    SetPort(to, uint16_t(kDiscoveryPort + i));
    sendto(discoverySocket, bytes, sizeof bytes, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
           AddressLength(to));
  }
}

void CIOObjectTCPServer::ReadBeacons(uint32_t now) {
  uint8_t bytes[kBeaconBytes + 1];
  for (int i = 0; i < kBeaconsPerPass; ++i) {
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n =
        recvfrom(discoverySocket, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0) return;  // nothing more (or an error: the next pass tries again)
    TTcpBeacon beacon;
    if (from.ss_family != family || !ReadBeacon(bytes, size_t(n), beacon)) continue;
    if (beacon.peerId == identity.peerId || beacon.peerId == 0 || beacon.port == 0 || beacon.port > 0xFFFF) continue;
    // Only the sender's own address is connected to: a host name in the beacon could steer the
    // connection anywhere, and on the loopback address nothing else is ever reached.
    if (Loopback() && !IsLoopback(from)) continue;
    CIOConnectionTarget target{kNetworkTargetKind, {}, beacon.peerId, this};
    std::wmemcpy(target.name, beacon.name, kBeaconNameUnits);
    target.expiry = now + kTargetMs;
    target.port = beacon.port;
    SetPort(from, uint16_t(beacon.port));
    static_assert(sizeof(sockaddr_in6) <= sizeof target.address);
    std::memcpy(target.address, &from, AddressLength(from));
    manager->UpdateConnectionTargets(target);
  }
}

bool CIOObjectTCPServer::FreeSlot() {
  size_t held = 0;
  CTcpConnection* oldestSilent = nullptr;
  for (const auto& connection : connections) {
    // A stopped connection's slot is free already: it goes at the next reaping.
    if (connection->Finished() || connection->Stopping()) continue;
    ++held;
    if (oldestSilent == nullptr && connection->Greeting()) oldestSilent = connection.get();
  }
  if (held < kMaxConnections) return true;
  if (oldestSilent == nullptr) return false;
  oldestSilent->Stop();
  return true;
}

void CIOObjectTCPServer::AcceptConnections() {
  for (;;) {
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const int accepted = accept(listenSocket, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (accepted < 0) return;
    if (from.ss_family != family || connections.size() >= kMaxThreads || !FreeSlot()) {
      sockClose(accepted);
      continue;
    }
    connections.push_back(std::make_unique<CTcpConnection>(this, manager, accepted, from));
  }
}

void CIOObjectTCPServer::ReapConnections() {
  for (auto it = connections.begin(); it != connections.end();) {
    if ((*it)->Finished())
      it = connections.erase(it);  // the thread has ended: the join is immediate
    else
      ++it;
  }
}

void CIOObjectTCPServer::UpKeep() {
  CHeld held(manager->Lock());
  ReapConnections();
  if (!active.load() || closing) {
    if (discoverySocket >= 0) {
      CloseSockets();
      manager->RemoveTargetsOf(this);
    }
    return;
  }
  if (discoverySocket < 0) OpenSockets();
  if (discoverySocket < 0) return;
  const uint32_t now = KeldaGetNow();
  if (KeldaDeadlineReached(nextBeacon, now)) {
    SendBeacon();
    nextBeacon = now + kBeaconMs;
  }
  ReadBeacons(now);
  AcceptConnections();
}

std::optional<uint32_t> CIOObjectTCPServer::UpKeepDue(uint32_t now) const {
  CHeld held(manager->Lock());
  if (active.load() || discoverySocket >= 0 || !connections.empty()) return now + kPollMs;
  return std::nullopt;
}

void CIOObjectTCPServer::Close() {
  CHeld held(manager->Lock());
  closing = true;
  CloseConnections();
}

void CIOObjectTCPServer::CloseConnections() {
  CHeld held(manager->Lock());
  for (auto& connection : connections) connection->Stop();
}

bool CIOObjectTCPServer::HasPeer() const {
  CHeld held(manager->Lock());
  for (const auto& connection : connections)
    if (connection->Linked()) return true;
  return false;
}

namespace {

void CopyName(const wchar_t* name, uint16_t* out, long units) {
  long i = 0;
  for (; i < units - 1 && name[i] != 0; ++i) out[i] = uint16_t(name[i]);
  out[i] = 0;
}

}  // namespace

bool CIOObjectTCPServer::NetworkName(uint16_t* out, long units) const {
  CHeld held(manager->Lock());
  for (const auto& connection : connections) {
    if (!connection->Linked() || units <= 0) continue;
    // A peer that announced no name is shown by the name its endpoint gives it.
    const CIOEndPoint* endPoint = manager->FindEndPoint(connection->EndPointId());
    const std::wstring shown = connection->PeerName()[0] != 0 ? std::wstring(connection->PeerName())
                               : endPoint != nullptr          ? endPoint->GetCalcName()
                                                              : std::wstring();
    if (shown.empty()) continue;
    CopyName(shown.c_str(), out, units);
    return true;
  }
  return false;
}

bool CIOObjectTCPServer::PeerName(uint32_t endPointId, uint16_t* out, long units) const {
  CHeld held(manager->Lock());
  for (const auto& connection : connections) {
    if (!connection->Linked() || connection->EndPointId() != endPointId || units <= 0) continue;
    CopyName(connection->PeerName(), out, units);
    return true;
  }
  return false;
}

bool CIOObjectTCPServer::PeerAccepted(uint32_t endPointId) const {
  CHeld held(manager->Lock());
  for (const auto& connection : connections)
    if (connection->Linked() && connection->EndPointId() == endPointId) return true;
  return false;
}

bool CIOObjectTCPServer::PeerKey(uint32_t endPointId, TLinkKey& out) const {
  CHeld held(manager->Lock());
  for (const auto& connection : connections)
    if (connection->Linked() && connection->EndPointId() == endPointId) {
      out = connection->PeerKey();
      return true;
    }
  return false;
}

long CIOObjectTCPServer::ConnectionCount() const {
  CHeld held(manager->Lock());
  return long(connections.size());
}

bool CIOObjectTCPServer::LinkedTo(uint64_t peerId, const CTcpConnection* except) const {
  for (const auto& connection : connections)
    if (connection.get() != except && !connection->Finished() && connection->PeerId() == peerId) return true;
  return false;
}

bool CIOObjectTCPServer::AskingFrom(const std::string& address) const {
  for (const auto& connection : connections)
    if (connection->Asking() && connection->PeerAddress() == address) return true;
  return false;
}

void CIOObjectTCPServer::QueueMessage(CIOEndPoint* endPoint) {
  CHeld held(manager->Lock());
  for (auto& connection : connections)
    if (connection->Linked() && connection->EndPointId() == endPoint->id) connection->Wake();
}

void CIOObjectTCPServer::Connect(const CIOConnectionTarget& target) {
  CHeld held(manager->Lock());
  Open(target, nullptr);
}

void CIOObjectTCPServer::Relink(const CIOConnectionTarget& target) {
  CHeld held(manager->Lock());
  TLinkKey key;
  if (PairedKeyOf(target.name, key)) Open(target, &key);
}

void CIOObjectTCPServer::Open(const CIOConnectionTarget& target, const TLinkKey* expected) {
  if (closing || !active.load() || target.kind != kNetworkTargetKind || target.owner != this) return;
  if (LinkedTo(target.id, nullptr) || connections.size() >= kMaxThreads || !FreeSlot()) return;
  sockaddr_storage address{};
  static_assert(sizeof address <= sizeof target.address);
  std::memcpy(&address, target.address, sizeof address);
  if (address.ss_family != family || AddressLength(address) == 0) return;
  if (Loopback() && !IsLoopback(address)) return;
  connections.push_back(std::make_unique<CTcpConnection>(this, manager, address, target.id, target.name, expected));
}

void CIOObjectTCPServer::EndPointGone(CIOEndPoint* endPoint) {
  CHeld held(manager->Lock());
  for (auto& connection : connections)
    if (endPoint == nullptr || connection->EndPointId() == endPoint->id) connection->Stop();
}

void CIOObjectTCPServer::SetKeyStore(CIOLinkKeyStore* store) {
  CHeld held(manager->Lock());
  keyStore = store;
  if (store == nullptr) return;
  TLinkKey secret;
  TLinkKeyPair kept;
  if (store->LoadIdentity(secret) && LinkKeyPairOf(secret, kept))
    identityKey = kept;
  else
    store->SaveIdentity(identityKey.secret);
  paired = store->LoadPaired();
}

TLinkKey CIOObjectTCPServer::PublicKey() const {
  CHeld held(manager->Lock());
  return identityKey.shown;
}

bool CIOObjectTCPServer::IsPaired(const TLinkKey& key) const {
  CHeld held(manager->Lock());
  for (const TPairedPeer& peer : paired)
    if (LinkSameBytes(peer.key.data(), key.data(), key.size())) return true;
  return false;
}

std::vector<TPairedPeer> CIOObjectTCPServer::PairedPeers() const {
  CHeld held(manager->Lock());
  return paired;
}

void CIOObjectTCPServer::Forget(const TLinkKey& key) {
  CHeld held(manager->Lock());
  std::erase_if(paired, [&](const TPairedPeer& peer) { return peer.key == key; });
  if (keyStore != nullptr) keyStore->SavePaired(paired);
}

bool CIOObjectTCPServer::PairedKeyOf(const wchar_t* name, TLinkKey& key) const {
  // The latest pairing of the name: pairings are kept in the order they were last linked.
  for (auto it = paired.rbegin(); it != paired.rend(); ++it)
    if (name != nullptr && name[0] != 0 && it->name == name) {
      key = it->key;
      return true;
    }
  return false;
}

void CIOObjectTCPServer::Pair(const TLinkKey& key, const wchar_t* name) {
  CHeld held(manager->Lock());
  for (auto it = paired.begin(); it != paired.end(); ++it)
    if (it->key == key) {
      paired.erase(it);
      break;
    }
  paired.push_back({key, name != nullptr ? name : L""});
  if (keyStore != nullptr) keyStore->SavePaired(paired);
}

bool CIOObjectTCPServer::IdTaken(uint64_t peerId, const TLinkKey& key) const {
  const auto found = provenIds.find(peerId);
  return found != provenIds.end() && found->second != key;
}

void CIOObjectTCPServer::ProveId(uint64_t peerId, const TLinkKey& key) { provenIds[peerId] = key; }

bool CIOObjectTCPServer::NameTaken(const wchar_t* name, const TLinkKey& key) const {
  TLinkKey kept;
  return PairedKeyOf(name, kept) && kept != key;
}

bool CIOObjectTCPServer::HoldQuestion(const CTcpConnection* connection) {
  const uint32_t now = KeldaGetNow();
  std::erase_if(questionHolds, [&](const TQuestionHold& hold) {
    return hold.connection == nullptr && KeldaDeadlineReached(hold.until, now);
  });
  if (questionHolds.size() >= kMaxQuestions) return false;
  questionHolds.push_back({connection, 0});
  return true;
}

void CIOObjectTCPServer::ReleaseQuestion(const CTcpConnection* connection, bool answered) {
  for (auto it = questionHolds.begin(); it != questionHolds.end(); ++it) {
    if (it->connection != connection) continue;
    if (answered) {
      questionHolds.erase(it);
    } else {
      it->connection = nullptr;
      // Never 0, which stands for no time.
      it->until = (KeldaGetNow() + kBrokenOffMs) | 1;
    }
    return;
  }
}

void CIOObjectTCPServer::StopOthersOf(uint32_t endPointId, const CTcpConnection* keep) {
  for (auto& connection : connections)
    if (connection.get() != keep && connection->Linked() && connection->EndPointId() == endPointId) connection->Stop();
}

bool CIOObjectTCPServer::BoundElsewhere(uint32_t endPointId, const CTcpConnection* except) const {
  for (const auto& connection : connections)
    if (connection.get() != except && connection->Linked() && connection->EndPointId() == endPointId) return true;
  return false;
}

uint64_t CIOObjectTCPServer::AskPeer(uint64_t peerId, const wchar_t* name, const std::wstring& code, bool otherKey,
                                     std::atomic<uint64_t>& question) {
  if (peerListener == nullptr) return 0;
  const uint64_t request = ++lastQuestion;
  question = request;
  peerListener->IOPeerAsking(this, {request, peerId, name, code.c_str(), otherKey});
  return request;
}

void CIOObjectTCPServer::WithdrawQuestion(uint64_t request) {
  if (peerListener != nullptr) peerListener->IOPeerWithdrawn(this, request);
}

void CIOObjectTCPServer::PeerRefused(uint64_t peerId, const wchar_t* name) {
  if (peerListener != nullptr) peerListener->IOPeerRefused(this, peerId, name);
}

void CIOObjectTCPServer::AnswerPeer(uint64_t request, bool accept) {
  CHeld held(manager->Lock());
  for (auto& connection : connections)
    if (request != 0 && connection->Question() == request) connection->Answer(accept);
}
