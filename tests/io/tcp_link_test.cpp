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
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "io/link_packet.h"
#include "io/link_session.h"
#include "io/tcp_beacon.h"
#include "io/tcp_socket.h"
#include "runtime/clock.h"
#include "tests/support/peer_process.h"

namespace {

using namespace std::chrono_literals;
using CHeld = std::lock_guard<CCriticalSection>;

// Random peer ids, so that test runs sharing the loopback address (other checkouts on the same
// machine) never take each other's calculators for their own.
uint64_t RandomId() {
  std::random_device device;
  return (uint64_t(device()) << 32 | device()) | 1;
}
const uint64_t kPeerB = RandomId(), kOwnId = RandomId();
constexpr uint8_t kPingAnswer = 0xBD;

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

// Records the chat packets the link receives and answers requests to link as told (or leaves
// them unanswered, for the test to answer).
struct CRecorder : CIOListener, CIOPeerListener {
  CIOObjectTCPServer* link = nullptr;
  bool accept = true;
  // Off: questions stay unanswered.
  bool answer = true;
  std::vector<std::string> chats;
  std::vector<uint64_t> asked, refused;
  std::vector<uint64_t> requests;
  std::vector<std::wstring> codes;
  std::vector<bool> otherKeys;
  std::vector<uint64_t> withdrawn;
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
  void IOPeerAsking(CIOObject*, const TPeerQuestion& question) override {
    asked.push_back(question.peerId);
    requests.push_back(question.request);
    codes.emplace_back(question.code);
    otherKeys.push_back(question.otherKey);
    if (answer) link->AnswerPeer(question.request, accept);
  }
  void IOPeerWithdrawn(CIOObject*, uint64_t request) override { withdrawn.push_back(request); }
  void IOPeerRefused(CIOObject*, uint64_t peerId, const wchar_t*) override { refused.push_back(peerId); }
};

// A peer made by hand on a socket: it connects, sends its beacon and pairs as a calculator does,
// with a lasting key of the test's choice, then sends sealed packets.
struct CHandPeer {
  int socket = -1;
  CLinkSession session;
  TLinkKeyPair identity;
  // The name its beacon announces, the receive buffer set before connecting (0: the default) and
  // the loopback address it connects from (empty: the system's choice).
  std::wstring name = L"Hand";
  int receiveBuffer = 0;
  std::string source;
  explicit CHandPeer(const TLinkKeyPair& key) : identity(key) {}
  ~CHandPeer() { sockClose(socket); }
  static std::vector<uint8_t> Frame(int socket, size_t bodyBytes) {
    std::vector<uint8_t> frame(kPairFrameHeadBytes + bodyBytes);
    if (!ReceiveAll(socket, frame.data(), frame.size(), 5000)) frame.clear();
    return frame;
  }
  bool Open(uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    if (receiveBuffer == 0 && source.empty()) {
      socket = ConnectTo(to, 2000);
      return socket >= 0;
    }
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer != 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (!source.empty()) {
      sockaddr_in from{};
      from.sin_family = AF_INET;
      inet_pton(AF_INET, source.c_str(), &from.sin_addr);
      if (bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return false;
    }
    return connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 && MakeNonBlocking(socket);
  }
  // Connects and sends the beacon of the id.
  bool Greet(uint16_t port, uint64_t peerId) {
    if (!Open(port)) return false;
    TTcpBeacon hello;
    hello.peerId = peerId;
    hello.port = 1;
    std::wcsncpy(hello.name, name.c_str(), std::size(hello.name) - 1);
    uint8_t bytes[kBeaconBytes];
    WriteBeacon(hello, bytes);
    return SendAll(socket, bytes, sizeof bytes, 2000);
  }
  // The next pairing frame of the kind's size, read as that kind (false when it is not one).
  bool Next(uint8_t kind, std::vector<uint8_t>& body) {
    const std::vector<uint8_t> frame = Frame(socket, PairBodyBytes(kind));
    return ReadPairFrame(frame.data(), frame.size(), kind, body);
  }
  bool SendFrame(uint8_t kind, const uint8_t* body, size_t length) {
    const std::vector<uint8_t> frame = MakePairFrame(kind, body, length);
    return SendAll(socket, frame.data(), frame.size(), 2000);
  }
  // Connects with the beacon of the id and proves the key: false when the link does not answer.
  bool Pair(uint16_t port, uint64_t peerId) {
    std::vector<uint8_t> commitment, body;
    if (!Greet(port, peerId) || !Next(kPairCommitKind, commitment)) return false;
    TPairOwn own;
    EXPECT_TRUE(NewPairOwn(identity, own));
    uint8_t mine[kPairHelloBytes];
    own.Hello().Write(mine);
    if (!SendFrame(kPairHelloKind, mine, sizeof mine) || !Next(kPairHelloKind, body)) return false;
    const TPairHello theirs = TPairHello::Read(body.data());
    if (!PairCommits(theirs, commitment.data()) || !session.Agree(own, theirs, true)) return false;
    uint8_t proof[kPairProofBytes];
    session.Confirmation(proof);
    return SendFrame(kPairConfirmKind, proof, sizeof proof) && Next(kPairConfirmKind, body) &&
           session.PeerConfirmed(body.data());
  }
  // Sends this side's consent (the hand peer's user said OK).
  bool Consent() {
    uint8_t proof[kPairProofBytes];
    session.Consent(proof);
    return SendFrame(kPairConsentKind, proof, sizeof proof);
  }
  bool SendSealed(const std::vector<uint8_t>& packet) {
    std::vector<uint8_t> sealed;
    return session.Seal(packet.data(), packet.size(), sealed) && SendAll(socket, sealed.data(), sealed.size(), 2000);
  }
  // Reads sealed packets for up to the time given until one carries a packet of the type.
  bool ReceiveSealed(uint8_t type, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      pollfd entry{socket, POLLIN, 0};
      if (poll(&entry, 1, 50) <= 0) continue;
      uint8_t head[kPacketHeadBytes];
      if (!ReceiveAll(socket, head, sizeof head, 1000)) return false;
      std::vector<uint8_t> packet(head, head + sizeof head);
      packet.resize(sizeof head + ReadBigEndian32(head + 2));
      std::vector<uint8_t> inner;
      if (!ReceiveAll(socket, packet.data() + sizeof head, packet.size() - sizeof head, 1000)) return false;
      // The link's consent, which comes before its sealed packets, is passed over.
      if (ReadPairFrame(packet.data(), packet.size(), kPairConsentKind, inner)) continue;
      if (!session.Open(packet.data(), packet.size(), inner)) return false;
      if (!inner.empty() && inner[0] == type) return true;
    }
    return false;
  }
};

std::vector<uint8_t> Chat(const std::string& text) {
  std::vector<uint8_t> bytes = {kPacketChat, 1, 0, 0, 0, 0};
  WriteBigEndian32(bytes.data() + 2, uint32_t(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

TLinkKeyPair NewKey() {
  TLinkKeyPair key;
  EXPECT_TRUE(LinkNewKeyPair(key));
  return key;
}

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
  // Pairs the hand-made peer while this link keeps working (it accepts the connection at its
  // upkeep).
  bool PairHand(CHandPeer& peer, uint64_t id) {
    std::atomic<int> result{0};
    std::thread pairing([&] { result = peer.Pair(link.ListenPort(), id) ? 1 : -1; });
    Until(manager, 10s, [&] { return result.load() != 0; });
    pairing.join();
    return result.load() > 0;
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
  // One byte more than a beacon, sent whole as the longer datagram: it is written too.
  uint8_t bytes[kBeaconBytes + 1] = {};
  WriteBeacon(other, bytes);
  bytes[kBeaconBytes] = 0xA5;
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
  link.Connect(Target(kPeerB + 1));
  EXPECT_TRUE(Heard(c, "asked " + std::to_string(kOwnId), 10s));
  uint16_t name[8] = {};
  EXPECT_FALSE(link.NetworkName(name, 8)) << "an unanswered link names no network";
  // The refusal closes the connection.
  EXPECT_TRUE(Until(manager, 10s, [&] { return !link.HasPeer() && link.ConnectionCount() == 0; }));
  EXPECT_FALSE(Heard(c, "linked", 1s));
  EXPECT_TRUE(recorder.chats.empty());
  EXPECT_EQ(LinkedEndPoint(), 0u) << "no endpoint was bound, so nothing queued could be written";
  EXPECT_EQ(recorder.refused, std::vector<uint64_t>{kPeerB + 1}) << "the refusal is reported";
}

TEST_F(CLinkFixture, AnIncomingPeerIsAskedWithTheCodeAndASilentOneDropped) {
  CHandPeer peer(NewKey());
  const uint64_t id = RandomId();
  ASSERT_TRUE(PairHand(peer, id));
  ASSERT_TRUE(peer.Consent());
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  ASSERT_EQ(recorder.asked.size(), 1u);
  EXPECT_EQ(recorder.asked[0], id);
  EXPECT_EQ(recorder.codes[0], peer.session.Code()) << "both sides show the same code";
  EXPECT_EQ(recorder.codes[0].size(), 7u);
  // Plain packets are not read once paired; a sealed one is.
  const std::vector<uint8_t> plain = Chat("plain");
  ASSERT_TRUE(SendAll(peer.socket, plain.data(), plain.size(), 2000));
  ASSERT_TRUE(peer.SendSealed(Chat("hi")));
  EXPECT_TRUE(Until(manager, 3s, [&] { return recorder.chats.size() == 1; })) << "served once accepted";
  EXPECT_EQ(recorder.chats.at(0), "hi");
  // Nothing more from the peer: after 10 s of silence the connection goes (the link's own
  // keep-alives are not an answer).
  EXPECT_TRUE(Until(manager, 15s, [&] { return !link.HasPeer(); }));
}

TEST_F(CLinkFixture, APairedKeyIsLetInAgainAndItsIdWithAnotherKeyIsAskedAbout) {
  const TLinkKeyPair key = NewKey();
  const uint64_t id = RandomId();
  {
    CHandPeer first(key);
    ASSERT_TRUE(PairHand(first, id));
    ASSERT_TRUE(first.Consent());
    ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  }
  ASSERT_TRUE(Until(manager, 10s, [&] { return !link.HasPeer(); }));
  ASSERT_EQ(recorder.asked.size(), 1u);
  EXPECT_FALSE(recorder.otherKeys[0]);
  TLinkKey shown = key.shown;
  EXPECT_TRUE(link.IsPaired(shown));

  // Someone who read the id from a beacon: its own key, the same id. The user is asked, told that
  // the key is not the one of before, and refuses.
  recorder.accept = false;
  {
    CHandPeer impostor(NewKey());
    EXPECT_TRUE(PairHand(impostor, id)) << "the keys are agreed";
    ASSERT_TRUE(impostor.Consent());
    impostor.SendSealed(Chat("let me in"));
    EXPECT_FALSE(Until(manager, 2s, [&] { return link.HasPeer(); }));
    ASSERT_EQ(recorder.asked.size(), 2u) << "a second key under the id is asked about";
    EXPECT_TRUE(recorder.otherKeys[1]) << "and the question says the key differs";
    EXPECT_TRUE(recorder.chats.empty());
  }
  // The paired key comes back (under a new id, as after a restart): no question.
  CHandPeer again(key);
  ASSERT_TRUE(PairHand(again, RandomId()));
  ASSERT_TRUE(again.Consent());
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  EXPECT_EQ(recorder.asked.size(), 2u);
  ASSERT_TRUE(again.SendSealed(Chat("back")));
  EXPECT_TRUE(Until(manager, 3s, [&] { return recorder.chats.size() == 1; }));
}

TEST_F(CLinkFixture, AQuestionWhoseAskerHungUpIsWithdrawnAndItsLateOkLetsNoOneIn) {
  recorder.answer = false;
  const TLinkKeyPair key = NewKey();
  {
    CHandPeer peer(key);
    ASSERT_TRUE(PairHand(peer, RandomId()));
    ASSERT_TRUE(Until(manager, 5s, [&] { return recorder.requests.size() == 1; }));
  }
  ASSERT_TRUE(Until(manager, 5s, [&] { return recorder.withdrawn.size() == 1; }));
  EXPECT_EQ(recorder.withdrawn[0], recorder.requests[0]);
  link.AnswerPeer(recorder.requests[0], true);
  EXPECT_FALSE(link.IsPaired(key.shown)) << "the answer reached no one";
  EXPECT_TRUE(Until(manager, 5s, [&] { return link.ConnectionCount() == 0; }));
}

// A process that copied a calculator's id and was let in first locks the genuine one out no
// longer: the genuine key under the taken id is asked about, the question saying the key differs.
TEST_F(CLinkFixture, AnIdTakenByAnotherKeyFirstIsAskedAboutNotRefusedInSilence) {
  const uint64_t alice = RandomId();
  {
    CPeerProcess copier("Alice", alice, "accept", 30, {"connect:" + std::to_string(kOwnId)});
    ASSERT_TRUE(Until(manager, 15s, [&] { return link.HasPeer(); })) << copier.Text();
    EXPECT_TRUE(Heard(copier, "linked", 10s));
  }
  ASSERT_TRUE(Until(manager, 15s, [&] { return !link.HasPeer(); }));
  ASSERT_EQ(recorder.asked.size(), 1u);
  // The genuine calculator announces the same id with its own key.
  CPeerProcess genuine("Alice", alice, "accept", 30, {"connect:" + std::to_string(kOwnId)});
  EXPECT_TRUE(Heard(genuine, "linked", 10s)) << genuine.Text();
  ASSERT_EQ(recorder.asked.size(), 2u) << "asked, not refused in silence";
  EXPECT_TRUE(recorder.otherKeys[1]);
  EXPECT_TRUE(Until(manager, 5s, [&] { return link.HasPeer(); }));
}

TEST_F(CLinkFixture, RelinkingGoesOnlyToThePeerHoldingTheRememberedKey) {
  const uint64_t bob = RandomId();
  {
    CPeerProcess b("Bob", bob, "accept", 30);
    ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(bob); }));
    link.Relink(Target(bob));
    EXPECT_EQ(link.ConnectionCount(), 0) << "no pairing of that name yet: no link";
    link.Connect(Target(bob));
    ASSERT_TRUE(Heard(b, "linked", 10s)) << b.Text();
  }
  ASSERT_TRUE(Until(manager, 15s, [&] { return !link.HasPeer() && link.ConnectionCount() == 0; }));
  // Bob is gone; another process announces his name.
  const uint64_t fake = RandomId();
  CPeerProcess impostor("Bob", fake, "accept", 30);
  ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(fake); }));
  link.Relink(Target(fake));
  EXPECT_TRUE(Until(manager, 10s, [&] { return link.ConnectionCount() == 0; }));
  EXPECT_FALSE(Heard(impostor, "asked " + std::to_string(kOwnId), 2s)) << "it never got this side's key";
  EXPECT_FALSE(impostor.Said("linked", 0ms));
  EXPECT_FALSE(link.HasPeer());
}

