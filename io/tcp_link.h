// The network link to other calculators: discovery by beacons, and links over TCP.
//
// While the user has the link on (its active byte), every 3 s the link sends its beacon and
// listens for others'; every calculator heard becomes a connection target for 10 s. Picking one
// (Connect) opens a TCP connection on a thread of its own, which starts with this calculator's
// beacon and then carries packets both ways. A calculator that is asked to link tells the
// listeners (IOPeerAsking) and serves the connection only once its user accepted that peer
// (AnswerPeer); until then nothing the peer sends is read. A connection silent for 10 s is
// dropped (each side sends a keep-alive every 3 s it has nothing else to send).
//
// The link works on one interface, named by the environment variable KELDA_NET_INTERFACE (an IPv4
// or IPv6 address) and 127.0.0.1 by default; beacons and connections use that address's family.
// On a loopback address (127.0.0.1, ::1) it binds and sends to that address only: each calculator
// takes the first free discovery port of a small range and sends its beacon to every port of it.
// On another address the beacons go to the multicast group 226.0.85.185, or ff15::51:756f:7276:656c
// on IPv6, on port 38812 (loop on, TTL 1).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "io/io_manager.h"
#include "io/tcp_beacon.h"

class CTcpConnection;

// Listeners of the network link's requests to link, and the source of the name it announces.
class CIOPeerListener {
 public:
  virtual ~CIOPeerListener() = default;
  // A peer asks to link (under the IO lock, on the link's thread): answer with AnswerPeer.
  virtual void IOPeerAsking(CIOObject* object, uint64_t peerId, const wchar_t* name) = 0;
  // The name this calculator announces, read afresh for every beacon (under the IO lock); false
  // leaves the link's own name (SetIdentity).
  virtual bool IOOwnName(wchar_t* /*out*/, long /*units*/) { return false; }
  // A peer this calculator linked to closed the link before accepting it (under the IO lock, on
  // the link's thread); what was queued for it waits.
  virtual void IOPeerRefused(CIOObject* /*object*/, uint64_t /*peerId*/, const wchar_t* /*name*/) {}
};

class CIOObjectTCPServer : public CIOObject {
 public:
  // A link of the manager (the global one by default).
  explicit CIOObjectTCPServer(CIOManager* manager = nullptr);
  ~CIOObjectTCPServer() override;

  long Kind() const override { return kTcpLinkKind; }
  uint32_t TimeOut() const override { return kIdleMs; }
  void UpKeep() override;
  void Close() override;
  void CloseConnections() override;
  bool HasPeer() const override;
  // The name of the first linked peer that accepted the link (an outgoing connection counts once
  // the peer spoke: until its user's OK it reads and sends nothing).
  bool NetworkName(uint16_t* out, long units) const override;
  bool PeerName(uint32_t endPointId, uint16_t* out, long units) const override;
  // A peer this calculator linked to (the user chose it), or one whose request the user accepted.
  bool PeerAccepted(uint32_t endPointId) const override;
  void Connect(const CIOConnectionTarget& target) override;
  void EndPointGone(CIOEndPoint* endPoint) override;
  void MessageQueued(CIOEndPoint* endPoint) override;

  // The link's name (used while its peer listener names no calculator) and peer id in its beacons.
  void SetIdentity(const wchar_t* name, uint64_t peerId);
  uint64_t PeerId() const { return identity.peerId; }
  // The interface address (an IPv4 or IPv6 address in text form); sockets reopen with it.
  void SetInterface(const std::string& address);
  // Whom to ask when a peer asks to link (null: every request is refused).
  void SetPeerListener(CIOPeerListener* listener) { peerListener = listener; }
  // The user's answer to a peer's request; an accepted peer is not asked again while the
  // program runs.
  void AnswerPeer(uint64_t peerId, bool accept);
  // The consent state of a peer (under the IO lock): 1 accepted, -1 refused, 0 not answered.
  int PeerAnswer(uint64_t peerId) const;
  // The discovery port this calculator listens on (0 while closed), and the TCP port it announces.
  uint16_t DiscoveryPort() const { return discoveryPort; }
  uint16_t ListenPort() const { return listenPort; }
  // The connections, linked or not.
  long ConnectionCount() const;

  static constexpr uint32_t kIdleMs = 10000;
  static constexpr uint32_t kBeaconMs = 3000;
  static constexpr uint32_t kTargetMs = 10000;
  static constexpr uint16_t kLoopbackPorts = 32;

 private:
  friend class CTcpConnection;
  void OpenSockets();
  void CloseSockets();
  void SendBeacon();
  void ReadBeacons(uint32_t now);
  void AcceptConnections();
  void ReapConnections();
  bool Loopback() const;
  // Asks the peer listener about a peer (forgetting an earlier refusal); false with none.
  bool AskPeer(uint64_t peerId, const wchar_t* name);
  // Tells the peer listener that a peer linked to refused.
  void PeerRefused(uint64_t peerId, const wchar_t* name);
  // Whether another connection than except is linked to the peer.
  bool LinkedTo(uint64_t peerId, const CTcpConnection* except) const;
  // Whether a connection from the address (its bytes, CTcpConnection::PeerAddress) waits for the
  // user's answer.
  bool AskingFrom(const std::string& address) const;
  // Makes room for one more connection: when every slot is taken, the oldest connection whose peer
  // has not yet greeted is stopped (it goes at the next reaping). False when no slot can be had.
  bool FreeSlot();
  // This calculator's beacon, announcing the listening port.
  void BeaconBytes(uint8_t out[kBeaconBytes]) const;

  CIOManager* manager;

  TTcpBeacon identity;
  std::string interfaceAddress = "127.0.0.1";
  int discoverySocket = -1;
  int listenSocket = -1;
  // The family of the interface address the sockets were opened for.
  int family = 0;
  uint16_t discoveryPort = 0;
  uint16_t listenPort = 0;
  uint32_t nextBeacon = 0;
  CIOPeerListener* peerListener = nullptr;
  // Guarded by the IO lock.
  std::vector<std::unique_ptr<CTcpConnection>> connections;
  std::set<uint64_t> acceptedPeers;
  std::set<uint64_t> refusedPeers;
  std::atomic<bool> closing{false};
};

// A new network link, owned by the caller; off until its active byte is set.
CIOObjectTCPServer* CIOObjectTCPServer_Create();
