// The HID host layer over fake devices: the device list, the transport table, the sensor-box port
// and its writes, removal and plugging in again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "io/io_manager.h"
#include "io/sensor_box_sim.h"
#include "io/streamer_port.h"
#include "io/usb_calc_link.h"
#include "io/usb_hid.h"

namespace {

// A link that keeps what was written and fails from a chosen write on.
class CFakeHid : public CusbHid {
 public:
  bool write(const unsigned char* data, long length) override {
    if (closing.load() || (failFrom >= 0 && long(reports.size()) >= failFrom)) {
      closing = true;
      return false;
    }
    reports.emplace_back(data, data + length);
    return true;
  }
  std::vector<std::vector<unsigned char>> reports;
  long failFrom = -1;
};

struct TFakeDevices {
  struct TEntry {
    uint32_t id;
    std::string key;
  };
  std::vector<TEntry> attached;
  long opens = 0;
  CFakeHid* last = nullptr;
};
TFakeDevices Fakes;

class CFakeDevice : public CusbHidDevice {
 public:
  using CusbHidDevice::CusbHidDevice;
  CusbHid* open() override {
    ++Fakes.opens;
    Fakes.last = new CFakeHid();
    return Fakes.last;
  }
};

void FakeEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found) {
  for (const auto& e : Fakes.attached) found.push_back(std::make_unique<CFakeDevice>(e.id, e.key));
}

class UsbHid : public ::testing::Test {
 protected:
  void SetUp() override {
    Fakes = {};
    usbhid::AddEnumerator(FakeEnumerator);
  }
  void TearDown() override {
    usbhid::CloseAll();
    usbhid::RemoveEnumerator(FakeEnumerator);
    Fakes.attached.clear();
    usbhid::RefreshDevices();
  }
  static long Listed(const std::string& key, bool* opened = nullptr) {
    long n = 0;
    for (auto& d : usbhid::Scan())
      if (d->key == key) {
        ++n;
        if (opened != nullptr) *opened = d->opened;
      }
    usbhid::ScanDone();
    return n;
  }
};

