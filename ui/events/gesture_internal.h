// What the touch report and the timer steps of the gesture recogniser share.
#pragma once

#include <cstdint>

#include "ui/events/gestures.h"

// Posts a touch message to target (nothing when it is null).
void PostTouch(Cwindow* target, TMessageType type, long x, long y, long extraX, long extraY, long finger,
               TFinger* touch, bool wait, void (*notify)(CEvent*));

// Milliseconds from earlier to later on the 32-bit clock; negative when later is before earlier.
inline int32_t Elapsed(long later, long earlier) {
  return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// The long-press step and the flick step as the timer runs them.
void LongPressStep(unsigned& due);
void FlickStep(unsigned& due);
// One flick step with the lock held.
void FlickStepLocked();
