/*
 * Plays a sensor box on the device side of a HID link. write only queues a command's answer or
 * changes the stream state; Tick, on a clock given by the caller, sends the queued answers, starts
 * a pending stream and then sends the value frames due. lock guards the state the two share, and
 * Tick takes the IO lock before it. An enumerator offers such a box while an environment variable
 * holds a valid setting.
 */
#include "io/sensor_box_sim.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "io/io_manager.h"
#include "runtime/clock.h"

namespace {

constexpr unsigned char kMagic0 = 0xBC, kMagic1 = 0x9E;
constexpr long kStatusBytes = 53;
constexpr uint16_t kProbeZeroId = 133;
constexpr uint32_t kTickMs = 5;

std::vector<unsigned char> Head(uint8_t type, long length) {
  std::vector<unsigned char> f(size_t(length), 0);
  f[0] = kMagic0;
  f[1] = kMagic1;
  f[2] = uint8_t(length - 1);
  f[3] = type;
  return f;
}

bool ParseSignal(const std::string& text, TSensorBoxSignal& s) {
  if (text == "ramp") {
    s.kind = TSensorBoxSignal::Ramp;
  } else if (text == "sine") {
    s.kind = TSensorBoxSignal::Sine;
  } else if (text == "none") {
    s.kind = TSensorBoxSignal::None;
    // A port without a probe reports number 0, even if the text gave one before the "@".
    s.autoId = 0;
  } else {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != 0 || v < 0 || v > 4095) return false;
    s.kind = TSensorBoxSignal::Constant;
    s.value = uint16_t(v);
  }
  return true;
}

}  // namespace

// Ports the text does not name stay None with number 0. "ramp,77@2048" makes port 0 a ramp with
// number 133 and port 1 a constant 2048 with number 77. A fifth item or an empty text gives false;
// setup may then hold the ports read so far.
bool ParseSensorBoxSetting(const std::string& text, TSensorBoxSetup& setup) {
  setup = TSensorBoxSetup{};
  std::stringstream items(text);
  std::string item;
  int port = 0;
  while (std::getline(items, item, ',')) {
    if (port >= 4) return false;
    TSensorBoxSignal s;
    s.autoId = kProbeZeroId;
    const size_t at = item.find('@');
    if (at != std::string::npos) {
      char* end = nullptr;
      const std::string id = item.substr(0, at);
      const long v = std::strtol(id.c_str(), &end, 10);
      if (id.empty() || *end != 0 || v < 0 || v > 4095) return false;
      s.autoId = uint16_t(v);
      item = item.substr(at + 1);
    }
    if (!ParseSignal(item, s)) return false;
    setup.ports[port++] = s;
  }
  return port > 0;
}

CSensorBoxSim::CSensorBoxSim(const TSensorBoxSetup& setup) : setup(setup) {}

CSensorBoxSim::~CSensorBoxSim() {
  closing = true;
  stop = true;
  // The thread uses the members, so it must end before they go; the join waits for a tick under
  // way, which needs the IO lock.
  if (ticker.joinable()) ticker.join();
}

void CSensorBoxSim::StartThread() {
  ticker = std::thread([this] {
    while (!stop.load()) {
      Tick(KeldaGetNow());
      std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
    }
  });
}

bool CSensorBoxSim::write(const unsigned char* data, long length) {
  std::lock_guard<std::mutex> held(lock);
  if (unplugged || closing.load()) return false;
  // Silence or an unknown frame still counts as written: the sender sees success but gets no
  // answer.
  if (!silent && data != nullptr && length >= 4 && data[0] == kMagic0 && data[1] == kMagic1) Answer(data, length);
  return true;
}

void CSensorBoxSim::Answer(const unsigned char* frame, long length) {
  const uint8_t code = frame[3];
  commands.push_back(code);
  switch (code) {
    case 8:
      answers.push_back(Head(8, 5));
      break;
    case 4:
      QueueStatus(4);
      break;
    case 2:
      streaming = false;
      streamStartPending = false;
      break;
    case 250: {
      if (length < 34) break;
      // The pair 0x0F 0xFF marks a port that is not streamed.
      for (int p = 0; p < 4; ++p) streamed[p] = !(frame[5 + 2 * p] == 0x0F && frame[6 + 2 * p] == 0xFF);
      groups = long(frame[26]) + 1;
      const uint8_t rate = frame[21];
      const unsigned high = unsigned(frame[22]) << 8 | frame[23];
      // Rates are samples per millisecond: 567/128 is about 4430 a second, 1/10 is 100 a second
      // and 1/1000 is one a second.
      rateNumerator = 1;
      if (rate == 0) {
        rateNumerator = 567;
        rateDenominator = 128;
      } else if (rate == 3) {
        rateDenominator = 10;
      } else if (rate == 4) {
        rateDenominator = 20;
      } else {
        rateDenominator = high == 0 ? 40 : high == 1 ? 100 : 1000;
      }
      QueueStatus(250);
      break;
    }
    case 1:
      answers.push_back(Head(1, 4));
      // The stream starts in the next Tick, after this answer has gone out, and its time counts
      // from that tick.
      streamStartPending = true;
      break;
    default:
      break;
  }
}

void CSensorBoxSim::QueueStatus(uint8_t type) {
  std::vector<unsigned char> f = Head(type, kStatusBytes);
  f[4] = 1;
  for (int p = 0; p < 4; ++p) {
    f[5 + 2 * p] = uint8_t(setup.ports[p].autoId >> 8 & 0x0F);
    f[6 + 2 * p] = uint8_t(setup.ports[p].autoId & 0xFF);
  }
  for (int i = 13; i <= 20; ++i) f[size_t(i)] = uint8_t(i);
  answers.push_back(std::move(f));
}

