// One TCP connection of the network link, on a thread of its own: the opening beacon (sent, or
// read and the user asked), then the packets both ways until the peer goes silent, closes or the
// link stops it.
#pragma once

#include <netinet/in.h>

#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class CIOObjectTCPServer;
class CIOManager;

class CTcpConnection {
 public:
  // An outgoing connection to the address (peerId and name: the target's), or an incoming one on
  // the accepted socket from the address.
  CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, const sockaddr_storage& address, uint64_t peerId,
                 const wchar_t* name);
  CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, int socket, const sockaddr_storage& from);
  // Stops the thread and waits for it.
  ~CTcpConnection();
  CTcpConnection(const CTcpConnection&) = delete;
  CTcpConnection& operator=(const CTcpConnection&) = delete;

  // Asks the thread to drop the connection and end.
  void Stop();
  // Ends the thread's wait for the socket: a message is waiting to be sent (or the thread is to
  // stop).
  void Wake();
  bool Finished() const { return finished.load(); }
  bool Stopping() const { return stop.load(); }
  bool Linked() const { return linked.load(); }
  // Linked and, for an outgoing connection, heard from: the peer's user accepted it.
  bool Answered() const { return linked.load() && (incoming || heard.load()); }
  uint64_t PeerId() const { return peerId.load(); }
  bool Incoming() const { return incoming; }
  // An incoming connection whose peer has not yet sent its opening beacon.
  bool Greeting() const { return incoming && !greeted.load() && !finished.load(); }
  // Waiting for the user's answer about its peer.
  bool Asking() const { return asking.load(); }
  // The bytes of the peer's address (4 for IPv4, 16 for IPv6), without the port.
  std::string PeerAddress() const;
  uint32_t EndPointId() const { return endPointId.load(); }
  // The peer's name: the target's, or the one its opening beacon gave (read once linked).
  const wchar_t* PeerName() const { return peerName; }

 private:
  void Run();
  bool Greet();
  // Reads the incoming peer's beacon within the greeting time; false when it does not come, or
  // the connection is stopped meanwhile.
  bool ReceiveGreeting(uint8_t* bytes, size_t length);
  bool AwaitConsent();
  void Bind();
  void Serve();
  void Drop();

  CIOObjectTCPServer* link;
  CIOManager* manager;
  const bool incoming;
  sockaddr_storage address{};
  int socket = -1;
  // Readable while the thread has been woken and not yet looked at its queue.
  const int wakeEvent;
  std::atomic<uint64_t> peerId{0};
  std::atomic<uint32_t> endPointId{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> linked{false};
  std::atomic<bool> heard{false};
  std::atomic<bool> greeted{false};
  std::atomic<bool> asking{false};
  std::atomic<bool> finished{false};
  wchar_t peerName[32] = {};
  std::thread thread;
};
