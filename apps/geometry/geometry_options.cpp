// The options menu of the Geometry Plot view: the entries the marked instructions allow, each
// applied through the selection chooser (at once for one candidate, a checked list for several),
// the colour palette and the point-style submenu, and the switch of the animations.
#include "apps/geometry/geometry_options.h"

#include <cstdint>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "kit/menus/views_context.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/chooser/palette_grid.h"

using CGeoData = TGeometry::CGeoData;

namespace {

// Indexed by TGeoOption, so the order has to follow the enum: an entry added there needs its
// string at the same place here.
constexpr TStringID OptionStrings[GeoOptionCount] = {0x51,   0x2445, 0x2446, 0x2442, 0x2443, 0x2444,
                                                     0x2448, 0x2447, 0x244B, 0x244C, 0x244D, 0x244E};
// The style stored for each row of the submenu, parallel to the marks in StyleText: row 2 stores
// 4.
constexpr uint8_t PointStyles[] = {1, 2, 4, 6};
constexpr long OptionsKey = 1;

// Looked up anew on each call and possibly null, so callers test it before use.
TGeometry *App() { return GeometryDataOf(CurrentApp()); }

bool Marked(const CGeoData &g) { return (g.selectionFlags & (GeoNearPointer | GeoSelected)) != 0; }
bool SinglePoint(const CGeoData &g) { return g.displayUsed == 1 && g.displayData[0]->Kind() == GeoDisplayPoint; }
bool SingleCircle(const CGeoData &g) { return g.displayUsed == 1 && g.displayData[0]->Kind() == GeoDisplayCircle; }
// Closed means that the first and last points are exactly equal, with no tolerance: a triangle
// counts when it is stored as A, B, C, A. Only the first display record is examined.
bool ClosedPolyline(const CGeoData &g) {
  if (g.displayUsed == 0) return false;
  const TGeoDisplayData &d = *g.displayData[0];
  return d.Kind() == GeoDisplayPolyline && d.count >= 2 && d.points[0].x == d.points[size_t(d.count - 1)].x &&
         d.points[0].y == d.points[size_t(d.count - 1)].y;
}
bool Fillable(const CGeoData &g) { return SingleCircle(g) || ClosedPolyline(g); }

// An action on one bit of BitField1 toward a target: a check means the instruction ends there.
long BitAction(CGeoData &g, uint8_t bit, bool target, long operation) {
  // With the bit clear and the target false, a query answers 1, since the instruction is already
  // where the action leads. Set clears the bit, clear sets it, and any other operation flips it.
  const bool on = (g.BitField1 & bit) != 0;
  const auto set = [&](bool v) { g.BitField1 = uint8_t(v ? g.BitField1 | bit : g.BitField1 & ~bit); };
  switch (operation) {
    case GeoSelectionQuery:
      return on == target;
    case GeoSelectionSet:
      set(target);
      return 1;
    case GeoSelectionClear:
      set(!target);
      return 1;
    default:
      set(!on);
      return 1;
  }
}

void Repaint(TGeometry *app) {
  if (app->plotView != nullptr) app->plotView->flags |= Cwindow::kRepaint;
}

// The entries' targets as the actions' data.
void *Target(long v) { return reinterpret_cast<void *>(intptr_t(v)); }
// The inverse of Target: small numbers travel inside the pointer itself, so nothing is allocated
// and the pointer must not be dereferenced.
long TargetOf(void *data) { return long(reinterpret_cast<intptr_t>(data)); }
constexpr long TraceStop = 0, TraceStart = 1, TraceClear = 2;

void Apply(TGeoSelectionAction action, long target, TGeoSelectionFilter filter) {
  CreateSelectionChoose(action, Target(target), filter, true, nullptr);
  // The actions change only the instructions' fields, so the view has to be told to draw them
  // again.
  if (TGeometry *app = App()) Repaint(app);
}

// ---- The menu's containers ----------------------------------------------------------------------

const wchar_t *StyleText(CChoose2 *, long n) {
  static const wchar_t *const marks[] = {L"\u00D7", L"+", L"\u25CB", L"\u2295"};
  // A row outside 0 to 3 falls back to the first mark, as GeoOptionsOnEvent falls back to the
  // first style.
  return marks[n >= 0 && n < 4 ? n : 0];
}
long StyleCount(CChoose2 *, const TChoose2Obj *) { return 4; }
constexpr TChoose2Item StyleItem = {{Choose2Header(kChooseItem, 0, 0), nullptr}, StyleText, 0, nullptr};
const TChoose2Container PointStyleMenu = TChoose2Container::Clones<StyleItem>(
    Choose2Header(kChooseContainer, OptionStrings[GeoOptionPointStyle]), nullptr, StyleCount);

const wchar_t *OptionText(CChoose2 *, long n) {
  // Rows are translated through the current availability mask, so the same row can stand for
  // different entries as the marked objects change.
  const long bit = GeoOptionBit(n);
  return bit >= 0 ? CResourceFile::StringFromID(OptionStrings[bit], 0) : L"";
}
constexpr TChoose2Item OptionItem = {{Choose2Header(kChooseItem, 0, 0), nullptr}, OptionText, 0, nullptr};
const TChoose2Obj *OptionEntry(CChoose2 *chooser, long n) {
  // The point-style row is the submenu container itself, while the other rows are clones of one
  // item that differ by their number.
  if (GeoOptionBit(n) == GeoOptionPointStyle) return &PointStyleMenu;
  return TChoose2Item::ClonesCB<OptionItem>(chooser, n);
}
long OptionCount(CChoose2 *, const TChoose2Obj *) { return GeoOptionsCount(); }
const TChoose2Container OptionsMenu = {
    {Choose2Header(kChooseContainer, 0x244A), nullptr}, nullptr, 0, OptionEntry, OptionCount, nullptr, 0, nullptr};

void ColourChosen(unsigned colour, void *) { GeoColorPicked(colour); }

// The tail of the calculator's context menu: the same entries after its fixed ones.
const wchar_t *ContextText(CChoose2 *chooser, long n) { return OptionText(chooser, n - ContextMenuFixedSize()); }
constexpr TChoose2Item ContextItem = {{Choose2Header(kChooseItem, 0, 0), nullptr}, ContextText, 0, nullptr};
const TChoose2Container ContextMenu = {
    {Choose2Header(kChooseContainer), nullptr}, nullptr, 0, GeoContextItem, OptionCount, nullptr, 0, nullptr};

}  // namespace

