// The USB HID host layer: the list of attached HID devices, opening one as a link that delivers
// its input reports through a callback, and the device scan that turns the devices of the
// transport table into transports of the IO manager.
//
// Devices come from enumerators (the hidraw devices of the host, the simulated sensor box and
// wireless dongle when asked for, a test's fake devices). The scan runs from the communication thread's upkeep every
// 2000 ms: it brings the device list up to date (new devices appended once, vanished ones removed),
// opens each unopened device whose id has a row of the transport table, and deletes the transports
// that closed (a failed write, a removed device), so that a device plugged in again opens anew.
//
// Lock order: the device-list mutex, then the IO manager's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CIOObject;

// An open HID link. Input reports reach the input callback on the link's own thread, under the IO
// manager's lock; a null report tells that the device went away.
class CusbHid {
 public:
  using TInputCallback = long (*)(unsigned char* report, long length, void* context);

  virtual ~CusbHid() = default;
  // Sends one output report of outputReportSize bytes taken from data (callers provide that many);
  // false when the link is closing or removed, or the write failed (the link is then closing).
  virtual bool write(const unsigned char* data, long length) { return false; }
  virtual bool write(const unsigned char* data, long length, unsigned char reportId) { return false; }

  // Sets the callback and its context; a link delivers nothing before.
  void SetInputCallback(TInputCallback callback, void* context);
  // Hands one report to the callback (unless closing); the report's length is kept.
  void Deliver(unsigned char* report, long length);

  uint32_t outputReportSize = 64;
  uint32_t inputReportSize = 64;
  uint32_t version = 0;
  uint32_t client = 1;
  // Each 4-bit group of the device's location, most significant first, as 'A' plus its value.
  wchar_t location[9] = {};
  int64_t lastInputLength = 0;
  std::atomic<bool> closing{false};

 private:
  std::mutex callbackLock;
  TInputCallback callback = nullptr;
  void* context = nullptr;
};

// One attached HID device of the device list.
class CusbHidDevice {
 public:
  CusbHidDevice(uint32_t id, std::string key) : id(id), key(std::move(key)) {}
  virtual ~CusbHidDevice() = default;
  // A new link for the device, or null.
  virtual CusbHid* open() = 0;

  // Vendor id times 65536 plus product id.
  const uint32_t id;
  // What tells two devices apart (the hidraw path).
  const std::string key;
  bool opened = false;
};

// Adds the devices an enumerator finds now to found.
using TUsbHidEnumerator = void (*)(std::vector<std::unique_ptr<CusbHidDevice>>& found);

// A row of the transport table: which device ids become which transport.
struct TUsbTransportRow {
  CIOObject* (*create)(void* openedLink);
  uint32_t vendorId;
  uint32_t productId;
  bool (*probe)(CusbHidDevice* device);
  uint64_t runsWhileCompanionOpen;
};

namespace usbhid {

inline constexpr uint32_t kScanPeriodMs = 2000;
inline uint32_t DeviceId(uint32_t vendor, uint32_t product) { return vendor << 16 | (product & 0xFFFF); }

// The enumerators the scan asks (the host's hidraw devices and the simulated box and dongle by
// default).
void AddEnumerator(TUsbHidEnumerator enumerator);
void RemoveEnumerator(TUsbHidEnumerator enumerator);

// Brings the device list up to date from the enumerators (one entry per key; entries no
// enumerator reports are removed).
void RefreshDevices();
// The device list, locked until ScanDone.
std::vector<std::unique_ptr<CusbHidDevice>>& Scan();
void ScanDone();
// Clears the opened flag of the listed device of the key (its link closed).
void LinkClosed(const std::string& key);

// The transport table.
const std::vector<TUsbTransportRow>& TransportTable();

// One scan when kScanPeriodMs have passed since the last (the first call, and the first after the
// host's devices changed, scans at once): refresh, open the devices of the table's rows, delete the
// transports that closed.
void UpKeep(uint32_t now);
// How many milliseconds from now the next scan is due (0: at once). Every kScanPeriodMs while a
// device of the table's ids is listed or a transport of the scan is open (the companion check and
// the closing of transports look again), and while the host's devices are not watched; otherwise
// none: only a change of the host's devices makes a scan due.
std::optional<uint32_t> NextScanDue(uint32_t now);
// The host's devices changed: the next scan is due at once, and the IO manager's upkeep is woken.
void DevicesChanged();
// Starts (true) or stops the watch of the host's device folder, which reports each change of its
// hidraw nodes through DevicesChanged. Without a watch (stopped, or the host cannot watch) the scan
// stays periodic.
void WatchHostDevices(bool on);
// The same at once.
void ScanNow();
// Deletes every transport the scan opened (the program ends or a test is done).
void CloseAll();

// The sensor box's device id, from the setting ZQ_KELDA_SENSOR_BOX_ID (hex "vvvv:pppp",
// environment variable) or the built-in default.
uint32_t SensorBoxDeviceId();
// A device id from the environment variable (hex "vvvv:pppp"), or the default.
uint32_t DeviceIdSetting(const char* variable, uint32_t fallback);

// Whether the companion program runs (the shell installs its check; without one it never does).
// While it runs only the rows that may act then open devices, and the transports of other rows
// are closed.
void SetCompanionCheck(bool (*companionOpen)());

}  // namespace usbhid
