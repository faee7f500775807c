// The network link on the loopback address: beacons, targets, consent and packets both ways with
// a second calculator's link in a process of its own (tests/support/link_peer_main.cpp).
#include "io/tcp_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "io/link_packet.h"
#include "io/tcp_beacon.h"
#include "io/tcp_socket.h"
#include "runtime/clock.h"
#include "tests/support/peer_process.h"

namespace {

using namespace std::chrono_literals;
using CHeld = std::lock_guard<std::recursive_mutex>;

// Random peer ids, so that test runs sharing the loopback address (other checkouts on the same
// machine) never take each other's calculators for their own.
uint64_t RandomId() {
  std::random_device device;
  return (uint64_t(device()) << 32 | device()) | 1;
}
const uint64_t kPeerB = RandomId(), kOwnId = RandomId();
constexpr uint8_t kPingAnswer = 0xBD;

// A raw peer on the loopback connected to the link's listening port, greeted with a beacon of the
// id; -1 when it could not connect. A receive buffer size other than 0 is set before connecting.
int RawPeer(uint16_t port, uint64_t peerId, int receiveBuffer = 0) {
  const int peer = socket(AF_INET, SOCK_STREAM, 0);
  if (receiveBuffer != 0) setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(port);
  TTcpBeacon hello;
  hello.peerId = peerId;
  hello.port = 1;
  uint8_t bytes[kBeaconBytes];
  WriteBeacon(hello, bytes);
  if (connect(peer, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 || !SendAll(peer, bytes, sizeof bytes, 2000)) {
    close(peer);
    return -1;
  }
  return peer;
}

// Runs upkeep passes every 50 ms until the condition holds or the time is up. The manager's lock
// is held only while the condition is read: the connections' threads take it to hand over what
// they received, and a lock held through the wait would keep them out.
bool Until(CIOManager& manager, std::chrono::milliseconds limit, const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    manager.UpKeep();
    {
      CHeld held(manager.Lock());
      if (condition()) return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// Records the chat packets the link receives and answers requests to link as told.
struct CRecorder : CIOListener, CIOPeerListener {
  CIOObjectTCPServer* link = nullptr;
  bool accept = true;
  // Off: questions stay unanswered.
  bool answer = true;
  std::vector<std::string> chats;
  std::vector<uint64_t> asked, refused;
  bool IOEvent(CIOEndPoint* endPoint, TIOMessage*& message) override {
    // Pings are answered as the calculator answers them.
    if (message->Type() == kPacketPing) {
      const uint8_t answer = kPingAnswer;
      endPoint->PostMessage(TIOMessage::Copy(&answer, 1));
      return true;
    }
    if (message->Type() != kPacketChat) return false;
    chats.emplace_back(message->data + kPacketHeadBytes, message->data + message->size);
    return true;
  }
  void IOPeerAsking(CIOObject*, uint64_t peerId, const wchar_t*) override {
    asked.push_back(peerId);
    if (answer) link->AnswerPeer(peerId, accept);
  }
  void IOPeerRefused(CIOObject*, uint64_t peerId, const wchar_t*) override { refused.push_back(peerId); }
};

struct CLinkFixture : ::testing::Test {
  CIOManager manager;
  CRecorder recorder;
  CIOObjectTCPServer link{&manager};
  void SetUp() override {
    recorder.link = &link;
    link.SetIdentity(L"A", kOwnId);
    link.SetInterface("127.0.0.1");
    link.SetPeerListener(&recorder);
    manager.AddListener(&recorder);
    manager.AddObject(&link);
    link.active = 1;
    manager.UpKeep();
    ASSERT_NE(link.DiscoveryPort(), 0);
  }
  void TearDown() override { manager.close(); }
  bool Targets(uint64_t peerId) {
    for (const CIOConnectionTarget& t : manager.Targets())
      if (t.id == peerId) return true;
    return false;
  }
  CIOConnectionTarget Target(uint64_t peerId) {
    for (const CIOConnectionTarget& t : manager.Targets())
      if (t.id == peerId) return t;
    return {};
  }
  // The endpoint the link bound, 0 when none.
  uint32_t LinkedEndPoint() {
    CHeld held(manager.Lock());
    for (uint32_t id = CIOEndPoint::IOEndPointId.load(); id-- > 6000;)
      if (CIOEndPoint* e = manager.FindEndPoint(id); e != nullptr && e->object == &link) return id;
    return 0;
  }
  // Whether the other process reported the line while this link kept working.
  bool Heard(CPeerProcess& peer, const std::string& line, std::chrono::milliseconds limit) {
    return Until(manager, limit, [&] { return peer.Said(line, 0ms); });
  }
  bool PostChat(const std::string& text) {
    std::vector<uint8_t> bytes = {kPacketChat, 1, 0, 0, 0, 0};
    WriteBigEndian32(bytes.data() + 2, uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return manager.PostTo(LinkedEndPoint(), TIOMessage::Copy(bytes.data(), long(bytes.size())));
  }
};

TEST(TcpBeacon, OnlyWholeBeaconsWithTheMagicTextAreRead) {
  TTcpBeacon beacon;
  std::wcscpy(beacon.name, L"Bench calculator");
  beacon.port = 4242;
  std::strcpy(beacon.host, "ignored.example");
  beacon.peerId = 0x0102030405060708ull;
  uint8_t bytes[kBeaconBytes + 1] = {};
  WriteBeacon(beacon, bytes);
  TTcpBeacon read;
  ASSERT_TRUE(ReadBeacon(bytes, kBeaconBytes, read));
  EXPECT_STREQ(read.name, L"Bench calculator");
  EXPECT_EQ(read.port, 4242u);
  EXPECT_STREQ(read.host, "ignored.example");
  EXPECT_EQ(read.peerId, beacon.peerId);
  EXPECT_FALSE(ReadBeacon(bytes, kBeaconBytes - 1, read));
  EXPECT_FALSE(ReadBeacon(bytes, kBeaconBytes + 1, read));
  uint8_t unterminated[kBeaconBytes];
  std::memcpy(unterminated, bytes, kBeaconBytes);
  std::memset(unterminated + 46, 'x', 2 * 32 + 2);
  ASSERT_TRUE(ReadBeacon(unterminated, kBeaconBytes, read));
  EXPECT_EQ(std::wcslen(read.name), 31u) << "a full name field is cut, terminated";
  bytes[4] = 'k';
  EXPECT_FALSE(ReadBeacon(bytes, kBeaconBytes, read)) << "another magic text";
}

TEST_F(CLinkFixture, DatagramsOfOtherSizesAndOwnBeaconsMakeNoTarget) {
  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(link.DiscoveryPort());
  TTcpBeacon other;
  other.peerId = 77;
  other.port = 5000;
  std::wcscpy(other.name, L"C");
  uint8_t bytes[kBeaconBytes + 1];
  WriteBeacon(other, bytes);
  for (size_t size : {kBeaconBytes - 1, kBeaconBytes + 1})
    sendto(sender, bytes, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  EXPECT_FALSE(Until(manager, 600ms, [&] { return Targets(77) || Targets(kOwnId); }))
      << "1015 and 1017 bytes are ignored; its own beacons too";
  sendto(sender, bytes, kBeaconBytes, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  EXPECT_TRUE(Until(manager, 2s, [&] { return Targets(77); }));
  close(sender);
  link.active = 0;
  manager.UpKeep();
  EXPECT_TRUE(manager.Targets().empty()) << "off: its targets go";
  EXPECT_EQ(link.DiscoveryPort(), 0);
}

TEST_F(CLinkFixture, TwoProcessesFindEachOtherLinkOnConsentAndExchangePackets) {
  CPeerProcess b("B", kPeerB, "accept", 40);
  ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(kPeerB); })) << "A lists B";
  EXPECT_TRUE(Heard(b, "sees " + std::to_string(kOwnId), 10s)) << "B lists A; it said: " << b.Text();
  EXPECT_STREQ(Target(kPeerB).name, L"B");

  link.Connect(Target(kPeerB));
  link.Connect(Target(kPeerB));  // already linking: no second connection
  EXPECT_EQ(link.ConnectionCount(), 1);
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  EXPECT_TRUE(Heard(b, "asked " + std::to_string(kOwnId), 10s));
  EXPECT_TRUE(Heard(b, "linked", 10s)) << "B's OK links";
  // Once B answers, this side names it as the network it is on.
  EXPECT_TRUE(Until(manager, 10s, [&] {
    uint16_t name[8] = {};
    return link.NetworkName(name, 8) && name[0] == 'B' && name[1] == 0;
  }));
  EXPECT_TRUE(PostChat("hello"));
  EXPECT_TRUE(Until(manager, 10s, [&] { return !recorder.chats.empty(); }));
  ASSERT_EQ(recorder.chats.size(), 1u);
  EXPECT_EQ(recorder.chats[0], "echo:hello");
  EXPECT_TRUE(PostChat("again"));
  EXPECT_TRUE(Until(manager, 10s, [&] { return recorder.chats.size() == 2; }));

  link.active = 0;
  link.CloseConnections();
  EXPECT_TRUE(Until(manager, 10s, [&] { return !link.HasPeer() && link.ConnectionCount() == 0; }));
  EXPECT_TRUE(Heard(b, "unlinked", 10s));
}

TEST_F(CLinkFixture, ARefusingPeerHandlesNothing) {
  CPeerProcess c("C", kPeerB + 1, "refuse", 30);
  ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(kPeerB + 1); }));
  // A message already waits for C (its endpoint asleep, to be taken again by the link to C).
  uint32_t waiting = 0;
  {
    CHeld held(manager.Lock());
    CIOEndPoint* endPoint = manager.GetEndPoint(&link, kPeerB + 1);
    waiting = endPoint->id;
    const uint8_t chat[] = {kPacketChat, 1, 0, 0, 0, 2, 'h', 'i'};
    ASSERT_TRUE(endPoint->PostMessage(TIOMessage::Copy(chat, sizeof chat)));
    endPoint->Sleep(KeldaGetNow() + 60000);
  }
  link.Connect(Target(kPeerB + 1));
  EXPECT_TRUE(Heard(c, "asked " + std::to_string(kOwnId), 10s));
  uint16_t name[8] = {};
  EXPECT_FALSE(link.NetworkName(name, 8)) << "an unanswered link names no network";
  // The refusal closes the connection (this side may have been linked for a moment).
  EXPECT_TRUE(Until(manager, 10s, [&] { return !link.HasPeer() && link.ConnectionCount() == 0; }));
  EXPECT_FALSE(Heard(c, "linked", 1s));
  EXPECT_TRUE(recorder.chats.empty());
  {
    CHeld held(manager.Lock());
    CIOEndPoint* endPoint = manager.FindEndPoint(waiting);
    ASSERT_NE(endPoint, nullptr);
    EXPECT_EQ(endPoint->SendQueueCount(), 1) << "nothing was written before C's answer";
  }
  EXPECT_EQ(recorder.refused, std::vector<uint64_t>{kPeerB + 1}) << "the refusal is reported";
}

TEST_F(CLinkFixture, AnIncomingPeerIsAskedAboutAndASilentOneDropped) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(link.ListenPort());
  const int peer = ConnectTo(to, 2000);
  ASSERT_GE(peer, 0);
  TTcpBeacon hello;
  hello.peerId = RandomId();
  hello.port = 1;
  uint8_t bytes[kBeaconBytes];
  WriteBeacon(hello, bytes);
  ASSERT_TRUE(SendAll(peer, bytes, sizeof bytes, 2000));
  const uint8_t chat[] = {kPacketChat, 1, 0, 0, 0, 2, 'h', 'i'};
  ASSERT_TRUE(SendAll(peer, chat, sizeof chat, 2000));
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  ASSERT_EQ(recorder.asked.size(), 1u);
  EXPECT_EQ(recorder.asked[0], hello.peerId);
  EXPECT_TRUE(Until(manager, 3s, [&] { return recorder.chats.size() == 1; })) << "served once accepted";
  // Nothing more from the peer: after 10 s of silence the connection goes (the link's own
  // keep-alives are not an answer).
  EXPECT_TRUE(Until(manager, 15s, [&] { return !link.HasPeer(); }));
  sockClose(peer);
}

