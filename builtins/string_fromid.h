// The table of STRINGFROMID: entry n is the string id whose text STRINGFROMID(n) shows. It is
// generated at build time from resources/strings/stringfromid.txt and the English strings.
#pragma once

#include "objects/core/object.h"

inline constexpr long StringFromIdCount = 2997;
extern const TStringID StringFromIdTable[];
