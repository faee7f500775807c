// The ON-key latch of long computations: a press of ON that began after the computation started
// stops it; a key already held at the start does nothing until it is released and pressed again.
// The key state is the published atomic key-down mask, which the shell's input thread writes.
#pragma once

#include <cstdint>

class CAbortLatch {
 public:
  // 2 when ON is down, else 0.
  static unsigned DownAbortKeys();

  CAbortLatch() : state(DownAbortKeys() ? kHeldAtStart : kArmed) {}
  // Reads the key once; true when the computation must stop.
  bool Check();
  bool Aborted() const { return (state & kPressed) != 0; }

  // After a plot that ON stopped: waits, looking every 10 ms (the apps' clock's pause), until ON
  // is released or the firmware is asked to stop or reboot (the calculator's AppCore.quitting).
  static void WaitForRelease();

 private:
  static constexpr uint8_t kPressed = 0x3;
  static constexpr uint8_t kHeldAtStart = 4;
  static constexpr uint8_t kArmed = 12;
  uint8_t state;
};
