// The named-object packet, whose layout objects, requests for objects, deletes, calculator names,
// system commands and polls share: after the head, the kind of the object (its TOType, or a
// sub-code), the length of the name in bytes, a CRC-16 (little-endian) of the packet with its own
// two bytes taken as zero, then the name in 16-bit units (little-endian) and the kind's data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/link_packet.h"

struct TFilePacket {
  TMultiBytePacket head;
  uint8_t objectType;
  uint8_t nameBytes;
  uint8_t crcBytes[2];

  uint16_t Crc() const { return uint16_t(crcBytes[0] | crcBytes[1] << 8); }
  void SetCrc(uint16_t crc) {
    crcBytes[0] = uint8_t(crc);
    crcBytes[1] = uint8_t(crc >> 8);
  }
  // The name's units, then the data, follow the record in the packet's bytes.
  uint8_t *Name() { return reinterpret_cast<uint8_t *>(this + 1); }
  const uint8_t *Name() const { return reinterpret_cast<const uint8_t *>(this + 1); }
};

// Where the fields stand in the packet's bytes.
inline constexpr size_t kFileTypeOffset = offsetof(TFilePacket, objectType);
inline constexpr size_t kFileNameLengthOffset = offsetof(TFilePacket, nameBytes);
inline constexpr size_t kFileCrcOffset = offsetof(TFilePacket, crcBytes);
inline constexpr size_t kFileNameOffset = sizeof(TFilePacket);
// The payload bytes before the name: the kind, the name's length and the CRC.
inline constexpr uint32_t kFileHeadCount = uint32_t(kFileNameOffset - kPacketHeadBytes);
// Received bytes are read in place: the record needs no alignment.
static_assert(alignof(TFilePacket) == 1);
static_assert(kFileTypeOffset == 6 && kFileNameLengthOffset == 7 && kFileCrcOffset == 8 && kFileNameOffset == 10);
