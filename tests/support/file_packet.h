// Named-object packets as a peer sends them, for the link tests: the kind, the name in UTF-16
// units and the data behind a ten-byte head, sealed with the packet's count and CRC.
#pragma once

#include <cstdint>
#include <vector>

#include "link/object_transfer.h"
#include "io/link_packet.h"
#include "objects/core/object.h"

namespace testpacket {

using TBytes = std::vector<uint8_t>;

// The packet with its count and CRC rewritten for its bytes as they stand.
inline TBytes Resealed(TBytes p) {
  WriteBigEndian32(p.data() + 2, uint32_t(p.size() - kPacketHeadBytes));
  const uint16_t crc = FilePacketCrc(reinterpret_cast<TMultiBytePacket *>(p.data()));
  p[8] = uint8_t(crc);
  p[9] = uint8_t(crc >> 8);
  return p;
}

inline TBytes NameUnits(const wchar_t *name) {
  TBytes units;
  for (const wchar_t *c = name; *c != 0; ++c) units.insert(units.end(), {uint8_t(*c), uint8_t(uint32_t(*c) >> 8)});
  return units;
}

inline TBytes FilePacket(TOType type, const wchar_t *name, const TBytes &data) {
  TBytes p = {kPacketFile, 1, 0, 0, 0, 0, uint8_t(type), 0, 0, 0};
  const TBytes units = NameUnits(name);
  p.insert(p.end(), units.begin(), units.end());
  p[7] = uint8_t(units.size());
  p.insert(p.end(), data.begin(), data.end());
  return Resealed(std::move(p));
}

// The packet's data: what follows its head and name.
inline TBytes DataOf(const TBytes &packet) { return TBytes(packet.begin() + 10 + packet[7], packet.end()); }

}  // namespace testpacket
