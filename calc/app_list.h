// The apps the calculator installs: one row per line of the list of apps (apps/apps.txt), from
// which the build generates the table, in the order of the list.
#pragma once

#include "kit/core/app_types.h"

struct TListedApp {
  const char *folder;  // the app's folder from the root
  long type;           // the type number its install function puts in place
  void (*install)();
};

extern const TListedApp ListedApps[];
extern const long ListedAppCount;

// Whether every type number is a place of the type table other than the empty user app's (which
// the Apps library installs), and no two apps take the same one.
constexpr bool ListedTypesAreSound(const TListedApp *apps, long count) {
  bool taken[AppTypeCount] = {};
  for (long i = 0; i < count; ++i) {
    const long type = apps[i].type;
    if (type < 0 || type >= AppTypeCount || type == AppTypeUser || taken[type]) return false;
    taken[type] = true;
  }
  return true;
}
