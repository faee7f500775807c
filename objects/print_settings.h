// The number-print settings and formatter that the printer uses.
#pragma once

#if __has_include("decimal/realtext.h")
#include "decimal/realtext.h"
#else
#include "decimal/realtext_standin.h"
#endif
