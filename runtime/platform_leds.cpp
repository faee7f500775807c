/*
 * Holds the LED word and signals a repaint on change.
 */
#include "runtime/platform_leds.h"

#include "runtime/platform_signals.h"

CPlatformLeds& PlatformLeds() {
  static CPlatformLeds leds;
  return leds;
}

void CPlatformLeds::Set(unsigned int state) {
  // Stored before the signal so a repaint reads it.
  led_state.store(state);
  if (old_leds.exchange(state) != state) emit PlatformSignals().repaintLeds();
}

void TestLed_Set(unsigned int state) { PlatformLeds().Set(state); }
