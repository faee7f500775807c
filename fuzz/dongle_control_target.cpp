// Reports of the wireless dongle and the calculators it hears, with the write thread's timer
// passes between them, on a clock of the input's: identification answers, channel and address
// confirmations, beacons, joins and acceptances, then link frames. Whatever comes, the channel
// stays one of the 100, a joined dongle names its network, and a message waiting to be sent stays
// inside its burst.
//
// Input: the length of the chosen network's name (a byte, at most 16) and its 8-bit letters, then
// records: a byte (bits 0-6 the milliseconds that pass, bit 7 a timer pass instead of a report)
// and, for a report, its 64 bytes (a record cut short is a shorter report).
#include <algorithm>
#include <cstring>
#include <mutex>

#include "fuzz/support/fuzz_support.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/usb_hid.h"
#include "io/wireless_dongle.h"

namespace {

uint32_t Clock = 0;
uint32_t Now() { return Clock; }

// A link that takes every report written; a report of another size is a fault.
class CSink : public CusbHid {
 public:
  bool write(const unsigned char*, long length) override {
    if (length != kRFFrameBytes) fuzz::Fail("a report of another size written");
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CIOManager manager;
  Clock = 1000;
  auto* usb = new CSink();
  CIOObjectRFDongle dongle(usb, &manager, false, Now);
  manager.AddObject(&dongle);
  size_t at = 1;
  const size_t nameLength = std::min<size_t>(std::min<size_t>(data[0], 16), size - at);
  if (nameLength > 0) {
    CIOConnectionTarget target{};
    target.kind = int32_t(kWirelessLinkKind);
    target.owner = &dongle;
    for (size_t i = 0; i < nameLength; ++i) target.name[i] = wchar_t(data[at + i]);
    manager.ConnectTo(&target);
  }
  at += nameLength;
  const uint8_t chat[] = {kPacketChat, 3, 0, 0, 0, 70};
  uint8_t packet[sizeof chat + 70] = {};
  std::memcpy(packet, chat, sizeof chat);
  {
    std::lock_guard<CCriticalSection> io(manager.Lock());
    if (dongle.EndPoint() != nullptr) dongle.EndPoint()->PostMessage(TIOMessage::Copy(packet, sizeof packet));
  }
  while (at < size && !dongle.Closing()) {
    const uint8_t record = data[at++];
    Clock += record & 0x7F;
    if (record & 0x80) {
      dongle.RunTimers();
    } else {
      uint8_t report[kRFFrameBytes] = {};
      const long length = long(std::min<size_t>(size - at, size_t(kRFFrameBytes)));
      std::memcpy(report, data + at, size_t(length));
      at += size_t(length);
      std::lock_guard<CCriticalSection> io(manager.Lock());
      usb->Deliver(report, length);
    }
    std::lock_guard<CCriticalSection> io(manager.Lock());
    if ((dongle.Channel() & 0xFF) >= 100) fuzz::Fail("a channel outside 0-99");
    uint16_t name[32];
    if (dongle.LinkState() == 1 && !dongle.NetworkName(name, 32)) fuzz::Fail("joined to a network without a name");
    const TRFLink& link = dongle.Link();
    if (link.message != nullptr && (link.burstEnd > uint64_t(link.message->size) || link.burstStart > link.burstEnd))
      fuzz::Fail("the burst being sent lies outside its message");
  }
  manager.MoveToSuspendedIfNeeded2(&dongle);
  return 0;
}
