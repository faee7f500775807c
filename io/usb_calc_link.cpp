/*
 * Carries packets to and from a calculator in fixed-size HID reports. Reports come in through
 * InReport, which first gathers the calculator's identification and then feeds the bound endpoint;
 * messages go out from a thread that repeats Pass and sleeps for as long as Pass says. Both sides
 * work on the same fields under the IO lock, and the receiving side calls Wake when the writer has
 * something new to act on. The mode picks the protocol: 0 numbers reports without
 * acknowledgements, 1 writes a window ahead of the calculator's acknowledgements, and 2 writes
 * only while the calculator grants it. Close merely flags the end; the thread stops at its next
 * pass and the destructor joins it.
 */
#include "io/usb_calc_link.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "io/link_packet.h"
#include "io/packet_assembly.h"
#include "io/usb_hid.h"
#include "runtime/clock.h"

namespace {

using CHeld = std::lock_guard<CCriticalSection>;

constexpr uint8_t kIdentifyRequest[] = {0, kPacketInformation};
constexpr uint8_t kModeRequest[] = {0xFF, 0xEC};
constexpr uint8_t kFirstReport = 1;
constexpr uint8_t kFirstSequence = 2, kLastSequence = 0xFD, kLastLegacySequence = 0xFE;
constexpr uint8_t kAcknowledgement = 0xFE, kModeAnswer = 0xFF;
constexpr uint8_t kAcknowledged = 1, kOutOfSequence = 0;
constexpr uint8_t kNoSequence = 255;
constexpr long kModeByte = 7;
// Reports smaller than the head of a first report plus a byte, or larger than this, are not links
// to a calculator.
constexpr uint32_t kSmallestReport = 16, kLargestReport = 4096;
constexpr uint32_t kDefaultCalculatorId = 0x5A510441, kDefaultSecondCalculatorId = 0x5A510442;

// Window numbers run from 2 to 0xFD and wrap to 2: 0 starts legacy reports, 1 marks a first
// report, and 0xFE and 0xFF mark acknowledgements and mode answers. Legacy numbers use 0 to 0xFE
// and wrap to 0.
uint8_t NextSequence(uint8_t sequence) { return sequence >= kLastSequence ? kFirstSequence : uint8_t(sequence + 1); }
uint8_t NextLegacySequence(uint8_t sequence) { return sequence >= kLastLegacySequence ? 0 : uint8_t(sequence + 1); }
bool InWindowSequence(uint8_t sequence) { return sequence >= kFirstSequence && sequence <= kLastSequence; }
// A deadline of 0 is none, so a set deadline is never 0.
uint32_t Deadline(uint32_t at) { return at != 0 ? at : 1; }

}  // namespace

CIOObjectClientHID::CIOObjectClientHID(CusbHid* link, const TOptions& options)
    : manager(options.manager != nullptr ? options.manager : &IOManager()),
      link(link),
      server(options.server),
      clock(options.clock != nullptr ? options.clock : KeldaGetNow) {
  startedAt = Now();
  legacyWanted = 0;
  ResetAcknowledgement(kNoSequence, 0, 0);
  // A server's peer may write as soon as the link is open, before this link's thread runs: its
  // endpoint is bound before the first report can come, or that report would be dropped.
  if (server) {
    CHeld held(IOLock());
    endPoint = manager->GetEndPoint(std::unique_ptr<TCalcInfoExtended>(), this);
  }
  link->SetInputCallback(InReport, this);
  if (options.thread) thread = std::thread(CIOObjectClientPCUSBThread, this);
}

CIOObjectClientHID::~CIOObjectClientHID() {
  // The thread takes the IO lock for each pass and again on its way out, so destroying the link
  // while holding that lock would leave join waiting forever. The callback is removed before the
  // link it belongs to is deleted; this object owns that link.
  Close();
  if (thread.joinable()) thread.join();
  link->SetInputCallback(nullptr, nullptr);
  {
    CHeld held(IOLock());
    DropMessage();
  }
  delete link;
}

void CIOObjectClientHID::Close() {
  // This neither joins nor takes the IO lock, so it can be called with the lock held and from the
  // link's own thread.
  closing = true;
  Wake();
}

bool CIOObjectClientHID::HasPeer() const {
  CHeld held(IOLock());
  // An endpoint that has meanwhile been bound to another object no longer counts as this link's
  // peer.
  return !closing.load() && endPoint != nullptr && endPoint->object == this;
}

