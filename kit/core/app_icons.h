// The built-in icon of each app type, shown where an app has no icon of its own.
#pragma once

struct TBitmap;

namespace appsView {

// The icon of a type from 0 to 20, the generic icon for a negative type (and any other).
const TBitmap *GetAppIcon(long type);

}  // namespace appsView
