// The link's packets: a type byte, the sender's protocol version, a big-endian count L of the
// bytes after the 6-byte head, and L payload bytes; a few requests also travel as one or two bytes
// (short forms). Large payloads may be DEFLATE-compressed (zlib streams starting 0x78 0x01), and
// the sealed packet (type 233) adds a CRC-16 and a compressed body, with a 28-byte
// acknowledgement.
//
// Every length here comes from the peer, so each type has a cap on its count: a larger packet is
// skipped, and inflation stops at the cap.
#pragma once

#include <cstddef>
#include <cstdint>

// Packet types.
inline constexpr uint8_t kPacketSetClock = 231;
inline constexpr uint8_t kPacketSystemCommand = 232;
inline constexpr uint8_t kPacketSealed = 233;
inline constexpr uint8_t kPacketExamConfiguration = 234;
inline constexpr uint8_t kPacketDelete = 235;
inline constexpr uint8_t kPacketMultiCommand = 236;
inline constexpr uint8_t kPacketLargeFile = 241;
inline constexpr uint8_t kPacketChat = 242;
inline constexpr uint8_t kPacketPoll = 243;
inline constexpr uint8_t kPacketCalculatorName = 244;
inline constexpr uint8_t kPacketFile = 247;
inline constexpr uint8_t kPacketRequestFile = 248;
inline constexpr uint8_t kPacketBackup = 249;
inline constexpr uint8_t kPacketInformation = 250;
inline constexpr uint8_t kPacketScreen = 252;
inline constexpr uint8_t kPacketVersion = 253;
inline constexpr uint8_t kPacketPing = 255;

inline constexpr size_t kPacketHeadBytes = 6;

// The count caps: named objects and large files 64 MiB + 1 KiB, sealed packets that much and their
// envelope, requests 4 KiB, the rest (screen answers among them) 1 MiB.
inline constexpr uint32_t kObjectPacketCap = (64u << 20) + 1024;
inline constexpr uint32_t kSealedPacketCap = kObjectPacketCap + 256;
inline constexpr uint32_t kRequestPacketCap = 4096;
inline constexpr uint32_t kOtherPacketCap = 1u << 20;
uint32_t PacketCountCap(uint8_t type);

// Whether a received packet may start with the byte.
bool IsAcceptedPacketType(uint8_t type);
// The size of a short-form packet starting with the byte (1 or 2), or 0 when it has the full head
// (always 0 without short forms).
size_t ShortFormSize(uint8_t type, bool shortForms);
// Whether the first two bytes of what looked like a two-byte short form start a whole packet
// instead: a screen answer carries the protocol version (1 to 3) where a screen request carries
// its mode, so answers reach peers that read short forms too.
inline constexpr uint8_t kScreenAnswerLowestVersion = 1, kScreenAnswerHighestVersion = 3;
bool ShortFormIsHead(uint8_t type, uint8_t second);

uint32_t ReadBigEndian32(const uint8_t* bytes);
void WriteBigEndian32(uint8_t* bytes, uint32_t value);
uint32_t ReadLittleEndian32(const uint8_t* bytes);
void WriteLittleEndian32(uint8_t* bytes, uint32_t value);

// A packet: the head, followed in memory by its count of payload bytes. Packets live in malloc'ed
// buffers of exactly 6 + count bytes.
struct TMultiBytePacket {
  uint8_t type;
  uint8_t version;
  uint8_t countBytes[4];

  uint32_t Count() const { return ReadBigEndian32(countBytes); }
  void SetCount(uint32_t count) { WriteBigEndian32(countBytes, count); }
  size_t TotalSize() const { return kPacketHeadBytes + Count(); }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }

  // A new buffer of room + 6 + count bytes: room bytes copied from source (a message record to
  // place in front), then the head (type, version, count); returns the head, null when out of
  // memory. The payload is left for the caller.
  static TMultiBytePacket* GetMemoryFor(uint8_t type, uint32_t count, size_t room, const void* source, uint8_t version);
  // A new buffer with a copy of the packet's bytes.
  static TMultiBytePacket* GetMemoryFor(const TMultiBytePacket& packet);
  // Frees a packet from GetMemoryFor without room.
  static void Free(TMultiBytePacket* packet);

  // Compresses the payload in place (level 1) when the count is at least 128, the version at least
  // 2 and the result smaller; returns the count afterwards.
  uint32_t Compress();
  // Whether the packet is in the compressed layout.
  bool IsCompressed() const;
  // The inflated packet in a new buffer with room bytes copied from source in front (as
  // GetMemoryFor), its version byte the received one, its count the number of bytes inflated; null
  // when the packet is not compressed, its declared size is over the type's cap, or the stream is
  // bad or longer than declared.
  TMultiBytePacket* Decompress(size_t room, const void* source) const;
};
static_assert(sizeof(TMultiBytePacket) == kPacketHeadBytes);

// Sealed packets (type 233): flags at 1 (0x80 encrypted, 0x40 compressed), the CRC-16 of the
// whole packet (with its own two bytes zero) at 6-7 little-endian, a kind byte at 8 (0: a data
// packet), then the body.
inline constexpr uint8_t kSealedEncrypted = 0x80;
inline constexpr uint8_t kSealedCompressed = 0x40;
inline constexpr size_t kAcknowledgementBytes = 28;

// The CRC-16 of a sealed packet of total bytes, its own two bytes at 6-7 taken as zero.
uint16_t SealedPacketCrc(const uint8_t* bytes, size_t total);

struct TIOPacket : TMultiBytePacket {
  // Checks a received sealed packet of TotalSize() bytes: returns the packet itself (CRC
  // verified), a new malloc'ed packet (the inflated body; the caller frees it), or null when the
  // packet is rejected: a bad CRC, too short, or encrypted. No session key is ever agreed with a
  // peer, so encrypted packets are always refused.
  const TIOPacket* CheckCrcDecryptDecompress() const;
  // Stores the CRC over the whole packet.
  void Seal();
  // The acknowledgement request of a checked packet (offsets 12-15, little-endian); 0 for none.
  uint32_t AcknowledgementRequest() const;
  // The acknowledgement of the request value into 28 bytes.
  static void MakeAcknowledgement(uint32_t request, uint8_t out[kAcknowledgementBytes]);
};
