// The one way the CAS sources include the engine's headers. These sources are compiled as C++17:
// the engine's headers do not compile as C++20.
#pragma once

#ifndef GIAC_GENERIC_CONSTANTS
#define GIAC_GENERIC_CONSTANTS 1  // the installed library was built with it
#endif
#include <giac/config.h>  // must come first: it selects the 8-byte value layout of the library
#include <giac/gen.h>
#ifndef SMARTPTR64
#error "giac configured without SMARTPTR64: value layout differs from the library's"
#endif
static_assert(sizeof(giac::gen) == 8, "giac::gen layout differs from the library's");
