/*
 * Drives a wireless dongle through identification, channel and peer selection, a search over the
 * channels and a join, then hands frames to the wireless link. Step is the state machine:
 * ReadCallBackVoid runs it for a report and RunTimers for a due timer, and both write out the
 * frame it built before running it again. Two timers steer it: controlTimer repeats unanswered
 * questions, linkTimer ends a stay on a channel, a join attempt or a silent link. The manager's
 * lock is taken again while already held, so it must be re-entrant.
 */
#include "io/wireless_dongle.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>

#include "io/checksums.h"
#include "io/screen_count.h"
#include "io/usb_hid.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

constexpr uint8_t kIdentify = 0x85, kSelectChannel = 0x81, kSelectPeer = 0x82, kConfirmJoin = 0x89;
constexpr uint8_t kBeacon = 0x88, kBeaconFlagged = 0xA8, kAccept = 0x89, kConnection = 0xC9, kLeft = 0x8A;
constexpr uint8_t kDongleReset = 'R';
constexpr uint8_t kBeaconFlag = 0x20;
constexpr uint32_t kJoinAnswerMs = 40;
constexpr uint32_t kPeerQuietMs = 2000;
constexpr uint32_t kLongestWaitMs = 1000;
constexpr uint32_t kSlotMs = 8;
constexpr uint64_t kChannelStep = 10, kChannels = 100;
constexpr long kEchoFirst = 3, kEchoEnd = 44;
constexpr long kIdentificationOffset = 12, kIdentificationBytes = 32;
constexpr char kNoIdentification[] = "Kelda_Server";
// Runs of the state machine for one report or timer, far above what one window sends.
constexpr int kMostRuns = 64;

// A timer value that is neither "none" nor lost: all ones is taken as none, so it is moved on.
uint32_t Deadline(uint32_t t) { return t == CIOObjectRFDongle::kTimerNone ? 0 : t; }

template <typename TUnit>
bool CopyText(const wchar_t* text, TUnit* out, long units) {
  if (units <= 0 || text[0] == 0) {
    if (units > 0) out[0] = 0;
    return false;
  }
  long i = 0;
  for (; i + 1 < units && text[i] != 0; ++i) out[i] = TUnit(text[i]);
  out[i] = 0;
  return true;
}

// A beacon's name: 16-bit units, high byte first, from byte 3 to a 0 or the frame's end.
void BeaconName(const uint8_t* frame, wchar_t* name, long units) {
  // Pairs start at bytes 3, 5, ... 61, so a frame yields at most 30 units, which fit with their
  // closing 0 in the 32 of kNameUnits.
  long n = 0;
  for (long at = 3; at + 1 < kRFFrameBytes && n + 1 < units; at += 2) {
    const wchar_t unit = wchar_t(frame[at] << 8 | frame[at + 1]);
    if (unit == 0) break;
    name[n++] = unit;
  }
  name[n] = 0;
}

}  // namespace

void RFConnectionPacket(uint8_t joinId, uint8_t out[kRFFrameBytes]) {
  std::memset(out, 0, size_t(kRFFrameBytes));
  out[0] = kConnection;
  out[2] = joinId;
  out[5] = uint8_t(kRFVendorId >> 8);
  out[6] = uint8_t(kRFVendorId);
  out[9] = uint8_t(kRFCalculatorProductId >> 8);
  out[10] = uint8_t(kRFCalculatorProductId);
  out[11] = uint8_t(kIdentificationBytes);
  const char* id = CalcServices != nullptr && CalcServices->serial[0] != 0 ? CalcServices->serial : kNoIdentification;
  std::memcpy(out + kIdentificationOffset, id, strnlen(id, size_t(kIdentificationBytes)));
  // Computed last, because the bytes it covers, 4 to 43, must have their final values.
  out[3] = crc8(out + 4, size_t(kEchoEnd - 4));
}

