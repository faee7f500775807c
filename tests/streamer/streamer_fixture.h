// A streamer on a fake clock with a simulated box behind the sensor-box port: the box answers on
// Tick, the frames go through the port's sink and the streamer's frame queue, and each loop pass
// takes them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "apps/streamer/streamer.h"
#include "io/io_manager.h"
#include "io/sensor_box_sim.h"
#include "io/streamer_port.h"
#include "runtime/clock.h"

namespace streamertest {

inline uint32_t FakeNowMs = 1000;
inline uint32_t FakeNow() { return FakeNowMs; }

// The frame bytes of a status (type 4, or another type) with an auto-id per port.
inline std::vector<unsigned char> StatusFrame(std::initializer_list<uint16_t> autoIds, uint8_t type = 4) {
  std::vector<unsigned char> f(53, 0);
  f[0] = 0xBC;
  f[1] = 0x9E;
  f[2] = 52;
  f[3] = type;
  long p = 0;
  for (uint16_t id : autoIds) {
    f[size_t(5 + 2 * p)] = uint8_t(id >> 8);
    f[size_t(6 + 2 * p)] = uint8_t(id & 0xFF);
    ++p;
  }
  return f;
}

class CStreamerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeNowMs = 1000;
    AppClock.now = FakeNow;
    s = std::make_unique<streamer::CStreamer>(false);
  }
  void TearDown() override {
    s.reset();
    Unplug();
    AppClock.now = KeldaGetNow;
  }

  // A simulated box on the port (the port owns it).
  CSensorBoxSim* Plug(const char* setting) {
    TSensorBoxSetup setup;
    EXPECT_TRUE(ParseSensorBoxSetting(setting, setup));
    box = new CSensorBoxSim(setup);
    port.reset(static_cast<CStreamerPort*>(CStreamerPort_UsbCreate(box)));
    return box;
  }
  void Unplug() {
    port.reset();
    box = nullptr;
  }
  // Frames straight into the driver, as the loop hands them over.
  void Feed(const std::vector<unsigned char>& f) { s->driver->SampleData(f.data(), long(f.size()), FakeNowMs); }
  // Moves the clock on in steps: the box ticks, then a loop pass.
  void Run(uint32_t ms, uint32_t step = 50) {
    for (uint32_t t = 0; t < ms; t += step) {
      FakeNowMs += step;
      if (box != nullptr) box->Tick(FakeNowMs);
      s->MainStreamerLoop();
    }
  }
  // The start-up of the app's views: a pass with the command found, a check, then run.
  void StartLoop() {
    s->MainStreamerLoop();
    s->command = streamer::kCommandCheckStart;
    s->MainStreamerLoop();
    s->command = streamer::kCommandRun;
  }

  std::unique_ptr<streamer::CStreamer> s;
  std::unique_ptr<CStreamerPort> port;
  CSensorBoxSim* box = nullptr;
};

}  // namespace streamertest