TEST_F(CLinkFixture, APeerThatFloodsAndNeverReadsIsDroppedWhileAnotherKeepsItsAnswers) {
  CHandPeer asker(NewKey());
  ASSERT_TRUE(PairHand(asker, RandomId()));
  ASSERT_TRUE(asker.Consent());
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  // Sends a ping on the asker's connection and waits up to a second for its answer.
  const auto answered = [&] { return asker.SendSealed({kPacketPing}) && asker.ReceiveSealed(kPingAnswer, 1s); };
  ASSERT_TRUE(answered());

  // The flooder keeps a tiny window, never reads and sends pings as fast as it can, until its
  // connection is closed or the time is up.
  CHandPeer flooding(NewKey());
  flooding.receiveBuffer = 1024;
  ASSERT_TRUE(PairHand(flooding, RandomId()));
  ASSERT_TRUE(flooding.Consent());
  const int flooder = flooding.socket;
  std::atomic<bool> dropped{false}, stop{false};
  std::thread flood([&] {
    // Sealed pings, a batch at a time, each with its own sequence number.
    std::vector<uint8_t> pings, sealed;
    const uint8_t ping = kPacketPing;
    const auto end = std::chrono::steady_clock::now() + 40s;
    while (!stop && std::chrono::steady_clock::now() < end) {
      if (pings.empty())
        for (int i = 0; i < 64 && flooding.session.Seal(&ping, 1, sealed); ++i)
          pings.insert(pings.end(), sealed.begin(), sealed.end());
      const ssize_t sent = send(flooder, pings.data(), pings.size(), MSG_NOSIGNAL);
      if (sent > 0) pings.erase(pings.begin(), pings.begin() + sent);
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
  CHandPeer ninth(NewKey());
  ninth.name.clear();
  ASSERT_TRUE(PairHand(ninth, RandomId()));
  ASSERT_TRUE(ninth.Consent());
  EXPECT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); })) << "a real peer still links";
  EXPECT_EQ(recorder.asked.size(), 1u);
  // The accepting side names the network it is on at once, though the peer announced no name and
  // has sent nothing yet.
  uint16_t name[16] = {};
  EXPECT_TRUE(link.NetworkName(name, 16) && name[0] != 0);
  sockClose(ninth.socket);
  ninth.socket = -1;
  for (int s : silent) sockClose(s);
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.ConnectionCount() == 0; }));

  // While the user has not answered about one peer, a second from the same address is not asked.
  recorder.answer = false;
  recorder.asked.clear();
  CHandPeer first(NewKey()), second(NewKey());
  ASSERT_TRUE(PairHand(first, RandomId()));
  ASSERT_TRUE(Until(manager, 5s, [&] { return recorder.asked.size() == 1; }));
  ASSERT_TRUE(PairHand(second, RandomId()));
  EXPECT_TRUE(Until(manager, 5s, [&] { return link.ConnectionCount() == 1; })) << "the second is closed";
  EXPECT_EQ(recorder.asked.size(), 1u);
}

