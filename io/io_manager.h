// The IO manager: the one owner of the link objects (transports), the endpoints they reach, the
// connection targets discovery found and the listeners, all guarded by its recursive lock, and the
// timed work of the links, which the communication thread runs when it comes due: each link's
// upkeep, and the expiry of sleeping endpoints and of targets no longer heard of.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "io/io_endpoint.h"
#include "io/io_message.h"
#include "io/link_crypto.h"
#include "runtime/critical_section.h"

struct CIOConnectionTarget;

// A link (a transport to another calculator or a device).
class CIOObject {
 public:
  virtual ~CIOObject() = default;
  // The link's periodic work, on the communication thread under the manager's lock.
  virtual void UpKeep() {}
  // When the link's UpKeep is next due (a time of the millisecond clock), under the manager's
  // lock; none while it has nothing to do. A link whose due time moves earlier from outside the
  // upkeep tells the manager (WakeUpKeep).
  virtual std::optional<uint32_t> UpKeepDue(uint32_t now) const { return std::nullopt; }
  // Shuts the link down (the program ends).
  virtual void Close() {}
  // Whether the link closed itself (its device went away): its owner may then delete it.
  virtual bool Closing() const { return false; }
  // The link's kind (kTcpLinkKind for the network link); 0 for none of the named kinds.
  virtual long Kind() const { return 0; }
  // Ends every connection made through the link; the link itself stays.
  virtual void CloseConnections() {}
  // Whether a peer is connected through the link.
  virtual bool HasPeer() const { return false; }
  // Whether the link has work in progress (a transfer).
  virtual bool HasPendingWork() const { return false; }
  // The name of the wireless network the link is on into out (units, terminated); false when it
  // is on none.
  virtual bool NetworkName(uint16_t* out, long units) const { return false; }
  // The link's state text (a wireless adapter's identification) into out (units, terminated);
  // false when it has none.
  virtual bool StateText(uint16_t* out, long units) const { return false; }
  // The name of the peer the link reaches through the endpoint of the id into out (units,
  // terminated); false when it has none.
  virtual bool PeerName(uint32_t endPointId, uint16_t* out, long units) const { return false; }
  // Whether the user let the peer of the endpoint in (a cable's peer always; under the manager's lock).
  virtual bool PeerAccepted(uint32_t endPointId) const { return true; }
  // Connects to a discovered target of this link.
  virtual void Connect(const CIOConnectionTarget& target) {}
  // Connects again to a target the user linked to before (by its remembered name): a link that
  // proves its peers connects only to the one holding the key kept for that name.
  virtual void Relink(const CIOConnectionTarget& target) { Connect(target); }
  // The lasting public key that the peer of the endpoint proved (under the manager's lock); false
  // when the link proves none.
  virtual bool PeerKey(uint32_t endPointId, TLinkKey& out) const { return false; }
  // The endpoint, which this link serves, queued a message for the link to write (under the
  // manager's lock). The links keep no queue of their own: they take the messages from the
  // endpoint's send queue, and one waiting for work wakes at once instead of at its next look.
  virtual void QueueMessage(CIOEndPoint* endPoint) {}
  // The endpoint no longer reaches its peer through this link (null: every endpoint of the link).
  virtual void EndPointGone(CIOEndPoint* endPoint) {}
  // How long an endpoint of this link sleeps after the link lost it, in milliseconds.
  virtual uint32_t TimeOut() const { return 0; }
  // Set while the link is switched on.
  std::atomic<uint8_t> active{0};
};

// Kinds of links.
inline constexpr long kWirelessLinkKind = 1;
inline constexpr long kUsbClientLinkKind = 4;
inline constexpr long kStreamerLinkKind = 7;

// A remote calculator discovered on a link, offered as a link target: its kind (2 for the
// network link), name, peer id and reporting link, and where it is reached: a socket address
// (sockaddr_in or sockaddr_in6 bytes) and a port.
inline constexpr long kTargetAddressBytes = 128;
struct CIOConnectionTarget {
  int32_t kind;
  wchar_t name[32];
  uint64_t id;
  CIOObject* owner;
  uint32_t expiry = 0;
  uint32_t port = 0;
  uint8_t address[kTargetAddressBytes] = {};
};
inline constexpr int32_t kNetworkTargetKind = 2;
// Whether two records name the same target: same kind, link and name, and for the network link the
// same peer id, or else the same port and address.
bool SameTarget(const CIOConnectionTarget& a, const CIOConnectionTarget& b);

