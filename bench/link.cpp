// The link's byte work: a megabyte packet cut out of a stream of 64-byte reports, as a USB link
// delivers it (by the packet assembly alone, and through the calculator's USB link in its
// windowed mode), and a megabyte named-object packet compressed and inflated again; the network
// link's round trips on the loopback address: ten thousand small packets, each answered before
// the next goes, between two links, and a megabyte app packet to a calculator's link in another
// process, answered once it is whole; large files (a 64 MiB file's header, and its transfer
// between two endpoints in memory into the calculator's folder) and the screen answers of a peer;
// and remote control: a thousand key commands in command packets from a peer, each key handled by
// the calculator's loop before the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <mutex>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "link/large_file_receive.h"
#include "link/link_state.h"
#include "link/screen_transfer.h"
#include "calc/core/calc.h"
#include "io/io_manager.h"
#include "io/io_message.h"
#include "io/large_file.h"
#include "io/link_packet.h"
#include "io/packet_assembly.h"
#include "io/tcp_link.h"
#include "io/usb_calc_link.h"
#include "runtime/filestore_file.h"
#include "runtime/shell_workfolder.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "tests/support/hid_loopback.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"

namespace {

constexpr uint32_t kMegabyte = 1 << 20;
constexpr size_t kReportBytes = 64;

// A named-object packet of a megabyte whose payload repeats a short pattern, as a list image does.
std::vector<uint8_t> FilePacket(uint8_t version) {
  std::vector<uint8_t> bytes(kPacketHeadBytes + kMegabyte);
  bytes[0] = kPacketFile;
  bytes[1] = version;
  WriteBigEndian32(bytes.data() + 2, kMegabyte);
  for (size_t i = kPacketHeadBytes; i < bytes.size(); ++i) bytes[i] = uint8_t(i % 7);
  return bytes;
}

void BM_AssemblyFrom64ByteReports(benchmark::State &state) {
  const std::vector<uint8_t> stream = FilePacket(3);
  long packets = 0;
  const CPacketAssembler::TDeliver deliver = [&packets](TIOMessage *message) {
    ++packets;
    ReleaseMessage(message);
  };
  for (auto _ : state) {
    CPacketAssembler assembly;
    for (size_t at = 0; at < stream.size(); at += kReportBytes)
      assembly.DataPresent(stream.data() + at, std::min(kReportBytes, stream.size() - at), false, deliver);
  }
  if (packets != long(state.iterations())) state.SkipWithError("a packet was not assembled");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_AssemblyFrom64ByteReports)->Unit(benchmark::kMillisecond);

uint32_t BenchClock() { return 1000; }

// The calculator's side of a USB link in its windowed mode takes a megabyte packet from 64-byte
// reports (a first report with the transfer's head, then numbered ones), acknowledging as it goes.
void BM_UsbLinkAssemblesFrom64ByteReports(benchmark::State &state) {
  const std::vector<uint8_t> packet = FilePacket(3);
  std::vector<std::vector<unsigned char>> reports;
  for (size_t at = 0, n = 0; at < packet.size(); ++n) {
    std::vector<unsigned char> r(kReportBytes, 0);
    size_t room = kReportBytes - 1;
    if (n == 0) {
      r[0] = 1;
      WriteLittleEndian32(r.data() + 5, uint32_t(packet.size()));
      room = kReportBytes - 9;
    } else {
      r[0] = uint8_t(2 + (n - 1) % 252);
    }
    const size_t take = std::min(room, packet.size() - at);
    std::memcpy(r.data() + kReportBytes - room, packet.data() + at, take);
    at += take;
    reports.push_back(std::move(r));
  }
  long packets = 0;
  struct CCounter : CIOListener {
    long *count;
    bool IOEvent(CIOEndPoint *, TIOMessage *&) override {
      ++*count;
      return true;
    }
  } counter;
  counter.count = &packets;
  CIOManager manager;
  manager.AddListener(&counter);
  auto *end = new CHidLoopbackEnd(&manager);
  CHidLoopbackEnd host;
  JoinLoopback(end, &host);
  CIOObjectClientHID::TOptions options;
  options.server = true;
  options.thread = false;
  options.manager = &manager;
  options.clock = BenchClock;
  {
    CIOObjectClientHID link(end, options);
    link.Start();
    std::vector<unsigned char> mode(kReportBytes, 0);
    mode[0] = 0xFF;
    std::lock_guard<CCriticalSection> held(manager.Lock());
    end->Deliver(mode.data(), long(mode.size()));
    for (auto _ : state) {
      for (std::vector<unsigned char> &r : reports) end->Deliver(r.data(), long(r.size()));
      host.Take();
    }
  }
  manager.close();
  if (packets != long(state.iterations())) state.SkipWithError("a packet was not assembled");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}
BENCHMARK(BM_UsbLinkAssemblesFrom64ByteReports)->Unit(benchmark::kMillisecond);

void BM_CompressAndInflateAMegabytePacket(benchmark::State &state) {
  const std::vector<uint8_t> plain = FilePacket(3);
  for (auto _ : state) {
    TMultiBytePacket *packet =
        TMultiBytePacket::GetMemoryFor(*reinterpret_cast<const TMultiBytePacket *>(plain.data()));
    packet->Compress();
    TMultiBytePacket *inflated = packet->Decompress(0, nullptr);
    if (inflated == nullptr || inflated->TotalSize() != plain.size()) state.SkipWithError("not inflated back");
    std::free(inflated);
    TMultiBytePacket::Free(packet);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_CompressAndInflateAMegabytePacket)->Unit(benchmark::kMillisecond);

uint64_t RandomPeerId() {
  std::random_device device;
  return (uint64_t(device()) << 32 | device()) | 1;
}

// One side of the round trip: accepts the peer, echoes (the answering side) or counts (the asking
// side) chat packets, and remembers the endpoint its link bound.
struct CPingSide : CIOListener, CIOPeerListener {
  CIOManager manager;
  CIOObjectTCPServer link{&manager};
  const bool answering;
  std::mutex lock;
  std::condition_variable answered;
  long answers = 0;
  uint32_t endPoint = 0;
  explicit CPingSide(bool answers, uint64_t peerId = RandomPeerId()) : answering(answers) {
    link.SetIdentity(answers ? L"Answering" : L"Asking", peerId);
    link.SetInterface("127.0.0.1");
    link.SetPeerListener(this);
    manager.AddListener(this);
    manager.AddObject(&link);
    link.active = 1;
  }
  ~CPingSide() override { manager.close(); }
  bool IOEndPointArrived(CIOEndPoint *arrived) override {
    std::lock_guard<std::mutex> held(lock);
    endPoint = arrived->id;
    return true;
  }
  bool IOEvent(CIOEndPoint *from, TIOMessage *&message) override {
    // A named-object packet is answered with one byte once it is whole.
    if (answering && message->Type() == kPacketFile) {
      const uint8_t done[] = {kPacketChat, 1, 0, 0, 0, 1, 'k'};
      from->PostMessage(TIOMessage::Copy(done, sizeof done));
      return true;
    }
    if (message->Type() != kPacketChat) return false;
    if (answering) {
      from->PostMessage(TIOMessage::Copy(message->data, message->size));
      return true;
    }
    {
      std::lock_guard<std::mutex> held(lock);
      ++answers;
    }
    answered.notify_one();
    return true;
  }
  void IOPeerAsking(CIOObject *, const TPeerQuestion &question) override { link.AnswerPeer(question.request, true); }
};

// Upkeep passes of both sides every 20 ms until the condition holds, for at most 15 s.
template <typename Condition>
bool Until(CPingSide &a, CPingSide &b, Condition condition) {
  for (int pass = 0; pass < 750; ++pass) {
    a.manager.UpKeep();
    b.manager.UpKeep();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void BM_TenThousandPingsRoundTripOnLoopback(benchmark::State &state) {
  CPingSide asking(false), answering(true);
  const uint64_t answeringId = answering.link.PeerId();
  CIOConnectionTarget target{};
  const bool found = Until(asking, answering, [&] {
    for (const CIOConnectionTarget &t : asking.manager.Targets())
      if (t.id == answeringId) target = t;
    return target.id == answeringId;
  });
  if (!found) {
    state.SkipWithError("the other link was not heard");
    return;
  }
  asking.manager.ConnectTo(&target);
  uint16_t name[32];
  if (!Until(asking, answering, [&] { return asking.link.NetworkName(name, 32); })) {
    state.SkipWithError("not linked");
    return;
  }
  uint32_t endPoint = 0;
  {
    std::lock_guard<std::mutex> held(asking.lock);
    endPoint = asking.endPoint;
  }
  const uint8_t ping[] = {kPacketChat, 1, 0, 0, 0, 1, 'p'};
  constexpr long kPings = 10000;
  for (auto _ : state) {
    std::unique_lock<std::mutex> held(asking.lock);
    asking.answers = 0;
    for (long i = 0; i < kPings; ++i) {
      held.unlock();
      if (!asking.manager.PostTo(endPoint, TIOMessage::Copy(ping, sizeof ping))) {
        state.SkipWithError("not queued");
        return;
      }
      held.lock();
      if (!asking.answered.wait_for(held, std::chrono::seconds(5), [&] { return asking.answers > i; })) {
        state.SkipWithError("no answer within 5 s");
        return;
      }
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPings);
}
// One run of a few rounds: each run discovers and links the two sides again, which takes seconds.
BENCHMARK(BM_TenThousandPingsRoundTripOnLoopback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Upkeep passes of one side every 20 ms until the condition holds, for at most 15 s.
template <typename Condition>
bool Until(CPingSide &side, Condition condition) {
  for (int pass = 0; pass < 750; ++pass) {
    side.manager.UpKeep();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// A megabyte app packet (random bytes, which do not compress) to the answering side in a process
// of its own, forked before either side starts a thread; the child ends with its parent.
void BM_MegabyteAppToAnotherProcess(benchmark::State &state) {
  const uint64_t childId = RandomPeerId();
  const pid_t child = fork();
  if (child < 0) {
    state.SkipWithError("no second process");
    return;
  }
  if (child == 0) {
    CPingSide answering(true, childId);
    for (int pass = 0; pass < 3000 && getppid() != 1; ++pass) {
      answering.manager.UpKeep();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _exit(0);
  }
  {
    CPingSide asking(false);
    CIOConnectionTarget target{};
    const bool found = Until(asking, [&] {
      for (const CIOConnectionTarget &t : asking.manager.Targets())
        if (t.id == childId) target = t;
      return target.id == childId;
    });
    uint16_t name[32];
    if (found) asking.manager.ConnectTo(&target);
    if (!found || !Until(asking, [&] { return asking.link.NetworkName(name, 32); })) {
      state.SkipWithError("the other process was not linked");
    } else {
      uint32_t endPoint = 0;
      {
        std::lock_guard<std::mutex> held(asking.lock);
        endPoint = asking.endPoint;
      }
      std::vector<uint8_t> app(kPacketHeadBytes + 10 + kMegabyte);
      app[0] = kPacketFile;
      app[1] = 3;
      WriteBigEndian32(app.data() + 2, uint32_t(app.size() - kPacketHeadBytes));
      app[6] = 2;  // an app's kind
      std::mt19937 random(7);
      for (size_t i = kPacketHeadBytes + 10; i < app.size(); ++i) app[i] = uint8_t(random());
      for (auto _ : state) {
        std::unique_lock<std::mutex> held(asking.lock);
        asking.answers = 0;
        held.unlock();
        if (!asking.manager.PostTo(endPoint, TIOMessage::Copy(app.data(), long(app.size())))) {
          state.SkipWithError("not queued");
          break;
        }
        held.lock();
        if (!asking.answered.wait_for(held, std::chrono::seconds(10), [&] { return asking.answers > 0; })) {
          state.SkipWithError("no answer within 10 s");
          break;
        }
      }
      state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(app.size()));
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
}
BENCHMARK(BM_MegabyteAppToAnotherProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- Large files and screens ------------------------------------------------------------------

constexpr size_t kLargeFileBytes = 64u << 20;
constexpr uint32_t kLargeChunk = 65535;

// A 64 MiB file of varied bytes in a temporary work folder, whose calculator's folder receives.
struct TLargeFileBench {
  std::string root;
  std::wstring source;
  TLargeFileBench() {
    root = "/tmp/bench_large_file_XXXXXX";
    if (mkdtemp(root.data()) == nullptr) return;
    ShellWorkFolder().init(QString::fromStdString(root + "/work"), nullptr);
    const std::string path = root + "/source.bin";
    std::vector<uint8_t> bytes(kLargeFileBytes);
    std::mt19937 random(7);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 3 == 0 ? uint8_t(random()) : uint8_t(i >> 10);
    if (FILE *out = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    source.assign(path.begin(), path.end());
  }
  ~TLargeFileBench() {
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }
};

void BM_LargeFileHeaderOf64MiB(benchmark::State &state) {
  TLargeFileBench bench;
  FILE *file = nullptr;
  if (!OpenFile(bench.source.c_str(), &file, false, false)) {
    state.SkipWithError("no file");
    return;
  }
  for (auto _ : state) {
    const std::vector<uint8_t> header = MakeLargeFileHeader(file, L"", L"big.bin", L"Big", kLargeChunk, 3, 0);
    if (header.empty()) state.SkipWithError("no header");
    benchmark::DoNotOptimize(header.data());
  }
  Fclose(file);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLargeFileBytes));
}
BENCHMARK(BM_LargeFileHeaderOf64MiB)->Unit(benchmark::kMillisecond);

// Every chunk compressed, carried to the receiver, inflated, checked and written, each reply
// carried back: the whole conversation until the file stands in the calculator's folder.
void BM_LargeFileTransferOf64MiBInMemory(benchmark::State &state) {
  TLargeFileBench bench;
  CIOObject senderLink, receiverLink;
  CIOManager senderManager;
  CIOEndPoint *sender = senderManager.GetEndPoint(&senderLink, 0);
  CIOEndPoint *receiver = IOManager().GetEndPoint(&receiverLink, 0);
  static bool done;
  for (auto _ : state) {
    done = false;
    sender->SendLargeFile(bench.source.c_str(), L"", L"big.bin", L"Big", kLargeChunk, 3, 0,
                          [](TLargeFileSendStatus status, long, long) { done = done || status == kLargeFileDone; });
    while (TIOMessage *m = sender->TakeFront()) {
      const auto *packet = reinterpret_cast<const TMultiBytePacket *>(m->data);
      TMultiBytePacket *inflated = packet->IsCompressed() ? packet->Decompress(0, nullptr) : nullptr;
      const TMultiBytePacket *plain = inflated != nullptr ? inflated : packet;
      LargeFileReceive(plain->Bytes(), long(plain->TotalSize()), receiver->id);
      std::free(inflated);
      sender->FinishFront(m);
      while (TIOMessage *reply = receiver->TakeFront()) {
        sender->ProcessNewPacket(TIOMessage::Copy(reply->data, reply->size));
        receiver->FinishFront(reply);
      }
    }
    if (!done) state.SkipWithError("the transfer did not complete");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLargeFileBytes));
}
BENCHMARK(BM_LargeFileTransferOf64MiBInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Home-like screen: a light background, a title bar, lines of dark text-like marks and a
// coloured band, so that both the changed-rectangle search and the PNG see a real picture.
std::vector<uint32_t> BenchScreen() {
  std::vector<uint32_t> screen(320 * 240, 0x00F8F8F8);
  for (long y = 0; y < 240; ++y)
    for (long x = 0; x < 320; ++x) {
      uint32_t &p = screen[size_t(y * 320 + x)];
      if (y < 18)
        p = 0x00304878;
      else if (y >= 220)
        p = 0x00D0D8E0 - uint32_t((x % 53) < 2 ? 0x00404040 : 0);
      else if ((y / 20) % 2 == 0 && ((x * 7 + y * 3) % 11) < 3 && x < 200)
        p = 0x00101010;
      else if (y > 150 && y < 170)
        p = 0x00000000 | uint32_t(x * 255 / 320) << 16 | uint32_t(y) << 8;
    }
  return screen;
}

void ScreenAnswers(benchmark::State &state, long mode) {
  const std::vector<uint32_t> screen = BenchScreen();
  TScreenEncoder encoder;
  std::vector<uint8_t> packet;
  for (auto _ : state) {
    if (!encoder.Answer(mode, 3, screen.data(), 320, 240, 0, packet)) state.SkipWithError("not encoded");
    benchmark::DoNotOptimize(packet.data());
  }
  state.counters["bytes"] = double(packet.size());
}
void BM_ScreenAnswerMode8(benchmark::State &state) { ScreenAnswers(state, 8); }
void BM_ScreenAnswerPaletteMode9(benchmark::State &state) { ScreenAnswers(state, 9); }
void BM_ScreenAnswerHalfPaletteMode11(benchmark::State &state) { ScreenAnswers(state, 11); }
BENCHMARK(BM_ScreenAnswerMode8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenAnswerPaletteMode9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenAnswerHalfPaletteMode11)->Unit(benchmark::kMillisecond);

// A cable's link whose peer drives the calculator.
class CDrivingLink : public CIOObject {
 public:
  bool HasPeer() const override { return true; }
};

void BM_ThousandKeyCommandsByCommandPackets(benchmark::State &state) {
  const char *fonts[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(fonts, 1);
  CCalcFolder folder;
  CCalcHarness harness;
  CDrivingLink link;
  IOManager().AddObject(&link);
  CIOEndPoint *endPoint = IOManager().GetEndPoint(&link, 0);
  harness.RunOnCalc([](CCalc &calc) { calc.SetHome(); });
  constexpr long kCommands = 1000;
  for (auto _ : state) {
    for (long i = 0; i < kCommands; ++i) {
      const uint8_t packet[] = {kPacketMultiCommand, 1, 0, 0, 0, 1, uint8_t(K_1)};
      std::lock_guard<CCriticalSection> held(IOManager().Lock());
      TIOMessage *message = TIOMessage::Copy(packet, long(sizeof packet));
      Link->IOEvent(endPoint, message);
      message->Delete();
    }
    bool done = false;
    while (!done) harness.RunOnCalc([&done](CCalc &calc) { done = Link->multiIn.Empty(); });
    state.PauseTiming();
    // Every key typed its digit; the line is emptied for the next round.
    size_t typed = 0;
    harness.RunOnCalc([&typed](CCalc &calc) {
      wchar_t *text = calc.GetCurrentText(0);
      for (const wchar_t *c = text; c != nullptr && *c != 0; ++c) typed += *c == L'1';
      std::free(text);
      if (CCommandLine *line = TheCommandLine()) line->Clear();
    });
    if (typed < size_t(kCommands)) state.SkipWithError("a key command was lost");
    state.ResumeTiming();
  }
  IOManager().MoveToSuspendedIfNeeded2(&link);
}
BENCHMARK(BM_ThousandKeyCommandsByCommandPackets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