TEST_F(CLinkFixture, APeerThatFloodsAndNeverReadsIsDroppedWhileAnotherKeepsItsAnswers) {
  const int asker = RawPeer(link.ListenPort(), RandomId());
  ASSERT_GE(asker, 0);
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  // Sends a ping on the asker's connection and waits up to a second for its answer.
  const auto answered = [&] {
    const uint8_t ping = kPacketPing;
    if (!SendAll(asker, &ping, 1, 1000)) return false;
    const auto end = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < end) {
      pollfd entry{asker, POLLIN, 0};
      poll(&entry, 1, 50);
      uint8_t bytes[256];
      const ssize_t n = recv(asker, bytes, sizeof bytes, MSG_DONTWAIT);
      if (n > 0 && std::memchr(bytes, kPingAnswer, size_t(n)) != nullptr) return true;
    }
    return false;
  };
  ASSERT_TRUE(answered());

  // The flooder keeps a tiny window, never reads and sends pings as fast as it can, until its
  // connection is closed or the time is up.
  const int flooder = RawPeer(link.ListenPort(), RandomId(), 1024);
  ASSERT_GE(flooder, 0);
  std::atomic<bool> dropped{false}, stop{false};
  std::thread flood([&] {
    MakeNonBlocking(flooder);
    const std::vector<uint8_t> pings(4096, kPacketPing);
    const auto end = std::chrono::steady_clock::now() + 40s;
    while (!stop && std::chrono::steady_clock::now() < end) {
      const ssize_t sent = send(flooder, pings.data(), pings.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        dropped = true;
        return;
      }
      if (sent < 0) {
        pollfd entry{flooder, POLLOUT, 0};
        poll(&entry, 1, 10);
        // A closed connection shows as readable with nothing to read.
        pollfd closed{flooder, POLLIN | POLLRDHUP, 0};
        if (poll(&closed, 1, 0) > 0 && (closed.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
          dropped = true;
          return;
        }
      }
    }
  });
  // No lock is held while a ping waits for its answer: the connections' threads take it.
  int answers = 0, asked = 0;
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (!dropped && std::chrono::steady_clock::now() < end) {
    manager.UpKeep();
    ++asked;
    answers += answered() ? 1 : 0;
  }
  const bool gone = dropped.load();
  stop = true;
  flood.join();
  EXPECT_TRUE(gone) << "the link lets a peer go that does not read";
  EXPECT_EQ(answers, asked) << "every ping of the other peer was answered within a second";
  EXPECT_TRUE(answered()) << "and still is";
  close(flooder);
  sockClose(asker);
}

