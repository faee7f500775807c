/*
 * Runs both directions of the link through one entry, LinkStep: a received frame is told apart by
 * its first two bytes, changes the link's state, and the same buffer may then carry the answer.
 * Frames have absolute numbers that run on from burst to burst, though only the low 4 bits travel.
 * Sending waits for the peer's status, which opens the window, moves the send position and empties
 * the in-flight table. Receiving collects a burst's bytes in RFTakeFrame until the burst is
 * delivered or rolled back.
 */
#include "io/wireless_frames.h"

#include <algorithm>
#include <cstring>

#include "io/checksums.h"
#include "io/io_endpoint.h"
#include "io/io_message.h"
#include "io/packet_assembly.h"
#include "runtime/clock.h"

namespace {

bool WindowOpen(const TRFLink& link, uint32_t now) {
  // A windowEnd of 0 means closed whatever the clock says, which is why ReceiveStatus stores 1
  // when its sum comes to 0.
  return link.windowEnd != 0 && !KeldaDeadlineReached(link.windowEnd, now);
}

// A received 4-bit frame number against the absolute number expected: -8 to 7.
int Relative(uint8_t number, uint64_t expected) {
  // The subtraction may wrap, but only its low 4 bits count. With 17 expected, a received 3 gives
  // 2 (two frames early) and a received 15 gives 14, which becomes -2 (a repeat).
  const int d = int((number - expected) & 15);
  return d >= 8 ? d - 16 : d;
}

uint32_t ReadBigEndian24(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
void WriteBigEndian24(uint8_t* p, uint64_t v) {
  p[0] = uint8_t(v >> 16);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v);
}
constexpr uint64_t kLow24 = 0xFFFFFF;

// The header frame's check: bytes 2-6, then the data bytes 8-63.
uint8_t HeaderCrc(const uint8_t* frame) { return crc8Update(crc8(frame + 2, 5), frame + 8, size_t(kRFFrameBytes - 8)); }

void FreeInFlight(TRFLink& link) { std::fill(std::begin(link.inFlight), std::end(link.inFlight), TRFLink::kFree); }

void EmptySlots(TRFLink& link) {
  for (TRFLink::TSlot& slot : link.slots) slot.number = TRFLink::kEmpty;
}

// The message being sent goes back to the endpoint's queue, to be sent again from its start.
void GiveBackMessage(TRFLink& link) {
  if (link.message == nullptr) return;
  link.message->flags &= uint8_t(~kIOMessageBeingWritten);
  ReleaseMessage(link.message);
}

uint64_t BurstFrames(const TRFLink& link) { return uint64_t(RFFramesOfBurst(long(link.burstEnd - link.burstStart))); }

// A burst whose CRC-16 failed: it must come again from its header; the frames held for it go.
void RollBack(TRFLink& link) {
  // frameBase and expectedBurst stay as they are, so the header is awaited again under the same
  // absolute number and our next status reports 0 frames of the same burst.
  link.framesReceived = 0;
  link.remaining = link.burstLength;
  link.burstBytes.clear();
  EmptySlots(link);
}

// A checked burst reaches the endpoint, one packet per message: a first burst starts a new packet;
// a later one continues only a packet still being assembled. Bytes the endpoint cannot read are
// dropped by its assembly, which then looks for the next packet.
void DeliverBurst(TRFLink& link) {
  if (link.endPoint == nullptr) return;
  const unsigned flags =
      kAssembleShortForms | kAssembleOnePacket | (link.firstBurst ? kAssembleAbandonFirst : kAssembleOnlyIfFilling);
  link.endPoint->DataPresent(link.burstBytes.data(), link.burstBytes.size(), flags);
}

void ReceiveDataFrame(TRFLink& link, const uint8_t* frame) {
  // A data frame closes the window, so LinkStep sends nothing more until the peer's next status
  // opens it again.
  link.windowEnd = 0;
  const uint64_t expected = link.frameBase + link.framesReceived;
  const int d = Relative(frame[1] & 15, expected);
  if (d == 0) {
    RFTakeFrame(link, frame);
  } else if (d > 0) {
    for (TRFLink::TSlot& slot : link.slots) {
      // A slot can be reused when it is empty or its frame is already behind. If none is, the
      // early frame is dropped and has to come again, as is a repeat (d below 0).
      if (slot.number != TRFLink::kEmpty && slot.number >= expected) continue;
      slot.number = expected + uint64_t(d);
      std::memcpy(slot.frame, frame, size_t(kRFFrameBytes));
      break;
    }
  }
  // Taking one frame can make a frame in any other slot due, so the scan starts over after each.
  // The slot is emptied before RFTakeFrame is called: a refused frame left in place would be due
  // again and the loop would not end.
  for (int i = 0; i < kRFReorderSlots;) {
    TRFLink::TSlot& slot = link.slots[i];
    const uint64_t next = link.frameBase + link.framesReceived;
    if (slot.number == TRFLink::kEmpty || slot.number > next) {
      ++i;
      continue;
    }
    const bool due = slot.number == next;
    slot.number = TRFLink::kEmpty;
    if (due) {
      uint8_t held[kRFFrameBytes];
      std::memcpy(held, slot.frame, sizeof held);
      RFTakeFrame(link, held);
      i = 0;
    }
  }
}

// Our status: the burst expected and its frames received.
int BuildStatus(TRFLink& link, uint8_t* frame) {
  std::memset(frame, 0, size_t(kRFFrameBytes));
  frame[0] = kRFStatusType;
  frame[1] = uint8_t(link.peerAddress);
  WriteBigEndian24(frame + 3, link.expectedBurst);
  frame[6] = link.peerFlag != 0 ? 1 : uint8_t(link.framesReceived >> 24);
  WriteBigEndian24(frame + 7, link.framesReceived);
  frame[10] = link.peerFlag != 0 ? uint8_t(link.peerAddress) : 0;
  // Computed last, because it covers everything from byte 3 on.
  frame[2] = crc8(frame + 3, size_t(kRFFrameBytes - 3));
  link.statusSent = 1;
  return kRFSend;
}

// The peer's status: its receive position decides what is sent next. Answers kRFBroken when the
// link must go, kRFNothing for a status to ignore, else -2 to go on.
constexpr int kGoOn = -2;
int ReceiveStatus(TRFLink& link, const uint8_t* frame, uint32_t now) {
  link.statusSent = 0;
  // This comes before the CRC test, so a status with a damaged body still opens the window and
  // empties the in-flight table; only its counts go unused.
  link.windowEnd = now + kRFWindowMs != 0 ? now + kRFWindowMs : 1;
  FreeInFlight(link);
  if (crc8(frame + 3, size_t(kRFFrameBytes - 3)) != frame[2]) return kRFNothing;
  const uint64_t burst = ReadBigEndian24(frame + 3), count = ReadBigEndian24(frame + 7);
  link.extraSeconds = frame[6] & 15;
  link.peerFlag = frame[6] >> 4;
  // A new position counts as 1, so the 11th identical status breaks the link. Repeats are not
  // counted while no message is being sent.
  if (burst != link.lastStatusBurst || count != link.lastStatusCount) {
    link.lastStatusBurst = burst;
    link.lastStatusCount = count;
    link.statusRepeats = 1;
  } else if (link.message != nullptr && ++link.statusRepeats >= kRFStatusRepeatLimit) {
    return kRFBroken;
  }
  if (link.message == nullptr) return kGoOn;
  if (burst == (link.burstNumber & kLow24)) {
    // A peer that has all the frames names the next burst instead, so a full count here does not
    // fit. A smaller count moves sending back: a 200-byte burst has 4 frames, and a count of 2
    // sends frames 2 and 3 (from 0) again.
    if (count >= BurstFrames(link)) return kRFBroken;
    link.framesSent = count;
    return kGoOn;
  }
  if (burst != ((link.burstNumber + 1) & kLow24) || count != 0) return kRFBroken;
  // The burst arrived whole. Its frames are counted as the peer counts them, all of the burst,
  // whatever was resent of it.
  link.firstFrame += BurstFrames(link);
  ++link.burstNumber;
  link.framesSent = 0;
  // Reported before the bounds move on: burstEnd is still the number of message bytes the peer has
  // confirmed.
  if (link.endPoint != nullptr) link.endPoint->ReportProgress(link.message, false, long(link.burstEnd));
  if (link.burstEnd < uint64_t(link.message->size)) {
    link.burstStart = link.burstEnd;
    link.burstEnd = std::min<uint64_t>(uint64_t(link.message->size), link.burstStart + kRFBurstBytes);
  } else {
    TIOMessage* done = link.message;
    link.message = nullptr;
    if (link.endPoint != nullptr)
      link.endPoint->FinishFront(done);
    else
      done->Delete();
  }
  return kGoOn;
}

void TakeMessage(TRFLink& link) {
  if (link.endPoint == nullptr) return;
  link.message = link.endPoint->TakeFront();
  if (link.message == nullptr) return;
  link.burstStart = 0;
  // An empty message gets burstEnd 0 and still travels, as one header frame of length 0.
  link.burstEnd = uint64_t(std::min<long>(std::max<long>(link.message->size, 0), kRFBurstBytes));
  link.framesSent = 0;
  link.endPoint->ReportProgress(link.message, false, 0);
}

}  // namespace

