// Character classes shared by the CSV routines.
#pragma once

#include <cstdint>

namespace csv {

// A blank is any character from 1 to 32.
inline bool IsBlank(wchar_t c) { return c != 0 && static_cast<uint32_t>(c) <= 32; }

// Whether c ends an unquoted field: the separator, a line end or the terminator.
inline bool EndsField(wchar_t c, wchar_t separator) { return c == 0 || c == separator || c == L'\r' || c == L'\n'; }

}  // namespace csv
