// A calculator made by the kernel's user-space HID driver: the host's hidraw scan finds it by its
// ids, opens the calculator's link, which asks it to identify itself, and the answer binds an
// endpoint. Without /dev/uhid (or the right to write it, or to open the hidraw node it makes) the
// test reports itself skipped with the reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/uhid.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "io/usb_calc_link.h"
#include "io/usb_hid.h"

namespace {

// A vendor-defined device with 64-byte input and output reports and no report ids.
constexpr uint8_t kDescriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75,
                                   0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x09, 0x01, 0x91, 0x02, 0xC0};

bool Send(int fd, const uhid_event& event) { return write(fd, &event, sizeof event) == ssize_t(sizeof event); }

// The next output report the device gets, within the time; empty when none came.
std::string NextOutput(int fd, int waitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    uhid_event event{};
    if (read(fd, &event, sizeof event) <= 0) continue;
    if (event.type == UHID_OUTPUT)
      return std::string(reinterpret_cast<const char*>(event.u.output.data), event.u.output.size);
  }
  return {};
}

TEST(UsbUhid, AVirtualCalculatorIsFoundAskedAndBound) {
  const int fd = open("/dev/uhid", O_RDWR | O_CLOEXEC);
  if (fd < 0)
    GTEST_SKIP() << "/dev/uhid cannot be opened for writing (" << std::strerror(errno)
                 << "): this kernel has no user-space HID driver or this user may not use it";
  const TUsbTransportRow row = CalculatorTransportRows().at(0);
  uhid_event create{};
  create.type = UHID_CREATE2;
  std::strcpy(reinterpret_cast<char*>(create.u.create2.name), "kelda test calculator");
  create.u.create2.rd_size = sizeof kDescriptor;
  create.u.create2.bus = 0x03;
  create.u.create2.vendor = row.vendorId;
  create.u.create2.product = row.productId;
  std::memcpy(create.u.create2.rd_data, kDescriptor, sizeof kDescriptor);
  ASSERT_TRUE(Send(fd, create));
  const long endPoints = IOManager().EndPointCount();
  const long objects = IOManager().ObjectCount();
  bool opened = false;
  for (int i = 0; i < 40 && !opened; ++i) {
    usbhid::ScanNow();
    opened = IOManager().ObjectCount() > objects;
    if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!opened) {
    uhid_event destroy{};
    destroy.type = UHID_DESTROY;
    Send(fd, destroy);
    close(fd);
    GTEST_SKIP() << "the virtual calculator's hidraw node could not be opened (no udev rule for this user)";
  }
  const std::string asked = NextOutput(fd, 2000);
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(uint8_t(asked[0]), 0);
  EXPECT_EQ(uint8_t(asked[1]), kPacketInformation);
  uint8_t record[kCalcInfoBytes] = {kPacketInformation, 1};
  WriteBigEndian32(record + 2, uint32_t(kCalcInfoBytes - kPacketHeadBytes));
  record[6] = 'U';
  WriteLittleEndian32(record + 78, 10000);
  for (long at = 0, sequence = 0; at < kCalcInfoBytes; at += 63, ++sequence) {
    uhid_event input{};
    input.type = UHID_INPUT2;
    input.u.input2.size = 64;
    input.u.input2.data[0] = uint8_t(sequence);
    std::memcpy(input.u.input2.data + 1, record + at, size_t(std::min<long>(63, kCalcInfoBytes - at)));
    ASSERT_TRUE(Send(fd, input));
  }
  bool bound = false;
  for (int i = 0; i < 100 && !bound; ++i) {
    bound = IOManager().EndPointCount() > endPoints;
    if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(bound) << "the identification bound no endpoint";
  uhid_event destroy{};
  destroy.type = UHID_DESTROY;
  Send(fd, destroy);
  close(fd);
  usbhid::CloseAll();
}

}  // namespace
