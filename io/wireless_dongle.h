// The wireless dongle: a HID device with 64-byte reports that links this computer to one
// calculator of a classroom radio network. The transport asks the dongle for its identification,
// selects a channel and a peer address, hops over the channels 0, 10, ... 90 hearing the beacons
// calculators send (each becomes a connection target), joins the calculator whose network the user
// chose with a connection handshake, and then carries packets in the frames of the wireless link.
//
// Control frames (bytes not named are 0 when sent, ignored when received):
//   to the dongle    0x85                     ask for the identification
//   from the dongle  0x85, -, text            the identification (8-bit, up to a 0); 'R' at byte
//                                             2: the dongle was reset
//   to / from        0x81, channel / 0x81, -, channel          select / confirm a channel
//   to / from        0x82, peer / 0x82, -, peer                select / confirm a peer address
//   from             source, 0x88 or 0xA8, join id, name       a beacon; the name in 16-bit units,
//                                             high byte first, from byte 3 to a 0; bit 5 of byte 1
//                                             is a flag kept with the target
//   to               the connection packet    ask to join
//   from             source, 0x89 or 0xC9, peer, echo of bytes 3-43 of the connection packet
//   to               0x89, peer               confirm the join
//   from             source, 0x8A             the calculator left
//
// The state machine runs under the IO manager's lock: on the link's reader thread for each report
// and on the dongle's write thread when a timer is due. Times come from the dongle's clock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "io/io_manager.h"
#include "io/wireless_frames.h"

class CusbHid;

// The ids of the connection packet and of the dongle's row of the transport table.
inline constexpr uint32_t kRFVendorId = 0x5A51;
inline constexpr uint32_t kRFCalculatorProductId = 0x0441;
inline constexpr uint32_t kRFDongleProductId = 0x0105;

// The connection packet for a beacon's join id: 0xC9, 0, the join id, the CRC-8 of bytes 4-43,
// 0, the vendor id and at 9 the calculator's product id (big-endian), 32, and from byte 12 this
// calculator's identification (zero-padded to 32 bytes).
void RFConnectionPacket(uint8_t joinId, uint8_t out[kRFFrameBytes]);

class CIOObjectRFDongle : public CIOObject {
 public:
  // The state machine's answer: a frame to send is in the buffer, wake the write thread, run again
  // without input.
  enum TStepFlags : int { kStepSend = 1, kStepWake = 2, kStepAgain = 4 };
  static constexpr uint32_t kTimerNone = 0xFFFFFFFF;
  static constexpr uint64_t kUnconfirmed = 256;
  static constexpr uint8_t kNoReply = 0xFF;
  static constexpr uint64_t kUnansweredLimit = 20;
  static constexpr uint32_t kHopMs = 230;
  static constexpr uint32_t kControlMs = 20;
  static constexpr uint32_t kJoinedMs = 10000;
  static constexpr uint32_t kTargetMs = 10000;
  static constexpr long kNameUnits = 32;
  static constexpr long kStateTextUnits = 64;

  // A dongle over the opened link, with an endpoint of the manager (the global one by default).
  // Without the write thread the timers run only when RunTimers is called (tests).
  CIOObjectRFDongle(CusbHid* link, CIOManager* manager, bool withThread, uint32_t (*clock)() = nullptr);
  ~CIOObjectRFDongle() override;

  void Close() override;
  bool Closing() const override { return closing.load(); }
  long Kind() const override { return kWirelessLinkKind; }
  bool UsesShortRequests() const { return true; }
  uint32_t TimeOut() const override { return 10000; }
  bool HasPeer() const override { return linkState == 1; }
  bool NetworkName(uint16_t* out, long units) const override;
  bool StateText(uint16_t* out, long units) const override;
  // Choosing a network (null: none) starts the search for it afresh, unless it is the one joined.
  void Connect(const CIOConnectionTarget& target) override { ConnectTo(&target); }
  void CloseConnections() override { ConnectTo(nullptr); }
  void ConnectTo(const CIOConnectionTarget* target);
  void QueueMessage(CIOEndPoint*) override { Wake(); }
  void EndPointGone(CIOEndPoint* endPoint) override;

  // One step of the state machine with a received frame (length > 0) or none; frame is a buffer
  // of kRFFrameBytes, where the frame to send is built. Answers TStepFlags.
  int Step(uint8_t* frame, long length, uint32_t now);
  // The link's input callback: a null report closes the dongle; a report runs the state machine,
  // whose frames are written (a failed write closes the dongle).
  static long ReadCallBackVoid(unsigned char* report, long length, void* dongle);
  // The write thread's work when a timer is due: the state machine without input, its frames
  // written. False when the thread must end (more than kUnansweredLimit control frames went
  // unanswered, or the dongle closed).
  bool RunTimers();
  // When the write thread should look again (ms from now, at most 1000).
  uint32_t NextWait();

  // The state, for tests and the network page.
  uint8_t LinkState() const { return linkState; }
  uint64_t Channel() const { return channel; }
  uint64_t PeerAddress() const { return peerAddress; }
  uint64_t Unanswered() const { return unanswered; }
  CIOEndPoint* EndPoint() const { return endPoint; }
  const TRFLink& Link() const { return link; }

 private:
  uint32_t Now() const;
  void Reset(uint32_t now);
  void SetRFState(uint8_t state, uint32_t now);
  void Announce();
  bool ControlExpired(uint32_t now) const;
  int SendConfiguration(uint8_t* frame, uint32_t now);
  int Hop(uint8_t* frame, uint32_t now);
  int SendJoin(uint8_t* frame, uint32_t now);
  void RecordTarget(const uint8_t* frame, uint32_t now);
  int StepJoined(uint8_t* frame, long length, uint32_t now);
  bool WriteFrame(const uint8_t* frame);
  void Wake();
  void CIOObjectRFDongleWriteThread();
  static constexpr uint16_t kNoJoin = 0x100;

  CusbHid* usb;
  CIOManager* manager;
  uint32_t (*clock)();
  uint32_t controlTimer = 0;
  uint32_t linkTimer = 0;
  uint64_t peerAddress = kUnconfirmed;
  uint64_t channel = kUnconfirmed;
  uint64_t pendingJoin = 0;
  // The source of the chosen network's last beacon, and the calculator the join was sent to
  // (kNoJoin while none was): only it may accept, and only while the join waits.
  uint16_t beaconSource = kNoJoin;
  uint16_t joinAskedOf = kNoJoin;
  uint8_t awaited = kNoReply;
  uint64_t unanswered = 0;
  CIOEndPoint* endPoint = nullptr;
  uint8_t linkState = 0;
  wchar_t chosenName[kNameUnits] = {};
  wchar_t joinedName[kNameUnits] = {};
  wchar_t stateText[kStateTextUnits] = {};
  // Set once the dongle told its identification.
  bool identified = false;
  uint8_t connection[kRFFrameBytes] = {};
  TRFLink link;
  std::atomic<bool> closing{false};
  // The write thread and its wake-up.
  std::thread writer;
  std::mutex wakeLock;
  std::condition_variable wakeUp;
  bool woken = false;
  bool stopWriter = false;
};

// The transport table's create function for the dongle: the dongle over the opened link, with its
// write thread, on the global manager.
CIOObject* CIOObjectRFDongle_UsbCreate(void* link);
