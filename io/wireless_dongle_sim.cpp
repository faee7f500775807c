/*
 * Plays the dongle and up to four calculators for the host code. The host's write changes the
 * state and queues answers; Tick adds the acceptance, beacon or status that is due and delivers
 * the queue in order. Delivery runs the host's callback, which may call write again, and those
 * answers wait for the next Tick. Locks are taken in one order, the IO lock before the simulator's
 * own, as the host already holds the IO lock when it writes.
 */
#include "io/wireless_dongle_sim.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/wireless_dongle.h"
#include "runtime/clock.h"

namespace {

// The first letter must not be R: the host reads that at byte 2 as a dongle reset.
constexpr char kIdentification[] = "Simulated dongle 1.0";
constexpr size_t kMostNetworks = 4;
// 30 units of two bytes from byte 3 end at byte 62, inside the frame, and are as many as the host
// reads.
constexpr size_t kNameUnits = 30;
constexpr uint32_t kTickMs = 5;
// Sources stay below 0x80, where the host expects calculators, and join ids are not 0, which the
// host uses for no pending join.
constexpr uint8_t kFirstSource = 0x10, kFirstJoinId = 0x20;

std::vector<unsigned char> Frame(std::initializer_list<unsigned char> head) {
  std::vector<unsigned char> f(kRFFrameBytes, 0);
  std::copy(head.begin(), head.end(), f.begin());
  return f;
}

}  // namespace

// An empty item, as in "A,,B", an overlong name or a fifth network makes the whole text invalid,
// and networks may then be partly filled. A single comma at the end is accepted.
bool ParseDongleSetting(const std::string& text, std::vector<std::wstring>& networks) {
  networks.clear();
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    if (item.empty() || item.size() > kNameUnits || networks.size() == kMostNetworks) return false;
    networks.emplace_back(item.begin(), item.end());
  }
  return !networks.empty();
}

CWirelessDongleSim::CWirelessDongleSim(std::vector<std::wstring> names) : networks(std::move(names)) {}

// Must not run with the IO lock held: the ticker takes that lock in Tick, and the join would wait
// for ever.
CWirelessDongleSim::~CWirelessDongleSim() {
  closing = true;
  stop = true;
  if (ticker.joinable()) ticker.join();
}

// Call it at most once, since assigning over a running std::thread ends the program.
void CWirelessDongleSim::StartThread() {
  ticker = std::thread([this] {
    while (!stop.load()) {
      Tick(KeldaGetNow());
      std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
    }
  });
}

void CWirelessDongleSim::Queue(std::vector<unsigned char> frame) { answers.push_back(std::move(frame)); }

bool CWirelessDongleSim::write(const unsigned char* data, long length) {
  if (closing.load() || length < kRFFrameBytes) return false;
  std::lock_guard<std::mutex> held(lock);
  // The index of the network on this channel: 60 gives 2 if there are three or more networks, 20
  // gives -1.
  const int here = channel % kChannelSpacing == 0 && channel / kChannelSpacing < networks.size()
                       ? int(channel / kChannelSpacing)
                       : -1;
  switch (data[0]) {
    case 0x85: {
      joined = joining = -1;
      std::vector<unsigned char> f = Frame({0x85, 0});
      std::memcpy(f.data() + 2, kIdentification, sizeof kIdentification - 1);
      Queue(f);
      break;
    }
    case 0x81:
      channel = data[1];
      joined = joining = -1;
      Queue(Frame({0x81, 0, data[1]}));
      break;
    case 0x82:
      peer = data[1];
      Queue(Frame({0x82, 0, data[1]}));
      break;
    case 0xC9:
      if (here >= 0 && data[2] == kFirstJoinId + here) {
        joining = here;
        std::memcpy(connection, data, sizeof connection);
        // Only noted here; the next Tick sends the acceptance, after the peer question that the
        // host writes right behind this packet.
        acceptDue = true;
      }
      break;
    case 0x89:
      if (joining >= 0 && data[1] == peer) {
        joined = joining;
        joining = -1;
        ResetRFLink(calculator, 0);
        nextStatus = 0;
        Queue(Frame({0x89, 0}));
      }
      break;
    default:
      // A frame of the link: the joined calculator takes it as it receives it (source, number).
      if (joined >= 0 && data[0] < 0x80 && data[1] == peer) {
        uint8_t frame[kRFFrameBytes];
        std::memcpy(frame, data, sizeof frame);
        frame[0] = uint8_t(kFirstSource + joined);
        frame[1] = data[0];
        LinkStep(calculator, frame, kRFFrameBytes, 0);
        ++framesReceived;
      }
      break;
  }
  return true;
}

