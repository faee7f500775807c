// Datagrams on the discovery port, and the opening bytes of a TCP connection, read as beacons:
// only exactly 1016 bytes with the magic text are read, the name and host name come out
// terminated within their fields, and a beacon read, written and read again is the same.
//
// Input: the datagram.
#include <cstring>
#include <cwchar>

#include "fuzz/support/fuzz_support.h"
#include "io/tcp_beacon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTcpBeacon beacon;
  if (!ReadBeacon(data, size, beacon)) return 0;
  if (size != kBeaconBytes) fuzz::Fail("a datagram of another size was read as a beacon");
  if (wcsnlen(beacon.name, kBeaconNameUnits) >= kBeaconNameUnits) fuzz::Fail("an unterminated name");
  if (strnlen(beacon.host, kBeaconHostBytes) >= kBeaconHostBytes) fuzz::Fail("an unterminated host name");
  uint8_t bytes[kBeaconBytes];
  WriteBeacon(beacon, bytes);
  TTcpBeacon again;
  if (!ReadBeacon(bytes, sizeof bytes, again)) fuzz::Fail("a written beacon was not read back");
  if (std::wcscmp(again.name, beacon.name) != 0 || std::strcmp(again.host, beacon.host) != 0 ||
      again.port != beacon.port || again.peerId != beacon.peerId)
    fuzz::Fail("a beacon read, written and read again differs");
  return 0;
}