bool CIOObjectClientHID::HasPendingWork() const {
  CHeld held(IOLock());
  return !closing.load() && current != nullptr;
}

void CIOObjectClientHID::QueueMessage(CIOEndPoint*) { Wake(); }

void CIOObjectClientHID::EndPointGone(CIOEndPoint* gone) {
  CHeld held(IOLock());
  if (gone == nullptr || gone == endPoint) Close();
}

int CIOObjectClientHID::Mode() const {
  CHeld held(IOLock());
  return mode;
}

CIOEndPoint* CIOObjectClientHID::EndPoint() const {
  CHeld held(IOLock());
  return endPoint;
}

long CIOObjectClientHID::ReportsWritten() const { return reportsWritten.load(); }

void CIOObjectClientHID::Wake() {
  {
    std::lock_guard<std::mutex> held(wakeLock);
    // The flag is set under wakeLock so that a wake arriving between a pass and the wait is not
    // lost: the wait tests the flag before sleeping.
    woken = true;
  }
  wakeUp.notify_one();
}

bool CIOObjectClientHID::WriteReport(const uint8_t* bytes, long length) {
  // Each report goes out at the full output size, filled up with zeros. A failed write closes the
  // link, and the writing steps pass the false on as kEndThread.
  std::vector<uint8_t> report(link->outputReportSize, 0);
  std::memcpy(report.data(), bytes, size_t(std::min<long>(length, long(report.size()))));
  if (closing.load() || !link->write(report.data(), long(report.size()))) {
    Close();
    return false;
  }
  ++reportsWritten;
  return true;
}

// Receiving.

long CIOObjectClientHID::InReport(unsigned char* report, long length, void* record) {
  // Holding the IO lock for the whole report means it is handled entirely between two passes of
  // the writer. A null report signals that the device is gone and closes the link.
  auto* self = static_cast<CIOObjectClientHID*>(record);
  CHeld held(self->IOLock());
  if (report == nullptr) {
    self->Close();
    return 0;
  }
  if (self->closing.load() || length < 2) return 0;
  length = std::min(length, long(self->link->inputReportSize));
  if (self->endPoint == nullptr)
    self->Identify(report, length);
  else
    self->Received(report, length);
  return 0;
}

void CIOObjectClientHID::Identify(const unsigned char* report, long length) {
  if (server) return;
  // Identification reports must come in order from 0; a gap closes the link, since there is no way
  // here to ask for a part again.
  if (report[0] != legacyWanted) {
    Close();
    return;
  }
  // The number gives the place of the part: with 64-byte reports, report 2 starts at 2 * 63 = 126.
  // Bytes past the end of the identification are cut off.
  const long offset = long(report[0]) * (length - 1);
  if (offset < kCalcInfoBytes) {
    const long n = std::min(length - 1, kCalcInfoBytes - offset);
    std::memcpy(identification.bytes + offset, report + 1, size_t(n));
    identified = std::max(identified, offset + n);
  }
  legacyWanted = NextLegacySequence(report[0]);
  if (identified < kCalcInfoBytes) return;
  identification.Complete();
  const uint32_t build = identification.Build();
  endPoint = manager->GetEndPoint(std::make_unique<TCalcInfoExtended>(identification), this);
  // 255 is no legacy number, so from here on a legacy packet can begin only with a report numbered
  // 0.
  legacyWanted = kNoSequence;
  ResetAcknowledgement(kNoSequence, 0, 0);
  // Mode 1 is provisional: the calculator's answer to the request sets the mode to 1 or 2 in
  // Received.
  if (build > kLastLegacyBuild && WriteReport(kModeRequest, sizeof kModeRequest)) mode = 1;
  Wake();
}