TEST_F(UsbHid, DeviceListedOnceAndOnlyTableDevicesOpen) {
  Fakes.attached = {{0x12345678, "other"}, {usbhid::SensorBoxDeviceId(), "box"}, {0x12345678, "other"}};
  usbhid::ScanNow();
  usbhid::ScanNow();
  bool opened = true;
  EXPECT_EQ(Listed("other", &opened), 1);
  EXPECT_FALSE(opened);
  EXPECT_EQ(Listed("box", &opened), 1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(Fakes.opens, 1);
  EXPECT_TRUE(IOIsStreamerConnected());
  // A device no enumerator reports is removed from the list.
  Fakes.attached = {{usbhid::SensorBoxDeviceId(), "box"}};
  usbhid::RefreshDevices();
  EXPECT_EQ(Listed("other"), 0);
}

TEST_F(UsbHid, NoBoxSendsNothing) {
  const unsigned char frame[4] = {0xBC, 0x9E, 3, 4};
  EXPECT_EQ(IOSendStreamer(frame, 4), 0);
  EXPECT_FALSE(IOIsStreamerConnected());
}

TEST_F(UsbHid, WritesSplitIntoReportsPaddedWithZeros) {
  Fakes.attached = {{usbhid::SensorBoxDeviceId(), "box"}};
  usbhid::ScanNow();
  ASSERT_NE(Fakes.last, nullptr);
  unsigned char data[70];
  for (int i = 0; i < 70; ++i) data[i] = uint8_t(i + 1);
  EXPECT_EQ(IOSendStreamer(data, 70), 70);
  ASSERT_EQ(Fakes.last->reports.size(), 2u);
  const auto& second = Fakes.last->reports[1];
  ASSERT_EQ(second.size(), 64u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(second[size_t(i)], 65 + i);
  for (size_t i = 6; i < 64; ++i) EXPECT_EQ(second[i], 0) << i;
}

// A failed write closes the port, and the bytes that went out are what IOSendStreamer answers.
TEST_F(UsbHid, FailedWriteClosesAndReportsBytesWritten) {
  Fakes.attached = {{usbhid::SensorBoxDeviceId(), "box"}};
  usbhid::ScanNow();
  ASSERT_NE(Fakes.last, nullptr);
  Fakes.last->failFrom = 1;
  unsigned char data[130] = {};
  EXPECT_EQ(IOSendStreamer(data, 130), 64);
  EXPECT_FALSE(IOIsStreamerConnected());
  EXPECT_EQ(IOSendStreamer(data, 10), 0);
  EXPECT_FALSE(Fakes.last->write(data, 64));
}

// A null report is the box unplugged; the next scan opens a new port for the device plugged in.
TEST_F(UsbHid, RemovalThenPluggingInOpensANewPort) {
  Fakes.attached = {{usbhid::SensorBoxDeviceId(), "box"}};
  usbhid::ScanNow();
  ASSERT_NE(Fakes.last, nullptr);
  CStreamerPort* first = CStreamerPort::StreamerPort.load();
  ASSERT_NE(first, nullptr);
  {
    std::lock_guard<CCriticalSection> io(IOManager().Lock());
    Fakes.last->Deliver(nullptr, 0);
  }
  EXPECT_FALSE(IOIsStreamerConnected());
  Fakes.attached.clear();
  usbhid::ScanNow();
  EXPECT_EQ(Listed("box"), 0);
  Fakes.attached = {{usbhid::SensorBoxDeviceId(), "box"}};
  usbhid::ScanNow();
  EXPECT_EQ(Fakes.opens, 2);
  EXPECT_TRUE(IOIsStreamerConnected());
  // The same device staying listed but closed also reopens at the next scan.
  {
    std::lock_guard<CCriticalSection> io(IOManager().Lock());
    Fakes.last->Deliver(nullptr, 0);
  }
  usbhid::ScanNow();
  usbhid::ScanNow();
  EXPECT_EQ(Fakes.opens, 3);
  EXPECT_TRUE(IOIsStreamerConnected());
}

// Reports reach the sink installed; once it is removed they are dropped.
TEST_F(UsbHid, ReportsGoToTheSinkWhileInstalled) {
  Fakes.attached = {{usbhid::SensorBoxDeviceId(), "box"}};
  usbhid::ScanNow();
  ASSERT_NE(Fakes.last, nullptr);
  static std::vector<long> lengths;
  lengths.clear();
  const TStreamerSink sink{[](const unsigned char*, long length, void*) { lengths.push_back(length); }, nullptr};
  SetStreamerSink(&sink);
  unsigned char report[64] = {0xBC, 0x9E, 3, 18};
  Fakes.last->Deliver(report, 64);
  SetStreamerSink(nullptr);
  Fakes.last->Deliver(report, 64);
  EXPECT_EQ(lengths, std::vector<long>{64});
}

// A calculator's ids open its USB link, which asks it to identify itself; while the companion
// program runs only the sensor box's row acts, and the calculator's link is closed.
TEST_F(UsbHid, ACalculatorOpensAsAUsbLinkExceptWhileTheCompanionRuns) {
  const TUsbTransportRow row = CalculatorTransportRows().at(0);
  const uint32_t calculator = usbhid::DeviceId(row.vendorId, row.productId);
  EXPECT_EQ(row.runsWhileCompanionOpen, 0u);
  Fakes.attached = {{calculator, "calc"}};
  const long before = IOManager().ObjectCount();
  usbhid::ScanNow();
  ASSERT_EQ(Fakes.opens, 1);
  EXPECT_EQ(IOManager().ObjectCount(), before + 1);
  CFakeHid* link = Fakes.last;
  bool asked = false;
  for (int i = 0; i < 200 && !asked; ++i) {
    {
      std::lock_guard<CCriticalSection> io(IOManager().Lock());
      asked = !link->reports.empty() && link->reports[0][0] == 0 && link->reports[0][1] == 0xFA;
    }
    if (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(asked) << "no identification request";
  static bool companion;
  companion = true;
  usbhid::SetCompanionCheck([] { return companion; });
  Fakes.attached.push_back({usbhid::SensorBoxDeviceId(), "box"});
  usbhid::ScanNow();
  EXPECT_EQ(IOManager().ObjectCount(), before + 1) << "the calculator's link closed, the box's opened";
  EXPECT_TRUE(IOIsStreamerConnected());
  usbhid::ScanNow();
  EXPECT_EQ(Fakes.opens, 2);
  companion = false;
  usbhid::ScanNow();
  EXPECT_EQ(Fakes.opens, 3);
  EXPECT_EQ(IOManager().ObjectCount(), before + 2);
  usbhid::SetCompanionCheck(nullptr);
}

TEST(SensorBoxSetting, Texts) {
  TSensorBoxSetup s;
  ASSERT_TRUE(ParseSensorBoxSetting("2128", s));
  EXPECT_EQ(s.ports[0].kind, TSensorBoxSignal::Constant);
  EXPECT_EQ(s.ports[0].value, 2128);
  EXPECT_EQ(s.ports[0].autoId, 133);
  EXPECT_EQ(s.ports[1].autoId, 0);
  ASSERT_TRUE(ParseSensorBoxSetting("ramp,1313@sine,none,7", s));
  EXPECT_EQ(s.ports[0].kind, TSensorBoxSignal::Ramp);
  EXPECT_EQ(s.ports[1].kind, TSensorBoxSignal::Sine);
  EXPECT_EQ(s.ports[1].autoId, 1313);
  EXPECT_EQ(s.ports[2].autoId, 0);
  EXPECT_EQ(s.ports[3].value, 7);
  for (const char* bad : {"", "4096", "x", "1,2,3,4,5", "@5", "-1", "12a"})
    EXPECT_FALSE(ParseSensorBoxSetting(bad, s)) << bad;
}

// The simulated box answers the start-up sequence and streams at the setup's rate.
TEST(SensorBoxSim, AnswersAndStreams) {
  TSensorBoxSetup setup;
  ASSERT_TRUE(ParseSensorBoxSetting("2128", setup));
  CSensorBoxSim box(setup);
  static std::vector<std::vector<unsigned char>> got;
  got.clear();
  box.SetInputCallback(
      [](unsigned char* r, long n, void*) -> long {
        if (r != nullptr) got.emplace_back(r, r + n);
        return 0;
      },
      nullptr);
  const unsigned char hello[5] = {0xBC, 0x9E, 4, 8, 2}, status[4] = {0xBC, 0x9E, 3, 4};
  box.write(hello, 5);
  box.Tick(0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][3], 8);
  // Idle, the box speaks only when spoken to: a keep-alive would hold back the driver's queued
  // commands, which go out once the box has been silent for a while.
  box.Tick(5000);
  ASSERT_EQ(got.size(), 1u);
  box.write(status, 4);
  box.Tick(5010);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1][3], 4);
  EXPECT_EQ(got[1][5] & 0x0F, 0);
  EXPECT_EQ(got[1][6], 133);
  unsigned char setupFrame[34] = {0xBC, 0x9E, 0x21, 0xFA, 1, 0x10, 133, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0xFF};
  setupFrame[26] = 28;
  box.write(setupFrame, 34);
  const unsigned char start[4] = {0xBC, 0x9E, 3, 1};
  box.write(start, 4);
  box.Tick(5020);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[2][3], 250);
  EXPECT_EQ(got[3][3], 1);
  // 29 samples a frame at 567/128 a millisecond: 1000 ms make 152 frames.
  got.clear();
  box.Tick(6020);
  ASSERT_EQ(got.size(), 152u);
  EXPECT_EQ(got[0][3], 9);
  EXPECT_EQ(got[0][4] << 8 | got[0][5], 2128);
  EXPECT_EQ(got[0][4 + 2 * 28] << 8 | got[0][5 + 2 * 28], 2128);
  box.SetSilent(true);
  box.Tick(8000);
  EXPECT_EQ(got.size(), 152u);
  EXPECT_EQ(box.Commands(), (std::vector<uint8_t>{8, 4, 250, 1}));
  // At one sample a second, a keep-alive between the frames.
  box.SetSilent(false);
  setupFrame[21] = 5;
  setupFrame[23] = 22;
  setupFrame[26] = 0;
  box.write(setupFrame, 34);
  box.write(start, 4);
  got.clear();
  box.Tick(10000);
  box.Tick(10600);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1][3], 1);
  EXPECT_EQ(got[2][3], 18);
  box.Unplug();
  EXPECT_FALSE(box.write(start, 4));
}

}  // namespace
