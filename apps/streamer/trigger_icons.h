// The trigger-mode keys' icons (20 x 9), generated from resources/images/streamer_trigger.txt.
#pragma once

#include "ui/gfx/bitmap.h"

extern const TBitmap TriggerOffIcon;
extern const TBitmap TriggerRisingIcon;
extern const TBitmap TriggerFallingIcon;