void CIOObjectClientHID::Received(const unsigned char* report, long length) {
  if (endPoint->object != this) return;
  const uint8_t first = report[0];
  // A 0 starts numbered reports afresh, unless it is the one wanted after 0xFE within a packet.
  if (first == 0 && !(mode == 0 && legacyWanted == 0)) {
    if (mode != 0) resetRequest = true;
    mode = 0;
    endPoint->DropPartialPacket();
    legacyWanted = 0;
  }
  if (first == kModeAnswer) {
    if (length <= kModeByte) return;
    // Clears what was counted under the old mode. It also sets resetRequest, so the next pass
    // drops the message being written and it is not continued under the new numbering.
    ResetModeFields();
    mode = report[kModeByte] == 1 ? 2 : 1;
    silenceUntil = Deadline(Now() + kSilenceMs);
    Wake();
    return;
  }
  switch (mode) {
    case 0:
      ReceivedLegacy(report, length);
      break;
    case 1:
      if (first == kAcknowledgement)
        CalcAcknowledged(report, length);
      else
        ReceivedData(report, length, true);
      break;
    default:
      // Whatever arrives in mode 2 puts off the moment at which the writer speaks up unasked.
      silenceUntil = Deadline(Now() + kSilenceMs);
      if (first == kAcknowledgement) {
        // An acknowledgement with flag 0 is the calculator's grant to write; one with another flag
        // changes nothing in this mode.
        if (length >= kAcknowledgementBytes && report[1] == kOutOfSequence) CalcGranted(report, length);
      } else if (!stopReceiving) {
        ReceivedData(report, length, false);
      }
      break;
  }
}

void CIOObjectClientHID::ReceivedLegacy(const unsigned char* report, long length) {
  // After a gap the partial packet is lost. Waiting for 255 makes the rest of it fall through here
  // until a 0 starts a new packet.
  if (report[0] != legacyWanted) {
    endPoint->DropPartialPacket();
    legacyWanted = kNoSequence;
    return;
  }
  legacyWanted = NextLegacySequence(report[0]);
  endPoint->DataPresent(report + 1, size_t(length - 1), kAssembleOnePacket | (server ? kAssembleShortForms : 0u));
}

void CIOObjectClientHID::ReceivedData(const unsigned char* report, long length, bool acknowledge) {
  const long per = length - 1;
  unsigned flags = kAssembleOnePacket | (server ? kAssembleShortForms : 0u);
  const unsigned char* data = report + 1;
  long n = length - 1;
  if (report[0] == kFirstReport) {
    if (length <= kFirstHeadBytes) return;
    // Byte 2 of the acknowledgement holds the number wanted next. Setting it to 1 lets this first
    // report pass the check below, also when it cuts off a message still being received.
    ResetAcknowledgement(kFirstReport, ReadLittleEndian32(report + 1), ReadLittleEndian32(report + 5));
    threshold = kAcknowledgeReports * per;
    flags |= kAssembleAbandonFirst;
    data = report + kFirstHeadBytes;
    n = length - kFirstHeadBytes;
  } else {
    flags |= kAssembleOnlyIfFilling;
  }
  const uint32_t now = Now();
  // In mode 2 a wrong number stops reception until the next grant. In mode 1 it is answered once,
  // not for each late report that follows, and Pass repeats that answer on a timer.
  if (report[0] != acknowledgement[2]) {
    if (!acknowledge) {
      stopReceiving = true;
    } else if (!outOfSequencePending) {
      SendAcknowledgement(kOutOfSequence);
      outOfSequencePending = true;
      repeatAt = Deadline(now + kRepeatMs);
    }
    return;
  }
  // The last report of a message is padded.
  n = long(std::min<uint64_t>(uint64_t(n), uint64_t(receiveLength - received)));
  // When the endpoint does not take the bytes, neither the count nor the wanted number moves, so
  // the same report stays wanted.
  if (!endPoint->DataPresent(data, size_t(n), flags)) return;
  received += uint32_t(n);
  WriteLittleEndian32(acknowledgement + 4, received);
  outOfSequencePending = false;
  if (received < receiveLength) {
    acknowledgement[2] = NextSequence(acknowledgement[2]);
    // The threshold moves on by kAcknowledgeReports full reports at a time, so long messages are
    // acknowledged at intervals and not for each report.
    if (acknowledge && long(received) > threshold) {
      SendAcknowledgement(kAcknowledged);
      repeatAt = Deadline(now + kRepeatMs);
      threshold += kAcknowledgeReports * per;
    }
    return;
  }
  if (acknowledge) {
    SendAcknowledgement(kAcknowledged);
    repeatAt = Deadline(now + kRepeatMs);
  } else {
    stopReceiving = true;
  }
  receiveLength = 0;
  // With 255 wanted, further data is out of sequence until a first report opens the next message.
  // This comes after the final acknowledgement, which still carries the last report's number.
  acknowledgement[2] = kNoSequence;
}

