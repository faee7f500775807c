// The wide-string utilities of the firmware: bounded routines, comparison and search, case
// mapping, white space, conversions to and from calculator strings, and memory and bit helpers.
#pragma once

#include "runtime/casefold.h"
#include "runtime/wstring2.h"
#include "runtime/wstring_compare.h"
#include "runtime/wstring_convert.h"
#include "runtime/wstring_mem.h"
#include "runtime/wstring_search.h"
#include "runtime/wstring_space.h"
