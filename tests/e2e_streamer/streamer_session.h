// A running calculator with the simulated sensor box on the fake clock: the streamer's clock is
// the harness's while the session lasts, a box is plugged in by its setting, and Run moves the box
// and the streamer's loop on in steps of 50 ms.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "apps/streamer/streamer.h"
#include "io/sensor_box_sim.h"
#include "io/streamer_port.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"

namespace streamertest {

inline std::wstring String(TStringID id) {
  const wchar_t* t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

class CStreamerSession : public ::testing::Test {
 protected:
  CStreamerSession() { AppClock.now = CFirmwareHarness::Now; }
  ~CStreamerSession() override {
    h.PostKey(K_Home);
    h.WaitIdle();
    port.reset();
    AppClock.now = KeldaGetNow;
  }

  void Plug(const char* setting) {
    TSensorBoxSetup setup;
    ASSERT_TRUE(ParseSensorBoxSetting(setting, setup));
    box = new CSensorBoxSim(setup);
    port.reset(static_cast<CStreamerPort*>(CStreamerPort_UsbCreate(box)));
  }
  // The box and the loop's timer on the fake clock, in steps of 50 ms.
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 50) {
      if (box != nullptr) box->Tick(CFirmwareHarness::Now() + 50);
      plotsession::Tick(h, 50);
    }
  }

  CCalcFolder folder;
  CCalcHarness h;
  CSensorBoxSim* box = nullptr;
  std::unique_ptr<CStreamerPort> port;
};

}  // namespace streamertest