inline constexpr uint8_t kDifferentialScreenPacket = 252;

// The kind of the network link to other calculators.
inline constexpr long kTcpLinkKind = 5;

// Whoever wants to hear of link events (the calculator). The arrivals, departures and target
// changes come on the reporting transport's thread under the manager's lock.
class CIOListener {
 public:
  virtual ~CIOListener() = default;
  // An arrival (of a link or of an endpoint) answered false is not told to the listeners after
  // this one.
  virtual bool IOObjectArrived(CIOObject* object) { return true; }
  virtual void IOObjectDeparting(CIOObject* object) {}
  virtual bool IOEndPointArrived(CIOEndPoint* endPoint) { return true; }
  virtual void IOEndPointDeparting(CIOEndPoint* endPoint) {}
  // A whole packet arrived (on the transport's thread): true when the listener took it (it adds
  // its own reference to keep it).
  virtual bool IOEvent(CIOEndPoint* endPoint, TIOMessage*& message) { return false; }
  virtual long IOMessageProgress(CIOEndPoint* endPoint, TIOMessage* message, bool receiving, long done) { return 0; }
  virtual void IOConnectionTargetChanged(const CIOConnectionTarget* targets, long count) {}
  // A network or wireless link was linked (state 1) or unlinked (state 0).
  virtual void IORFEvent(CIOObject* object, long state) {}
};

class CIOManager {
 public:
  // Each appends to its list under the lock; a pointer already listed is not added twice. A new
  // link is announced to the listeners (IOObjectArrived).
  void AddObject(CIOObject* object);
  // The links of the kind (under the lock; they stay their owners').
  std::vector<CIOObject*> ObjectsOfKind(long kind);
  void AddListener(CIOListener* listener);
  void RemoveListener(CIOListener* listener);
  // Takes a link out of the list: the endpoints it served sleep for its time-out, keeping their
  // queues for the peer's return; the targets it reported are forgotten and the listeners told
  // (IOObjectDeparting). The object stays its owner's.
  void MoveToSuspendedIfNeeded2(CIOObject* object);

  // The fan-out of an endpoint's arrival, under the lock, to the listeners in the order they were
  // added; it stops at the first listener that answers false.
  void OnIOEndPointArrived(CIOEndPoint* endPoint);
  // The new list of targets: marked changed for the listeners, which see it in this call.
  void ConnectionTargetsChanged(const CIOConnectionTarget* targets, long count);
  // Whether a link has a connected peer; pending tells whether one has work in progress.
  bool IsConnected(bool& pending);
  // The wireless network's name of the first link on one into out; false (out empty) for none.
  bool WiFissid(uint16_t* out, long units);
  // Binds the link to an endpoint: a sleeping endpoint of the same nonzero peer id is woken with
  // its queue; otherwise a new endpoint is made and announced (IOEndPointArrived).
  CIOEndPoint* GetEndPoint(CIOObject* object, uint64_t peerId);
  // Binds the link to an endpoint by the peer's information record, which the endpoint takes: an
  // endpoint with a record of the same name and identification is taken from its link (if any)
  // with its queue; otherwise, and always without a record, a new endpoint is made and announced.
  CIOEndPoint* GetEndPoint(std::unique_ptr<TCalcInfoExtended> info, CIOObject* object);
  // The endpoint of the id (under the lock; null when there is none).
  CIOEndPoint* FindEndPoint(uint32_t id);
  // Posts the message (and the caller's reference) to the endpoint of the id; false, the message
  // dropped, when there is no such endpoint or it refused the message.
  bool PostTo(uint32_t id, TIOMessage* message);
  // Posts the message (and the caller's reference) to every endpoint not excluded from
  // broadcasts; true when one queued it.
  bool IOPostToAll(TIOMessage* message);
  long EndPointCount();
  // The ids of the endpoints, in the order they were made.
  std::vector<uint32_t> EndPointIds();
  // A link lost the endpoint: it sleeps for the link's time-out, keeping its queue.
  void SleepEndPointsOf(CIOObject* object, uint32_t now);
  // Stores or refreshes a discovered target; true when it is new.
  bool UpdateConnectionTargets(const CIOConnectionTarget& target);
  // Forgets the targets a link reported.
  void RemoveTargetsOf(CIOObject* object);
  std::vector<CIOConnectionTarget> Targets();
  // Offers a received packet to the listeners in turn; true when one took it (the reference in
  // message is then dropped).
  bool OnIOEndPointMessage(CIOEndPoint* endPoint, TIOMessage*& message);
  // A link's state change, for every listener.
  void OnIORFEvent(CIOObject* object, long state);
  // How far a message of the endpoint got, for every listener.
  void OnIOMessageProgress(CIOEndPoint* endPoint, TIOMessage* message, bool receiving, long done);
  // The state text of the first wireless link that has one into out (units, terminated); false
  // (out empty) for none.
  bool AdapterText(uint16_t* out, long units);
  // Whether some link of the kind has its active byte set.
  bool AnyActive(long kind);
  // Set when the target list changed; the listener that takes the list clears it.
  std::atomic<uint8_t> targetListChanged{0};
  // The lock of the lists, recursive: a listener may call back into the manager.
  CCriticalSection& Lock() { return lock; }