void CIOObjectClientHID::CalcAcknowledged(const unsigned char* report, long length) {
  if (length < kAcknowledgementBytes || current == nullptr) return;
  const uint32_t held = ReadLittleEndian32(report + 4);
  const uint32_t id = ReadLittleEndian32(report + 8);
  const uint8_t flag = report[1], from = report[2];
  // Only counts within what was written of the message move the writer.
  if (id != transfer || long(held) > written) return;
  // A request to resend from the middle must name a number from 2 to 0xFD; with nothing held the
  // message starts over, so the number is not checked.
  if (flag != kAcknowledged && held > 0 && !InWindowSequence(from)) return;
  // The answer is only noted here; WriteMode1 applies it on the link's thread.
  calcHeld = long(held);
  calcTransfer = id;
  resendFrom = flag == kAcknowledged ? 0 : from;
  Wake();
}

void CIOObjectClientHID::CalcGranted(const unsigned char* report, long) {
  const uint8_t from = report[2];
  const uint32_t held = ReadLittleEndian32(report + 4);
  const uint32_t id = ReadLittleEndian32(report + 8);
  const long window = kWindowReports * long(link->outputReportSize - 1);
  permissionUntil = Deadline(Now() + kPermissionMs);
  if (current != nullptr && id == transfer) {
    // Only counts within what was written of the message move the writer.
    if (long(held) <= written && (held == 0 || InWindowSequence(from))) {
      written = long(held);
      sendSequence = from;
      windowEnd = written + window;
      if (written == MessageLength()) FinishMessage();
    }
  } else if (current != nullptr && id == transfer - 1) {
    written = 0;
    sendSequence = kFirstReport;
    windowEnd = window;
  }
  // The signed difference keeps the order right when the numbers wrap. With transfer 5, ids 4 and
  // 5 reopen reception and 3 does not; with transfer 0, id 0xFFFFFFFF still counts as the one
  // before.
  if (int32_t(id - (transfer - 1)) >= 0) {
    stopReceiving = false;
    Wake();
  }
}

void CIOObjectClientHID::ResetModeFields() {
  receiveLength = 0;
  received = 0;
  threshold = 0;
  ResetAcknowledgement(kNoSequence, 0, 0);
  outOfSequencePending = false;
  resetRequest = true;
  calcHeld = -1;
  resendFrom = 0;
  calcTransfer = 0;
  repeatAt = 0;
  permissionUntil = 0;
  silenceUntil = 0;
  stopReceiving = false;
}

void CIOObjectClientHID::ResetAcknowledgement(uint8_t nextSequence, uint32_t id, uint32_t length) {
  // Byte 0 is the marker, 1 the flag, 2 the number wanted next, 4 to 7 the count of bytes held and
  // 8 to 11 the message's id. The memset leaves the flag at 0, and mode 2 sends it that way, in
  // the form of a grant.
  std::memset(acknowledgement, 0, sizeof acknowledgement);
  acknowledgement[0] = kAcknowledgement;
  acknowledgement[2] = nextSequence;
  WriteLittleEndian32(acknowledgement + 8, id);
  receiveLength = length;
  received = 0;
}

void CIOObjectClientHID::SendAcknowledgement(uint8_t flag) {
  acknowledgement[1] = flag;
  WriteAcknowledgement();
}

bool CIOObjectClientHID::WriteAcknowledgement() { return WriteReport(acknowledgement, sizeof acknowledgement); }

// Sending.

long CIOObjectClientHID::MessageLength() const { return current != nullptr ? current->size : 0; }

void CIOObjectClientHID::TakeMessage() {
  current = endPoint->TakeFront();
  if (current == nullptr) return;
  // Each message taken gets a new number, so a late acknowledgement of an earlier one does not
  // match and cannot move the writer. The first window is open without waiting for an answer.
  ++transfer;
  written = 0;
  sendSequence = mode == 0 ? 0 : kFirstReport;
  windowEnd = kWindowReports * long(link->outputReportSize - 1);
  calcHeld = -1;
  resendFrom = 0;
}

void CIOObjectClientHID::FinishMessage() {
  TIOMessage* done = current;
  current = nullptr;
  endPoint->FinishFront(done);
}

void CIOObjectClientHID::DropMessage() {
  if (current == nullptr) return;
  // The message is let go without FinishFront, so the endpoint is not told that it was sent.
  current->flags &= uint8_t(~kIOMessageBeingWritten);
  ReleaseMessage(current);
}

