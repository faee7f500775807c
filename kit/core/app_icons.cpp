#include "kit/core/app_icons.h"

#include "kit/core/app_icon_images.h"
#include "kit/core/app_types.h"

namespace {

// By type; the explorer of function families (19) shares the picture of type 12.
const TBitmap *const kIcons[AppTypeCount] = {&AppIcon0,  &AppIcon1,  &AppIcon2,  &AppIcon3,  &AppIcon4,  &AppIcon5,
                                             &AppIcon6,  &AppIcon7,  &AppIcon8,  &AppIcon9,  &AppIcon10, &AppIcon11,
                                             &AppIcon12, &AppIcon13, &AppIcon14, &AppIcon15, &AppIcon16, &AppIcon17,
                                             &AppIcon18, &AppIcon12, &AppIcon20};
static_assert(sizeof kIcons / sizeof kIcons[0] == AppTypeCount, "one icon per app type");

}  // namespace

namespace appsView {

const TBitmap *GetAppIcon(long type) { return type >= 0 && type < AppTypeCount ? kIcons[type] : &AppIconGeneric; }

}  // namespace appsView
