// The calculator's LEDs, painted by the shell onto the skin.
#pragma once

#include <atomic>

// The LED word the shell paints, and the last word the window was told about.
extern std::atomic<unsigned int> led_state;
extern std::atomic<unsigned int> old_leds;

// Stores the LED word; asks the window to repaint the LEDs (PlatformSignals().repaintLeds) only
// when the word differs from the last one it was told about.
void TestLed_Set(unsigned int state);
