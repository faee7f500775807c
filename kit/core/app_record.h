// The descriptors of an app's record file "TApp" (type id -1, object size 80).
#pragma once

#include "kit/core/app_types.h"

// The record descriptor of the type; headerOnly stops after the library position.
const TPersistedTypeBase *AppRecordType(const TBaseApp *base, bool headerOnly);
