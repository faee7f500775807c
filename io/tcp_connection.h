// One TCP connection of the network link, on a thread of its own: the opening beacon (sent, or
// read), the pairing (keys agreed and proven, the users asked about a peer not paired yet, both
// consents), then the sealed packets both ways until the peer goes silent, closes or the link
// stops it.
#pragma once

#include <netinet/in.h>

#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "io/link_crypto.h"
#include "io/link_session.h"

class CIOObjectTCPServer;
class CIOManager;

class CTcpConnection {
 public:
  // An outgoing connection to the address (peerId and name: the target's; with expected, only a
  // peer proving that lasting key is paired with), or an incoming one on the accepted socket from
  // the address.
  CTcpConnection(CIOObjectTCPServer* link, CIOManager* manager, const sockaddr_storage& address, uint64_t peerId,
                 const wchar_t* name, const TLinkKey* expected);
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
  // Paired and both consenting: the packets go both ways.
  bool Linked() const { return linked.load(); }
  uint64_t PeerId() const { return peerId.load(); }
  // The peer's proven lasting key (read once linked).
  const TLinkKey& PeerKey() const { return peerKey; }
  // The request number of the question asked about the peer while it waits for the answer (0
  // when none waits), and the answer.
  uint64_t Question() const { return question.load(); }
  void Answer(bool accept) { answer = accept ? 1 : -1; }
  bool Incoming() const { return incoming; }
  // An incoming connection whose peer has not yet sent its opening beacon and proven its key.
  bool Greeting() const { return incoming && !greeted.load() && !finished.load(); }
  // An incoming connection whose peer waits for the user's answer.
  bool Asking() const { return incoming && question.load() != 0; }
  // The bytes of the peer's address (4 for IPv4, 16 for IPv6), without the port.
  std::string PeerAddress() const;
  uint32_t EndPointId() const { return endPointId.load(); }
  // The peer's name: the target's, or the one its opening beacon gave (read once linked).
  const wchar_t* PeerName() const { return peerName; }

 private:
  void Run();
  bool Greet();
  // Reads bytes of the connection's opening (the incoming peer's beacon, the pairing) within the
  // greeting time; false when they do not come, or the connection is stopped meanwhile.
  bool ReceiveOpening(uint8_t* bytes, size_t length);
  bool Pair();
  bool AwaitConsent();
  bool SendFrame(uint8_t kind, const uint8_t* body, size_t length);
  bool ReceiveFrame(uint8_t kind, std::vector<uint8_t>& body);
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
  std::atomic<bool> greeted{false};
  std::atomic<bool> finished{false};
  std::atomic<uint64_t> question{0};
  std::atomic<int> answer{0};
  // Holding one of the link's question places (a peer not paired yet), and whether its id or name
  // stands for another key (the question says so). Both set on the connection's thread.
  bool holding = false;
  bool otherKey = false;
  wchar_t peerName[32] = {};
  const bool expecting;
  TLinkKey expected{};
  TLinkKey peerKey{};
  std::shared_ptr<CLinkSession> session;
  std::thread thread;
};
