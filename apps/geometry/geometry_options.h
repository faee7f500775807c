// The options menu of the Geometry Plot view: colour, fill, trace, point style, visibility and
// label of the objects near the pointer or selected, and the animations' switch.
#pragma once

#include <cstdint>

#include "apps/geometry/geometry_choose.h"

class CChoose2;
class Cwindow;
struct TChoose2Obj;

// The entries the marked instructions allow, one bit each, numbered from 0 in menu order.
enum TGeoOption : long {
  GeoOptionColour,
  GeoOptionUnfill,
  GeoOptionFill,
  GeoOptionTraceOff,
  GeoOptionTraceOn,
  GeoOptionClearTrace,
  GeoOptionStartAnimations,
  GeoOptionStopAnimations,
  GeoOptionPointStyle,
  GeoOptionHide,
  GeoOptionShowLabel,
  GeoOptionHideLabel,
  GeoOptionCount,
};
static_assert(GeoOptionHide == 9 && GeoOptionCount == 12, "the entries' bits as the menus number them");

// The availability mask of the marked instructions (near the pointer or selected).
unsigned GeoOptionsAvailable();
// The number of entries and the bit of entry n (-1 beyond them).
long GeoOptionsCount();
long GeoOptionBit(long n);
// The click of the options button: the menu of the available entries; false when none.
bool GeoOptionsMenu();
long GeoOptionsOnEvent(CChoose2 *chooser, long event, void *data);
// Performs the entry of that bit (the two submenu entries open their choice).
void GeoOptionPerform(long bit);
// The same entries as the tail of the calculator's context menu (after its fixed entries), and
// their installation on the view's window.
const TChoose2Obj *GeoContextItem(CChoose2 *chooser, long n);
long GeoContextOnEvent(Cwindow *window, CChoose2 *chooser, long event, void *data);
void InstallGeoContextMenu(Cwindow *window);
// The colour of the picker or the palette applied to the marked instructions.
void GeoColorPicked(unsigned colour);

// The selection actions of the entries and their filters.
long FillAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *target);
long TraceAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *target);
long LabelAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *target);
long HideAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *);
long SetPointStyleAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *style);
long SetColorAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *colour);
bool MarkedFilter(long index, TGeometry *app, CGeoPlot2 *);
bool FillableFilter(long index, TGeometry *app, CGeoPlot2 *);
bool SinglePointFilter(long index, TGeometry *app, CGeoPlot2 *);
