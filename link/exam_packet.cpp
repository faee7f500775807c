/*
 * Sends this calculator's exam configuration to accepted peers and applies one received from a
 * peer. MakePTTPacket fills the packet from the host's examFields callback, and IOSendPTT posts a
 * copy to each chosen endpoint. On receipt, LinkStarterOf turns the source endpoint into a starter
 * number, which ReceivePTTPacket shows to acceptsExam before it calls applyExam. Byte order is
 * fixed by hand: the count is big-endian, while options, seconds, id and password are
 * little-endian.
 */
#include "link/exam_packet.h"

#include <cstring>

#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/link.h"
#include "link/link_state.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/platform_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr long kYearBase = 2000;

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
  // Zeroing first keeps leftover stack bytes out of the packet's unused field.
  std::memset(&out, 0, sizeof out);
  out.type = kPacketExamConfiguration;
  out.version = Link != nullptr ? Link->GetIoProtVersionNum() : 1;
  WriteBigEndian32(out.count, kPTTCount);
  // The running configuration's fields, as the calculator gives them: the packet carries a
  // length, the calculator keeps its own end time.
  TLinkExam exam{};
  if (LinkHost().examFields != nullptr) LinkHost().examFields(exam);
  out.examFlag = 1;
  out.options[0] = uint8_t(exam.options);
  out.options[1] = uint8_t(exam.options >> 8);
  WriteLittle64(out.seconds, uint64_t(exam.seconds));
  WriteLittle64(out.programmerId, uint64_t(ExamModeGetProgrammerID()));
  for (int i = 0; i < 32; ++i) {
    out.exitPassword[2 * i] = uint8_t(exam.exitPassword[i]);
    out.exitPassword[2 * i + 1] = uint8_t(exam.exitPassword[i] >> 8);
  }
  static_assert(sizeof(out.restrictions) == sizeof(exam.restrictions));
  std::memcpy(out.restrictions, exam.restrictions, sizeof(out.restrictions));
  long year, month, day, hour, minute, second, ms;
  KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
  // Each field must fit a byte, so the year goes as an offset: 2025 becomes 25.
  const long fields[6] = {year - kYearBase, month, day, hour, minute, second};
  for (int i = 0; i < 6; ++i) out.clock[i] = uint8_t(fields[i]);
}

bool IOSendPTT() {
  if (CalcServices == nullptr) return false;
  const wchar_t *chosenName = CalcServices->secondName;
  TPTTPacket packet;
  MakePTTPacket(packet);
  bool sent = false;
  {
    // Held for the whole loop, as the endpoint pointers are used between lookup and post.
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    for (const uint32_t id : IOManager().EndPointIds()) {
      const CIOEndPoint *endPoint = IOManager().FindEndPoint(id);
      if (endPoint == nullptr || endPoint->object == nullptr || !endPoint->object->PeerAccepted(id)) continue;
      if (endPoint->object->Kind() == kTcpLinkKind) {
        uint16_t name[32] = {};
        if (!endPoint->object->PeerName(id, name, 32)) continue;
        // An empty chosen name selects no peer of this kind; other link kinds skip the name test.
        bool chosen = chosenName[0] != 0;
        // Goes on until both names end, so a prefix does not match: Ann and Anna differ at index
        // 3, where one has its zero.
        for (long i = 0; chosen && i < 32 && (name[i] != 0 || chosenName[i] != 0); ++i)
          chosen = name[i] == uint16_t(chosenName[i]);
        if (!chosen) continue;
      }
      TIOMessage *message = TIOMessage::Copy(&packet, long(sizeof packet));
      // PostTo stands left of the ||, so an earlier success does not skip it.
      sent = (message != nullptr && IOManager().PostTo(id, message)) || sent;
    }
  }
  if (!sent) return false;
  LinkSentPicture();
  return true;
}

int64_t LinkStarterOf(uint32_t source) {
  std::lock_guard<CCriticalSection> held(IOManager().Lock());
  const CIOEndPoint *endPoint = IOManager().FindEndPoint(source);
  TLinkKey key;
  if (endPoint == nullptr || endPoint->object == nullptr || !endPoint->object->PeerKey(source, key)) return 0;
  uint8_t digest[kSha256Bytes];
  sha256(key.data(), key.size(), digest);
  uint64_t id = 0;
  std::memcpy(&id, digest, sizeof id);
  // Setting the lowest bit keeps the number from being 0, which stands for no proven key. The same
  // key gives the same number each time.
  return int64_t(id | 1);
}

void ReceivePTTPacket(const uint8_t *bytes, long size, int64_t starter) {
  if (LinkHost().acceptsExam == nullptr || LinkHost().applyExam == nullptr || size != long(sizeof(TPTTPacket))) return;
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
  // Asked before the clock is set, so a refused packet changes neither the clock nor the exam.
  if (!LinkHost().acceptsExam(exam.starterId)) return;
  const uint8_t *c = packet.clock;
  KeldaSetDateTime(kYearBase + c[0], c[1], c[2], c[3], c[4], c[5]);
  LinkHost().applyExam(exam);
}
