/*
 * Builds, compresses, inflates and checks link packets held in raw malloc'ed memory. A packet's
 * length is never passed along with it: TotalSize comes from the count in the head, so that count
 * has to be right before a copy, a CRC or an inflation starts. Ordinary packets pair Compress with
 * Decompress, while sealed ones pair Seal with CheckCrcDecryptDecompress. Both inflating paths
 * allow one byte beyond their limit, which tells a stream that just fits from one that is too
 * long.
 */
#include "io/link_packet.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "io/checksums.h"

namespace {

constexpr uint32_t kCompressMinimum = 128;
constexpr uint8_t kCompressMinimumVersion = 2;
constexpr uint32_t kCompressedMinimumCount = 8;
constexpr uint8_t kZlibHeader0 = 0x78, kZlibHeader1 = 0x01;
constexpr int kCompressLevel = 1;
constexpr uint8_t kLargeFileCompressedBit = 0x80;
// Sealed packets: the CRC at 6-7, the kind at 8, the body from 9; a compressed body has a zero at
// 9, four unread bytes and the stream from 14.
constexpr size_t kSealedCrcOffset = 6, kSealedKindOffset = 8, kSealedBodyOffset = 9, kSealedStreamOffset = 14;
constexpr uint32_t kSealedMinimumCount = 3;
constexpr size_t kAcknowledgementRequestOffset = 12;
constexpr uint32_t kAcknowledgementCount = kAcknowledgementBytes - kPacketHeadBytes;

// Inflates the zlib stream into out, which holds room bytes; true when the stream ended within
// them, with its length in inflated.
bool InflateInto(const uint8_t* in, size_t inLength, uint8_t* out, size_t room, size_t& inflated) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = uInt(inLength);
  stream.next_out = out;
  stream.avail_out = uInt(room);
  // Z_FINISH asks for the whole stream in this one call, so a stream cut short and one that needs
  // more than room both miss Z_STREAM_END and fail alike.
  const int result = inflate(&stream, Z_FINISH);
  inflated = stream.total_out;
  inflateEnd(&stream);
  return result == Z_STREAM_END;
}

// Inflates the zlib stream into out, growing it up to cap bytes; false for a bad stream or one
// longer than cap.
bool InflateBounded(const uint8_t* in, size_t inLength, size_t cap, std::vector<uint8_t>& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = uInt(inLength);
  // Starts at four times the input and doubles when full: 100 input bytes give 400, 800, then
  // 1600. The ceiling is cap + 1, so a stream longer than cap shows itself by filling the extra
  // byte.
  out.resize(std::min<size_t>(cap + 1, std::max<size_t>(4 * inLength, 256)));
  int result = Z_OK;
  while (result == Z_OK) {
    if (stream.total_out == out.size()) {
      if (out.size() > cap) break;
      out.resize(std::min(cap + 1, 2 * out.size()));
    }
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = uInt(out.size() - stream.total_out);
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_BUF_ERROR && stream.avail_out != 0) break;  // the input ran out before the end
    // With no output space left this error only means a full buffer, so the loop goes on and grows
    // it.
    if (result == Z_BUF_ERROR) result = Z_OK;
  }
  const size_t inflated = stream.total_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END || inflated > cap) return false;
  out.resize(inflated);
  return true;
}

}  // namespace

// Runs one CRC over three pieces with literal zeros in place of bytes 6-7, so the result is the
// same before and after the CRC is stored. The total must be at least 8, or the last length wraps.
uint16_t SealedPacketCrc(const uint8_t* bytes, size_t total) {
  static constexpr uint8_t kZeros[2] = {0, 0};
  uint16_t crc = crc16Update(0, bytes, kSealedCrcOffset);
  crc = crc16Update(crc, kZeros, sizeof kZeros);
  return crc16Update(crc, bytes + kSealedKindOffset, total - kSealedKindOffset);
}

uint32_t ReadBigEndian32(const uint8_t* b) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

void WriteBigEndian32(uint8_t* b, uint32_t v) {
  b[0] = uint8_t(v >> 24);
  b[1] = uint8_t(v >> 16);
  b[2] = uint8_t(v >> 8);
  b[3] = uint8_t(v);
}

uint32_t ReadLittleEndian32(const uint8_t* b) {
  return uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
}

void WriteLittleEndian32(uint8_t* b, uint32_t v) {
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
  b[2] = uint8_t(v >> 16);
  b[3] = uint8_t(v >> 24);
}

