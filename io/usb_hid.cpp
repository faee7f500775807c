#include "io/usb_hid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/io_manager.h"
#include "io/streamer_port.h"
#include "io/usb_calc_link.h"
#include "io/wireless_dongle.h"
#include "runtime/clock.h"

void CusbHid::SetInputCallback(TInputCallback cb, void* ctx) {
  std::lock_guard<std::mutex> held(callbackLock);
  callback = cb;
  context = ctx;
}

void CusbHid::Deliver(unsigned char* report, long length) {
  std::lock_guard<std::mutex> held(callbackLock);
  lastInputLength = length;
  if (callback != nullptr && (!closing.load() || report == nullptr)) callback(report, length, context);
}

namespace usbhid {

namespace {

constexpr uint32_t kDefaultSensorBoxId = 0x5A510107;

// An opened transport with the key of its device and its row.
struct TOpened {
  CIOObject* object;
  std::string key;
  const TUsbTransportRow* row;
};

struct TState {
  std::mutex deviceLock;
  std::vector<std::unique_ptr<CusbHidDevice>> devices;
  std::vector<TUsbHidEnumerator> enumerators;
  std::vector<TOpened> opened;
  bool scanned = false;
  uint32_t lastScan = 0;
  // Set by a change of the host's devices until the scan it asks for.
  std::atomic<bool> rescan{false};
  // Whether the last scan listed a device of the table's ids or kept a transport open.
  std::atomic<bool> devicesOfTable{false};
  std::atomic<bool> hostWatched{false};
  std::atomic<bool (*)()> companionOpen{nullptr};
};

TState& State() {
  static TState state;
  return state;
}

void DeleteTransports(std::vector<TOpened>& gone) {
  for (TOpened& t : gone) {
    IOManager().MoveToSuspendedIfNeeded2(t.object);
    delete t.object;
    LinkClosed(t.key);
  }
}

}  // namespace

void HostEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found);
void SimulatedBoxEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found);
void SimulatedDongleEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found);

namespace {
// The host's devices and the simulated box are asked from the first use of the list on.
void EnsureDefaultEnumerators() {
  static const bool added = [] {
    TState& s = State();
    std::lock_guard<std::mutex> held(s.deviceLock);
    s.enumerators.push_back(HostEnumerator);
    s.enumerators.push_back(SimulatedBoxEnumerator);
    s.enumerators.push_back(SimulatedDongleEnumerator);
    return true;
  }();
  (void)added;
}
}  // namespace

void AddEnumerator(TUsbHidEnumerator enumerator) {
  EnsureDefaultEnumerators();
  TState& s = State();
  std::lock_guard<std::mutex> held(s.deviceLock);
  if (enumerator != nullptr && std::find(s.enumerators.begin(), s.enumerators.end(), enumerator) == s.enumerators.end())
    s.enumerators.push_back(enumerator);
}

void RemoveEnumerator(TUsbHidEnumerator enumerator) {
  EnsureDefaultEnumerators();
  TState& s = State();
  std::lock_guard<std::mutex> held(s.deviceLock);
  s.enumerators.erase(std::remove(s.enumerators.begin(), s.enumerators.end(), enumerator), s.enumerators.end());
}

void RefreshDevices() {
  EnsureDefaultEnumerators();
  TState& s = State();
  std::vector<std::unique_ptr<CusbHidDevice>> found;
  std::vector<TUsbHidEnumerator> enumerators;
  {
    std::lock_guard<std::mutex> held(s.deviceLock);
    enumerators = s.enumerators;
  }
  for (TUsbHidEnumerator e : enumerators) e(found);
  std::lock_guard<std::mutex> held(s.deviceLock);
  // Removed: every entry no enumerator reports any more.
  s.devices.erase(std::remove_if(s.devices.begin(), s.devices.end(),
                                 [&found](const std::unique_ptr<CusbHidDevice>& d) {
                                   return std::none_of(found.begin(), found.end(),
                                                       [&d](const auto& f) { return f->key == d->key; });
                                 }),
                  s.devices.end());
  // Matched: a device already listed is listed once.
  for (auto& f : found) {
    const bool listed =
        std::any_of(s.devices.begin(), s.devices.end(), [&f](const auto& d) { return d->key == f->key; });
    if (!listed) s.devices.push_back(std::move(f));
  }
}

std::vector<std::unique_ptr<CusbHidDevice>>& Scan() {
  State().deviceLock.lock();
  return State().devices;
}

void ScanDone() { State().deviceLock.unlock(); }

void LinkClosed(const std::string& key) {
  TState& s = State();
  std::lock_guard<std::mutex> held(s.deviceLock);
  for (auto& d : s.devices)
    if (d->key == key) d->opened = false;
}