  // The timed work: every link's UpKeep, then the sleeping endpoints and the targets whose time
  // has passed are removed and the listeners are given the target list.
  void UpKeep();
  void UpKeep(uint32_t now);
  // How many milliseconds from now the next upkeep is due (0: at once): the earliest of the links'
  // due times, the endpoints' large-file deadlines and queued jobs, the expiries of the sleeping
  // endpoints and of the targets. None while nothing is due.
  std::optional<uint32_t> NextUpKeepDue(uint32_t now);
  // The one who runs the upkeep (the communication thread) hears through the waker that work came
  // due earlier than it last asked: a link was added or switched on, an endpoint went to sleep, a
  // target or a large-file job or deadline came. Null withdraws it. The waker is called under the
  // manager's lock and must not wait on it elsewhere.
  using TUpKeepWaker = void (*)(void* context);
  void SetUpKeepWaker(TUpKeepWaker waker, void* context);
  void WakeUpKeep();
  // Closes the connections of every link of a kind, under the lock.
  void CloseConnections(long kind);
  // The network choice: the target's own link (still listed) connects to it, every other wireless
  // or network link closes its connections; a null target closes them all.
  void ConnectTo(const CIOConnectionTarget* target);
  // Closes every link and forgets it (the objects stay their owners'), then every endpoint.
  void close();
  ~CIOManager();

  long ObjectCount();
  long ListenerCount();
  // How often UpKeep ran, for the host's and the tests' eyes.
  long UpKeepCount() const { return upKeeps.load(); }

 private:
  // Recursive: a link's UpKeep may add or remove a listener.
  CCriticalSection lock;
  std::vector<CIOObject*> objects;
  std::vector<CIOListener*> listeners;
  std::vector<CIOEndPoint*> endPoints;
  std::vector<CIOConnectionTarget> targets;
  std::atomic<long> upKeeps{0};
  TUpKeepWaker upKeepWaker = nullptr;
  void* upKeepContext = nullptr;

  // The fan-outs of the other link events, each under the lock, to the listeners in the order they
  // were added. An arrival stops at the first listener that answers false.
  void OnIOObjectArrived(CIOObject* object);
  void OnIOObjectDeparting(CIOObject* object);
  void OnIOEndPointDeparting(CIOEndPoint* endPoint);
  void OnIOConnectionTargetChanged(const CIOConnectionTarget* targets, long count);
  // Posts the message to the endpoint with a reference of its own (the caller keeps its one).
  static bool SubPost2(CIOEndPoint* endPoint, TIOMessage* message);
};

// The program's one IO manager, which the io part keeps for the program's life: the links the
// shell hands over, the link state's listening and every transport's reports meet there.
CIOManager& IOManager();
