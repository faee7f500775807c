// A classroom peer for the two-program tests, in a process of its own: it announces itself on the
// loopback address, accepts the calculator that asks to link, sends the packets its test gives on
// its standard input ("send <hex>" lines) to every linked calculator, and reports on its
// standard output "listening <discovery port>", "linked" and "got <hex>" for each remote-control,
// chat or poll packet it receives.
//
// Usage: classroom_peer <name> <peer id> <seconds>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/tcp_link.h"
#include "runtime/clock.h"
#include "tests/support/loopback_peer.h"

namespace {

std::string Hex(const uint8_t* bytes, long size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (long i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::vector<uint8_t> FromHex(const std::string& text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}

struct CPeer : CIOListener, CIOPeerListener {
  CIOObjectTCPServer* link = nullptr;

  void IOPeerAsking(CIOObject*, const TPeerQuestion& question) override { link->AnswerPeer(question.request, true); }
  bool IOEvent(CIOEndPoint*, TIOMessage*& message) override {
    const uint8_t type = message->Type();
    if (type != kPacketMultiCommand && type != kPacketChat && type != kPacketPoll && type != kPacketExamConfiguration)
      return false;
    std::printf("got %s\n", Hex(message->data, message->size).c_str());
    std::fflush(stdout);
    return true;
  }
  void IORFEvent(CIOObject*, long state) override {
    std::printf(state != 0 ? "linked\n" : "unlinked\n");
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <name> <peer id> <seconds>\n", argv[0]);
    return 2;
  }
  CPeer peer;
  CLoopbackPeerLink network(argv[1], argv[2], &peer);
  peer.link = &network.link;
  const uint32_t end = KeldaGetNow() + uint32_t(std::atoi(argv[3])) * 1000;
  std::string input;
  while (!KeldaDeadlineReached(end, KeldaGetNow())) {
    network.Step();
    pollfd entry{STDIN_FILENO, POLLIN, 0};
    if (poll(&entry, 1, 50) > 0) {
      char buffer[4096];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
      input.append(buffer, size_t(n));
      for (size_t at; (at = input.find('\n')) != std::string::npos; input.erase(0, at + 1)) {
        const std::string line = input.substr(0, at);
        if (line.rfind("send ", 0) != 0) continue;
        const std::vector<uint8_t> bytes = FromHex(line.substr(5));
        if (TIOMessage* message = TIOMessage::Copy(bytes.data(), long(bytes.size()))) IOManager().IOPostToAll(message);
      }
    }
  }
  return 0;
}
