// The string scaffold over a caller's wide-character buffer, as text output appends to it.
#pragma once

#include "decimal/strscaff.h"
