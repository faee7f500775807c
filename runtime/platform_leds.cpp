#include "runtime/platform_leds.h"

#include "runtime/platform_signals.h"

std::atomic<unsigned int> led_state{0};
std::atomic<unsigned int> old_leds{0};

void TestLed_Set(unsigned int state) {
  led_state.store(state);
  if (old_leds.exchange(state) != state) emit PlatformSignals().repaintLeds();
}