// A third process that poses as the opener and chooses its keys after seeing the other's hello
// can no longer pick the code: the answering calculator (a process of its own) sends only a
// commitment until the opener's hello is in, shows a hello that is the one committed to, and a
// peer that breaks off after learning the code gets only a few codes before it must wait.
TEST_F(CLinkFixture, AnOpenerThatWaitsForTheOtherHelloGetsOnlyACommitmentAndFewCodes) {
  const uint64_t bob = RandomId();
  CPeerProcess b("Bob", bob, "accept", 40);
  ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(bob); }));
  const uint16_t port = uint16_t(Target(bob).port);
  {
    CHandPeer grinder(NewKey());
    std::vector<uint8_t> commitment, body;
    ASSERT_TRUE(grinder.Greet(port, RandomId()));
    ASSERT_TRUE(grinder.Next(kPairCommitKind, commitment)) << "a commitment comes first";
    pollfd entry{grinder.socket, POLLIN, 0};
    EXPECT_EQ(poll(&entry, 1, 1000), 0) << "and no hello while the opener has shown none";
    TPairOwn own;
    ASSERT_TRUE(NewPairOwn(grinder.identity, own));
    uint8_t mine[kPairHelloBytes];
    own.Hello().Write(mine);
    ASSERT_TRUE(grinder.SendFrame(kPairHelloKind, mine, sizeof mine));
    ASSERT_TRUE(grinder.Next(kPairHelloKind, body));
    EXPECT_TRUE(PairCommits(TPairHello::Read(body.data()), commitment.data())) << "the hello committed to";
  }
  // Each attempt that learns a code and breaks off keeps a question's place for a while.
  int codes = 1;
  for (int attempt = 0; attempt < 8; ++attempt) {
    CHandPeer grinder(NewKey());
    std::vector<uint8_t> body;
    if (!grinder.Greet(port, RandomId()) || !grinder.Next(kPairCommitKind, body)) continue;
    TPairOwn own;
    ASSERT_TRUE(NewPairOwn(grinder.identity, own));
    uint8_t mine[kPairHelloBytes];
    own.Hello().Write(mine);
    if (grinder.SendFrame(kPairHelloKind, mine, sizeof mine) && grinder.Next(kPairHelloKind, body)) ++codes;
  }
  EXPECT_LE(codes, int(CIOObjectTCPServer::kMaxQuestions)) << "at most a few codes for all attempts";
  EXPECT_FALSE(b.Said("asked " + std::to_string(kOwnId), 0ms));
  EXPECT_EQ(b.LineStarting("asked", 0ms), "") << "no attempt reached a question: " << b.Text();
}

