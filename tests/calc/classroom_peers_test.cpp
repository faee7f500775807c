// Two programs on the loopback address: this calculator links to a classroom peer in a process of
// its own (tests/support/classroom_peer_main.cpp), which drives it by a command packet and reads
// the answer to its text query, sends a poll that this calculator's keys answer, and cannot end an
// exam that another calculator started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calc/core/calc.h"
#include "link/exam_packet.h"
#include "link/link_state.h"
#include "link/multi_command.h"
#include "link/poll.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/tcp_link.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "runtime/clock.h"
#include "runtime/wstring2.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "tests/support/poll_blob.h"
#include "ui/events/key_codes.h"

// A spawned process plays the peer, and two channels join it to the test: pipes carry "send" lines
// to it and its report lines back, while the packets themselves cross a real TCP link on the
// loopback address. The fixture finds the peer by a random id, connects and waits until both sides
// say they are linked, and only then does a test body run. Each test has the peer send packets, or
// sends to it, then checks the calculator's state or the packets that the peer reports as "got".
// Waits have a time limit, so a silent peer fails a test instead of hanging it.
extern char **environ;

namespace {

using namespace std::chrono_literals;
using CHeld = std::lock_guard<CCriticalSection>;

// Two 32-bit draws make the 64 bits. The lowest bit is forced on, so an id is never 0, the value
// an empty target has.
uint64_t RandomId() {
  std::random_device device;
  return (uint64_t(device()) << 32 | device()) | 1;
}

std::string Hex(const std::vector<uint8_t> &bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Takes two digits per byte, high digit first, and drops an odd digit at the end. Text that does
// not start with a hex digit makes stoul throw.
std::vector<uint8_t> FromHex(const std::string &text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}

// The peer's process: its input takes "send" lines, its report lines are read as they come.
class CClassroomPeer {
 public:
  CClassroomPeer(const char *name, uint64_t peerId, int seconds) {
    // The names are from the peer's side: it writes its reports to out and reads its orders from
    // in.
    int out[2], in[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(in), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The peer must not keep a copy of the write end of its own input, or it would never see that
    // input end.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    const std::string id = std::to_string(peerId), time = std::to_string(seconds);
    char *argv[] = {const_cast<char *>(buildpaths::kClassroomPeer), const_cast<char *>(name),
                    const_cast<char *>(id.c_str()), const_cast<char *>(time.c_str()), nullptr};
    EXPECT_EQ(posix_spawn(&pid, buildpaths::kClassroomPeer, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // These ends now belong to the peer alone. With out[1] still open here, reading its output
    // could not reach the end after it exits.
    close(out[1]);
    close(in[0]);
    output = out[0];
    input = in[1];
    // Take reads until nothing is left, which would block on an ordinary pipe.
    fcntl(output, F_SETFL, O_NONBLOCK);
  }
  ~CClassroomPeer() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(output);
    close(input);
  }
  void Send(const std::vector<uint8_t> &packet) {
    const std::string line = "send " + Hex(packet) + "\n";
    EXPECT_EQ(write(input, line.data(), line.size()), ssize_t(line.size()));
  }
  // The first report line starting with prefix not taken before, within the time; empty if none.
  std::string Take(const std::string &prefix, std::chrono::milliseconds limit) {
    // Reads what has come, then looks for a complete line with the prefix. Lines that do not match
    // stay in text for a later call with another prefix, so reports may be taken in a different
    // order than they came.
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      char buffer[4096];
      ssize_t n;
      while ((n = read(output, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
      // Looks at finished lines only. One that has come in part waits until its newline is there.
      for (size_t at = 0, eol; (eol = text.find('\n', at)) != std::string::npos; at = eol + 1) {
        if (text.compare(at, prefix.size(), prefix) != 0) continue;
        const std::string line = text.substr(at, eol - at);
        text.erase(at, eol + 1 - at);
        return line;
      }
      // Checked after the search, so a line already read is returned even when the time is up.
      if (std::chrono::steady_clock::now() >= end) return {};
      pollfd entry{output, POLLIN, 0};
      // Wakes on new output or after 50 ms, so the deadline is overrun by little.
      poll(&entry, 1, 50);
    }
  }

 private:
  pid_t pid = -1;
  int output = -1, input = -1;
  std::string text;
};

// Upkeep passes of the link manager (as the communication thread runs them) until the condition
// holds or the time is up.
bool Until(std::chrono::milliseconds limit, const std::function<bool()> &condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // Runs before the condition, which then sees what this pass did.
    IOManager().UpKeep();
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// This side's user says OK to the first link with the peer.
struct CSaysOk : CIOPeerListener {
  CIOObjectTCPServer *link = nullptr;
  // The answer carries the request's own number, so it settles the question that was asked.
  void IOPeerAsking(CIOObject *, const TPeerQuestion &question) override { link->AnswerPeer(question.request, true); }
};

struct CLinkedToPeer : ::testing::Test {
  const uint64_t peerId = RandomId();
  CCalcFolder folder;
  CCalcHarness firmware;
  CIOObjectTCPServer link;
  CSaysOk ok;
  std::unique_ptr<CClassroomPeer> peer;

  void SetUp() override {
    // The listener answers through this pointer, so it is set before the link knows the listener.
    ok.link = &link;
    link.SetPeerListener(&ok);
    link.SetIdentity(L"A", RandomId());
    link.SetInterface("127.0.0.1");
    // Comes after the identity and the interface, so the link is not active before it has them.
    link.active = 1;
    IOManager().AddListener(Link);
    IOManager().AddObject(&link);
    peer = std::make_unique<CClassroomPeer>("B", peerId, 60);
    CIOConnectionTarget target{};
    ASSERT_TRUE(Until(15s, [&] {
      // The lock keeps the list still while it is walked. The match is copied out, so it can be
      // used after the lock is released.
      CHeld held(IOManager().Lock());
      for (const CIOConnectionTarget &t : IOManager().Targets())
        if (t.id == peerId) target = t;
      return target.id == peerId;
    })) << "the peer is heard";
    link.Connect(target);
    ASSERT_FALSE(peer->Take("linked", 15s).empty());
    // The peer's report covers its side only, so this side is waited for as well.
    ASSERT_TRUE(Until(15s, [&] { return link.HasPeer(); }));
  }
  void TearDown() override {
    // The process ends first, then this side stops and closes its connections. Upkeep runs until
    // none is left, and only then does the manager give up the link, which is destroyed with the
    // fixture.
    peer.reset();
    link.active = 0;
    link.CloseConnections();
    Until(5s, [&] { return link.ConnectionCount() == 0; });
    IOManager().MoveToSuspendedIfNeeded2(&link);
    IOManager().RemoveListener(Link);
  }
  // The packet of a "got" report line.
  std::vector<uint8_t> Got(std::chrono::milliseconds limit) {
    const std::string line = peer->Take("got ", limit);
    // Cuts off the four characters of "got ". A timeout gives an empty packet, so callers check
    // the size before they read a byte.
    return line.empty() ? std::vector<uint8_t>{} : FromHex(line.substr(4));
  }
};

TEST_F(CLinkedToPeer, ACommandPacketComputesOnHomeAndTheTextQueryReturnsIt) {
  // The packet acts like typed keys, so Home has to be the current view when it arrives.
  firmware.RunOnCalc([](CCalc &calc) { calc.SetHome(); });
  std::vector<uint8_t> packet = {
      kPacketMultiCommand,           1, 0, 0, 0, 0, kMultiText, 3, 0, '2', '+', '3', K_Enter, kMultiQuery,
      kQueryText << kQueryKindShift, 1, 2, 3, 4, 0, 0,          0, 0};
  // The length is filled in once the packet is complete: 23 bytes less the 6 of the head give 17.
  WriteBigEndian32(packet.data() + 2, uint32_t(packet.size() - kPacketHeadBytes));
  peer->Send(packet);
  const std::vector<uint8_t> answer = Got(15s);
  // The text starts at byte 16, so 18 bytes are the least that hold one character.
  ASSERT_GE(answer.size(), 18u);
  EXPECT_EQ(answer[6], kMultiQuery);
  std::wstring text;
  for (size_t i = 16; i + 1 < answer.size(); i += 2) text += wchar_t(answer[i] | answer[i + 1] << 8);
  EXPECT_NE(text.find(L"5"), std::wstring::npos) << "the Home text the peer reads";
  firmware.RunOnCalc([](CCalc &) {
    // Home's text also shows what was typed, so the value itself is read back to prove that the
    // sum was computed.
    TZQObj *last = EvalText(L"Ans");
    ASSERT_NE(last, nullptr);
    wchar_t *printed = last->print();
    EXPECT_STREQ(printed, L"5");
    std::free(printed);
    last->Delete();
  });
}

TEST_F(CLinkedToPeer, APollFromThePeerIsAnsweredByTheKeys) {
  TPollItemShape single{kPollSingleChoice, {L"yes", L"no"}};
  peer->Send(PollPacket(PollBlob(0x40, L"Vote", kPollShowAtOnce, {{single}})));
  bool open = false;
  // Up to 150 looks 100 ms apart, about 15 seconds. The sleep is outside RunOnCalc, which leaves
  // the calculator free to take the packet.
  for (int i = 0; i < 150 && !open; ++i) {
    firmware.RunOnCalc([&](CCalc &) { open = PollViewOpen(); });
    if (!open) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(open) << "the poll opens as it arrives";
  firmware.PostKey(K_Down);
  firmware.PostKey(K_Enter);  // "no"
  firmware.PostKey(-6);       // Send
  firmware.WaitIdle();
  const std::vector<uint8_t> answer = Got(15s);
  // Also keeps the size minus 10 below from wrapping round.
  ASSERT_GE(answer.size(), 10u);
  EXPECT_EQ(answer[0], kPacketPoll);
  TPollAnswers answers;
  ASSERT_TRUE(TPollAnswers::FromBlob(answer.data() + 10, answer.size() - 10, answers));
  // The poll was built with 0x40, and its answers come back under 0x41.
  EXPECT_EQ(answers.id, 0x41u);
  // The choices are bits: "no" is the second, 1 << 1 = 2, where "yes" would be 1.
  EXPECT_EQ(answers.integers, std::vector<uint32_t>{0x2});
}

TEST_F(CLinkedToPeer, APeersForgedExamEndAndClockLeaveTheExamAndThePasswordNeverReachesIt) {
  const std::wstring password = L"Zq!pass";
  firmware.RunOnCalc([&](CCalc &calc) {
    calc.exam.config = CTestMode(L"Quiz");
    calc.exam.config.duration = 15;
    calc.exam.config.set_exitpassword(password.c_str());
    // The same name the fixture gave the peer, which makes it the calculator the configuration
    // goes to.
    wcscpy2(calc.services.secondName, L"B", 32);
    EXPECT_TRUE(IOSendPTT()) << "to the chosen calculator";
  });
  const std::vector<uint8_t> config = Got(15s);
  ASSERT_EQ(config.size(), sizeof(TPTTPacket)) << "the peer got the configuration";
  std::vector<uint8_t> text;
  // Spells the password as two bytes per character, low byte first. The search below returns the
  // end when that run is absent.
  for (wchar_t c : password) text.insert(text.end(), {uint8_t(c), uint8_t(c >> 8)});
  EXPECT_EQ(std::search(config.begin(), config.end(), text.begin(), text.end()), config.end())
      << "the password's bytes are not in what the peer received";

  // This calculator in an exam that another calculator started (its key is not the peer's).
  long year = 0, unused = 0;
  firmware.RunOnCalc([&](CCalc &calc) {
    // The configuration is handed in locally under the id 12345, so the exam belongs to a starter
    // that is not the linked peer.
    ReceivePTTPacket(config.data(), long(config.size()), 12345);
    ASSERT_EQ(calc.exam.active, 1);
    KeldaGetDateTime(&year, &unused, &unused, &unused, &unused, &unused, &unused);
  });
  // The peer, let in, forges the end (with the starter's id in it) and sets the clock, then chats.
  std::vector<uint8_t> forged = config;
  forged[6] = 0;
  // The id goes in low byte first: 12345 is 0x3039, so 0x39, 0x30 and six zeros.
  for (int i = 0; i < 8; ++i) forged[22 + i] = uint8_t(uint64_t(12345) >> (8 * i));
  peer->Send(forged);
  peer->Send({kPacketSetClock, 1, 0, 0, 0, 10, 0, 0, 0, 0, 98, 1, 1, 12, 30, 45});
  // Sent last on the same connection, which keeps the order: once the chat text is there, the two
  // packets before it have arrived too.
  peer->Send({kPacketChat, 1, 0, 0, 0, 4, 'o', 0, 'k', 0});
  bool chatted = false;
  for (int i = 0; i < 150 && !chatted; ++i) {
    firmware.RunOnCalc([&](CCalc &) { chatted = !Link->chat.empty(); });
    if (!chatted) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(chatted) << "what the peer sent after the forged packets arrived";
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.exam.active, 1) << "the exam goes on";
    long now = 0;
    KeldaGetDateTime(&now, &unused, &unused, &unused, &unused, &unused, &unused);
    // Only the year is compared, as the time of day moves on while the test runs.
    EXPECT_EQ(now, year) << "the clock stays";
  });
}

}  // namespace
