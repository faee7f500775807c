// What the kit reads of a data app's block besides its layout, declared once for every app of data:
// the default block, the block's stored form and the app's type record. The app's data file
// defines the three for its block.
#pragma once

#include "kit/core/app_types.h"
#include "objects/persist/persist.h"

template <class TBlock>
struct TDataBlockStatics {
  static const TBlock defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const TApp &AppType();
};