// Eight peers from eight addresses that finish the key agreement and wait for answers keep no
// paired calculator out: only a few questions wait at once, and the paired key gets a slot.
TEST_F(CLinkFixture, ConnectionsThatFinishTheAgreementKeepNoPairedPeerOut) {
  const TLinkKeyPair key = NewKey();
  {
    CHandPeer first(key);
    ASSERT_TRUE(PairHand(first, RandomId()));
    ASSERT_TRUE(first.Consent());
    ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  }
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.ConnectionCount() == 0; }));
  recorder.answer = false;
  recorder.asked.clear();
  std::vector<std::unique_ptr<CHandPeer>> askers;
  for (int i = 0; i < 8; ++i) {
    askers.push_back(std::make_unique<CHandPeer>(NewKey()));
    askers.back()->source = "127.0.0." + std::to_string(2 + i);
    PairHand(*askers.back(), RandomId());
  }
  EXPECT_TRUE(Until(manager, 5s, [&] { return recorder.asked.size() == CIOObjectTCPServer::kMaxQuestions; }));
  EXPECT_LE(link.ConnectionCount(), long(CIOObjectTCPServer::kMaxQuestions) + 1);
  CHandPeer paired(key);
  ASSERT_TRUE(PairHand(paired, RandomId())) << "the paired calculator gets in";
  ASSERT_TRUE(paired.Consent());
  EXPECT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  EXPECT_EQ(recorder.asked.size(), CIOObjectTCPServer::kMaxQuestions) << "only a few questions at once";
}

