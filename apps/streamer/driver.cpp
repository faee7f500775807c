/*
 * Turns the sensor box's frames into stored readings, and the user's probe choice into commands
 * for the box. SampleData copies an arriving frame and passes it to HandleCommand, which moves
 * linkState from hello through status, setup and start to streaming, where HandleValue splits
 * value frames into readings per port. Queued commands wait in pendingCommand and leave only
 * through ResendCheck, so that has to be called regularly. Detected, committed, selected and
 * current probes are kept apart, so that a change at the box and a choice by the user can be told
 * from each other.
 */
#include "apps/streamer/driver.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "apps/streamer/streamer.h"
#include "io/streamer_port.h"

namespace streamer {

namespace {

// The identification table: the first row k from 1 whose threshold is at least the auto-id.
struct TIdRow {
  uint16_t threshold;
  uint8_t probe;
};
// Thresholds are inclusive and must stay ascending: auto-id 700 gives probe 9, 701 goes on to the
// row of 761 and gives probe 10. The final 65535 is what ends the loop in AutoIdRow.
constexpr TIdRow IdRows[] = {
    {0, kNoProbe}, {133, 0},   {165, 34},  {195, 1},   {263, 2},   {311, 3},   {380, 4},   {437, 5},         {503, 6},
    {556, 7},      {606, 8},   {700, 9},   {761, 10},  {826, 11},  {872, 12},  {939, 13},  {1062, 14},       {1150, 15},
    {1209, 16},    {1266, 17}, {1270, 65}, {1313, 66}, {1412, 20}, {1471, 21}, {1537, 22}, {1606, 23},       {1669, 24},
    {1791, 26},    {1797, 25}, {1854, 27}, {1885, 28}, {1987, 29}, {2146, 18}, {2364, 35}, {2438, 36},       {2501, 37},
    {2530, 38},    {2618, 39}, {2685, 40}, {2752, 41}, {2813, 42}, {2873, 43}, {2876, 44}, {2943, 45},       {3057, 46},
    {3122, 47},    {3162, 48}, {3259, 49}, {3307, 50}, {3352, 51}, {3435, 52}, {3513, 53}, {3564, 54},       {3610, 55},
    {3663, 56},    {3734, 57}, {3817, 58}, {3820, 31}, {3822, 30}, {3823, 32}, {3826, 33}, {65535, kNoProbe}};
static_assert(std::size(IdRows) == 62, "rows 0 to 61");

// The rate classes of the setup: bytes 21, 22-23, 24-25 (slow mode), the rate code and pair.
struct TRateClass {
  uint8_t byte21;
  uint16_t high;
  uint16_t low;
  uint8_t code;
  uint16_t numerator, denominator;
};
// Indexed by the highest rateClass among the selected probes. Row 0 supplies only its code and
// pair; for that class SendSetupCommand works out the setup bytes from the port count.
constexpr TRateClass RateClasses[] = {{0, 0, 0, 5, 567, 128},   {3, 0, 0x7600, 5, 1, 10},  {4, 0, 0x7600, 2, 1, 20},
                                      {5, 0, 0x7600, 1, 1, 40}, {5, 1, 0x9280, 1, 1, 100}, {5, 22, 0x7FFF, 0, 1, 1000}};
// One less than the sample groups in a value frame, by port count. Two ports give 13, so 14 groups
// of two 2-byte words, or 56 bytes after the 4-byte header; the other counts fit the 66-byte
// receive buffer too.
constexpr uint8_t SamplesPerFrameByPorts[5] = {0, 28, 13, 8, 6};

uint32_t AutoIdAt(const unsigned char* frame, long port) {
  return uint32_t(frame[5 + 2 * port] & 0x0F) << 8 | frame[6 + 2 * port];
}

}  // namespace

void InitRunningWordAverage(RunningWordAverage& a, uint32_t divisor, uint32_t value) {
  a.divisor = divisor;
  InitRunningWordReset(a, value);
}

void InitRunningWordReset(RunningWordAverage& a, uint32_t value) {
  a.accumulator = value << 16;
  a.current = value;
}

void Add(RunningWordAverage& a, uint32_t reading) {
  if (a.divisor == 0) {
    a.current = reading;
    return;
  }
  // Moves the average by 1/divisor of its gap to the reading: with divisor 4, an average of 100
  // and a reading of 200, it becomes 100 + 50 - 25 = 125. The current field follows only in
  // GetCurrentAverage.
  a.accumulator = a.accumulator + (reading << 16) / a.divisor - a.accumulator / a.divisor;
}

uint32_t GetCurrentAverage(RunningWordAverage& a) {
  if (a.divisor == 0) return a.current;
  const int64_t difference = int64_t(a.current) * 65536 - int64_t(a.accumulator);
  // The reported value holds still until the average is at least 0.75 away, which keeps a noisy
  // reading from flickering between neighbours. From 100, an average of 100.7 leaves 100, and
  // 100.75 rounds to 101.
  if ((difference < 0 ? -difference : difference) > 0xBFFF)
    a.current = (a.accumulator >> 16) + (a.accumulator >> 15 & 1);
  return a.current;
}

Talvo::Talvo(CStreamer& streamer) : s(streamer) {
  for (long p = 0; p < kPorts; ++p) {
    detectedProbe[p] = currentProbe[p] = kNoProbe;
    committedProbe[p] = selectedProbe[p] = kNoProbe;
    portEnabled[p] = 1;
  }
}

Talvo::~Talvo() {
  if (ports == nullptr) return;
  for (long i = 0; i < kPorts; ++i) delete ports[i];
  delete[] ports;
}

uint32_t Talvo::Now() const { return s.Now(); }

// ---- Frames

void Talvo::SampleData(const unsigned char* bytes, long length, uint32_t receivedAt) {
  // What came and no more: the rest of the buffer is cleared, never read as frame bytes.
  receivedLength = std::clamp<long>(length, 0, long(sizeof receive));
  std::memset(receive, 0, sizeof receive);
  std::memcpy(receive, bytes, size_t(receivedLength));
  lastReceiveTime = receivedAt;
  HandleCommand(receive, receivedLength);
  s.dataSeen = 1;
  CPort* block = s.GetSelectedBlock();
  if (s.collecting && s.runStartTime != 0 && block != nullptr && !block->wrapped) s.lastSampleTime = receivedAt;
}

void Talvo::HandleCommand(const unsigned char* frame, long length) {
  lastAnswerTime = Now();
  if (length < 4) return;
  switch (frame[3]) {
    case kAnswerStarted:
      Started();
      break;
    case kAnswerStatus:
    case kAnswerStatus2:
      StopRun();
      StatusHandler(frame, length);
      linkState = Stopped;
      break;
    case kAnswerHello:
      linkState = HelloAnswered;
      QueueCommand(kCmdStatus);
      break;
    case kAnswerValues:
      // Values may arrive before a started answer has been seen; the first such frame then does
      // the start itself, so its readings are kept.
      if (linkState == StartPending) Started();
      if (linkState == Streaming) HandleValue(frame, length);
      break;
    case kAnswerKeepAlive:
      commandSentTime = lastAnswerTime = Now();
      break;
    case kAnswerSetup:
      StatusHandler(frame, length);
      linkState = StartPending;
      QueueCommand(kCmdStart);
      break;
    default:
      break;
  }
}

void Talvo::Started() {
  linkState = Streaming;
  s.stopped = 0;
  s.collecting = 1;
  s.ValidateWriteIndex();
  UpdateProbeConnected();
}

void Talvo::StopRun() {
  if (s.stopped) return;
  s.StopStreamingEvent();
}

int Talvo::StatusHandler(const unsigned char* frame, long length) {
  // Only what arrived is kept; a short status leaves the ports it does not reach as they were.
  std::memset(statusCopy, 0, sizeof statusCopy);
  std::memcpy(statusCopy, frame, size_t(std::min<long>(length, kStatusCopyBytes)));
  int code = 0;
  for (long p = 0; p < kPorts; ++p) {
    // A port needs both of its bytes: a 9-byte frame reaches ports 0 and 1 (bytes 5 to 8) and
    // stops before port 2.
    if (6 + 2 * p >= length) break;
    const uint32_t autoId = AutoIdAt(frame, p);
    const long row = AutoIdRow(autoId);
    const uint8_t probe = IdRows[row].probe;
    // A disabled port keeps its old detected probe, so a change made meanwhile is found at the
    // first status after it is enabled.
    if (!portEnabled[p] || probe == detectedProbe[p]) continue;
    const uint8_t old = detectedProbe[p];
    detectedProbe[p] = probe;
    // The code builds up in port order. A probe appearing on port 0 and one leaving port 1 give 3,
    // while one leaving port 0 and one appearing on port 1 give 2. Rows 0 and 61 are the two
    // without a probe.
    if (old == kNoProbe)
      code = 2;
    else if (code == 2)
      code = 3;
    else
      code = row == 0 || row == 61 ? 1 : 3;
  }
  if (code == 0) return 0;
  CommitProbeChange();
  // An appearing or changed probe rebuilds the stream only while GetCount is zero; otherwise the
  // run is just stopped. The commit comes first because SafePortCount counts selected probes.
  if ((code == 2 || code == 3) && s.GetCount() == 0) {
    s.ReInitStream(SafePortCount());
    s.SetDefaultWindow();
  } else {
    StopRun();
  }
  UpdateProbeConnected();
  return code;
}

void Talvo::HandleValue(const unsigned char* frame, long length) {
  // Readings lie group by group, one word for each port with a current probe. With ports 0 and 2
  // in use, bytes 4-5 belong to port 0, 6-7 to port 2 and 8-9 to port 0 again. Before the first
  // setup n is 0 and nothing is stored.
  const long n = samplesPerFrame;
  long at = 4;
  for (long g = 0; g < n; ++g)
    for (long p = 0; p < kPorts; ++p) {
      if (currentProbe[p] == kNoProbe) continue;
      if (at + 2 > length) return;
      const uint32_t reading = (uint32_t(frame[at]) << 8 | frame[at + 1]) & 0x0FFF;
      at += 2;
      s.AddValue(p, reading, lastReceiveTime);
    }
}

void Talvo::SetPacketCommand(unsigned char* frame, uint8_t code, long length) {
  frame[0] = 0xBC;
  frame[1] = 0x9E;
  frame[2] = uint8_t(length - 1);
  frame[3] = code;
}

bool Talvo::OpenCommunicationCheck() const { return IOIsStreamerConnected(); }

bool Talvo::SendPacket(const unsigned char* frame) {
  if (!OpenCommunicationCheck()) return true;
  const long n = long(frame[2]) + 1;
  return IOSendStreamer(frame, n) == n;
}

// Puts the command twice at the head of one zero-filled 32-byte transfer. The caller's frame
// receives a copy, so it must have room for all 32 bytes.
bool Talvo::SendPacketRepeat(unsigned char* frame, uint8_t code) {
  if (!OpenCommunicationCheck()) return true;
  unsigned char repeat[kRepeatBytes] = {};
  SetPacketCommand(repeat, code, 4);
  std::memcpy(repeat + 4, repeat, 4);
  std::memcpy(frame, repeat, kRepeatBytes);
  return IOSendStreamer(repeat, kRepeatBytes) == kRepeatBytes;
}

void Talvo::RawSendCommand(uint8_t code) {
  unsigned char frame[4];
  SetPacketCommand(frame, code, 4);
  SendPacket(frame);
}

void Talvo::SendCommand(uint8_t code) {
  pendingCommand = code;
  retryCount = 0;
  ResendCommand();
}

void Talvo::QueueCommand(uint8_t code) {
  pendingCommand = code;
  retryCount = 0;
  commandSentTime = Now();
  // Dating the last answer back by kResendMs makes ResendCheck send the command as soon as its
  // clock has moved on by a millisecond, provided linkState is StartPending or lower.
  lastAnswerTime = Now() - kResendMs;
}

void Talvo::SendHelloCommand() {
  SetPacketCommand(transmit, kCmdHello, 5);
  transmit[4] = 2;
  SendPacket(transmit);
}

void Talvo::ResendCommand() {
  commandSentTime = lastAnswerTime = Now();
  // A command is sent up to five times; the sixth call gives up on it, marks the link lost and
  // starts over with hello. LinkLost is low enough for ResendCheck to go on repeating that hello.
  if (++retryCount >= kMaxTries) {
    pendingCommand = kCmdHello;
    linkState = LinkLost;
    retryCount = 0;
    SendHelloCommand();
    return;
  }
  switch (pendingCommand) {
    case kCmdSetup:
      SendSetupCommand();
      break;
    case kCmdStop:
    case kCmdFirst:
      SendPacketRepeat(transmit, pendingCommand);
      break;
    case kCmdHello:
      SendHelloCommand();
      break;
    default:
      RawSendCommand(pendingCommand);
      break;
  }
}

void Talvo::ResendCheck(uint32_t now) {
  if (linkState <= StartPending && uint32_t(now - lastAnswerTime) > kResendMs) {
    ResendCommand();
    // Written again because a setup that changes the rate can leave a back-dated answer time
    // behind; without this the next setup would follow at once.
    commandSentTime = lastAnswerTime = now;
  } else if (uint32_t(now - commandSentTime) > kIdleMs) {
    commandSentTime = lastAnswerTime = now;
  }
}

void Talvo::SendSetupCommand() {
  UserProbeChange();
  unsigned char* t = transmit;
  // The last status is the template: the low nibble and the second byte of each used port go back
  // to the box as it reported them.
  std::memcpy(t, statusCopy, 27);
  t[4] = 1;
  std::memset(t + 27, 0, kSetupBytes - 27);
  SetPacketCommand(t, kCmdSetup, kSetupBytes);
  UserProbeChange();
  long count = 0;
  uint8_t rateClass = 0;
  for (long p = 0; p < kPorts; ++p) {
    if (portEnabled[p] && selectedProbe[p] <= 254) {
      t[5 + 2 * p] = uint8_t(ProbeRow(long(selectedProbe[p])).setupNibble << 4 | (t[5 + 2 * p] & 0x0F));
      ++count;
      lastProbePort = uint8_t(p);
      rateClass = std::max(rateClass, ProbeRow(long(selectedProbe[p])).rateClass);
    } else {
      // An unused port gets auto-id 0xFFF, which lies past threshold 3826 and so means no probe in
      // the identification table.
      t[5 + 2 * p] = 0x0F;
      t[6 + 2 * p] = 0xFF;
    }
  }
  const TRateClass& r = RateClasses[rateClass];
  if (rateClass == 0) {
    t[21] = t[22] = t[23] = 0;
    const uint16_t word = uint16_t(5418 * count);
    t[24] = uint8_t(word >> 8);
    t[25] = uint8_t(word & 0xFF);
    t[26] = SamplesPerFrameByPorts[count];
  } else {
    t[21] = r.byte21;
    t[22] = uint8_t(r.high >> 8);
    t[23] = uint8_t(r.high & 0xFF);
    t[24] = uint8_t(r.low >> 8);
    t[25] = uint8_t(r.low & 0xFF);
    t[26] = 0;
  }
  s.newRateCode = r.code;
  s.newRateNumerator = r.numerator;
  s.newRateDenominator = r.denominator;
  s.SetInterleave(rateClass == 0 ? count : 1);
  samplesPerFrame = long(t[26]) + 1;
  SendPacket(t);
  if (s.newRateNumerator != s.rateNumerator || s.newRateDenominator != s.rateDenominator) StartStreaming(true);
}

// ---- Streaming control

void Talvo::InitStream() {
  if (ports != nullptr) return;
  s.filterMethod = 0;
  s.exportFilter = 4;
  s.overlay = 0;
  s.triggerMode = 0;
  s.newRateCode = 5;
  s.newRateNumerator = 567;
  s.newRateDenominator = 128;
  s.blockCount = 0;
  s.interleave = 1;
  lastProbePort = 0;
  for (long p = 0; p < kPorts; ++p) currentProbe[p] = uint8_t(selectedProbe[p]);
  s.probeConnected = 0;
  transmit[2] = receive[2] = 0x40;
  s.ReInitStream(1);
  s.SetDefaultWindow();
  s.stopped = 1;
  s.collecting = 0;
  linkState = LinkReset;
  retryCount = 0;
  s.experimentExportCount = 0;
}

void Talvo::StartStreaming(bool force) {
  if (!s.dataSeen) return;
  if (!HasProbeConnected()) {
    s.probeConnected = 0;
    return;
  }
  s.probeConnected = 1;
  // The stream is continued only if the active ports and their probes still match the blocks;
  // force skips that test.
  if (force || HasPortChange()) {
    s.ReInitStream(SafePortCount());
    if (s.experimentExportCount == 0) s.SetDefaultWindow();
    s.SetScaleDirection();
  } else {
    s.ContinueStream();
  }
  if (linkState != LinkReset) OnStartStreaming();
}

void Talvo::OnStartStreaming() {
  pendingCommand = kCmdSetup;
  linkState = SetupPending;
  retryCount = 0;
  commandSentTime = Now();
  lastAnswerTime = Now() - kResendMs;
}

void Talvo::StopStreaming(bool sendStop) {
  if (sendStop && linkState == Streaming) {
    pendingCommand = kCmdStop;
    // Stopped lies above StartPending, so ResendCheck does not repeat the stop; the two copies in
    // one transfer are its only repetition.
    linkState = Stopped;
    retryCount = 0;
    ResendCommand();
  }
  s.stopped = 1;
  s.collecting = 0;
}

// ---- Probes

bool Talvo::CommitProbeChange() {
  long last = -1;
  for (long p = 0; p < kPorts; ++p) {
    // Ports whose detected probe has not changed are skipped, so a probe the user selected by hand
    // survives there.
    if (detectedProbe[p] == committedProbe[p]) continue;
    committedProbe[p] = selectedProbe[p] = detectedProbe[p];
    currentProbe[p] = detectedProbe[p];
    last = p;
  }
  if (last < 0) return false;
  lastProbePort = uint8_t(last);
  return portEnabled[last] != 0;
}

bool Talvo::UserProbeChange() {
  bool changed = false;
  for (long p = 0; p < kPorts; ++p) {
    const uint8_t probe = portEnabled[p] ? uint8_t(selectedProbe[p]) : kNoProbe;
    if (probe != currentProbe[p]) changed = true;
    currentProbe[p] = probe;
    if (probe != kNoProbe) lastProbePort = uint8_t(p);
  }
  return changed;
}

void Talvo::ResetProbeInitData() {
  lastProbePort = 0;
  for (long p = 0; p < kPorts; ++p) currentProbe[p] = uint8_t(selectedProbe[p]);
  s.probeConnected = 0;
}

bool Talvo::HasProbeConnected() const { return ActivePortCount() > 0; }

bool Talvo::UpdateProbeConnected() {
  s.probeConnected = HasProbeConnected() ? 1 : 0;
  return s.probeConnected != 0;
}

bool Talvo::IsPortActive(long port) const {
  return port >= 0 && port < kPorts && portEnabled[port] && selectedProbe[port] < kNoProbe;
}

long Talvo::ActivePortCount() const {
  long n = 0;
  for (long p = 0; p < kPorts; ++p) n += IsPortActive(p) ? 1 : 0;
  return n;
}

long Talvo::SafePortCount() const { return std::max<long>(ActivePortCount(), 1); }

bool Talvo::GetIthUsedPort(long i, long& port) const {
  // i counts active ports from 0: with ports 1 and 3 active, i = 1 gives port 3. On false, port is
  // left as it was.
  for (long p = 0; p < kPorts; ++p)
    if (IsPortActive(p) && i-- == 0) {
      port = p;
      return true;
    }
  return false;
}

bool Talvo::HasPortChange() const {
  for (long p = 0; p < kPorts; ++p) {
    const CPort* block = GetBlockForPort(p);
    if (IsPortActive(p) != (block != nullptr)) return true;
    if (block != nullptr && block->probe != selectedProbe[p]) return true;
  }
  return false;
}

long Talvo::AutoIdRow(uint32_t autoId) {
  // Without this test auto-id 0 would match row 1 and be taken for probe 0.
  if (autoId == 0) return 0;
  long k = 1;
  while (IdRows[k].threshold < autoId) ++k;
  return k;
}

uint8_t Talvo::AutoIdToIndex(uint32_t autoId) { return IdRows[AutoIdRow(autoId)].probe; }

// ---- Blocks

CPort* Talvo::GetBlockForPort(long port) const {
  if (port < 0 || port >= kPorts || s.blockOfPortPlusOne[port] == 0) return nullptr;
  return s.GetIthBlock(s.blockOfPortPlusOne[port] - 1);
}

bool Talvo::IsValidPort(long port) const { return GetBlockForPort(port) != nullptr; }

long Talvo::ActivePortMapCount() const {
  long n = 0;
  for (long p = 0; p < kPorts; ++p) n += IsValidPort(p) ? 1 : 0;
  return n;
}

uint8_t Talvo::GetBlockIndexForPort(long port) const {
  for (long i = 0; i < s.blockCount; ++i)
    if (s.GetIthBlock(i)->port == port) return uint8_t(i);
  return kNoProbe;
}

uint8_t Talvo::GetBlockID() const {
  const CPort* block = GetBlockForPort(s.activePort);
  return block != nullptr ? uint8_t(block->probe) : kNoProbe;
}

void Talvo::SetActivePort(long port) { s.activePort = uint8_t(port); }

void Talvo::SetSafeActivePort(long port) {
  if (IsValidPort(port)) SetActivePort(port);
}

void Talvo::SetDefaultYRange(CPort& block) {
  block.defaultLow = block.probe == 7 ? 1605 : 0;
  block.defaultHigh = block.probe == 7 ? 2497 : 4095;
  block.viewLow = block.defaultLow;
  block.viewHigh = block.defaultHigh;
}

void Talvo::SetBlockScaleDirection(CPort& block) {
  block.inverted = block.probe == 16 || block.probe == 17 || block.probe == 18 || block.probe == 29 ? 1 : 0;
}

// Gives each block its own band by widening the view around its range. With two blocks ranging
// from 0 to 4095, block 0 gets a view of about -4977 to 4932, so its curve lies in the upper half,
// while block 1 gets about -860 to 9050 and lies below it.
void Talvo::StackPort(long port) {
  CPort* block = GetBlockForPort(port);
  if (block == nullptr) return;
  const long n = s.blockCount;
  const long i = s.blockOfPort[port];
  const int64_t lo = block->defaultLow, hi = block->defaultHigh;
  const int64_t r = (hi - lo) * n;
  const long bottom = long(lo - CStreamer::UnsignedMultDiv((183 / n) * (n - 1 - i) + 19, r, 183 - n));
  block->viewLow = int32_t(bottom);
  block->viewHigh = int32_t(bottom + CStreamer::UnsignedMultDiv(219, r, 183 - n));
}

void Talvo::StackStreams() {
  for (long i = 0; i < s.blockCount; ++i) StackPort(s.GetIthBlock(i)->port);
}

void Talvo::UpdateRunningAverages() {
  s.averageCounter = 0;
  for (long p = 0; p < kPorts; ++p) s.portAverage[p] = GetCurrentAverage(average[p]);
}

}  // namespace streamer