// ---- Availability -------------------------------------------------------------------------------

unsigned GeoOptionsAvailable() {
  TGeometry *app = App();
  if (app == nullptr) return 0;
  // The mask is the union over all marked instructions, so an entry appears as soon as one of them
  // allows it; the filters later pick the instructions it applies to.
  unsigned mask = 0;
  const auto add = [&](long bit) { mask |= 1u << bit; };
  for (long i = app->Count() - 1; i >= 0; --i) {
    const CGeoData &g = *app->GeoData[i];
    if (!Marked(g)) continue;
    add((g.BitField1 & GeoLabelHidden) ? GeoOptionShowLabel : GeoOptionHideLabel);
    add(GeoOptionColour);
    add(GeoOptionHide);
    // Without display data there is no shape to examine, so such an instruction offers just label,
    // colour and hiding.
    if (g.displayUsed == 0) continue;
    if (SinglePoint(g)) {
      add(GeoOptionPointStyle);
      // Offered only when there are points to remove, whether or not tracing is still on.
      if (!g.Trace.empty()) add(GeoOptionClearTrace);
      add((g.BitField1 & GeoTraced) ? GeoOptionTraceOff : GeoOptionTraceOn);
    }
    if (Fillable(g)) add((g.BitField1 & GeoFilled) ? GeoOptionUnfill : GeoOptionFill);
  }
  // Mixed objects would offer both directions of a switch. One is kept: unfill, trace off or hide
  // label. A filled and an unfilled circle together therefore offer only unfill.
  const auto both = [&](long a, long b) { return (mask & (1u << a)) && (mask & (1u << b)); };
  if (both(GeoOptionUnfill, GeoOptionFill)) mask &= ~(1u << GeoOptionFill);
  if (both(GeoOptionTraceOff, GeoOptionTraceOn)) mask &= ~(1u << GeoOptionTraceOn);
  if (both(GeoOptionShowLabel, GeoOptionHideLabel)) mask &= ~(1u << GeoOptionShowLabel);
  // This entry does not depend on the marks, so the menu can hold it even when no object is near
  // the pointer or selected.
  if (app->plotView != nullptr && app->plotView->AnimationsDetect(false))
    add((app->flagsForPersistence & GeoAnimationsStopped) ? GeoOptionStartAnimations : GeoOptionStopAnimations);
  return mask;
}