// A peer back with a new connection of its key before this side saw the old one go: the older
// connection's end leaves the newer link standing.
TEST_F(CLinkFixture, TheOlderConnectionOfAKeyEndsWithoutCuttingTheNewer) {
  const TLinkKeyPair key = NewKey();
  CHandPeer older(key);
  ASSERT_TRUE(PairHand(older, RandomId()));
  ASSERT_TRUE(older.Consent());
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.HasPeer(); }));
  CHandPeer newer(key);
  ASSERT_TRUE(PairHand(newer, RandomId()));
  ASSERT_TRUE(newer.Consent());
  // The newer one is linked (its ping is answered) before the older one goes.
  std::atomic<bool> answered{false};
  std::thread ping([&] { answered = newer.SendSealed({kPacketPing}) && newer.ReceiveSealed(kPingAnswer, 5s); });
  Until(manager, 6s, [&] { return answered.load(); });
  ping.join();
  ASSERT_TRUE(answered);
  sockClose(older.socket);
  older.socket = -1;
  ASSERT_TRUE(Until(manager, 10s, [&] { return link.ConnectionCount() == 1; })) << "the older one ended";
  ASSERT_TRUE(newer.SendSealed(Chat("still here")));
  EXPECT_TRUE(Until(manager, 3s, [&] { return recorder.chats.size() == 1; }));
  EXPECT_TRUE(link.HasPeer());
}

