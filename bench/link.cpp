// The link's byte work: a megabyte packet cut out of a stream of 64-byte reports, as a USB link
// delivers it, and a megabyte named-object packet compressed and inflated again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/io_message.h"
#include "io/link_packet.h"
#include "io/packet_assembly.h"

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

void BM_CompressAndInflateAMegabytePacket(benchmark::State &state) {
  const std::vector<uint8_t> plain = FilePacket(3);
  for (auto _ : state) {
    TMultiBytePacket *packet = TMultiBytePacket::GetMemoryFor(*reinterpret_cast<const TMultiBytePacket *>(plain.data()));
    packet->Compress();
    TMultiBytePacket *inflated = packet->Decompress(0, nullptr);
    if (inflated == nullptr || inflated->TotalSize() != plain.size()) state.SkipWithError("not inflated back");
    std::free(inflated);
    TMultiBytePacket::Free(packet);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}
BENCHMARK(BM_CompressAndInflateAMegabytePacket)->Unit(benchmark::kMillisecond);

}  // namespace