// Takes ownership of usbLink, which the destructor deletes. If the link's report sizes are not
// kRFFrameBytes the dongle closes itself, with no callback set and no thread started; Closing()
// then tells the caller.
CIOObjectRFDongle::CIOObjectRFDongle(CusbHid* usbLink, CIOManager* owner, bool withThread, uint32_t (*clk)())
    : usb(usbLink), manager(owner != nullptr ? owner : &IOManager()), clock(clk != nullptr ? clk : KeldaGetNow) {
  {
    CHeld held(manager->Lock());
    active = 1;
    Reset(Now());
    endPoint = manager->GetEndPoint(this, 0);
    link.endPoint = endPoint;
    if (usb->inputReportSize != uint32_t(kRFFrameBytes) || usb->outputReportSize != uint32_t(kRFFrameBytes)) {
      Close();
      return;
    }
  }
  // Outside the manager's lock: a report is delivered under the transport's callback lock and
  // then takes the manager's, so taking them the other way round here could deadlock.
  usb->SetInputCallback(ReadCallBackVoid, this);
  if (withThread) writer = std::thread(&CIOObjectRFDongle::CIOObjectRFDongleWriteThread, this);
}

// The thread is joined without the manager's lock, because it takes that lock itself; so the
// destructor must not run on the write thread or under a caller's hold of the lock. The link is
// deleted last, when neither the callback nor the thread uses it any more.
CIOObjectRFDongle::~CIOObjectRFDongle() {
  Close();
  usb->SetInputCallback(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> held(wakeLock);
    stopWriter = true;
  }
  wakeUp.notify_one();
  if (writer.joinable()) writer.join();
  {
    CHeld held(manager->Lock());
    ResetRFLink(link, 0);
  }
  delete usb;
}

uint32_t CIOObjectRFDongle::Now() const { return clock(); }

// Only marks the dongle closed and wakes the write thread, whose next RunTimers answers false.
// Nothing is freed, so it can be called from inside Step and more than once.
void CIOObjectRFDongle::Close() {
  CHeld held(manager->Lock());
  closing = true;
  active = 0;
  endPoint = nullptr;
  link.endPoint = nullptr;
  Wake();
}

void CIOObjectRFDongle::EndPointGone(CIOEndPoint* gone) {
  CHeld held(manager->Lock());
  if (gone == nullptr || gone == endPoint) Close();
}

bool CIOObjectRFDongle::NetworkName(uint16_t* out, long units) const {
  CHeld held(manager->Lock());
  if (linkState != 1) return CopyText(L"", out, units);
  return CopyText(joinedName, out, units);
}

bool CIOObjectRFDongle::StateText(uint16_t* out, long units) const {
  CHeld held(manager->Lock());
  return CopyText(stateText, out, units);
}

void CIOObjectRFDongle::ConnectTo(const CIOConnectionTarget* target) {
  CHeld held(manager->Lock());
  if (target == nullptr) {
    chosenName[0] = 0;
  } else {
    // joinedName is filled at the matching beacon, before the join completes, so choosing the same
    // network again also leaves a join in progress alone.
    if (joinedName[0] != 0 && std::wcsncmp(target->name, joinedName, kNameUnits) == 0) return;
    std::wcsncpy(chosenName, target->name, kNameUnits - 1);
    chosenName[kNameUnits - 1] = 0;
  }
  Reset(Now());
  Wake();
}

void CIOObjectRFDongle::Announce() { manager->OnIORFEvent(this, linkState); }

// Listeners are told before joinedName is cleared, but NetworkName goes by linkState, so the old
// name is not shown to them. A fresh join gets 10 s for its first frame, a searched channel 230
// ms.
void CIOObjectRFDongle::SetRFState(uint8_t state, uint32_t now) {
  linkState = state;
  // A new peer's first screen image is a whole one.
  Resetdifpngcount();
  Announce();
  linkTimer = now + (state == 1 ? kJoinedMs : kHopMs);
  if (state == 0) joinedName[0] = 0;
}

// Starts the search again from channel 0. With controlTimer 0 the next Step without input asks for
// the identification at once; chosenName is kept, so the same network is looked for.
void CIOObjectRFDongle::Reset(uint32_t now) {
  SetRFState(0, now);
  ResetRFLink(link, 0);
  // The low byte is the value and bit 8 says that the dongle has not confirmed it: 286 is channel
  // 30 still unconfirmed, 30 the same channel confirmed.
  peerAddress = channel = kUnconfirmed;
  awaited = kNoReply;
  controlTimer = 0;
  pendingJoin = 0;
  joinAskedOf = kNoJoin;
  unanswered = 0;
  stateText[0] = 0;
  identified = false;
}

