// Reports from a calculator plugged in by USB, read by the link in each of its modes: after the
// identification (and the mode answer), every 64 bytes of the input are one report from the
// device, and the link's thread takes a pass after each, with a message of its own to write. The
// packets delivered keep their declared sizes, every report written has the link's size, a first
// report names the message's length, and the message stays queued once.
//
// Input: a mode byte (bits 0-1: mode 0, 1 or 2, from the build the device names and its mode
// answer; bit 2: the link plays the calculator's side), a size byte (the message written is 97
// times it bytes long), then the device's reports.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/usb_calc_link.h"
#include "tests/support/hid_loopback.h"

namespace {

uint32_t Now = 1000;
uint32_t Clock() { return Now; }

struct CChecker : CIOListener {
  bool IOEvent(CIOEndPoint*, TIOMessage*& message) override {
    if (message->size >= long(kPacketHeadBytes) &&
        long(ReadBigEndian32(message->data + 2) + kPacketHeadBytes) != message->size)
      fuzz::Fail("a packet delivered with another size than its head declares");
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int mode = data[0] & 3;
  const bool server = (data[0] & 4) != 0;
  const long messageBytes = 97L * data[1];
  data += 2;
  size -= 2;
  CChecker checker;
  CIOManager manager;
  manager.AddListener(&checker);
  auto* end = new CHidLoopbackEnd(&manager);
  CHidLoopbackEnd device;
  JoinLoopback(end, &device);
  CIOObjectClientHID::TOptions options;
  options.server = server;
  options.thread = false;
  options.manager = &manager;
  options.clock = Clock;
  {
    CIOObjectClientHID link(end, options);
    link.Start();
    if (!server) {
      std::vector<uint8_t> record(kCalcInfoBytes, 0);
      record[0] = kPacketInformation;
      WriteBigEndian32(record.data() + 2, uint32_t(kCalcInfoBytes - kPacketHeadBytes));
      record[6] = 'F';
      WriteLittleEndian32(record.data() + TCalcInfoExtended::kBuildOffset, mode == 0 ? 10000 : 13011);
      std::vector<uint8_t> first = {0};
      first.insert(first.end(), record.begin(), record.begin() + 63);
      device.Write(first);
      std::vector<uint8_t> second = {1};
      second.insert(second.end(), record.begin() + 63, record.end());
      device.Write(second);
      if (mode != 0) device.Write({0xFF, 0, 0, 0, 0, 0, 0, uint8_t(mode == 2 ? 1 : 0)});
      end->Pump();
    }
    std::vector<uint8_t> message(size_t(kPacketHeadBytes + messageBytes));
    message[0] = kPacketChat;
    WriteBigEndian32(message.data() + 2, uint32_t(messageBytes));
    for (size_t i = kPacketHeadBytes; i < message.size(); ++i) message[i] = uint8_t(i);
    if (CIOEndPoint* endPoint = link.EndPoint())
      endPoint->PostMessage(TIOMessage::Copy(message.data(), long(message.size())));
    for (size_t at = 0; at < size && !link.Closing(); at += 64) {
      device.Write(std::vector<uint8_t>(data + at, data + std::min(size, at + 64)));
      end->Pump();
      link.Pass();
      Now += 7;
      for (const std::vector<uint8_t>& r : device.Take()) {
        if (r.size() != 64) fuzz::Fail("a report of another size than the link's");
        if (link.Mode() != 0 && r[0] == 1 && r.size() > 8 && ReadLittleEndian32(r.data() + 5) != message.size())
          fuzz::Fail("a first report with another length than the message's");
      }
      if (CIOEndPoint* endPoint = link.EndPoint())
        if (endPoint->SendQueueCount() > 1) fuzz::Fail("a message queued twice");
    }
  }
  manager.close();
  return 0;
}
