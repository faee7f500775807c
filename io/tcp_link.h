// The network link to other calculators: discovery by beacons, and links over TCP.
//
// While the user has the link on (its active byte), every 3 s the link sends its beacon and
// listens for others'; every calculator heard becomes a connection target for 10 s. Picking one
// (Connect) opens a TCP connection on a thread of its own, which starts with this calculator's
// beacon and the pairing of io/link_session.h: the two calculators agree on keys and prove their
// lasting keys. A peer whose lasting key this calculator was paired with is let in; any other is
// named to the listeners with the confirmation code (IOPeerAsking) on both sides, told when its
// name or id stood for another key before, and only the users' OK on both (AnswerPeer) pairs them
// and starts the link; a question whose asker goes is withdrawn (IOPeerWithdrawn). A few questions
// at most wait at once, for all sources together, so that asking peers never hold every slot. Until then nothing but
// the pairing is read or sent, and afterwards every packet travels sealed. A connection silent for 10 s is dropped
// (each side sends a keep-alive every 3 s it has nothing else to send).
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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/io_manager.h"
#include "io/link_crypto.h"
#include "io/tcp_beacon.h"

class CTcpConnection;

// A question about a peer not paired yet: answered by its request number.
struct TPeerQuestion {
  uint64_t request;
  uint64_t peerId;
  const wchar_t* name;
  const wchar_t* code;  // the confirmation code, the same on the peer's screen
  // The peer's name or id was paired before with another key.
  bool otherKey = false;
};

// Listeners of the network link's requests to link, and the source of the name it announces.
class CIOPeerListener {
 public:
  virtual ~CIOPeerListener() = default;
  // A peer asks to link, or one this calculator links to is not paired yet (under the IO lock,
  // on the link's thread): answer with AnswerPeer.
  virtual void IOPeerAsking(CIOObject* object, const TPeerQuestion& question) = 0;
  // The peer of an unanswered question went (it hung up or the wait ran out): the question goes.
  virtual void IOPeerWithdrawn(CIOObject* /*object*/, uint64_t /*request*/) {}
  // The name this calculator announces, read afresh for every beacon (under the IO lock); false
  // leaves the link's own name (SetIdentity).
  virtual bool IOOwnName(wchar_t* /*out*/, long /*units*/) { return false; }
  // A peer this calculator linked to closed the link before accepting it (under the IO lock, on
  // the link's thread); what was queued for it waits.
  virtual void IOPeerRefused(CIOObject* /*object*/, uint64_t /*peerId*/, const wchar_t* /*name*/) {}
};

// A peer this calculator was paired with: its lasting public key and the name it had last.
struct TPairedPeer {
  TLinkKey key{};
  std::wstring name;
};

// Where the link keeps its lasting key and its pairings across runs (the shell's settings, away
// from the calculator's folder and its backups). Called under the IO lock.
class CIOLinkKeyStore {
 public:
  virtual ~CIOLinkKeyStore() = default;
  // The kept private key; false when none is kept.
  virtual bool LoadIdentity(TLinkKey& secret) = 0;
  virtual void SaveIdentity(const TLinkKey& secret) = 0;
  virtual std::vector<TPairedPeer> LoadPaired() = 0;
  virtual void SavePaired(const std::vector<TPairedPeer>& paired) = 0;
};

class CIOObjectTCPServer : public CIOObject {
 public:
  // A link of the manager (the global one by default).
  explicit CIOObjectTCPServer(CIOManager* manager = nullptr);
  ~CIOObjectTCPServer() override;

  long Kind() const override { return kTcpLinkKind; }
  uint32_t TimeOut() const override { return kIdleMs; }
  void UpKeep() override;
  // Every kPollMs while the link is switched on, has its sockets open or connections to reap.
  std::optional<uint32_t> UpKeepDue(uint32_t now) const override;
  void Close() override;
  void CloseConnections() override;
  bool HasPeer() const override;
  // The name of the first linked peer (linked: paired, both sides consenting).
  bool NetworkName(uint16_t* out, long units) const override;
  bool PeerName(uint32_t endPointId, uint16_t* out, long units) const override;
  // A linked peer: both users let the other in.
  bool PeerAccepted(uint32_t endPointId) const override;
  bool PeerKey(uint32_t endPointId, TLinkKey& out) const override;
  void Connect(const CIOConnectionTarget& target) override;
  // Only to the peer paired under the target's name, which must prove that key: a target of a
  // name no pairing holds is not connected to.
  void Relink(const CIOConnectionTarget& target) override;
  void EndPointGone(CIOEndPoint* endPoint) override;
  void QueueMessage(CIOEndPoint* endPoint) override;