bool CIOObjectRFDongle::ControlExpired(uint32_t now) const {
  return controlTimer != kTimerNone && (controlTimer == 0 || KeldaDeadlineReached(controlTimer, now));
}

// The next question for the dongle: its identification, then the channel, then the peer address.
int CIOObjectRFDongle::SendConfiguration(uint8_t* frame, uint32_t now) {
  std::memset(frame, 0, size_t(kRFFrameBytes));
  if (!identified) {
    frame[0] = kIdentify;
  } else if (channel >= kUnconfirmed) {
    // A new channel needs the peer address selected again, so its confirmation is withdrawn.
    peerAddress |= kUnconfirmed;
    frame[0] = kSelectChannel;
    frame[1] = uint8_t(channel);
  } else if (peerAddress >= kUnconfirmed) {
    frame[0] = kSelectPeer;
    frame[1] = uint8_t(peerAddress);
  } else {
    controlTimer = kTimerNone;
    unanswered = 0;
    return 0;
  }
  // Counts questions since the last answer. At 20 ms apart the 21st goes out about 400 ms after
  // the first, and RunTimers then closes the dongle.
  ++unanswered;
  controlTimer = Deadline(now + kControlMs);
  return kStepSend | kStepWake;
}

int CIOObjectRFDongle::Hop(uint8_t* frame, uint32_t now) {
  joinAskedOf = kNoJoin;
  linkTimer = now + kHopMs;
  // From 90 the next channel is (90 + 10) % 100 = 0, stored as 256; from 0 it is 10, stored as
  // 266.
  channel = ((channel & 0xFF) + kChannelStep) % kChannels | kUnconfirmed;
  controlTimer = 0;
  return SendConfiguration(frame, now);
}

// Sends the connection packet and makes the join id the peer address. controlTimer is due at once,
// so the run asked for by kStepAgain sends the peer question right behind the packet. The copy in
// connection is needed because frame is reused by then and the acceptance is compared with it.
// After 40 ms without an acceptance Step hops on, and Hop clears joinAskedOf so that a late one is
// ignored.
int CIOObjectRFDongle::SendJoin(uint8_t* frame, uint32_t now) {
  RFConnectionPacket(uint8_t(pendingJoin), connection);
  std::memcpy(frame, connection, sizeof connection);
  peerAddress = (pendingJoin & 0xFF) | kUnconfirmed;
  pendingJoin = 0;
  joinAskedOf = beaconSource;
  linkTimer = now + kJoinAnswerMs;
  controlTimer = Deadline(now);
  return kStepSend | kStepWake | kStepAgain;
}

void CIOObjectRFDongle::RecordTarget(const uint8_t* frame, uint32_t now) {
  CIOConnectionTarget target{};
  target.kind = int32_t(kWirelessLinkKind);
  target.owner = this;
  target.expiry = now + kTargetMs;
  BeaconName(frame, target.name, kNameUnits);
  // Channel 30 is stored as band 3 in the first eight bytes; the byte after them is 1 for a 0xA8
  // beacon and 0 for 0x88.
  const uint64_t band = (channel & 0xFF) / kChannelStep;
  std::memcpy(target.address, &band, sizeof band);
  target.address[sizeof band] = (frame[1] & kBeaconFlag) != 0 ? 1 : 0;
  manager->UpdateConnectionTargets(target);
}

int CIOObjectRFDongle::StepJoined(uint8_t* frame, long length, uint32_t now) {
  const bool fromCalc = length > 0 && frame[0] < 0x80;
  const bool leaving = fromCalc && (frame[1] == kLeft || frame[1] == kBeacon || frame[1] == kBeaconFlagged ||
                                    frame[1] == kAccept || frame[1] == kConnection);
  if (leaving || KeldaDeadlineReached(linkTimer, now)) {
    Reset(now);
    return kStepWake | kStepAgain;
  }
  if (endPoint == nullptr || endPoint->object != this) {
    Close();
    return 0;
  }
  // Each frame from the calculator renews the silence allowed: with extraSeconds 3 it is 2000 +
  // 3000 = 5000 ms.
  if (fromCalc) linkTimer = now + kPeerQuietMs + 1000 * uint32_t(link.extraSeconds);
  const int r = LinkStep(link, frame, length, now);
  if (r == kRFBroken) {
    Reset(now);
    return kStepWake | kStepAgain;
  }
  return r;
}

