#include "calc/core/exam_packet.h"

#include <cstring>

#include "calc/core/calc.h"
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
  WriteLittle64(out.seconds, uint64_t(int64_t(config.duration) * kMinuteSeconds));
  WriteLittle64(out.programmerId, uint64_t(ExamModeGetProgrammerID()));
  uint16_t password[32] = {};
  config.get_exitpassword(password);
  password[31] = 0;
  for (int i = 0; i < 32; ++i) {
    out.exitPassword[2 * i] = uint8_t(password[i]);
    out.exitPassword[2 * i + 1] = uint8_t(password[i] >> 8);
  }
  static_assert(sizeof(out.restrictions) == offsetof(CTestMode, exitPassword) - offsetof(CTestMode, config));
  std::memcpy(out.restrictions, config.bytes() + offsetof(CTestMode, config), sizeof(out.restrictions));
  long year, month, day, hour, minute, second, ms;
  KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
  const long fields[6] = {year - kYearBase, month, day, hour, minute, second};
  for (int i = 0; i < 6; ++i) out.clock[i] = uint8_t(fields[i]);
}

bool IOSendPTT() {
  if (Calc == nullptr) return false;
  TPTTPacket packet;
  MakePTTPacket(packet);
  TIOMessage *message = TIOMessage::Copy(&packet, long(sizeof packet));
  if (message == nullptr || !IOManager.PostToAll(message)) return false;
  Calc->DispSendBitmap();
  return true;
}

void ReceivePTTPacket(const uint8_t *bytes, long size) {
  if (Calc == nullptr || size != long(sizeof(TPTTPacket))) return;
  TPTTPacket packet;
  std::memcpy(&packet, bytes, sizeof packet);
  if (ReadBigEndian32(packet.count) != kPTTCount) return;
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  TLinkExam exam{};
  exam.active = packet.examFlag != 0;
  exam.options = uint16_t(packet.options[0] | packet.options[1] << 8);
  exam.seconds = int64_t(ReadLittle64(packet.seconds));
  exam.starterId = int64_t(ReadLittle64(packet.programmerId));
  for (int i = 0; i < 32; ++i)
    exam.exitPassword[i] = uint16_t(packet.exitPassword[2 * i] | packet.exitPassword[2 * i + 1] << 8);
  std::memcpy(exam.restrictions, packet.restrictions, sizeof exam.restrictions);
  if (!Calc->AcceptsLinkExam(exam.starterId)) return;
  const uint8_t *c = packet.clock;
  KeldaSetDateTime(kYearBase + c[0], c[1], c[2], c[3], c[4], c[5]);
  Calc->ApplyLinkExam(exam);
}
