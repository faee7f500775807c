// A second calculator's network link for the link tests, in a process of its own: it announces
// itself on the loopback address, answers requests to link as told, and sends every chat packet
// it receives back to its sender with "echo:" in front. It reports on its standard output, one
// line each: "listening <discovery port>", "sees <peer id>" for each calculator it hears first,
// "asked <peer id>", "linked" and "unlinked".
//
// Usage: link_peer <name> <peer id> accept|refuse <seconds>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/tcp_link.h"
#include "runtime/clock.h"

namespace {

struct CPeer : CIOListener, CIOPeerListener {
  CIOObjectTCPServer* link = nullptr;
  bool accept = true;
  std::set<uint64_t> seen;

  void IOPeerAsking(CIOObject*, uint64_t peerId, const wchar_t*) override {
    std::printf("asked %llu\n", static_cast<unsigned long long>(peerId));
    std::fflush(stdout);
    link->AnswerPeer(peerId, accept);
  }
  bool IOEvent(CIOEndPoint* endPoint, TIOMessage*& message) override {
    if (message->Type() != kPacketChat) return false;
    const std::string echo = "echo:" + std::string(message->data + kPacketHeadBytes, message->data + message->size);
    TMultiBytePacket* packet = TMultiBytePacket::GetMemoryFor(kPacketChat, uint32_t(echo.size()), 0, nullptr, 1);
    std::memcpy(packet->Bytes() + kPacketHeadBytes, echo.data(), echo.size());
    endPoint->PostMessage(TIOMessage::Copy(packet, long(packet->TotalSize())));
    TMultiBytePacket::Free(packet);
    return true;
  }
  void IORFEvent(CIOObject*, long state) override {
    std::printf(state != 0 ? "linked\n" : "unlinked\n");
    std::fflush(stdout);
  }
  void IOConnectionTargetChanged(const CIOConnectionTarget* targets, long count) override {
    for (long i = 0; i < count; ++i) {
      if (!seen.insert(targets[i].id).second) continue;
      std::printf("sees %llu\n", static_cast<unsigned long long>(targets[i].id));
      std::fflush(stdout);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <name> <peer id> accept|refuse <seconds>\n", argv[0]);
    return 2;
  }
  std::wstring name(argv[1], argv[1] + std::strlen(argv[1]));
  CPeer peer;
  peer.accept = std::strcmp(argv[3], "accept") == 0;
  CIOObjectTCPServer link;
  peer.link = &link;
  link.SetIdentity(name.c_str(), std::strtoull(argv[2], nullptr, 10));
  link.SetInterface("127.0.0.1");
  link.SetPeerListener(&peer);
  link.active = 1;
  IOManager.AddListener(&peer);
  IOManager.AddObject(&link);
  const uint32_t end = KeldaGetNow() + uint32_t(std::atoi(argv[4])) * 1000;
  bool announced = false;
  while (!KeldaDeadlineReached(end, KeldaGetNow())) {
    IOManager.UpKeep();
    if (!announced && link.DiscoveryPort() != 0) {
      std::printf("listening %u\n", unsigned(link.DiscoveryPort()));
      std::fflush(stdout);
      announced = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  IOManager.RemoveObject(&link);
  IOManager.close();
  return 0;
}