uint16_t CSensorBoxSim::Reading(int port, uint64_t sample) const {
  const TSensorBoxSignal& s = setup.ports[port];
  switch (s.kind) {
    case TSensorBoxSignal::Constant:
      return s.value;
    case TSensorBoxSignal::Ramp:
      return uint16_t(sample % 4096);
    case TSensorBoxSignal::Sine: {
      // One period a second of the sample clock.
      const double ms = double(sample) * double(rateDenominator) / double(rateNumerator);
      return uint16_t(std::lround(2048 + 1500 * std::sin(ms * 2 * M_PI / 1000)));
    }
    default:
      return 4095;
  }
}

void CSensorBoxSim::Send(std::vector<unsigned char> frame) {
  lastSend = sendClock;
  // Shorter frames are padded to the input report size; a longer one keeps its length. Deliver
  // runs with lock held, so a report handler must not call back into the box: the mutex is not
  // recursive.
  frame.resize(std::max<size_t>(frame.size(), inputReportSize), 0);
  Deliver(frame.data(), long(frame.size()));
}

void CSensorBoxSim::SendValueFrames(uint32_t now) {
  long ports = 0;
  for (bool s : streamed) ports += s ? 1 : 0;
  // At the 567/128 rate the streamed ports share the samples, so one group takes a sample per
  // port. With 2 ports and 10 groups a frame covers 20 samples, and 100 ms give 100 * 567 / (128 *
  // 20) = 22 frames.
  const uint64_t interleave = rateNumerator == 567 ? uint64_t(std::max<long>(ports, 1)) : 1;
  const uint64_t perFrame = uint64_t(groups) * interleave;
  const uint64_t elapsed = uint32_t(now - streamStart);
  const uint64_t due = elapsed * rateNumerator / (rateDenominator * perFrame);
  // The due count is worked out from the stream's start, not from the last tick, so rounding does
  // not add up and a late tick catches up.
  while (framesSent < due) {
    std::vector<unsigned char> f = Head(9, 4 + 2 * groups * std::max<long>(ports, 1));
    size_t at = 4;
    for (long g = 0; g < groups; ++g) {
      const uint64_t sample = framesSent * uint64_t(groups) + uint64_t(g);
      for (int p = 0; p < 4; ++p) {
        if (!streamed[p]) continue;
        const uint16_t v = Reading(p, sample * interleave);
        f[at++] = uint8_t(v >> 8);
        f[at++] = uint8_t(v & 0xFF);
      }
    }
    ++framesSent;
    Send(std::move(f));
  }
}

void CSensorBoxSim::Tick(uint32_t now) {
  std::lock_guard<CCriticalSection> io(IOManager().Lock());
  std::unique_lock<std::mutex> held(lock);
  if (unplugged) {
    if (!unplugReported) {
      unplugReported = true;
      // lock is let go first, so the handler of the null report may call into the box; the IO lock
      // stays held.
      held.unlock();
      Deliver(nullptr, 0);
    }
    return;
  }
  if (silent) return;
  sendClock = now;
  std::deque<std::vector<unsigned char>> out;
  out.swap(answers);
  for (auto& f : out) Send(std::move(f));
  if (streamStartPending) {
    streamStartPending = false;
    streaming = true;
    streamStart = now;
    framesSent = 0;
  }
  if (!streaming) return;
  // Value frames go first because they renew lastSend: at one frame a second a keep-alive goes out
  // at 500 ms and none at 1000.
  SendValueFrames(now);
  // Between the frames of a slow rate the box tells it is still there.
  if (uint32_t(now - lastSend) >= kKeepAliveMs) Send(Head(18, 4));
}

void CSensorBoxSim::SetSilent(bool s) {
  std::lock_guard<std::mutex> held(lock);
  silent = s;
  if (s) streaming = false;
}

void CSensorBoxSim::Unplug() {
  std::lock_guard<std::mutex> held(lock);
  unplugged = true;
}

void CSensorBoxSim::SetPort(int port, const TSensorBoxSignal& signal) {
  std::lock_guard<std::mutex> held(lock);
  if (port < 0 || port >= 4) return;
  setup.ports[port] = signal;
  // The box reports a probe change by itself, and stops streaming.
  streaming = false;
  // Queued after the new signal is stored, so the status carries the new number.
  QueueStatus(4);
}

std::vector<uint8_t> CSensorBoxSim::Commands() {
  std::lock_guard<std::mutex> held(lock);
  return commands;
}

bool CSensorBoxSim::Streaming() {
  std::lock_guard<std::mutex> held(lock);
  return streaming;
}

// The emulator's box: one device while the setting names a box.
namespace usbhid {

namespace {

const char* BoxSetting() { return std::getenv("ZQ_KELDA_SENSOR_BOX"); }

class CSimulatedBoxDevice : public CusbHidDevice {
 public:
  using CusbHidDevice::CusbHidDevice;
  CusbHid* open() override {
    TSensorBoxSetup setup;
    const char* text = BoxSetting();
    if (opened || text == nullptr || !ParseSensorBoxSetting(text, setup)) return nullptr;
    auto* box = new CSensorBoxSim(setup);
    box->StartThread();
    return box;
  }
};

}  // namespace

void SimulatedBoxEnumerator(std::vector<std::unique_ptr<CusbHidDevice>>& found) {
  TSensorBoxSetup setup;
  const char* text = BoxSetting();
  if (text != nullptr && ParseSensorBoxSetting(text, setup))
    found.push_back(std::make_unique<CSimulatedBoxDevice>(SensorBoxDeviceId(), "simulated:sensor-box"));
}

}  // namespace usbhid
