// The host's HID devices through hidapi's hidraw backend: the enumeration, and an open device as
// a link whose reader thread delivers input reports under the IO lock. A failed read is the
// device's removal: the link delivers a null report and closes.
#include <hidapi.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "io/io_manager.h"
#include "io/usb_hid.h"

namespace usbhid {

namespace {

constexpr int kReadWaitMs = 100;
constexpr long kReportBytes = 64;

class CusbHidHost : public CusbHid {
 public:
  explicit CusbHidHost(hid_device* device) : device(device) { reader = std::thread(&CusbHidHost::Read, this); }
  ~CusbHidHost() override {
    closing = true;
    if (reader.joinable()) reader.join();
    hid_close(device);
  }

  bool write(const unsigned char* data, long length) override { return write(data, length, 0); }
  bool write(const unsigned char* data, long length, unsigned char reportId) override {
    if (closing.load() || removed.load()) return false;
    unsigned char report[kReportBytes + 1] = {reportId};
    std::memcpy(report + 1, data, size_t(std::min<long>(std::max<long>(length, 0), kReportBytes)));
    if (hid_write(device, report, sizeof report) < 0) {
      closing = true;
      return false;
    }
    return true;
  }

 private:
  void Read() {
    unsigned char report[kReportBytes];
    while (!closing.load()) {
      const int n = hid_read_timeout(device, report, sizeof report, kReadWaitMs);
      if (n == 0) continue;
      std::lock_guard<std::recursive_mutex> io(IOManager.Lock());
      if (n < 0) {
        removed = true;
        Deliver(nullptr, 0);
        return;
      }
      Deliver(report, n);
    }
  }

  hid_device* device;
  std::atomic<bool> removed{false};
  std::thread reader;
};

class CusbHidDeviceHost : public CusbHidDevice {
 public:
  CusbHidDeviceHost(uint32_t id, std::string key, uint32_t version)
      : CusbHidDevice(id, std::move(key)), version(version) {}
  // The link's version is the device's release number. Its location stays empty: hidapi names no
  // location of a device to build it from.
  CusbHid* open() override {
    if (opened) return nullptr;
    hid_device* device = hid_open_path(key.c_str());
    if (device == nullptr) return nullptr;
    auto* link = new CusbHidHost(device);
    link->version = version;
    return link;
  }

 private:
  const uint32_t version;
};

}  // namespace

void HostEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found) {
  static const bool ready = hid_init() == 0;
  if (!ready) return;
  hid_device_info* list = hid_enumerate(0, 0);
  for (hid_device_info* d = list; d != nullptr; d = d->next)
    if (d->path != nullptr)
      found.push_back(
          std::make_unique<CusbHidDeviceHost>(DeviceId(d->vendor_id, d->product_id), d->path, d->release_number));
  hid_free_enumeration(list);
}

}  // namespace usbhid