int CIOObjectRFDongle::Step(uint8_t* frame, long length, uint32_t now) {
  length = std::clamp<long>(length, 0, kRFFrameBytes);
  if (length > 0 && length < kRFFrameBytes) std::memset(frame + length, 0, size_t(kRFFrameBytes - length));
  // A reply awaited: anything else before its time resets the dongle.
  if (awaited != kNoReply) {
    const bool reply = length > 0 && (frame[0] == awaited || (frame[0] <= 0x80 && frame[1] == awaited));
    if (length > 0 && !reply && !ControlExpired(now)) {
      Reset(now);
      return kStepWake | kStepAgain;
    }
    if (reply || ControlExpired(now)) {
      awaited = kNoReply;
      // The acceptance can come before the peer address is confirmed; 0 then sends the open
      // question in this same run.
      controlTimer = channel < kUnconfirmed && peerAddress < kUnconfirmed ? kTimerNone : 0;
      // The reply is used up here. Passed on, a frame of source and 0x89 would reach StepJoined,
      // which takes it for the end of the link.
      if (reply) length = 0;
    }
  }
  // The dongle's answers.
  if (length > 0 && frame[0] == kIdentify) {
    if (frame[2] == kDongleReset) {
      Reset(now);
      return kStepWake | kStepAgain;
    }
    long n = 0;
    for (long at = 2; at < kRFFrameBytes && frame[at] != 0 && n + 1 < kStateTextUnits; ++at) stateText[n++] = frame[at];
    stateText[n] = 0;
    identified = true;
    Announce();
    controlTimer = 0;
    unanswered = 0;
    length = 0;
  } else if (length > 0 && frame[0] == kSelectChannel && frame[2] == uint8_t(channel)) {
    // A late confirmation of a channel already left does not get here, as its low byte differs.
    // Clearing bit 8 confirms the channel, and the peer question follows in this run.
    channel &= 0xFF;
    controlTimer = 0;
    unanswered = 0;
    length = 0;
  } else if (length > 0 && frame[0] == kSelectPeer && frame[2] == uint8_t(peerAddress)) {
    peerAddress &= 0xFF;
    controlTimer = kTimerNone;
    unanswered = 0;
    length = 0;
  }
  if (ControlExpired(now)) {
    // The question is built over the received frame, so the step must end once there is one to
    // send.
    const int sent = SendConfiguration(frame, now);
    if (sent != 0) return sent;
  }
  if (linkState == 1) return StepJoined(frame, length, now);
  const bool fromCalc = length > 0 && frame[0] < 0x80;
  if (fromCalc && (frame[1] == kBeacon || frame[1] == kBeaconFlagged)) {
    RecordTarget(frame, now);
    wchar_t name[kNameUnits];
    BeaconName(frame, name, kNameUnits);
    // One beacon is enough on a channel that is not wanted: its target is recorded, and the search
    // moves on without waiting out the 230 ms.
    if (chosenName[0] == 0 || std::wcsncmp(name, chosenName, kNameUnits) != 0) return Hop(frame, now);
    std::wmemcpy(joinedName, name, kNameUnits);
    pendingJoin = frame[2];
    beaconSource = frame[0];
    linkTimer = now + now % kSlotMs;
    if (now % kSlotMs == 0) return SendJoin(frame, now);
    return kStepWake;
  }
  if (pendingJoin != 0 && fromCalc && frame[1] == kConnection) {
    pendingJoin = 0;
    return Hop(frame, now);
  }
  if (pendingJoin != 0 && KeldaDeadlineReached(linkTimer, now)) return SendJoin(frame, now);
  // An acceptance counts only while the join waits for it, and only from the calculator asked.
  if (fromCalc && (frame[1] == kAccept || frame[1] == kConnection) && joinAskedOf != kNoJoin) {
    // The echo holds this computer's identification and the CRC, so an acceptance meant for
    // another computer with the same join id does not match. The cast drops the unconfirmed bit,
    // which may still be set.
    if (frame[0] != joinAskedOf || frame[2] != uint8_t(peerAddress) ||
        std::memcmp(frame + kEchoFirst, connection + kEchoFirst, size_t(kEchoEnd - kEchoFirst)) != 0) {
      Reset(now);
      return kStepWake | kStepAgain;
    }
    const uint8_t peer = uint8_t(peerAddress);
    std::memset(frame, 0, size_t(kRFFrameBytes));
    frame[0] = kConfirmJoin;
    frame[1] = peer;
    awaited = kConfirmJoin;
    controlTimer = Deadline(now + kControlMs);
    joinAskedOf = kNoJoin;
    SetRFState(1, now);
    ResetRFLink(link, peer);
    return kStepSend | kStepWake;
  }
  if (KeldaDeadlineReached(linkTimer, now)) return Hop(frame, now);
  return 0;
}