uint32_t PacketCountCap(uint8_t type) {
  switch (type) {
    case kPacketLargeFile:
    case kPacketFile:
      return kObjectPacketCap;
    case kPacketSealed:
      return kSealedPacketCap;
    case kPacketSetClock:
    case kPacketSystemCommand:
    case kPacketDelete:
    case kPacketCalculatorName:
    case kPacketRequestFile:
    case kPacketBackup:
    case kPacketInformation:
    case kPacketVersion:
      return kRequestPacketCap;
    default:
      return kOtherPacketCap;
  }
}

bool IsAcceptedPacketType(uint8_t type) {
  switch (type) {
    case kPacketBackup:
    case kPacketInformation:
    case kPacketScreen:
    case kPacketSetClock:
    case kPacketSystemCommand:
    case kPacketExamConfiguration:
    case kPacketDelete:
    case kPacketMultiCommand:
    case kPacketLargeFile:
    case kPacketChat:
    case kPacketPoll:
    case kPacketCalculatorName:
    case kPacketFile:
    case kPacketRequestFile:
    case kPacketVersion:
    case kPacketSealed:
    case kPacketPing:
      return true;
    default:
      return false;
  }
}

bool ShortFormIsHead(uint8_t type, uint8_t second) {
  return type == kPacketScreen && second >= kScreenAnswerLowestVersion && second <= kScreenAnswerHighestVersion;
}

// A ping is one byte whatever shortForms says. The 2 for a screen packet is provisional: if its
// bytes are 252 and 2, ShortFormIsHead reads the second as a version and the packet has a full
// head.
size_t ShortFormSize(uint8_t type, bool shortForms) {
  if (type == kPacketPing) return 1;
  if (!shortForms) return 0;
  if (type == kPacketBackup || type == kPacketInformation) return 1;
  if (type == kPacketScreen) return 2;
  return 0;
}

TMultiBytePacket* TMultiBytePacket::GetMemoryFor(uint8_t type, uint32_t count, size_t room, const void* source,
                                                 uint8_t version) {
  // Written as a subtraction because room + 6 + count could wrap to a small allocation where
  // size_t has 32 bits.
  if (size_t(count) > std::numeric_limits<size_t>::max() - room - kPacketHeadBytes) return nullptr;
  auto* memory = static_cast<uint8_t*>(std::malloc(room + kPacketHeadBytes + count));
  if (memory == nullptr) return nullptr;
  if (room > 0) std::memcpy(memory, source, room);
  // The head lies room bytes into the allocation, so the packet may go to Free only when room is
  // 0; otherwise the block to free starts at packet - room. The struct holds only bytes, so any
  // room keeps it aligned.
  auto* packet = reinterpret_cast<TMultiBytePacket*>(memory + room);
  packet->type = type;
  packet->version = version;
  packet->SetCount(count);
  return packet;
}

TMultiBytePacket* TMultiBytePacket::GetMemoryFor(const TMultiBytePacket& packet) {
  auto* copy = static_cast<TMultiBytePacket*>(std::malloc(packet.TotalSize()));
  if (copy != nullptr) std::memcpy(copy, &packet, packet.TotalSize());
  return copy;
}

void TMultiBytePacket::Free(TMultiBytePacket* packet) { std::free(packet); }

uint32_t TMultiBytePacket::Compress() {
  const uint32_t count = Count();
  if (count < kCompressMinimum || version < kCompressMinimumVersion) return count;
  uint8_t* payload = Bytes() + kPacketHeadBytes;
  std::vector<uint8_t> stream(compressBound(count));
  uLongf streamLength = stream.size();
  if (compress2(stream.data(), &streamLength, payload, count, kCompressLevel) != Z_OK) return count;
  const bool largeFile = type == kPacketLargeFile;
  const size_t lengthOffset = largeFile ? 1 : 0;
  // The four length bytes count against the gain. A 1000-byte payload with a 600-byte stream
  // becomes 604 bytes, or 605 for a large file, whose first byte stays in front; a stream of 996
  // bytes or more leaves the packet untouched.
  if (streamLength + 4 + lengthOffset >= count + lengthOffset) return count;
  static_assert(kCompressLevel == 1, "receivers recognise the stream by the header of level 1");
  // The stream was made before this bit is set, so inflating it brings back the first byte as it
  // was.
  if (largeFile) payload[0] |= kLargeFileCompressedBit;
  WriteLittleEndian32(payload + lengthOffset, count);
  std::memcpy(payload + lengthOffset + 4, stream.data(), streamLength);
  SetCount(uint32_t(streamLength + 4 + lengthOffset));
  return Count();
}

bool TMultiBytePacket::IsCompressed() const {
  // Eight payload bytes reach offset 13, past every offset read here, and leave Decompress at
  // least three bytes of stream.
  if (Count() < kCompressedMinimumCount) return false;
  const uint8_t* bytes = Bytes();
  if (type == kPacketLargeFile) return (bytes[6] & kLargeFileCompressedBit) != 0;
  return bytes[10] == kZlibHeader0 && bytes[11] == kZlibHeader1;
}

