// The host's HID devices through hidapi's hidraw backend: the enumeration, the watch of the
// device folder, and an open device as a link whose reader thread delivers input reports under
// the IO lock. A failed read is the device's removal: the link delivers a null report and closes.
#include <fcntl.h>
#include <hidapi.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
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
      std::lock_guard<CCriticalSection> io(IOManager().Lock());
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

// The device manager makes and removes the hidraw nodes in /dev (and changes their owner once made):
// a thread waits on the folder's changes without a timeout and reports those of the nodes, so that
// no periodic look is needed while no device of the table is attached.
class CHostWatch {
 public:
  CHostWatch() {
    notify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (notify < 0) return;
    if (inotify_add_watch(notify, "/dev", IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM) < 0 ||
        pipe2(stopPipe, O_CLOEXEC) != 0)
      return;
    watcher = std::thread(&CHostWatch::Watch, this);
  }
  ~CHostWatch() {
    if (watcher.joinable()) {
      const char stop = 0;
      while (write(stopPipe[1], &stop, 1) < 0 && errno == EINTR) {
      }
      watcher.join();
    }
    for (int fd : {notify, stopPipe[0], stopPipe[1]})
      if (fd >= 0) close(fd);
  }
  CHostWatch(const CHostWatch&) = delete;
  CHostWatch& operator=(const CHostWatch&) = delete;

  bool Watching() const { return watcher.joinable(); }

 private:
  static constexpr char kNodePrefix[] = "hidraw";

  void Watch() {
    pollfd waits[2] = {{notify, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    for (;;) {
      if (poll(waits, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (waits[1].revents != 0) return;
      if ((waits[0].revents & POLLIN) != 0 && NodeChanged()) DevicesChanged();
    }
  }

  // Reads the pending changes: whether one names a hidraw node.
  bool NodeChanged() {
    alignas(inotify_event) char buffer[4096];
    bool node = false;
    for (;;) {
      const ssize_t n = read(notify, buffer, sizeof buffer);
      if (n <= 0) return node;
      for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::strncmp(event->name, kNodePrefix, sizeof kNodePrefix - 1) == 0) node = true;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
  }

  int notify = -1;
  int stopPipe[2] = {-1, -1};
  std::thread watcher;
};

std::mutex hostWatchLock;
std::unique_ptr<CHostWatch> hostWatch;

}  // namespace

bool StartHostWatch() {
  std::lock_guard<std::mutex> held(hostWatchLock);
  if (!hostWatch) hostWatch = std::make_unique<CHostWatch>();
  if (!hostWatch->Watching()) hostWatch.reset();
  return hostWatch != nullptr;
}

void StopHostWatch() {
  std::unique_ptr<CHostWatch> gone;
  {
    std::lock_guard<std::mutex> held(hostWatchLock);
    gone = std::move(hostWatch);
  }
}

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
