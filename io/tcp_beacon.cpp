/*
 * Converts a beacon between the struct and its fixed byte layout. Both directions use the same
 * offsets, and numbers and 16-bit name units are stored low byte first. The asserts tie the
 * offsets to the field sizes, so a magic text, name or host field that outgrows its place stops
 * the build.
 */
#include "io/tcp_beacon.h"

#include <cstring>

#include "io/link_packet.h"

namespace {

constexpr char kMagic[] = "Kelda TCP Calculator";
constexpr size_t kMagicOffset = 4, kMagicBytes = 42;
static_assert(2 * sizeof kMagic <= kMagicBytes);
constexpr size_t kNameOffset = 46, kPortOffset = 112, kHostOffset = 116, kPeerIdOffset = 392;
static_assert(kNameOffset + 2 * kBeaconNameUnits <= kPortOffset - 2);
static_assert(kHostOffset + kBeaconHostBytes == kPeerIdOffset && kPeerIdOffset + 8 <= kBeaconBytes);

}  // namespace

void WriteBeacon(const TTcpBeacon& beacon, uint8_t out[kBeaconBytes]) {
  std::memset(out, 0, kBeaconBytes);
  WriteLittleEndian32(out, uint32_t(kBeaconBytes));
  for (size_t i = 0; kMagic[i] != 0; ++i) out[kMagicOffset + 2 * i] = uint8_t(kMagic[i]);
  // Stops after 31 units at most, so the zero left by memset ends the name even when the field is
  // full.
  for (size_t i = 0; i + 1 < kBeaconNameUnits && beacon.name[i] != 0; ++i) {
    out[kNameOffset + 2 * i] = uint8_t(beacon.name[i]);
    out[kNameOffset + 2 * i + 1] = uint8_t(uint32_t(beacon.name[i]) >> 8);
  }
  WriteLittleEndian32(out + kPortOffset, beacon.port);
  for (size_t i = 0; i + 1 < kBeaconHostBytes && beacon.host[i] != 0; ++i)
    out[kHostOffset + i] = uint8_t(beacon.host[i]);
  WriteLittleEndian32(out + kPeerIdOffset, uint32_t(beacon.peerId));
  WriteLittleEndian32(out + kPeerIdOffset + 4, uint32_t(beacon.peerId >> 32));
}

bool ReadBeacon(const uint8_t* bytes, size_t size, TTcpBeacon& beacon) {
  if (size != kBeaconBytes) return false;
  // The terminator is compared too, so a longer text that merely begins with the magic is refused.
  for (size_t i = 0; i < sizeof kMagic; ++i)
    if (bytes[kMagicOffset + 2 * i] != uint8_t(kMagic[i]) || bytes[kMagicOffset + 2 * i + 1] != 0) return false;
  // Cleared only after the checks, so a refused datagram leaves the caller's beacon as it was.
  beacon = TTcpBeacon{};
  for (size_t i = 0; i + 1 < kBeaconNameUnits; ++i) {
    const wchar_t unit = wchar_t(bytes[kNameOffset + 2 * i] | bytes[kNameOffset + 2 * i + 1] << 8);
    if (unit == 0) break;
    beacon.name[i] = unit;
  }
  beacon.port = ReadLittleEndian32(bytes + kPortOffset);
  for (size_t i = 0; i + 1 < kBeaconHostBytes && bytes[kHostOffset + i] != 0; ++i)
    beacon.host[i] = char(bytes[kHostOffset + i]);
  beacon.peerId = uint64_t(ReadLittleEndian32(bytes + kPeerIdOffset)) |
                  uint64_t(ReadLittleEndian32(bytes + kPeerIdOffset + 4)) << 32;
  return true;
}
