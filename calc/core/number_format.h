// Number display with the calculator's modes: the print settings whose width limit is in pixels of
// the current font, and the shortcut that formats a real with the current modes.
#pragma once

#include "ui/gfx/screen_print.h"
