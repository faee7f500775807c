// The wireless link between a dongle and the one calculator it joined: packets travel in 64-byte
// frames. A message is cut into bursts of at most 924 bytes; a burst goes out as numbered frames
// (at most 15), the first carrying a header with the burst's length and CRC-16. The calculator
// drives the exchange: each of its status frames reports how far it received our bursts and opens
// a short window in which this side may send (at most 7 frames unacknowledged); when this side has
// nothing to send it answers the status with its own. Received frames that arrive early wait in 7
// reorder slots; a burst is handed to the endpoint only once its CRC-16 matches, so a damaged
// burst leaves the endpoint's packet as it was and is asked for again from its header.
//
// Frames this side sends start with (frame number mod 16, peer address), frames it receives with
// (source, frame number mod 16); from byte 2 on both directions share the layout:
//   burst header  2: burst number (low 8 bits); 3: bit 7 first burst of a message, bits 0-6 and
//                 byte 4 the burst length (high part first); 5-6: CRC-16 of the burst, little-
//                 endian; 7: CRC-8 of bytes 2-6 continued over 8-63; 8-63: the burst's first bytes
//   continuation  2-63: the burst's next 62 bytes
//   status        (source, 0x8B) / (0x8B, peer); 2: CRC-8 of 3-63; 3-5: burst number (big-
//                 endian); 6: received: low 4 bits the peer's extra seconds of time-out, high 4
//                 bits its flag; sent: 1 when the peer's flag is set, else the frame count's top
//                 byte; 7-9: frames received of the burst (big-endian); 10: sent: the peer
//                 address when the peer's flag is set
//   acknowledgement (received) 0x80, number; bit 4 of the number asks for that frame again
//   poll (received) 0x9B: a status is wanted now
//
// Everything here runs under the IO manager's lock (the dongle's state machine calls LinkStep).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CIOEndPoint;
struct TIOMessage;

inline constexpr long kRFFrameBytes = 64;
inline constexpr long kRFBurstBytes = 924;
inline constexpr long kRFHeaderDataBytes = 56;
inline constexpr long kRFContinuationDataBytes = 62;
inline constexpr int kRFInFlight = 7;
inline constexpr int kRFReorderSlots = 7;
inline constexpr uint8_t kRFStatusType = 0x8B;
inline constexpr uint8_t kRFAcknowledgement = 0x80;
inline constexpr uint8_t kRFResendBit = 0x10;
inline constexpr uint8_t kRFPoll = 0x9B;
inline constexpr uint32_t kRFWindowMs = 35;
// Identical statuses while a burst is being sent that break the link.
inline constexpr uint64_t kRFStatusRepeatLimit = 11;

// Frames a burst of that many bytes takes: 1 up to 56 bytes, then one more per 62.
long RFFramesOfBurst(long bytes);
static_assert(kRFHeaderDataBytes + 14 * kRFContinuationDataBytes == kRFBurstBytes, "a full burst is 15 frames");

// LinkStep's answers.
enum TRFStepResult : int {
  kRFNothing = 0,
  kRFSend = 1,
  kRFSendAndAgain = 5,
  kRFBroken = -1,
};

// The state of one joined link (kept by its dongle, reset on every join).
struct TRFLink {
  // Sending: the burst's number, frames sent of it, its start and end in the message, the message
  // (a reference held while it is written), the absolute number of the burst's first frame.
  uint64_t burstNumber = 0;
  uint64_t framesSent = 0;
  uint64_t burstStart = 0, burstEnd = 0;
  TIOMessage* message = nullptr;
  uint64_t firstFrame = 0;
  // The transmit window's end (0 while closed) and the absolute numbers of the frames in flight.
  uint32_t windowEnd = 0;
  static constexpr uint32_t kFree = 0xFFFFFFFF;
  uint32_t inFlight[kRFInFlight] = {kFree, kFree, kFree, kFree, kFree, kFree, kFree};
  // Receiving: the burst expected, its frames received, the absolute number of its first frame,
  // its bytes still expected.
  uint64_t expectedBurst = 0;
  uint64_t framesReceived = 0;
  uint64_t frameBase = 0;
  uint64_t remaining = 0;
  // Frames that came early, by absolute number (kEmpty when the slot is free).
  static constexpr uint64_t kEmpty = ~uint64_t(0);
  struct TSlot {
    uint64_t number = kEmpty;
    uint8_t frame[kRFFrameBytes] = {};
  };
  TSlot slots[kRFReorderSlots];
  CIOEndPoint* endPoint = nullptr;
  uint64_t peerAddress = 0;
  uint8_t statusSent = 0;
  uint64_t peerFlag = 0;
  // The burst being received: its running and expected CRC-16, its length, whether it starts a
  // message, and its bytes, held until the CRC matches.
  uint16_t runningCrc = 0, expectedCrc = 0;
  uint64_t burstLength = 0;
  uint8_t firstBurst = 0;
  std::vector<uint8_t> burstBytes;
  // The last status received and how often it came again; the peer's extra seconds of time-out.
  uint64_t lastStatusBurst = ~uint64_t(0), lastStatusCount = ~uint64_t(0), statusRepeats = 0;
  uint64_t extraSeconds = 0;

  TRFLink() = default;
  TRFLink(const TRFLink&) = delete;
  TRFLink& operator=(const TRFLink&) = delete;
  ~TRFLink();
};

// Starts the link afresh for the peer: counters 0, the message being sent given back to the
// endpoint's queue (sent again from its start), the endpoint's partial packet dropped, slots
// empty, nothing in flight, the window closed.
void ResetRFLink(TRFLink& link, uint64_t peerAddress);

// One step of the link with a received frame (length > 0) or none (length 0, a timer). frame is a
// buffer of kRFFrameBytes: received bytes past length count as 0, and the frame to send is built
// in it. Answers kRFNothing, kRFSend, kRFSendAndAgain (send, then call again without input) or
// kRFBroken (the dongle resets).
int LinkStep(TRFLink& link, uint8_t* frame, long length, uint32_t now);

// Takes one received data frame that is the next expected (true when it counted as received).
bool RFTakeFrame(TRFLink& link, const uint8_t* frame);
// Builds frame n (absolute) of the burst being sent into frame; false past the burst's end.
bool BuildRFFrame(const TRFLink& link, uint64_t n, uint8_t* frame);
