// A simulated wireless dongle with calculators around it: a HID link that answers the dongle's
// control frames (identification, channel, peer address), sends the beacon of the calculator on
// the selected channel, accepts a join whose connection packet names that calculator's join id,
// and once joined sends the calculator's statuses, so that the link stays up and the host's
// packets are drawn out (the frames are counted, their contents dropped).
//
// The emulator has one while the setting ZQ_KELDA_DONGLE (environment variable) names networks:
// names separated by commas, the first on channel 0, the next on 30, then 60 and 90.
// Answers and frames go out from Tick(now), which a test calls on its own clock; the emulator's
// dongle runs a thread of its own that ticks on the platform clock. Either way the reports are
// delivered under the IO lock, as a device's reader thread does.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "io/usb_hid.h"
#include "io/wireless_frames.h"

// The networks a setting names (at most four, none empty); false for a text that names none.
bool ParseDongleSetting(const std::string& text, std::vector<std::wstring>& networks);

class CWirelessDongleSim : public CusbHid {
 public:
  explicit CWirelessDongleSim(std::vector<std::wstring> networks);
  ~CWirelessDongleSim() override;

  bool write(const unsigned char* data, long length) override;
  bool write(const unsigned char* data, long length, unsigned char) override { return write(data, length); }

  // Sends what is due at now: queued answers, the beacon of the channel's calculator, an
  // acceptance, the joined calculator's status.
  void Tick(uint32_t now);
  void StartThread();

  // The calculator joined (0 none: its channel's index plus 1), and the frames it received.
  int Joined();
  uint64_t FramesReceived();

  static constexpr uint32_t kBeaconMs = 100;
  static constexpr uint32_t kStatusMs = 250;
  static constexpr uint64_t kChannelSpacing = 30;

 private:
  void Queue(std::vector<unsigned char> frame);
  void SendBeacon(int network);
  void SendStatus();

  std::mutex lock;
  std::vector<std::wstring> networks;
  std::deque<std::vector<unsigned char>> answers;
  uint8_t channel = 0;
  uint8_t peer = 0;
  int joining = -1;
  int joined = -1;
  bool acceptDue = false;
  uint8_t connection[kRFFrameBytes] = {};
  uint32_t nextBeacon = 0;
  uint32_t nextStatus = 0;
  uint64_t framesReceived = 0;
  // The calculator's side of the joined link: it takes the host's frames in order.
  TRFLink calculator;
  std::atomic<bool> stop{false};
  std::thread ticker;
};