long RFFramesOfBurst(long bytes) {
  if (bytes <= kRFHeaderDataBytes) return 1;
  // Rounds up: 57 bytes give 1 + 62 / 62 = 2 frames, 924 bytes give 1 + 929 / 62 = 15.
  return 1 + (bytes - kRFHeaderDataBytes + kRFContinuationDataBytes - 1) / kRFContinuationDataBytes;
}

TRFLink::~TRFLink() { ReleaseMessage(message); }

void ResetRFLink(TRFLink& link, uint64_t peerAddress) {
  GiveBackMessage(link);
  if (link.endPoint != nullptr) link.endPoint->DropPartialPacket();
  link.peerAddress = peerAddress;
  link.burstNumber = link.framesSent = link.burstStart = link.burstEnd = link.firstFrame = 0;
  link.windowEnd = 0;
  FreeInFlight(link);
  link.expectedBurst = link.framesReceived = link.frameBase = link.remaining = 0;
  EmptySlots(link);
  link.statusSent = 0;
  link.peerFlag = 0;
  link.runningCrc = link.expectedCrc = 0;
  link.burstLength = 0;
  link.firstBurst = 0;
  link.burstBytes.clear();
  // A status carries 24-bit values, which can't equal this, so the first one after a reset counts
  // as new.
  link.lastStatusBurst = link.lastStatusCount = ~uint64_t(0);
  link.statusRepeats = 0;
  link.extraSeconds = 0;
}