TMultiBytePacket* TMultiBytePacket::Decompress(size_t room, const void* source) const {
  if (version < kCompressMinimumVersion || !IsCompressed()) return nullptr;
  const bool largeFile = type == kPacketLargeFile;
  const size_t lengthOffset = kPacketHeadBytes + (largeFile ? 1 : 0);
  const uint8_t* bytes = Bytes();
  // In a large file the length is at 7-10 and the stream starts at 11; otherwise they are at 6-9
  // and 10. The length is the peer's claim, so the cap is applied before allocating, which also
  // keeps declared + 1 from wrapping.
  const uint32_t declared = ReadLittleEndian32(bytes + lengthOffset);
  if (declared > PacketCountCap(type)) return nullptr;
  // One byte more than declared shows a stream that runs longer.
  TMultiBytePacket* inflated = GetMemoryFor(type, declared + 1, room, source, version);
  if (inflated == nullptr) return nullptr;
  const size_t streamOffset = lengthOffset + 4;
  size_t length = 0;
  if (!InflateInto(bytes + streamOffset, TotalSize() - streamOffset, inflated->Bytes() + kPacketHeadBytes,
                   size_t(declared) + 1, length) ||
      length > declared) {
    std::free(reinterpret_cast<uint8_t*>(inflated) - room);
    return nullptr;
  }
  // A shorter stream is accepted at its real length: 500 declared and 480 inflated gives a count
  // of 480, while 501 was refused above.
  inflated->SetCount(uint32_t(length));
  return inflated;
}

// The result is either this or a new packet, so a caller compares the two to know whether there is
// something to free.
const TIOPacket* TIOPacket::CheckCrcDecryptDecompress() const {
  const uint32_t count = Count();
  if (type != kPacketSealed || count < kSealedMinimumCount) return nullptr;
  const uint8_t* bytes = Bytes();
  const uint16_t stored = uint16_t(bytes[kSealedCrcOffset] | bytes[kSealedCrcOffset + 1] << 8);
  if (SealedPacketCrc(bytes, TotalSize()) != stored) return nullptr;
  if (version & kSealedEncrypted) return nullptr;
  if (!(version & kSealedCompressed)) return this;
  // A count of 8 means at least 14 bytes in all, so the stream length below cannot wrap.
  if (count < kCompressedMinimumCount || bytes[kSealedBodyOffset] != 0) return nullptr;
  std::vector<uint8_t> body;
  constexpr size_t kBodyCap = kOtherPacketCap - (kSealedBodyOffset - kPacketHeadBytes);
  if (!InflateBounded(bytes + kSealedStreamOffset, TotalSize() - kSealedStreamOffset, kBodyCap, body)) return nullptr;
  // Version 0 clears both flags, so the result is a plain sealed packet that would pass this same
  // check and return itself.
  auto* packet = static_cast<TIOPacket*>(GetMemoryFor(kPacketSealed, uint32_t(body.size() + 3), 0, nullptr, 0));
  if (packet == nullptr) return nullptr;
  uint8_t* out = packet->Bytes();
  out[kSealedKindOffset] = bytes[kSealedKindOffset];
  if (!body.empty()) std::memcpy(out + kSealedBodyOffset, body.data(), body.size());
  packet->Seal();
  return packet;
}

void TIOPacket::Seal() {
  uint8_t* bytes = Bytes();
  const uint16_t crc = SealedPacketCrc(bytes, TotalSize());
  bytes[kSealedCrcOffset] = uint8_t(crc);
  bytes[kSealedCrcOffset + 1] = uint8_t(crc >> 8);
}

uint32_t TIOPacket::AcknowledgementRequest() const {
  if (TotalSize() < kAcknowledgementRequestOffset + 4) return 0;
  return ReadLittleEndian32(Bytes() + kAcknowledgementRequestOffset);
}

// Bytes 12-15 stay zero, so AcknowledgementRequest finds no request in an acknowledgement. The
// count has to be written before Seal, which takes the length to cover from it.
void TIOPacket::MakeAcknowledgement(uint32_t request, uint8_t out[kAcknowledgementBytes]) {
  std::memset(out, 0, kAcknowledgementBytes);
  out[0] = kPacketSealed;
  WriteBigEndian32(out + 2, kAcknowledgementCount);
  WriteLittleEndian32(out + 16, request);
  WriteLittleEndian32(out + 24, request);
  reinterpret_cast<TIOPacket*>(out)->Seal();
}
