#include "link/multi_command.h"

#include <algorithm>
#include <cstring>

#include "io/checksums.h"
#include "io/link_packet.h"
#include "link/link.h"
#include "link/link_state.h"

namespace {

constexpr size_t kQueryArgumentBytes = 9;
constexpr size_t kTextLengthBytes = 2;
// kMultiSystem: a byte not read, then a 32-bit length.
constexpr size_t kSystemHeadBytes = 5;
// The answers: the head, 251, the flags, B2-B4, C, then K or the new CRC.
constexpr size_t kAnswerHeadBytes = 16;
constexpr size_t kLedStatusBytes = 6;
constexpr uint8_t kLedAnswerVersion = 1;
constexpr uint8_t kLedOn = '1', kLedOff = '0';

uint32_t QueryCrc(const uint8_t arguments[kQueryArgumentBytes]) { return ReadLittleEndian32(arguments + 5); }

// The answer's head and its first ten bytes: 251, the flags (bit 7 when unchanged), B2-B4, C and
// the 32-bit word at 12.
std::vector<uint8_t> AnswerHead(const uint8_t arguments[kQueryArgumentBytes], bool unchanged, uint32_t word,
                                size_t size, uint8_t version) {
  std::vector<uint8_t> answer(size, 0);
  answer[0] = kPacketMultiCommand;
  answer[1] = version;
  WriteBigEndian32(answer.data() + 2, uint32_t(size - kPacketHeadBytes));
  answer[6] = kMultiQuery;
  answer[7] = uint8_t(arguments[0] | (unchanged ? kQueryUnchanged : 0));
  std::memcpy(answer.data() + 8, arguments + 1, 4);
  WriteLittleEndian32(answer.data() + 12, word);
  return answer;
}

}  // namespace

bool NextMultiCommand(const std::vector<uint8_t> &buffer, size_t &position, TMultiCommand &out) {
  const size_t size = buffer.size();
  if (position >= size) return false;
  out.code = buffer[position];
  const size_t at = position + 1, left = size - at;
  size_t arguments = 0;
  bool fits = true;
  switch (out.code) {
    case kMultiReset:
    case kMultiAppSwitch:
      arguments = 1;
      fits = left >= arguments;
      break;
    case kMultiText:
      fits = left >= kTextLengthBytes;
      if (fits) {
        arguments = kTextLengthBytes + (buffer[at] | size_t(buffer[at + 1]) << 8);
        fits = left >= arguments;
      }
      break;
    case kMultiSystem:
      fits = left >= kSystemHeadBytes;
      if (fits) {
        const uint64_t length = ReadLittleEndian32(buffer.data() + at + 1);
        fits = length <= left - kSystemHeadBytes;
        arguments = kSystemHeadBytes + size_t(length);
      }
      break;
    case kMultiQuery:
      arguments = kQueryArgumentBytes;
      fits = left >= arguments;
      break;
    default:
      break;
  }
  if (!fits) {
    position = size;
    return false;
  }
  out.arguments = buffer.data() + at;
  out.argumentBytes = arguments;
  position = at + arguments;
  return true;
}

bool CMultiCommandList::Append(uint32_t endPoint, const uint8_t *bytes, size_t count, bool &first) {
  std::lock_guard<std::mutex> held(lock);
  first = buffers.empty();
  if (count > kCapBytes - waiting) return false;
  buffers.push_back({endPoint, std::vector<uint8_t>(bytes, bytes + count), 0});
  waiting += count;
  return true;
}

bool CMultiCommandList::Next(TMultiCommand &out, uint32_t &endPoint, std::vector<uint8_t> &storage) {
  std::lock_guard<std::mutex> held(lock);
  while (!buffers.empty()) {
    TMultiCommandBuffer &front = buffers.front();
    if (NextMultiCommand(front.bytes, front.position, out)) {
      // The command's arguments are copied out, so that the buffer may go while it runs.
      storage.assign(out.arguments, out.arguments + out.argumentBytes);
      out.arguments = storage.data();
      endPoint = front.endPoint;
      return true;
    }
    waiting -= front.bytes.size();
    buffers.pop_front();
  }
  return false;
}

bool CMultiCommandList::Empty() const {
  std::lock_guard<std::mutex> held(lock);
  return buffers.empty();
}

void CMultiCommandList::Clear() {
  std::lock_guard<std::mutex> held(lock);
  buffers.clear();
  waiting = 0;
}

std::vector<uint8_t> TextQueryAnswer(const uint8_t arguments[9], const uint16_t *text, size_t units, uint8_t version) {
  std::vector<uint8_t> units16(2 * units);
  for (size_t i = 0; i < units; ++i) {
    units16[2 * i] = uint8_t(text[i]);
    units16[2 * i + 1] = uint8_t(text[i] >> 8);
  }
  const uint32_t known = QueryCrc(arguments);
  const bool unchanged = crc32(units16.data(), units16.size(), 0) == known;
  const size_t size = unchanged ? kAnswerHeadBytes : kAnswerHeadBytes + units16.size() + 2;
  std::vector<uint8_t> answer = AnswerHead(arguments, unchanged, known, size, version);
  // A window without text answers an empty text: nothing to copy (its units have no storage).
  if (!unchanged && !units16.empty()) std::memcpy(answer.data() + kAnswerHeadBytes, units16.data(), units16.size());
  return answer;
}

std::vector<uint8_t> ScreenQueryAnswer(const uint8_t arguments[9], uint32_t crc, const std::vector<uint8_t> &png,
                                       uint8_t version) {
  if (png.empty()) return AnswerHead(arguments, true, QueryCrc(arguments), kAnswerHeadBytes, version);
  std::vector<uint8_t> answer = AnswerHead(arguments, false, crc, kAnswerHeadBytes + png.size(), version);
  std::memcpy(answer.data() + kAnswerHeadBytes, png.data(), png.size());
  return answer;
}

void LedStatusBytes(bool examActive, long ledMode, uint8_t blinkPattern, uint8_t out[6]) {
  std::memset(out, 0, kLedStatusBytes);
  out[0] = kLedOff;
  if (examActive && ledMode == 0) out[0] = kLedOn;
  if (examActive && (ledMode == 3 || ledMode == 4)) out[0] = uint8_t(kLedOff + ((blinkPattern >> 4) & 3));
  out[2] = kLedOff;
  out[4] = kLedOff;
}

std::vector<uint8_t> LedQueryAnswer(const uint8_t arguments[9], const uint8_t status[6]) {
  const uint32_t known = QueryCrc(arguments);
  const bool unchanged = crc32(status, kLedStatusBytes, 0) == known;
  // The count is the bytes that follow the head, so that the peer's reader keeps the stream.
  const size_t size = unchanged ? kAnswerHeadBytes : kAnswerHeadBytes + kLedStatusBytes + 2;
  std::vector<uint8_t> answer = AnswerHead(arguments, unchanged, known, size, kLedAnswerVersion);
  if (!unchanged) std::memcpy(answer.data() + kAnswerHeadBytes, status, kLedStatusBytes);
  return answer;
}

bool DoIOReset(long digits) { return LinkHost().resetHome != nullptr && LinkHost().resetHome(digits); }

void DoIOAppSwitch(long id) {
  if (LinkHost().restartApp != nullptr) LinkHost().restartApp(id);
}
