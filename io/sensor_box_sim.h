// A simulated four-port sensor box: a HID link that answers the box's frames as the box does
// (hello, status with one probe identification number per port, setup and start, stop) and, while
// streaming, sends value frames at the rate the setup chose, one signal per port (a constant
// reading, a ramp or a sine). While streaming it sends a keep-alive when half a second passed
// without a report (between the frames of the slow rates); idle it speaks only when spoken to, and on request falls
// silent or is unplugged.
//
// Answers and frames go out from Tick(now), which a test calls on its own clock; the emulator's
// box (the setting ZQ_KELDA_SENSOR_BOX) runs a thread of its own that ticks on the platform clock.
// Either way the reports are delivered under the IO lock, as a device's reader thread does.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "io/usb_hid.h"

struct TSensorBoxSignal {
  enum TKind : uint8_t { None, Constant, Ramp, Sine };
  TKind kind = None;
  uint16_t value = 0;   // the constant reading
  uint16_t autoId = 0;  // the port's probe identification number (0: no probe)
};

struct TSensorBoxSetup {
  TSensorBoxSignal ports[4];
};

// The setup a setting names: signals separated by commas, port 0 first; each is a reading
// (0-4095, a constant), "ramp", "sine" or "none", optionally preceded by an identification
// number and "@" (133, probe 0, when omitted). False for a text that is none of these.
bool ParseSensorBoxSetting(const std::string& text, TSensorBoxSetup& setup);

class CSensorBoxSim : public CusbHid {
 public:
  explicit CSensorBoxSim(const TSensorBoxSetup& setup);
  ~CSensorBoxSim() override;

  bool write(const unsigned char* data, long length) override;
  bool write(const unsigned char* data, long length, unsigned char) override { return write(data, length); }

  // Sends what is due at now: queued answers, value frames, keep-alives; a pending unplug
  // delivers the null report.
  void Tick(uint32_t now);
  // Ticks on the platform clock every few milliseconds on a thread of the box's own.
  void StartThread();

  // The box stops answering (and streaming) while silent.
  void SetSilent(bool silent);
  // The box goes away: writes fail and the next tick reports the removal.
  void Unplug();
  // Changes a port's probe: the box stops streaming and sends its status.
  void SetPort(int port, const TSensorBoxSignal& signal);

  // What the box received, for tests: the command codes in order.
  std::vector<uint8_t> Commands();
  bool Streaming();

  static constexpr uint32_t kKeepAliveMs = 500;

 private:
  void Answer(const unsigned char* frame, long length);
  void QueueStatus(uint8_t type);
  uint16_t Reading(int port, uint64_t sample) const;
  void SendValueFrames(uint32_t now);
  void Send(std::vector<unsigned char> frame);

  std::mutex lock;
  TSensorBoxSetup setup;
  std::deque<std::vector<unsigned char>> answers;
  std::vector<uint8_t> commands;
  bool silent = false;
  bool unplugged = false;
  bool unplugReported = false;
  bool streaming = false;
  bool streamStartPending = false;
  uint32_t streamStart = 0;
  uint64_t framesSent = 0;
  // The time of the tick under way and of the last report sent.
  uint32_t sendClock = 0;
  uint32_t lastSend = 0;
  // From the last setup: the streamed ports, the groups per frame and the sample rate in samples
  // per millisecond (numerator / denominator).
  bool streamed[4] = {};
  long groups = 1;
  uint64_t rateNumerator = 567, rateDenominator = 128;
  std::atomic<bool> stop{false};
  std::thread ticker;
};
