// Frames of the wireless link from the calculator: data frames in any order, statuses, polls,
// acknowledgements, at any times, while a message of this side waits to be sent. Whatever they
// claim, the burst being received never holds more than its length, the burst being sent stays
// inside its message and within 924 bytes, the frames sent stay inside the burst, and every packet
// handed on is whole.
//
// Input: the size of the message to send (two bytes, little-endian, 0 for none), then records: a
// byte (bits 0-6 the milliseconds that pass, bit 7 a step without input) and, for a step with
// input, the frame's 64 bytes (a record cut short is a shorter frame).
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/wireless_frames.h"

namespace {

struct CQuietLink : CIOObject {};

// Every packet handed on must be as long as its head says.
struct CWholePackets : CIOListener {
  bool IOEvent(CIOEndPoint*, TIOMessage*& message) override {
    if (message->size >= long(kPacketHeadBytes) &&
        long(ReadBigEndian32(message->data + 2)) != message->size - long(kPacketHeadBytes))
      fuzz::Fail("a packet handed on that is not whole");
    return true;
  }
};

void Check(const TRFLink& link) {
  if (link.burstBytes.size() > link.burstLength) fuzz::Fail("a burst holds more than its length");
  if (link.framesReceived > 0 && link.burstBytes.size() + link.remaining != link.burstLength)
    fuzz::Fail("a burst's bytes and the bytes still expected do not make its length");
  if (link.message == nullptr) return;
  if (link.burstStart > link.burstEnd || link.burstEnd > uint64_t(link.message->size) ||
      link.burstEnd - link.burstStart > uint64_t(kRFBurstBytes))
    fuzz::Fail("the burst being sent lies outside its message");
  if (link.framesSent > uint64_t(RFFramesOfBurst(long(link.burstEnd - link.burstStart))))
    fuzz::Fail("more frames sent than the burst has");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CIOManager manager;
  CWholePackets listener;
  manager.AddListener(&listener);
  CQuietLink object;
  TRFLink link;
  link.endPoint = manager.GetEndPoint(&object, 0);
  ResetRFLink(link, 5);
  const long messageSize = long(data[0] | data[1] << 8);
  if (messageSize >= long(kPacketHeadBytes)) {
    std::vector<uint8_t> packet(static_cast<size_t>(messageSize), 0x5A);
    packet[0] = kPacketFile;
    packet[1] = 3;
    WriteBigEndian32(packet.data() + 2, uint32_t(messageSize - long(kPacketHeadBytes)));
    link.endPoint->PostMessage(TIOMessage::Copy(packet.data(), messageSize));
  }
  uint32_t now = 1000;
  size_t at = 2;
  while (at < size) {
    const uint8_t record = data[at++];
    now += record & 0x7F;
    uint8_t frame[kRFFrameBytes] = {};
    long length = 0;
    if (!(record & 0x80)) {
      length = long(std::min<size_t>(size - at, size_t(kRFFrameBytes)));
      std::memcpy(frame, data + at, size_t(length));
      at += size_t(length);
    }
    int r = LinkStep(link, frame, length, now);
    for (int run = 0; run < 64 && r == kRFSendAndAgain; ++run) {
      Check(link);
      r = LinkStep(link, frame, 0, now);
    }
    if (r != kRFNothing && r != kRFSend && r != kRFSendAndAgain && r != kRFBroken)
      fuzz::Fail("a link step answered something else");
    if (r == kRFBroken) ResetRFLink(link, 5);
    Check(link);
  }
  ResetRFLink(link, 5);
  manager.RemoveListener(&listener);
  return 0;
}
