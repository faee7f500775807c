// The calculator's LEDs, painted by the shell onto the skin.
#pragma once

#include <atomic>

// The LED word the firmware sets and the shell paints: bit value 4 the red LED, 2 the green, 1 the
// blue. The emulator thread sets it; the shell's thread reads it when it paints.
class CPlatformLeds {
 public:
  // Stores the word; asks the window to repaint the LEDs (PlatformSignals().repaintLeds) only
  // when it differs from the last word the window was told about.
  void Set(unsigned int state);
  unsigned int State() const { return led_state.load(); }

 private:
  // The LED word, and the last word the window was told about.
  std::atomic<unsigned int> led_state{0};
  std::atomic<unsigned int> old_leds{0};
};

// The calculator's one set of LEDs.
CPlatformLeds& PlatformLeds();

// Sets the LED word of PlatformLeds().
void TestLed_Set(unsigned int state);
