// The network link's beacon: one UDP datagram of exactly 1016 bytes announcing a calculator's
// name, the TCP port it accepts links on, an optional host name and its 64-bit peer id. The same
// bytes open every TCP connection, so the accepting side knows who asks to link.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kBeaconBytes = 1016;
inline constexpr uint16_t kDiscoveryPort = 38812;
inline constexpr size_t kBeaconNameUnits = 32;
inline constexpr size_t kBeaconHostBytes = 276;

struct TTcpBeacon {
  // The calculator's name, terminated (at most 31 units and the terminator).
  wchar_t name[kBeaconNameUnits] = {};
  uint32_t port = 0;
  // The host name to connect to, terminated; empty for the datagram's source address.
  char host[kBeaconHostBytes] = {};
  uint64_t peerId = 0;
};

// The beacon's 1016 bytes.
void WriteBeacon(const TTcpBeacon& beacon, uint8_t out[kBeaconBytes]);
// Reads a received datagram: false unless it is exactly 1016 bytes with the magic text. The name
// and the host name come out terminated within their fields whatever the bytes hold.
bool ReadBeacon(const uint8_t* bytes, size_t size, TTcpBeacon& beacon);
