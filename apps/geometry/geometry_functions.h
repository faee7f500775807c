// The Geometry Plot view's functions: the table naming each tool and immediate action with the
// key and letters that start it, looked up by name, key and letter.
#pragma once

#include "apps/geometry/geometry_plot.h"

struct TGeoFunction {
  wchar_t name[20];
  // The tool built for the view, or null for an immediate action (done by then).
  CGeoPlot2::CActionSequence *(*factory)(CGeoPlot2 *plot);
  int8_t key;  // a plain key code, -1 for none
  wchar_t upperLetter, lowerLetter;
};

extern const TGeoFunction GeoFunctionTable[];
extern const long GeoFunctionCount;

// The first row of that name, key code or letter; -1 when none.
long GeoFunctionByName(const wchar_t *name);
long GeoFunctionByKey(long key);
long GeoFunctionByLetter(wchar_t letter);