long GeoOptionsCount() {
  long n = 0;
  // Each round removes the lowest set bit, so binary 1011 takes three rounds and gives 3.
  for (unsigned m = GeoOptionsAvailable(); m != 0; m &= m - 1) ++n;
  return n;
}

long GeoOptionBit(long n) {
  const unsigned mask = GeoOptionsAvailable();
  // n is counted down at set bits only. With colour, hide and hide label available, n = 1 gives
  // GeoOptionHide and n = 3 gives -1. A negative n also ends at -1, which the context menu relies
  // on for its fixed rows.
  for (long bit = 0; bit < GeoOptionCount; ++bit)
    if ((mask & (1u << bit)) && n-- == 0) return bit;
  return -1;
}

// ---- The menu -----------------------------------------------------------------------------------

bool GeoOptionsMenu() {
  // An empty mask opens nothing, so the menu does not start without rows.
  if (Desktop == nullptr || GeoOptionsAvailable() == 0) return false;
  new CChoose2MenuSelection(Desktop, &OptionsMenu, GeoOptionsOnEvent, OptionsKey, 0, nullptr, 0);
  return true;
}

long GeoOptionsOnEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose || chooser == nullptr) return event;
  // The submenu reports through this same handler; its root tells the two apart, because a row
  // number means a style in one and an option in the other.
  if (chooser->root == &PointStyleMenu) {
    const long n = chooser->Selected();
    chooser->CloseAll();
    Apply(SetPointStyleAction, PointStyles[n >= 0 && n < 4 ? n : 0], SinglePointFilter);
    return 0;
  }
  const long bit = GeoOptionBit(chooser->Selected());
  if (bit < 0) return 0;
  // A nonzero answer leaves the row to the chooser, which holds the submenu for it; closing here
  // would lose that choice.
  if (bit == GeoOptionPointStyle) return 1;
  // The bit was worked out before this point on purpose: performing the entry changes the mask,
  // and the same row could then mean another entry.
  chooser->CloseAll();
  GeoOptionPerform(bit);
  return 0;
}

const TChoose2Obj *GeoContextItem(CChoose2 *chooser, long n) {
  if (GeoOptionBit(n - ContextMenuFixedSize()) == GeoOptionPointStyle) return &PointStyleMenu;
  return TChoose2Item::ClonesCB<ContextItem>(chooser, n);
}

long GeoContextOnEvent(Cwindow *, CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose || chooser == nullptr) return event;
  if (chooser->root == &PointStyleMenu) return GeoOptionsOnEvent(chooser, event, nullptr);
  // A row among the fixed entries gives a negative number here and so the answer -1, which
  // performs nothing.
  const long bit = GeoOptionBit(chooser->Selected() - ContextMenuFixedSize());
  if (bit < 0) return 0;
  if (bit == GeoOptionPointStyle) return 1;
  chooser->CloseAll();
  GeoOptionPerform(bit);
  return 0;
}

// The window is given the address of a constant at file scope, so there is nothing to free when
// the window goes.
void InstallGeoContextMenu(Cwindow *window) {
  window->contextChooser = &ContextMenu;
  window->contextEvent = GeoContextOnEvent;
}

void GeoOptionPerform(long bit) {
  TGeometry *app = App();
  if (app == nullptr) return;
  switch (bit) {
    case GeoOptionColour:
      // The colour is not known yet when this returns: the palette reports it later through
      // ColourChosen, which passes it to GeoColorPicked.
      OpenPaletteGrid(0, 0, GeoNoColor, TPaletteGridChoice{ColourChosen, nullptr});
      break;
    case GeoOptionUnfill:
    case GeoOptionFill:
      Apply(FillAction, bit == GeoOptionFill, FillableFilter);
      break;
    case GeoOptionTraceOff:
    case GeoOptionTraceOn:
    case GeoOptionClearTrace:
      Apply(TraceAction,
            bit == GeoOptionTraceOff  ? TraceStop
            : bit == GeoOptionTraceOn ? TraceStart
                                      : TraceClear,
            SinglePointFilter);
      break;
    case GeoOptionStartAnimations:
    case GeoOptionStopAnimations:
      if (bit == GeoOptionStartAnimations)
        app->flagsForPersistence &= ~GeoAnimationsStopped;
      else
        app->flagsForPersistence |= GeoAnimationsStopped;
      // The flag has to be changed first, so that this call finds the new state.
      if (app->plotView != nullptr) app->plotView->AnimationsDetect(true);
      break;
    case GeoOptionHide:
      Apply(HideAction, 0, MarkedFilter);
      break;
    case GeoOptionShowLabel:
    case GeoOptionHideLabel:
      // The bit stands for a hidden label, so hiding has the target 1 and showing the target 0.
      Apply(LabelAction, bit == GeoOptionHideLabel, MarkedFilter);
      break;
    // GeoOptionPointStyle ends up here and does nothing: its choice is made in the submenu, and
    // GeoOptionsOnEvent applies it.
    default:
      break;
  }
}

