// Link packets as a peer sends them: the byte stream cut into packets in pieces of any size, with
// and without the short forms; each sealed packet checked, each compressed packet inflated, and
// each plain packet compressed and inflated again. A delivered packet is exactly its head's size,
// an inflated one within its type's cap, and a packet compressed here inflates to itself.
//
// Input: a mode byte (bit 0: short forms allowed; bits 1-3: the piece size), then the stream.
#include <cstdlib>
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "io/link_packet.h"
#include "io/packet_assembly.h"

namespace {

void CheckCompressionRoundTrip(const TMultiBytePacket* packet) {
  if (packet->IsCompressed()) return;
  TMultiBytePacket* copy = TMultiBytePacket::GetMemoryFor(*packet);
  if (copy == nullptr) return;
  if (copy->Compress() != packet->Count()) {
    TMultiBytePacket* back = copy->Decompress(0, nullptr);
    if (back == nullptr) fuzz::Fail("a packet compressed here did not inflate");
    if (back->TotalSize() != packet->TotalSize() || std::memcmp(back, packet, packet->TotalSize()) != 0)
      fuzz::Fail("a packet compressed and inflated differs from itself");
    std::free(back);
  }
  std::free(copy);
}

void Examine(TIOMessage* message) {
  const auto* packet = reinterpret_cast<const TMultiBytePacket*>(message->data);
  if (message->size >= long(kPacketHeadBytes)) {
    if (size_t(message->size) != packet->TotalSize()) fuzz::Fail("a packet of another size than its head says");
    if (packet->Count() > PacketCountCap(packet->type)) fuzz::Fail("a packet over its type's cap was delivered");
    if (packet->type == kPacketSealed) {
      const TIOPacket* checked = static_cast<const TIOPacket*>(packet)->CheckCrcDecryptDecompress();
      if (checked != nullptr && checked != packet) {
        if (checked->TotalSize() > kOtherPacketCap + kPacketHeadBytes) fuzz::Fail("a sealed body over the cap");
        (void)checked->AcknowledgementRequest();
        std::free(const_cast<TIOPacket*>(checked));
      }
    } else {
      TMultiBytePacket* inflated = packet->Decompress(0, nullptr);
      if (inflated != nullptr && inflated->Count() > PacketCountCap(inflated->type))
        fuzz::Fail("inflated past the type's cap");
      std::free(inflated);
      CheckCompressionRoundTrip(packet);
    }
  }
  message->Delete();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static constexpr size_t kPieces[8] = {1, 2, 3, 7, 64, 1000, 57344, SIZE_MAX};
  const bool shortForms = data[0] & 1;
  const size_t piece = kPieces[(data[0] >> 1) & 7];
  CPacketAssembler assembler;
  for (size_t at = 1; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    assembler.DataPresent(data + at, n, shortForms, Examine);
  }
  return 0;
}