bool RFTakeFrame(TRFLink& link, const uint8_t* frame) {
  long start = 2;
  if (link.framesReceived == 0) {
    // A refused header changes nothing, so the same frame stays expected. Continuation frames have
    // no check of their own; damage in them shows in the CRC-16 at the burst's end.
    if (HeaderCrc(frame) != frame[7] || frame[2] != uint8_t(link.expectedBurst)) return false;
    link.firstBurst = frame[3] >> 7;
    link.burstLength = uint64_t(frame[3] & 0x7F) << 8 | frame[4];
    link.remaining = link.burstLength;
    link.expectedCrc = uint16_t(frame[5] | frame[6] << 8);
    link.runningCrc = 0;
    link.burstBytes.clear();
    start = 8;
  }
  // Leaves out the padding: a 60-byte burst takes 56 bytes from its header and 4 from the next
  // frame.
  const size_t take = size_t(std::min<uint64_t>(link.remaining, uint64_t(kRFFrameBytes - start)));
  link.runningCrc = crc16Update(link.runningCrc, frame + start, take);
  link.burstBytes.insert(link.burstBytes.end(), frame + start, frame + start + take);
  link.remaining -= take;
  ++link.framesReceived;
  if (link.remaining > 0) return true;
  if (link.runningCrc != link.expectedCrc) {
    RollBack(link);
    return false;
  }
  DeliverBurst(link);
  // Numbering runs on: a 4-frame burst starting at 10 puts the next header at 14.
  link.frameBase += link.framesReceived;
  ++link.expectedBurst;
  link.framesReceived = 0;
  link.burstBytes.clear();
  return true;
}