// Carries the bytes between a connecting link and the other process's port, dropping the first
// sealed data packet the connecting side sends after its opening beacon.
struct CDroppingRelay {
  int listener = -1;
  uint16_t port = 0;
  std::atomic<bool> stop{false};
  std::atomic<int> dropped{0};
  std::thread thread;
  explicit CDroppingRelay(uint16_t to) {
    in_addr loopback{};
    loopback.s_addr = htonl(INADDR_LOOPBACK);
    listener = OpenListenSocket(loopback, port);
    thread = std::thread([this, to] { Run(to); });
  }
  ~CDroppingRelay() {
    stop = true;
    thread.join();
    sockClose(listener);
  }
  void Run(uint16_t to) {
    int in = -1;
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (in < 0 && !stop && std::chrono::steady_clock::now() < end) {
      pollfd entry{listener, POLLIN, 0};
      if (poll(&entry, 1, 50) > 0) in = accept(listener, nullptr, nullptr);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(to);
    const int out = in >= 0 ? ConnectTo(address, 2000) : -1;
    std::vector<uint8_t> forward;  // from the connecting side, not yet cut into packets
    size_t beacon = kBeaconBytes;
    while (in >= 0 && out >= 0 && !stop && std::chrono::steady_clock::now() < end) {
      pollfd entries[] = {{in, POLLIN, 0}, {out, POLLIN, 0}};
      if (poll(entries, 2, 50) <= 0) continue;
      uint8_t buffer[65536];
      if (entries[1].revents & POLLIN) {
        const ssize_t n = recv(out, buffer, sizeof buffer, 0);
        if (n <= 0 || !SendAll(in, buffer, size_t(n), 2000)) break;
      }
      if (!(entries[0].revents & POLLIN)) continue;
      const ssize_t n = recv(in, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      forward.insert(forward.end(), buffer, buffer + n);
      // The beacon passes whole, then every packet as it completes.
      const size_t pass = std::min(beacon, forward.size());
      if (pass > 0 && !SendAll(out, forward.data(), pass, 2000)) break;
      forward.erase(forward.begin(), forward.begin() + long(pass));
      beacon -= pass;
      while (forward.size() >= kPacketHeadBytes) {
        const size_t total = kPacketHeadBytes + ReadBigEndian32(forward.data() + 2);
        if (forward.size() < total) break;
        const bool data = forward[0] == kPacketSealed && forward[1] == kSealedEncrypted;
        if (data && dropped == 0)
          ++dropped;
        else if (!SendAll(out, forward.data(), total, 2000))
          break;
        forward.erase(forward.begin(), forward.begin() + long(total));
      }
    }
    sockClose(in);
    sockClose(out);
  }
};

// A relay that drops one sealed packet: the receiving calculator ends the link at the next one,
// so nothing is lost unseen.
TEST_F(CLinkFixture, ARelayThatDropsOnePacketEndsTheLink) {
  CPeerProcess b("B", kPeerB + 2, "accept", 40);
  ASSERT_TRUE(Until(manager, 10s, [&] { return Targets(kPeerB + 2); }));
  CIOConnectionTarget target = Target(kPeerB + 2);
  CDroppingRelay relay(uint16_t(target.port));
  reinterpret_cast<sockaddr_in*>(target.address)->sin_port = htons(relay.port);
  link.Connect(target);
  ASSERT_TRUE(Heard(b, "linked", 10s)) << b.Text();
  ASSERT_TRUE(Until(manager, 10s, [&] { return LinkedEndPoint() != 0; }));
  EXPECT_TRUE(PostChat("one"));
  ASSERT_TRUE(Until(manager, 10s, [&] { return relay.dropped.load() == 1; }));
  EXPECT_TRUE(PostChat("two"));
  EXPECT_TRUE(Heard(b, "unlinked", 8s)) << "the packet after the gap ends the link";
  for (const std::string& chat : recorder.chats) EXPECT_NE(chat, "echo:two") << "nothing after the gap was taken";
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
