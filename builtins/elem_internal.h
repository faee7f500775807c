// Shared by the elementary function handlers.
#pragma once

#include "decimal/transcendental.h"

// The calculator's angle mode, radians while no calculator exists.
TAngleMode ElemAngleMode();