bool BuildRFFrame(const TRFLink& link, uint64_t n, uint8_t* frame) {
  // n is compared with firstFrame first because the unsigned difference would wrap below it.
  if (link.message == nullptr || n < link.firstFrame || n - link.firstFrame >= BurstFrames(link)) return false;
  const uint64_t k = n - link.firstFrame;
  const uint8_t* bytes = link.message->data;
  std::memset(frame, 0, size_t(kRFFrameBytes));
  frame[0] = uint8_t(n & 15);
  frame[1] = uint8_t(link.peerAddress);
  if (k == 0) {
    const uint64_t length = link.burstEnd - link.burstStart;
    frame[2] = uint8_t(link.burstNumber);
    // A full first burst of 924 bytes (0x39C) gives 0x83 here and 0x9C in the next byte.
    frame[3] = uint8_t((link.burstStart == 0 ? 0x80 : 0) | (length >> 8 & 0x7F));
    frame[4] = uint8_t(length);
    const uint16_t crc = crc16(bytes + link.burstStart, size_t(length));
    frame[5] = uint8_t(crc);
    frame[6] = uint8_t(crc >> 8);
    std::memcpy(frame + 8, bytes + link.burstStart, size_t(std::min<uint64_t>(length, kRFHeaderDataBytes)));
    frame[7] = HeaderCrc(frame);
    return true;
  }
  // Continuation k starts 56 + (k - 1) * 62 bytes into the burst, which is 62k - 6: 56 for k = 1,
  // 862 for k = 14, whose 62 bytes end at 924.
  const uint64_t offset = link.burstStart + k * kRFContinuationDataBytes - 6;
  std::memcpy(frame + 2, bytes + offset, size_t(std::min<uint64_t>(link.burstEnd - offset, kRFContinuationDataBytes)));
  return true;
}

int LinkStep(TRFLink& link, uint8_t* frame, long length, uint32_t now) {
  // Clears what an earlier frame left in the buffer, since the checks run over all 64 bytes.
  if (length > 0 && length < kRFFrameBytes) std::memset(frame + length, 0, size_t(kRFFrameBytes - length));
  const bool input = length > 0;
  bool statusNow = false;
  if (input && frame[0] < 0x80 && frame[1] < 0x80) {
    ReceiveDataFrame(link, frame);
  } else if (input && frame[0] < 0x80 && frame[1] == kRFStatusType) {
    const int r = ReceiveStatus(link, frame, now);
    if (r != kGoOn) return r;
  } else if (input && frame[0] == kRFPoll && WindowOpen(link, now)) {
    statusNow = true;
  }
  if (statusNow) return BuildStatus(link, frame);
  if (link.message == nullptr) TakeMessage(link);
  const bool open = WindowOpen(link, now);
  if (link.message == nullptr) {
    // statusSent limits an idle side to one answer for each status received; a poll is answered
    // above without this test.
    if (!open || link.statusSent) return kRFNothing;
    return BuildStatus(link, frame);
  }
  if (input && frame[0] == kRFAcknowledgement) {
    const uint64_t next = link.firstFrame + link.framesSent;
    // With 20 next, a received 2 is -2 away and so means frame 18.
    const uint64_t number = next + uint64_t(int64_t(Relative(frame[1] & 15, next)));
    const bool resend = (frame[1] & kRFResendBit) != 0;
    for (uint32_t& entry : link.inFlight) {
      if (entry == TRFLink::kFree || entry != uint32_t(number)) continue;
      if (!resend) {
        entry = TRFLink::kFree;
      } else if (open) {
        // A resent frame keeps its in-flight entry and leaves framesSent alone, so the normal
        // order goes on after it.
        return BuildRFFrame(link, number, frame) ? kRFSend : kRFNothing;
      }
      break;
    }
  }
  if (!open) return kRFNothing;
  const uint64_t next = link.firstFrame + link.framesSent;
  bool any = false;
  uint32_t lowest = 0;
  for (uint32_t& entry : link.inFlight) {
    if (entry == TRFLink::kFree) continue;
    // The signed difference keeps the order right when the 32-bit numbers wrap.
    if (int32_t(entry - uint32_t(next)) >= 0) {  // rewound past it
      entry = TRFLink::kFree;
      continue;
    }
    if (!any || int32_t(entry - lowest) < 0) lowest = entry;
    any = true;
  }
  // With 10 the oldest unconfirmed, 16 may still go but 17 waits. The entries left then lie within
  // 6 numbers below next, so the table has room for this frame.
  if (any && int32_t(uint32_t(next) - lowest) > kRFInFlight - 1) return kRFNothing;
  if (!BuildRFFrame(link, next, frame)) return kRFNothing;
  for (uint32_t& entry : link.inFlight) {
    if (entry != TRFLink::kFree) continue;
    entry = uint32_t(next);
    break;
  }
  ++link.framesSent;
  // The caller repeats the step until the window closes, the in-flight limit is met or the burst
  // has no more frames.
  return kRFSendAndAgain;
}