bool CIOObjectRFDongle::WriteFrame(const uint8_t* frame) { return usb->write(frame, kRFFrameBytes); }

void CIOObjectRFDongle::Wake() {
  {
    // woken stays set until the thread has seen it, so a wake that falls between NextWait and the
    // wait is not lost.
    std::lock_guard<std::mutex> held(wakeLock);
    woken = true;
  }
  wakeUp.notify_one();
}

long CIOObjectRFDongle::ReadCallBackVoid(unsigned char* report, long length, void* context) {
  auto* dongle = static_cast<CIOObjectRFDongle*>(context);
  CHeld held(dongle->manager->Lock());
  if (report == nullptr) {
    dongle->Close();
    return 0;
  }
  if (dongle->closing.load() || dongle->endPoint == nullptr || dongle->endPoint->object != dongle) return 0;
  uint8_t frame[kRFFrameBytes] = {};
  const long n = std::clamp<long>(length, 0, kRFFrameBytes);
  std::memcpy(frame, report, size_t(n));
  const uint32_t now = dongle->Now();
  int flags = dongle->Step(frame, n, now);
  for (int run = 0; run < kMostRuns; ++run) {
    if ((flags & kStepSend) && !dongle->WriteFrame(frame)) {
      dongle->Close();
      break;
    }
    if (flags & kStepWake) dongle->Wake();
    if (!(flags & kStepAgain) || dongle->closing.load()) break;
    flags = dongle->Step(frame, 0, now);
  }
  return 0;
}

bool CIOObjectRFDongle::RunTimers() {
  CHeld held(manager->Lock());
  if (closing.load()) return false;
  const uint32_t now = Now();
  if (!ControlExpired(now) && !KeldaDeadlineReached(linkTimer, now)) return true;
  uint8_t frame[kRFFrameBytes];
  for (int run = 0; run < kMostRuns && unanswered <= kUnansweredLimit; ++run) {
    const int flags = Step(frame, 0, now);
    if ((flags & kStepSend) && !WriteFrame(frame)) {
      Close();
      return false;
    }
    // kStepWake needs no action here, as the write thread calls NextWait right after this.
    if (!(flags & kStepAgain) || closing.load()) break;
  }
  if (unanswered > kUnansweredLimit) Close();
  return !closing.load();
}

// The nearer timer decides: 15 ms to controlTimer and 200 to linkTimer give 15. An overdue timer
// counts as 0, because a negative difference would turn into a huge unsigned wait.
uint32_t CIOObjectRFDongle::NextWait() {
  CHeld held(manager->Lock());
  const uint32_t now = Now();
  int32_t wait = int32_t(kLongestWaitMs);
  if (controlTimer != kTimerNone) wait = std::min(wait, controlTimer == 0 ? 0 : KeldaMsUntil(controlTimer, now));
  wait = std::min(wait, KeldaMsUntil(linkTimer, now));
  return uint32_t(std::max(wait, 0));
}

void CIOObjectRFDongle::CIOObjectRFDongleWriteThread() {
  while (RunTimers()) {
    const uint32_t wait = NextWait();
    // Wake can take wakeLock while the manager's lock is held, so the manager's lock must not be
    // taken under wakeLock. NextWait has released it by now, and held ends before the next
    // RunTimers.
    std::unique_lock<std::mutex> held(wakeLock);
    wakeUp.wait_for(held, std::chrono::milliseconds(wait), [this] { return woken || stopWriter; });
    woken = false;
    if (stopWriter) break;
  }
  Close();
}

CIOObject* CIOObjectRFDongle_UsbCreate(void* link) {
  return link != nullptr ? new CIOObjectRFDongle(static_cast<CusbHid*>(link), nullptr, true) : nullptr;
}