void GeoColorPicked(unsigned colour) {
  TGeometry *app = App();
  if (app == nullptr) return;
  // The colour travels as a long inside a pointer; SetColorAction narrows it to uint32_t again,
  // which keeps its 32 bits even where long is 32 bits and signed.
  CreateSelectionChoose(SetColorAction, Target(long(colour)), MarkedFilter, true, nullptr);
  Repaint(app);
}

// ---- Actions and filters ------------------------------------------------------------------------

long FillAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *target) {
  return BitAction(*app->GeoData[index], GeoFilled, TargetOf(target) != 0, operation);
}

long TraceAction(CChoose2 *, TGeometry *app, CGeoPlot2 *view, long index, long, long operation, void *target) {
  CGeoData &g = *app->GeoData[index];
  const long t = TargetOf(target);
  // Starting and stopping are the two targets of one bit. Clearing removes stored points instead
  // and needs its own answers below.
  if (t != TraceClear) return BitAction(g, GeoTraced, t == TraceStart, operation);
  switch (operation) {
    case GeoSelectionQuery:
      return 1;
    case GeoSelectionSet:
      g.Trace.clear();
      // The display is rebuilt after the points are gone; with no view there is nothing to
      // rebuild.
      if (view != nullptr) view->RebuildDisplay(index);
      return 1;
    // Unchecking cannot bring removed points back, so it changes nothing.
    case GeoSelectionClear:
      return 1;
    default:
      return 0;
  }
}

long LabelAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *target) {
  return BitAction(*app->GeoData[index], GeoLabelHidden, TargetOf(target) != 0, operation);
}

long HideAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *) {
  CGeoData &g = *app->GeoData[index];
  // Answers that the instruction is not yet chosen. Of the other operations, set hides it, toggle
  // flips its visibility, and clear leaves it as it is.
  if (operation == GeoSelectionQuery) return 0;
  if (operation == GeoSelectionSet) g.BitField1 &= uint8_t(~GeoVisible);
  if (operation == GeoSelectionToggle) g.BitField1 ^= GeoVisible;
  return 1;
}

long SetPointStyleAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *style) {
  CGeoData &g = *app->GeoData[index];
  if (operation == GeoSelectionClear) return 0;
  // The style is shifted into its field and masked, so a value too large for the field cannot
  // spill into the other switches of BitField1, which keep their state.
  if (operation == GeoSelectionSet)
    g.BitField1 =
        uint8_t((g.BitField1 & ~GeoPointStyleMask) | ((TargetOf(style) << GeoPointStyleShift) & GeoPointStyleMask));
  return 1;
}

long SetColorAction(CChoose2 *, TGeometry *app, CGeoPlot2 *, long index, long, long operation, void *colour) {
  // Only set writes the colour. The old one is not kept, so clear and toggle have nothing to go
  // back to and answer 0.
  if (operation != GeoSelectionSet) return 0;
  app->GeoData[index]->color = uint32_t(TargetOf(colour));
  return 1;
}

bool MarkedFilter(long index, TGeometry *app, CGeoPlot2 *) { return Marked(*app->GeoData[index]); }
// Being marked is required as well as being fillable, so circles and closed lines elsewhere in the
// plot are left alone.
bool FillableFilter(long index, TGeometry *app, CGeoPlot2 *) {
  return Marked(*app->GeoData[index]) && Fillable(*app->GeoData[index]);
}
bool SinglePointFilter(long index, TGeometry *app, CGeoPlot2 *) {
  return Marked(*app->GeoData[index]) && SinglePoint(*app->GeoData[index]);
}
