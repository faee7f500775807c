// The IO manager: the one owner of the link objects and the listeners, both lists guarded by its
// lock, and the periodic work of the links, which the communication thread asks for
// every 200 ms. The desktop program registers no transport yet, so its lists start empty and the
// periodic work has no link to serve; the calls are in place for the links to come.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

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
};

// The kind of the network link to other calculators.
inline constexpr long kTcpLinkKind = 5;

// Whoever wants to hear of link events (the calculator).
class CIOListener {
 public:
  virtual ~CIOListener() = default;
};

class CIOManager {
 public:
  // Each appends to its list under the lock; a pointer already listed is not added twice.
  void AddObject(CIOObject* object);
  void AddListener(CIOListener* listener);
  void RemoveListener(CIOListener* listener);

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
