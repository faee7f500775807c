// The struct record "TGeometry" through which the Geometry app's data is saved in and read from
// its app file.
#pragma once

#include "objects/persist/persist.h"

inline constexpr uint32_t GeometryTypeId = 0x1207;
// The record's version, in both its halves; the app's default record carries it too.
inline constexpr uint32_t GeometryVersion = 16;

extern const TPersistedType<8, 4> GeometryType;
inline constexpr const TPersistedTypeBase *GeometryPersistedType = &GeometryType;