bool CIOObjectClientHID::WriteLegacyReport() {
  std::vector<uint8_t> report(link->outputReportSize, 0);
  // With 64-byte reports a message of 130 bytes goes out as 63, 63 and 4 bytes numbered 0, 1 and
  // 2. No answer is awaited: the message is finished once its last byte is written.
  const long n = std::min(long(report.size()) - 1, MessageLength() - written);
  report[0] = sendSequence;
  std::memcpy(report.data() + 1, current->data + written, size_t(n));
  if (!WriteReport(report.data(), long(report.size()))) return false;
  written += n;
  sendSequence = NextLegacySequence(sendSequence);
  if (written >= MessageLength()) FinishMessage();
  return true;
}

bool CIOObjectClientHID::WriteWindowReport() {
  std::vector<uint8_t> report(link->outputReportSize, 0);
  long n;
  // Nothing written means a first report, whatever sendSequence says, so setting written back to 0
  // is enough to restart a message.
  if (written == 0) {
    report[0] = kFirstReport;
    WriteLittleEndian32(report.data() + 1, transfer);
    WriteLittleEndian32(report.data() + 5, uint32_t(MessageLength()));
    n = std::min(long(report.size()) - kFirstHeadBytes, MessageLength());
    std::memcpy(report.data() + kFirstHeadBytes, current->data, size_t(n));
    sendSequence = kFirstSequence;
  } else {
    report[0] = sendSequence;
    n = std::min(long(report.size()) - 1, MessageLength() - written);
    std::memcpy(report.data() + 1, current->data + written, size_t(n));
    sendSequence = NextSequence(sendSequence);
  }
  if (!WriteReport(report.data(), long(report.size()))) return false;
  written += n;
  return true;
}

long CIOObjectClientHID::WriteMode1(uint32_t now) {
  if (current == nullptr) return UntilDeadlines(now);
  const long length = MessageLength();
  if (calcHeld >= 0 && calcTransfer == transfer) {
    windowEnd = calcHeld + kWindowReports * long(link->outputReportSize - 1);
    // Going back means resuming at the byte the calculator holds up to, under the number it asked
    // for: with 1000 bytes written, an answer of 400 held and number 7 wanted sets written to 400
    // and sends 7 next. Clearing resendFrom keeps one answer from rewinding twice.
    if (resendFrom != 0) {
      written = calcHeld;
      sendSequence = resendFrom;
      resendFrom = 0;
    }
    // Writing everything is not enough; the message stays current until the calculator reports
    // holding all of it, since parts may still have to be sent again.
    if (written >= length && calcHeld >= length) {
      FinishMessage();
      return 0;
    }
  }
  while (written < windowEnd && written < length)
    if (!WriteWindowReport()) return kEndThread;
  return std::min<long>(kWindowFullMs, UntilDeadlines(now));
}

long CIOObjectClientHID::WriteMode2(uint32_t now) {
  if (permissionUntil != 0) {
    const bool permitted = !KeldaDeadlineReached(permissionUntil, now);
    if (permitted && current != nullptr)
      while (written < windowEnd && written < MessageLength())
        if (!WriteWindowReport()) return kEndThread;
    // The turn ends when the window is used up, the message is written out, there is none, or the
    // grant has expired. The acknowledgement closes it, and nothing more is written until the next
    // grant.
    const bool done = current == nullptr || written >= windowEnd || written >= MessageLength();
    if (!permitted || done) {
      if (!WriteAcknowledgement()) return kEndThread;
      if (current == nullptr) silenceUntil = Deadline(now + kQuietMs);
      permissionUntil = 0;
    }
    return UntilDeadlines(now);
  }
  // With no grant open and nothing heard for the set time, the acknowledgement is sent unasked and
  // then repeated every kQuietMs.
  if (silenceUntil != 0 && KeldaDeadlineReached(silenceUntil, now)) {
    if (!WriteAcknowledgement()) return kEndThread;
    silenceUntil = Deadline(now + kQuietMs);
  }
  return UntilDeadlines(now);
}

