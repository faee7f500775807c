// The IO manager: the one owner of the link objects and the listeners, both lists guarded by its
// lock, and the periodic work of the links, which the communication thread asks for
// every 200 ms. The desktop program registers no transport yet, so its lists start empty and the
// periodic work has no link to serve; the calls are in place for the links to come.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

struct CIOConnectionTarget;

// A link (a transport to another calculator or a device).
class CIOObject {
 public:
  virtual ~CIOObject() = default;
  // The link's periodic work, on the communication thread under the manager's lock.
  virtual void UpKeep() {}
  // Shuts the link down (the program ends).
  virtual void Close() {}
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
  // Connects to a discovered target of this link.
  virtual void Connect(const CIOConnectionTarget& target) {}
  // Set while the link is switched on.
  std::atomic<uint8_t> active{0};
};

// Kinds of links.
inline constexpr long kWirelessLinkKind = 1;
inline constexpr long kUsbClientLinkKind = 4;
inline constexpr long kStreamerLinkKind = 7;

// A remote calculator discovered on a link, offered as a link target.
struct CIOConnectionTarget {
  int32_t kind;
  wchar_t name[32];
  uint64_t id;
  CIOObject* owner;
};

// One remote calculator reached through a link.
class CIOEndPoint {
 public:
  CIOObject* object = nullptr;
};

// A link message: its total size, its flags and its bytes (the first is the packet kind).
struct TIOMessage {
  long size;
  uint8_t flags;
  const uint8_t* data;
};
inline constexpr uint8_t kIOMessageNoProgress = 0x08;
inline constexpr uint8_t kDifferentialScreenPacket = 252;

// The kind of the network link to other calculators.
inline constexpr long kTcpLinkKind = 5;

// Whoever wants to hear of link events (the calculator). The arrivals, departures and target
// changes come on the reporting transport's thread under the manager's lock.
class CIOListener {
 public:
  virtual ~CIOListener() = default;
  virtual bool IOObjectArrived(CIOObject* object) { return true; }
  virtual void IOObjectDeparting(CIOObject* object) {}
  virtual bool IOEndPointArrived(CIOEndPoint* endPoint) { return true; }
  virtual void IOEndPointDeparting(CIOEndPoint* endPoint) {}
  virtual void IOEvent(CIOEndPoint* endPoint, TIOMessage*& message) {}
  virtual long IOMessageProgress(CIOEndPoint* endPoint, TIOMessage* message, bool receiving, long done) { return 0; }
  virtual void IOConnectionTargetChanged(const CIOConnectionTarget* targets, long count) {}
};

class CIOManager {
 public:
  // Each appends to its list under the lock; a pointer already listed is not added twice. A new
  // link is announced to the listeners (IOObjectArrived), a removed one too (IOObjectDeparting).
  void AddObject(CIOObject* object);
  void RemoveObject(CIOObject* object);
  void AddListener(CIOListener* listener);
  void RemoveListener(CIOListener* listener);

  // A transport's reports, handed to every listener under the lock.
  void EndPointArrived(CIOEndPoint* endPoint);
  // The new list of targets: marked changed for the listeners, which see it in this call.
  void ConnectionTargetsChanged(const CIOConnectionTarget* targets, long count);
  // Whether a link has a connected peer; pending tells whether one has work in progress.
  bool IsConnected(bool& pending);
  // The wireless network's name of the first link on one into out; false (out empty) for none.
  bool WiFissid(uint16_t* out, long units);
  // Whether some link of the kind has its active byte set.
  bool AnyActive(long kind);
  // Set when the target list changed; the listener that takes the list clears it.
  std::atomic<uint8_t> targetListChanged{0};
  // The lock of the lists, recursive: a listener may call back into the manager.
  std::recursive_mutex& Lock() { return lock; }

  // The periodic work: every link's UpKeep.
  void UpKeep();
  // Closes the connections of every link of a kind, under the lock.
  void CloseConnections(long kind);
  // Closes every link and forgets it (the objects stay their owners').
  void close();

  long ObjectCount();
  long ListenerCount();
  // How often UpKeep ran, for the host's and the tests' eyes.
  long UpKeepCount() const { return upKeeps.load(); }

 private:
  // Recursive: a link's UpKeep may add or remove a listener.
  std::recursive_mutex lock;
  std::vector<CIOObject*> objects;
  std::vector<CIOListener*> listeners;
  std::atomic<long> upKeeps{0};
};

extern CIOManager IOManager;
