// The Geometry app (app type 15): its type record, views and default record, and the callbacks
// the framework calls on it.
#pragma once

#include "kit/core/app.h"
#include "apps/geometry/geometry_data.h"

inline constexpr long GeometryAppType = 15;

// The app type's default record.
extern const TApp AppGeometry;

// Puts the Geometry app's type in place (once; later calls do nothing).
void GeometryAppInstall();

// The data block of an app of type 15, loaded first; null for another type or no memory.
TGeometry *GeometryDataOf(CApp *app);

// Marks the current app changed when its data is g, so that the idle and the quit saves keep a
// change to the construction.
void GeometryMarkChanged(const TGeometry *g);

// The CAS's access to the objects of a Geometry app: its data loaded, the app marked changed, and
// the value of the newest object of that UTF-8 name (its definition while the value is undefined),
// which the caller may overwrite; null when no instruction has the name.
TCasValue *GeometryGetVar(CApp *app, const char *name, bool);