long CIOObjectClientHID::UntilDeadlines(uint32_t now) const {
  long wait = kIdleWaitMs;
  const auto until = [&wait, now](uint32_t deadline) {
    // A deadline already due gives 1 and not 0, because Run takes 0 as a call to pass again at
    // once without sleeping.
    if (deadline != 0) wait = std::min<long>(wait, std::max<long>(1, KeldaMsUntil(deadline, now)));
  };
  if (endPoint == nullptr && !server) until(startedAt + kIdentifyMs);
  if (mode == 1) until(repeatAt);
  if (mode == 2) {
    until(permissionUntil);
    until(silenceUntil);
  }
  return wait;
}

// The thread.

bool CIOObjectClientHID::Start() {
  // A server is bound already, and may be reading a packet its peer began.
  if (server) return true;
  CHeld held(IOLock());
  // The time allowed for identification counts from the request, not from the construction of the
  // object.
  startedAt = Now();
  legacyWanted = 0;
  return WriteReport(kIdentifyRequest, sizeof kIdentifyRequest);
}

long CIOObjectClientHID::Pass() {
  // One step of the writer: the result is the milliseconds to sleep, 0 to go again at once, or
  // kEndThread. The lock is released between passes, so in mode 0, which writes one report a pass,
  // incoming reports get their turn in the middle of a message.
  CHeld held(IOLock());
  if (closing.load()) return kEndThread;
  const uint32_t now = Now();
  // This must precede TakeMessage and the writing below, or the old message would go on with
  // counts from before the reset.
  if (resetRequest) {
    DropMessage();
    calcHeld = -1;
    resendFrom = 0;
    calcTransfer = 0;
    resetRequest = false;
  }
  if (endPoint == nullptr) {
    if (!server && KeldaDeadlineReached(startedAt + kIdentifyMs, now)) {
      Close();
      return kEndThread;
    }
    return UntilDeadlines(now);
  }
  if (mode == 1 && repeatAt != 0 && KeldaDeadlineReached(repeatAt, now)) {
    if (!WriteAcknowledgement()) return kEndThread;
    repeatAt = Deadline(now + kRepeatMs);
  }
  if (current == nullptr && endPoint->object == this) TakeMessage();
  switch (mode) {
    case 0:
      if (current == nullptr) return UntilDeadlines(now);
      return WriteLegacyReport() ? 0 : kEndThread;
    case 1:
      return WriteMode1(now);
    default:
      return WriteMode2(now);
  }
}

void CIOObjectClientHID::Run() {
  if (Start()) {
    for (;;) {
      const long wait = Pass();
      if (wait == kEndThread) break;
      if (wait == 0) continue;
      // wakeLock is released before the next pass takes the IO lock. Wake takes the two in the
      // opposite nesting when called under the IO lock, so holding wakeLock across Pass could
      // deadlock.
      std::unique_lock<std::mutex> held(wakeLock);
      wakeUp.wait_for(held, std::chrono::milliseconds(wait), [this] { return woken; });
      woken = false;
    }
  }
  CHeld held(IOLock());
  // However the loop ended, the link is marked closed, so HasPeer turns false, and the message in
  // hand is released.
  Close();
  DropMessage();
}

void CIOObjectClientHID::CIOObjectClientPCUSBThread(void* record) { static_cast<CIOObjectClientHID*>(record)->Run(); }

CIOObject* CIOObjectClientPCUSB_UsbCreate(void* opened) {
  auto* link = static_cast<CusbHid*>(opened);
  // On null the opened link is not deleted and stays with the caller; otherwise the new object
  // owns it.
  if (link == nullptr || link->outputReportSize < kSmallestReport || link->outputReportSize > kLargestReport ||
      link->inputReportSize < kSmallestReport || link->inputReportSize > kLargestReport)
    return nullptr;
  return new CIOObjectClientHID(link, CIOObjectClientHID::TOptions{});
}

std::vector<TUsbTransportRow> CalculatorTransportRows() {
  std::vector<TUsbTransportRow> rows;
  // Each id is split into its upper and lower 16 bits: the default 0x5A510441 gives 0x5A51 and
  // 0x0441.
  for (const uint32_t id : {usbhid::DeviceIdSetting("ZQ_KELDA_CALC_HID_ID", kDefaultCalculatorId),
                            usbhid::DeviceIdSetting("ZQ_KELDA_CALC_HID_ID2", kDefaultSecondCalculatorId)})
    rows.push_back({CIOObjectClientPCUSB_UsbCreate, id >> 16, id & 0xFFFF, nullptr, 0});
  return rows;
}