TEST_F(CLinkFixture, SilentConnectionsKeepNoPeerOutAndOneQuestionWaitsForEachAddress) {
  // Eight connections that never say a word take every slot.
  std::vector<int> silent;
  for (int i = 0; i < 8; ++i) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(link.ListenPort());
    silent.push_back(ConnectTo(to, 2000));
    ASSERT_GE(silent.back(), 0);
    // Taken one by one: the listening socket's backlog is short.
    ASSERT_TRUE(Until(manager, 2s, [&] { return link.ConnectionCount() == i + 1; }));
  }
  const int ninth = RawPeer(link.ListenPort(), RandomId());
  ASSERT_GE(ninth, 0);
  EXPECT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); })) << "a real peer still links";
  EXPECT_EQ(recorder.asked.size(), 1u);
  // The accepting side names the network it is on at once, though the peer announced no name and
  // has sent nothing yet.
  uint16_t name[16] = {};
  EXPECT_TRUE(link.NetworkName(name, 16) && name[0] != 0);
  sockClose(ninth);
  for (int s : silent) sockClose(s);
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.ConnectionCount() == 0; }));

  // While the user has not answered about one peer, a second from the same address is not asked.
  recorder.answer = false;
  recorder.asked.clear();
  const int first = RawPeer(link.ListenPort(), RandomId());
  ASSERT_TRUE(Until(manager, 5s, [&] { return recorder.asked.size() == 1; }));
  const int second = RawPeer(link.ListenPort(), RandomId());
  EXPECT_TRUE(Until(manager, 5s, [&] { return link.ConnectionCount() == 1; })) << "the second is closed";
  EXPECT_EQ(recorder.asked.size(), 1u);
  sockClose(first);
  sockClose(second);
}

