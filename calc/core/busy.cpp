// The busy indicator as the calculator drives it: started and stopped by the main loop and by
// views about to draw, on the calculator's clock.
#include "calc/core/busy_images.h"
#include "calc/core/calc.h"
#include "runtime/platform_busy.h"

const TBitmap *const BusyFrames[BusyFrameCount] = {&BusyFrame0, &BusyFrame1, &BusyFrame2, &BusyFrame3,
                                                   &BusyFrame4, &BusyFrame5, &BusyFrame6};

uint8_t *CCalc::Busy(bool on, const TBitmap *const *frames, long count) {
  if (!on)
    PlatformBusyIndicator().Stop();
  else if (!cancelFlag.load())
    PlatformBusyIndicator().Start(frames, count, clock());
  return &busyPassActive;
}
