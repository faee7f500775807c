// The app names, which the program answers in languages 1 to 9 without any resource file.
#pragma once

#include "runtime/resfile_types.h"

// The built-in text of an id in a language 1 to 9; null when the id is not built in or the
// language is outside 1 to 9.
const wchar_t *BuiltinString(TStringID id, long language);