  // The link's name (used while its peer listener names no calculator) and peer id in its beacons.
  void SetIdentity(const wchar_t* name, uint64_t peerId);
  uint64_t PeerId() const { return identity.peerId; }
  // The interface address (an IPv4 or IPv6 address in text form); sockets reopen with it.
  void SetInterface(const std::string& address);
  // Whom to ask when a peer asks to link (null: every unpaired peer is refused).
  void SetPeerListener(CIOPeerListener* listener) { peerListener = listener; }
  // Where the lasting key and the pairings are kept: the kept key replaces the one of this run
  // (made when none is kept) and the kept pairings are read.
  void SetKeyStore(CIOLinkKeyStore* store);
  // The user's answer to a question; one no longer asked (withdrawn, answered) changes nothing.
  // An OK pairs the peer's lasting key: it is let in without a question from then on.
  void AnswerPeer(uint64_t request, bool accept);
  // The calculators paired, in the order they were last linked, and the forgetting of one: its key
  // is asked about again as any new one (the pairings kept are written).
  std::vector<TPairedPeer> PairedPeers() const;
  void Forget(const TLinkKey& key);
  // This link's lasting public key, and whether a peer's is paired.
  TLinkKey PublicKey() const;
  bool IsPaired(const TLinkKey& key) const;
  // The discovery port this calculator listens on (0 while closed), and the TCP port it announces.
  uint16_t DiscoveryPort() const { return discoveryPort; }
  uint16_t ListenPort() const { return listenPort; }
  // The connections, linked or not.
  long ConnectionCount() const;

  static constexpr uint32_t kIdleMs = 10000;
  static constexpr uint32_t kBeaconMs = 3000;
  // How often a working link looks for beacons and connections.
  static constexpr uint32_t kPollMs = 200;
  static constexpr uint32_t kTargetMs = 10000;
  static constexpr uint16_t kLoopbackPorts = 32;
  // Questions about peers not paired yet at once, for all sources together, and how long a place
  // stays taken after a pairing that was broken off unanswered.
  static constexpr size_t kMaxQuestions = 3;
  static constexpr uint32_t kBrokenOffMs = 10000;

 private:
  friend class CTcpConnection;
  void OpenSockets();
  void CloseSockets();
  void SendBeacon();
  void ReadBeacons(uint32_t now);
  void AcceptConnections();
  void ReapConnections();
  bool Loopback() const;
  // Asks the peer listener about a connection's peer: the question's request number (stored in
  // question before the listener hears of it, since it may answer at once), 0 with no listener.
  uint64_t AskPeer(uint64_t peerId, const wchar_t* name, const std::wstring& code, bool otherKey,
                   std::atomic<uint64_t>& question);
  // Takes one of the few places for questions about peers not paired yet (false when all are
  // taken), and gives it back when the connection ends: at once when its user answered, else after
  // kBrokenOffMs (a peer that broke off after learning the code waits before it tries again).
  bool HoldQuestion(const CTcpConnection* connection);
  void ReleaseQuestion(const CTcpConnection* connection, bool answered);
  void WithdrawQuestion(uint64_t request);
  // Pairs the key under the name (an OK) and keeps the pairings.
  void Pair(const TLinkKey& key, const wchar_t* name);
  // Whether the announced peer id already stands for another key proven in this run (a peer id
  // taken from a beacon by someone else), and the binding of a linked peer's id to its key.
  bool IdTaken(uint64_t peerId, const TLinkKey& key) const;
  // Whether a pairing of the name holds another key.
  bool NameTaken(const wchar_t* name, const TLinkKey& key) const;
  void ProveId(uint64_t peerId, const TLinkKey& key);
  // The pairing's key of the name, if any.
  bool PairedKeyOf(const wchar_t* name, TLinkKey& key) const;
  // Opens a connection to the target; with expected, only a peer proving that key is let in.
  void Open(const CIOConnectionTarget& target, const TLinkKey* expected);
  // Tells the peer listener that a peer linked to refused.
  void PeerRefused(uint64_t peerId, const wchar_t* name);
  // Whether another connection than except is linked to the peer.
  bool LinkedTo(uint64_t peerId, const CTcpConnection* except) const;
  // Stops the connections other than keep bound to the endpoint, and whether another linked
  // connection than except is bound to it.
  void StopOthersOf(uint32_t endPointId, const CTcpConnection* keep);
  bool BoundElsewhere(uint32_t endPointId, const CTcpConnection* except) const;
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
  TLinkKeyPair identityKey;
  CIOLinkKeyStore* keyStore = nullptr;
  std::vector<TPairedPeer> paired;
  std::map<uint64_t, TLinkKey> provenIds;
  // The places of questions: held by a connection, or (its connection gone, null) until a time.
  struct TQuestionHold {
    const CTcpConnection* connection;
    uint32_t until;
  };
  std::vector<TQuestionHold> questionHolds;
  uint64_t lastQuestion = 0;
  std::atomic<bool> closing{false};
};

// A new network link, owned by the caller; off until its active byte is set.
CIOObjectTCPServer* CIOObjectTCPServer_Create();