// With an IPv6 interface address the beacons and the link go over IPv6: two processes on ::1
// find each other and exchange packets.
TEST_F(CLinkFixture, OnTheIPv6LoopbackTwoProcessesFindEachOtherAndLink) {
  link.SetInterface("::1");
  manager.UpKeep();
  ASSERT_NE(link.DiscoveryPort(), 0) << "the IPv6 sockets opened";
  const uint64_t peer = RandomId();
  setenv("KELDA_NET_INTERFACE", "::1", 1);
  CPeerProcess b("B6", peer, "accept", 40);
  unsetenv("KELDA_NET_INTERFACE");
  ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(peer); })) << "A lists B over IPv6";
  EXPECT_EQ(reinterpret_cast<const sockaddr*>(Target(peer).address)->sa_family, AF_INET6);
  EXPECT_TRUE(Heard(b, "sees " + std::to_string(kOwnId), 10s)) << b.Text();
  link.Connect(Target(peer));
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  EXPECT_TRUE(Heard(b, "linked", 10s));
  ASSERT_TRUE(Until(manager, 10s, [&] { return LinkedEndPoint() != 0; }));
  EXPECT_TRUE(PostChat("six"));
  EXPECT_TRUE(Until(manager, 10s, [&] { return !recorder.chats.empty(); }));
  ASSERT_EQ(recorder.chats.size(), 1u);
  EXPECT_EQ(recorder.chats[0], "echo:six");
}

}  // namespace
