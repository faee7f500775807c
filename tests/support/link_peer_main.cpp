// A second calculator's network link for the link tests, in a process of its own: it announces
// itself on the loopback address, answers requests to link as told, and sends every chat packet
// it receives back to its sender with "echo:" in front. It reports on its standard output, one
// line each: "listening <discovery port>", "sees <peer id>" for each calculator it hears first,
// "asked <peer id>" and "code <confirmation code>" for a peer not paired yet, "linked" and
// "unlinked", and "got <hex>" with the bytes of each named-object packet it receives.
//
// Tasks, done once linked: "screen" asks the other calculator's screen in mode 8 and reports
// "screen <width> <height>" and the samples at five points, "<x>,<y>=<sample>" each; "file:<n>"
// sends a file of n bytes (byte i is i * 7 + i / 251) as "fromB.bin" into the other calculator's
// folder and reports "file done <chunks>" or "file failed"; "send:<hex>" sends the packet of those
// bytes; "connect:<peer id>" links to that
// calculator as soon as it is heard (it then asks its user).
//
// Usage: link_peer <name> <peer id> accept|refuse <seconds> [task...]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/tcp_link.h"
#include "runtime/clock.h"
#include "tests/support/loopback_peer.h"
#include "tests/support/png_reader.h"

namespace {

constexpr uint8_t kScreenMode = 8;
constexpr size_t kScreenPngOffset = 13;
constexpr unsigned kPoints[][2] = {{5, 30}, {300, 60}, {160, 120}, {310, 200}, {40, 100}};

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The file a "file:" task sends; it goes once the transfer ended (the sender has closed it then).
const std::string& SentFile() {
  static const std::string path = "/tmp/link_peer_file_" + std::to_string(getpid());
  return path;
}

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

void FileReported(TLargeFileSendStatus status, long value, long) {
  // Gone before the report, after which the test may end this program.
  if (status == kLargeFileDone || status == kLargeFileFailed) std::remove(SentFile().c_str());
  if (status == kLargeFileDone) Report("file done " + std::to_string(value));
  if (status == kLargeFileFailed) Report("file failed");
}

struct CPeer : CIOListener, CIOPeerListener {
  CIOObjectTCPServer* link = nullptr;
  bool accept = true;
  std::set<uint64_t> seen;
  // Set on the transports' threads, read by the main loop.
  std::atomic<uint32_t> endPoint{0};
  std::atomic<bool> linked{false};

  bool IOEndPointArrived(CIOEndPoint* arrived) override {
    endPoint = arrived->id;
    return true;
  }

  void IOPeerAsking(CIOObject*, const TPeerQuestion& question) override {
    std::printf("asked %llu\n", static_cast<unsigned long long>(question.peerId));
    const std::wstring code = question.code;
    std::printf("code %s\n", std::string(code.begin(), code.end()).c_str());
    std::fflush(stdout);
    link->AnswerPeer(question.request, accept);
  }
  bool IOEvent(CIOEndPoint* endPoint, TIOMessage*& message) override {
    if (message->Type() == kPacketScreen && message->size > long(kScreenPngOffset)) {
      const testpng::TDecoded png =
          testpng::Decode(message->data + kScreenPngOffset, size_t(message->size) - kScreenPngOffset);
      std::string line = "screen " + std::to_string(png.width) + " " + std::to_string(png.height);
      for (const auto& p : kPoints)
        if (png.ok && p[0] < png.width && p[1] < png.height)
          line += " " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "=" + std::to_string(png.At(p[0], p[1]));
      Report(line);
      return true;
    }
    if (message->Type() == kPacketFile) {
      Report("got " + Hex(message->data, message->size));
      return true;
    }
    if (message->Type() != kPacketChat) return false;
    const std::string echo = "echo:" + std::string(message->data + kPacketHeadBytes, message->data + message->size);
    TMultiBytePacket* packet = TMultiBytePacket::GetMemoryFor(kPacketChat, uint32_t(echo.size()), 0, nullptr, 1);
    std::memcpy(packet->Bytes() + kPacketHeadBytes, echo.data(), echo.size());
    endPoint->PostMessage(TIOMessage::Copy(packet, long(packet->TotalSize())));
    TMultiBytePacket::Free(packet);
    return true;
  }
  void IORFEvent(CIOObject*, long state) override {
    linked = state != 0;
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

// Does the tasks on the endpoint of the other calculator.
void RunTasks(const std::vector<std::string>& tasks, uint32_t endPoint) {
  for (const std::string& task : tasks) {
    if (task == "screen") {
      const uint8_t request[] = {kPacketScreen, kScreenMode};
      IOManager().PostTo(endPoint, TIOMessage::Copy(request, sizeof request));
    } else if (task.rfind("send:", 0) == 0) {
      const std::vector<uint8_t> packet = FromHex(task.substr(5));
      IOManager().PostTo(endPoint, TIOMessage::Copy(packet.data(), long(packet.size())));
    } else if (task.rfind("file:", 0) == 0) {
      const size_t size = std::strtoul(task.c_str() + 5, nullptr, 10);
      const std::string& path = SentFile();
      std::vector<uint8_t> bytes(size);
      for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 251);
      if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
      }
      const std::wstring wide(path.begin(), path.end());
      std::lock_guard<CCriticalSection> held(IOManager().Lock());
      CIOEndPoint* target = IOManager().FindEndPoint(endPoint);
      if (target == nullptr ||
          !target->QueueLargeFile(wide.c_str(), L"", L"fromB.bin", L"From B", 60000, 3, 0, FileReported))
        FileReported(kLargeFileFailed, 0, 0);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <name> <peer id> accept|refuse <seconds> [task...]\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> tasks(argv + 5, argv + argc);
  bool tasksDone = tasks.empty();
  // The link goes before the manager closes.
  {
    CPeer peer;
    peer.accept = std::strcmp(argv[3], "accept") == 0;
    CLoopbackPeerLink network(argv[1], argv[2], &peer);
    peer.link = &network.link;
    const uint32_t end = KeldaGetNow() + uint32_t(std::atoi(argv[4])) * 1000;
    uint64_t connectTo = 0;
    for (const std::string& task : tasks)
      if (task.rfind("connect:", 0) == 0) connectTo = std::strtoull(task.c_str() + 8, nullptr, 10);
    while (!KeldaDeadlineReached(end, KeldaGetNow())) {
      network.Step();
      for (const CIOConnectionTarget& target : IOManager().Targets())
        if (connectTo != 0 && target.id == connectTo && !peer.linked) {
          network.link.Connect(target);
          connectTo = 0;
        }
      if (!tasksDone && peer.linked && peer.endPoint != 0) {
        RunTasks(tasks, peer.endPoint);
        tasksDone = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  IOManager().close();
  return 0;
}
