// The window base class lives with the window system; the event code includes it from here.
#pragma once

#include "ui/windows/window.h"