const std::vector<TUsbTransportRow>& TransportTable() {
  static const std::vector<TUsbTransportRow> table = [] {
    const uint32_t box = SensorBoxDeviceId();
    std::vector<TUsbTransportRow> rows = CalculatorTransportRows();
    rows.push_back({CStreamerPort_UsbCreate, box >> 16, box & 0xFFFF, nullptr, 1});
    rows.push_back({CIOObjectRFDongle_UsbCreate, kRFVendorId, kRFDongleProductId, nullptr, 0});
    return rows;
  }();
  return table;
}

void SetCompanionCheck(bool (*companionOpen)()) { State().companionOpen = companionOpen; }

bool StartHostWatch();
void StopHostWatch();

void WatchHostDevices(bool on) {
  if (on) {
    State().hostWatched = StartHostWatch();
  } else {
    State().hostWatched = false;
    StopHostWatch();
  }
}

void ScanNow() {
  TState& s = State();
  bool (*const companionCheck)() = s.companionOpen.load();
  const bool companion = companionCheck != nullptr && companionCheck();
  const auto mayAct = [companion](const TUsbTransportRow& row) {
    return !companion || row.runsWhileCompanionOpen != 0;
  };
  // Transports that closed are deleted first, outside the IO lock, since deleting one joins the
  // thread of its link, which may wait for that lock.
  std::vector<TOpened> gone;
  {
    std::lock_guard<CCriticalSection> io(IOManager().Lock());
    for (auto it = s.opened.begin(); it != s.opened.end();) {
      if (!mayAct(*it->row)) it->object->Close();
      if (it->object->Closing()) {
        gone.push_back(*it);
        it = s.opened.erase(it);
      } else {
        ++it;
      }
    }
  }
  DeleteTransports(gone);
  RefreshDevices();
  std::vector<std::unique_ptr<CusbHidDevice>>& devices = Scan();
  {
    std::lock_guard<CCriticalSection> io(IOManager().Lock());
    for (auto& d : devices) {
      if (d->opened) continue;
      for (const TUsbTransportRow& row : TransportTable()) {
        if (DeviceId(row.vendorId, row.productId) != d->id || !mayAct(row)) continue;
        if (row.probe != nullptr && !row.probe(d.get())) continue;
        CusbHid* link = d->open();
        if (link == nullptr) continue;
        d->opened = true;
        CIOObject* object = row.create(link);
        if (object == nullptr) {
          delete link;
          d->opened = false;
          continue;
        }
        s.opened.push_back({object, d->key, &row});
        IOManager().AddObject(object);
        break;
      }
    }
  }
  const auto ofTable = [](const std::unique_ptr<CusbHidDevice>& d) {
    return std::any_of(TransportTable().begin(), TransportTable().end(),
                       [&d](const TUsbTransportRow& row) { return DeviceId(row.vendorId, row.productId) == d->id; });
  };
  s.devicesOfTable = !s.opened.empty() || std::any_of(devices.begin(), devices.end(), ofTable);
  ScanDone();
}

void UpKeep(uint32_t now) {
  TState& s = State();
  if (s.scanned && !s.rescan.load() && !KeldaDeadlineReached(s.lastScan + kScanPeriodMs, now)) return;
  s.scanned = true;
  s.lastScan = now;
  s.rescan = false;
  ScanNow();
}

std::optional<uint32_t> NextScanDue(uint32_t now) {
  TState& s = State();
  if (!s.scanned || s.rescan.load()) return 0;
  if (s.hostWatched.load() && !s.devicesOfTable.load()) return std::nullopt;
  return uint32_t(std::max<int32_t>(KeldaMsUntil(s.lastScan + kScanPeriodMs, now), 0));
}

void DevicesChanged() {
  State().rescan = true;
  IOManager().WakeUpKeep();
}

void CloseAll() {
  TState& s = State();
  std::vector<TOpened> gone;
  {
    std::lock_guard<CCriticalSection> io(IOManager().Lock());
    gone.swap(s.opened);
    for (TOpened& t : gone) t.object->Close();
  }
  DeleteTransports(gone);
  s.scanned = false;
  s.devicesOfTable = false;
}

uint32_t DeviceIdSetting(const char* variable, uint32_t fallback) {
  const char* text = std::getenv(variable);
  unsigned vendor = 0, product = 0;
  char rest = 0;
  if (text != nullptr && std::sscanf(text, "%x:%x%c", &vendor, &product, &rest) == 2 && vendor <= 0xFFFF &&
      product <= 0xFFFF)
    return DeviceId(vendor, product);
  return fallback;
}

uint32_t SensorBoxDeviceId() { return DeviceIdSetting("ZQ_KELDA_SENSOR_BOX_ID", kDefaultSensorBoxId); }

}  // namespace usbhid