void CWirelessDongleSim::SendBeacon(int network) {
  std::vector<unsigned char> f = Frame({uint8_t(kFirstSource + network), 0x88, uint8_t(kFirstJoinId + network)});
  const std::wstring& name = networks[size_t(network)];
  for (size_t i = 0; i < name.size(); ++i) {
    f[3 + 2 * i] = uint8_t(name[i] >> 8);
    f[4 + 2 * i] = uint8_t(name[i]);
  }
  Queue(f);
}

void CWirelessDongleSim::SendStatus() {
  std::vector<unsigned char> f = Frame({uint8_t(kFirstSource + joined), kRFStatusType});
  // Both counters go out as 24 bits, high byte first: a count of 300 puts 0, 1 and 0x2C in bytes 7
  // to 9. The CRC covers bytes 3 to 63 and so comes last.
  const uint64_t burst = calculator.expectedBurst, count = calculator.framesReceived;
  f[3] = uint8_t(burst >> 16);
  f[4] = uint8_t(burst >> 8);
  f[5] = uint8_t(burst);
  f[7] = uint8_t(count >> 16);
  f[8] = uint8_t(count >> 8);
  f[9] = uint8_t(count);
  f[2] = crc8(f.data() + 3, size_t(kRFFrameBytes - 3));
  Queue(f);
}

void CWirelessDongleSim::Tick(uint32_t now) {
  std::lock_guard<CCriticalSection> io(IOManager().Lock());
  std::deque<std::vector<unsigned char>> due;
  {
    std::lock_guard<std::mutex> held(lock);
    // The acceptance joins the queue behind the peer confirmation. Delivered the other way round,
    // the confirmation would meet a host waiting for its 0x89 reply and make it reset.
    if (acceptDue && joining >= 0) {
      std::vector<unsigned char> f(connection, connection + kRFFrameBytes);
      f[0] = uint8_t(kFirstSource + joining);
      f[1] = 0x89;
      f[2] = uint8_t(kFirstJoinId + joining);
      Queue(f);
    }
    acceptDue = false;
    const int here = channel % kChannelSpacing == 0 && channel / kChannelSpacing < networks.size()
                         ? int(channel / kChannelSpacing)
                         : -1;
    // Beacons stop during a join and after it, because a joined host takes a beacon for the end of
    // the link.
    if (joined < 0 && joining < 0 && here >= 0 && KeldaDeadlineReached(nextBeacon, now)) {
      nextBeacon = now + kBeaconMs;
      SendBeacon(here);
    }
    if (joined >= 0 && (nextStatus == 0 || KeldaDeadlineReached(nextStatus, now))) {
      // Every 250 ms, well within the 2000 ms of silence after which the host drops the link.
      nextStatus = now + kStatusMs;
      SendStatus();
    }
    due.swap(answers);
  }
  // Delivered without the dongle's lock: the dongle writes its answers from the callback.
  for (std::vector<unsigned char>& f : due) Deliver(f.data(), long(f.size()));
}

int CWirelessDongleSim::Joined() {
  std::lock_guard<std::mutex> held(lock);
  return joined + 1;
}

uint64_t CWirelessDongleSim::FramesReceived() {
  std::lock_guard<std::mutex> held(lock);
  return framesReceived;
}

// The emulator's dongle: one device while the setting names networks.
namespace usbhid {

namespace {

const char* DongleSetting() { return std::getenv("ZQ_KELDA_DONGLE"); }

class CSimulatedDongleDevice : public CusbHidDevice {
 public:
  using CusbHidDevice::CusbHidDevice;
  CusbHid* open() override {
    std::vector<std::wstring> networks;
    const char* text = DongleSetting();
    // The setting is read again at opening, so a device found earlier gives null if the setting
    // has since been removed or become invalid.
    if (opened || text == nullptr || !ParseDongleSetting(text, networks)) return nullptr;
    auto* dongle = new CWirelessDongleSim(networks);
    dongle->StartThread();
    return dongle;
  }
};

}  // namespace

void SimulatedDongleEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found) {
  std::vector<std::wstring> networks;
  const char* text = DongleSetting();
  if (text != nullptr && ParseDongleSetting(text, networks))
    found.push_back(std::make_unique<CSimulatedDongleDevice>(DeviceId(kRFVendorId, kRFDongleProductId),
                                                             "simulated:wireless-dongle"));
}

}  // namespace usbhid
