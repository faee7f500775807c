/*
 * Turns this calculator's exam settings into a fixed-size packet, posts copies to linked
 * calculators, and applies such a packet when one arrives. IOSendPTT fills one packet through
 * MakePTTPacket and walks the endpoints under the link lock. ReceivePTTPacket reverses the layout,
 * low byte first except for the big-endian count. The starter id it is given is a peer identity of
 * the kind LinkStarterOf derives from the peer's key.
 */
#include "calc/core/exam_packet.h"

#include <cstring>

#include "calc/core/calc.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "runtime/clock.h"
#include "runtime/platform_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr long kYearBase = 2000;
constexpr long kMinuteSeconds = 60;

void WriteLittle64(uint8_t *out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = uint8_t(value >> (8 * i));
}

uint64_t ReadLittle64(const uint8_t *in) {
  uint64_t value = 0;
  // Starting from the top byte lets each shift make room for the next lower one: 2C 01 and six
  // zero bytes give 0x012C, or 300.
  for (int i = 7; i >= 0; --i) value = value << 8 | in[i];
  return value;
}

}  // namespace

void MakePTTPacket(TPTTPacket &out) {
  std::memset(&out, 0, sizeof out);
  out.type = kPacketExamConfiguration;
  out.version = Calc->GetIoProtVersionNum();
  WriteBigEndian32(out.count, kPTTCount);
  // A copy: the packet carries a length, the calculator keeps its own end time.
  const CTestMode config = Calc->exam.config;
  out.examFlag = 1;
  out.options[0] = uint8_t(config.options);
  out.options[1] = uint8_t(config.options >> 8);
  // The widening to 64 bits comes before the product. A duration of 90 is sent as 5400.
  WriteLittle64(out.seconds, uint64_t(int64_t(config.duration) * kMinuteSeconds));
  WriteLittle64(out.programmerId, uint64_t(ExamModeGetProgrammerID()));
  uint16_t password[32] = {};
  config.get_linkpassword(password);
  for (int i = 0; i < 32; ++i) {
    out.exitPassword[2 * i] = uint8_t(password[i]);
    out.exitPassword[2 * i + 1] = uint8_t(password[i] >> 8);
  }
  // The restrictions travel as one raw block, from member config up to exitPassword; a change of
  // that span stops the build here until the packet matches.
  static_assert(sizeof(out.restrictions) == offsetof(CTestMode, exitPassword) - offsetof(CTestMode, config));
  std::memcpy(out.restrictions, config.bytes() + offsetof(CTestMode, config), sizeof(out.restrictions));
  long year, month, day, hour, minute, second, ms;
  KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
  // The year goes out as an offset so that it fits one byte: 2025 is sent as 25.
  const long fields[6] = {year - kYearBase, month, day, hour, minute, second};
  for (int i = 0; i < 6; ++i) out.clock[i] = uint8_t(fields[i]);
}

bool IOSendPTT() {
  if (Calc == nullptr) return false;
  TPTTPacket packet;
  MakePTTPacket(packet);
  bool sent = false;
  {
    std::lock_guard<std::recursive_mutex> held(IOManager.Lock());
    for (const uint32_t id : IOManager.EndPointIds()) {
      const CIOEndPoint *endPoint = IOManager.FindEndPoint(id);
      if (endPoint == nullptr || endPoint->object == nullptr || !endPoint->object->PeerAccepted(id)) continue;
      if (endPoint->object->Kind() == kTcpLinkKind) {
        uint16_t name[32] = {};
        if (!endPoint->object->PeerName(id, name, 32)) continue;
        // An empty secondName chooses no TCP peer. The comparison runs until both names have
        // ended, so "AB" does not match "ABC".
        bool chosen = Calc->services.secondName[0] != 0;
        for (long i = 0; chosen && i < 32 && (name[i] != 0 || Calc->services.secondName[i] != 0); ++i)
          chosen = name[i] == uint16_t(Calc->services.secondName[i]);
        if (!chosen) continue;
      }
      TIOMessage *message = TIOMessage::Copy(&packet, long(sizeof packet));
      // PostTo stands before "|| sent", so one success does not keep the packet from later
      // endpoints.
      sent = (message != nullptr && IOManager.PostTo(id, message)) || sent;
    }
  }
  if (!sent) return false;
  Calc->DispSendBitmap();
  return true;
}

int64_t LinkStarterOf(uint32_t source) {
  std::lock_guard<std::recursive_mutex> held(IOManager.Lock());
  const CIOEndPoint *endPoint = IOManager.FindEndPoint(source);
  TLinkKey key;
  if (endPoint == nullptr || endPoint->object == nullptr || !endPoint->object->PeerKey(source, key)) return 0;
  uint8_t digest[kSha256Bytes];
  sha256(key.data(), key.size(), digest);
  uint64_t id = 0;
  std::memcpy(&id, digest, sizeof id);
  // The lowest bit is forced on so that no derived id equals 0, the value returned when there is
  // no key.
  return int64_t(id | 1);
}

void ReceivePTTPacket(const uint8_t *bytes, long size, int64_t starter) {
  if (Calc == nullptr || size != long(sizeof(TPTTPacket))) return;
  TPTTPacket packet;
  std::memcpy(&packet, bytes, sizeof packet);
  if (ReadBigEndian32(packet.count) != kPTTCount) return;
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  TLinkExam exam{};
  exam.active = packet.examFlag != 0;
  exam.options = uint16_t(packet.options[0] | packet.options[1] << 8);
  exam.seconds = int64_t(ReadLittle64(packet.seconds));
  exam.starterId = starter;
  for (int i = 0; i < 32; ++i)
    exam.exitPassword[i] = uint16_t(packet.exitPassword[2 * i] | packet.exitPassword[2 * i + 1] << 8);
  std::memcpy(exam.restrictions, packet.restrictions, sizeof exam.restrictions);
  // A refused exam returns before the clock is set.
  if (!Calc->AcceptsLinkExam(exam.starterId)) return;
  const uint8_t *c = packet.clock;
  KeldaSetDateTime(kYearBase + c[0], c[1], c[2], c[3], c[4], c[5]);
  Calc->ApplyLinkExam(exam);
}
