// What the Vars menu and the app-function menu list of a Geometry app: the construction's objects
// grouped by their kind (curves, polygons, lines, points, all) before the app's own variables,
// and the geometry commands in nine groups; the listing lives in the app data while the menu is
// open, its rows made for it and freed with it.
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_vars.h"
#include "cas/app_cas.h"
#include "kit/menus/menu_id.h"
#include "objects/core/casfunctions.h"

namespace {

// Sorts a construction's objects by their values and builds the group tables that a menu fetches
// through an app callback. The first request for a count or a table builds the listing and later
// ones reuse it, so the count and the table agree until a release request frees both. The two
// menus share the one varsListing, so a release has to come before the other menu's rows can be
// made. The first "built" groups own their row arrays; any groups after them are copied from the
// base app and still point at its rows.
constexpr THelpID ObjectHelp = 0x5C4;
constexpr uint16_t FunctionRowFlags = 0x14;

// The kinds of object a listing groups.
enum TGeoKind : long { KindNone = -1, KindPoint = 0, KindLinear = 1, KindCurve = 3, KindPolygon = 5 };

// The groups built from the construction, in their order: the kind (KindNone for all) and title.
struct TKindGroup {
  // KindNone works as a wildcard here, while as the result of GetGenGeometricType it means that
  // the object fits no group of its own; such an object is listed under the last title only.
  long kind;
  uint32_t title;
};
constexpr TKindGroup KindGroups[] = {
    {KindCurve, 0x240A}, {KindPolygon, 0x2409}, {KindLinear, 0x2408}, {KindPoint, 0x2407}, {KindNone, 0x2406}};

TGeoValue Element(const TCasValue *list, long i) {
  TGeoValue e;
  CasElementAt(list, i, e.reset());
  return e;
}

// Returns false when either value does not split into two real parts, and then leaves same
// untouched. The comparison is exact, with no tolerance.
bool SamePoint(const TCasValue *a, const TCasValue *b, bool &same) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (!CasComplexParts(a, &ax, &ay) || !CasComplexParts(b, &bx, &by)) return false;
  same = ax == bx && ay == by;
  return true;
}

// Asks for at least one row, because calloc of zero items may return null and would look like a
// failed allocation. The rows start zeroed, so fields the callers do not set stay 0.
TZQVarFuncDef *NewRows(long n) {
  return static_cast<TZQVarFuncDef *>(calloc(size_t(n > 0 ? n : 1), sizeof(TZQVarFuncDef)));
}

}  // namespace

// A plain list counts as a curve and any other value that is not a call has no kind; a call is
// judged by the graphic object it yields. With three or more elements the ends decide: 0, 1, i, 0
// closes on itself and is a polygon, while 0, 1, i stays open and is a curve.
long GetGenGeometricType(const TCasValue *value) {
  if (CasElementCount(value) >= 0) return KindCurve;
  if (CasCallArgumentCount(value) < 0) return KindNone;
  TGeoValue o;
  if (!CasGraphicObject(value, o.reset())) return KindNone;
  if (CasListSubtype(o.get()) == CasListPolyhedron || CasIsUndefined(o.get())) return KindNone;
  const long n = CasElementCount(o.get());
  if (n >= 0) {
    if (n < 2) return KindPoint;
    if (n == 2) return KindLinear;
    // A first element that is itself a list means several pieces rather than one run of points, so
    // no single kind fits.
    if (CasElementCount(Element(o.get(), 0).get()) >= 0) return KindNone;
    bool same = false;
    if (!SamePoint(Element(o.get(), 0).get(), Element(o.get(), n - 1).get(), same)) return KindNone;
    return same ? KindPolygon : KindCurve;
  }
  if (CasCallArgumentCount(o.get()) >= 0) return CasIsCallOf(o.get(), "circle") ? KindCurve : KindNone;
  return KindPoint;
}

// Frees rows only up to built, since the groups beyond belong to the base app. Clearing the struct
// afterwards makes a second call harmless and lets the next request build again.
void TGeometry::ResetVarsListing() {
  for (long i = 0; i < varsListing.built; ++i) free(const_cast<TZQVarFuncDef *>(varsListing.groups[i].rows.rows));
  free(varsListing.groups);
  varsListing = TVarsListing{};
}

void TGeometry::InitVarsListing(CApp *app) {
  if (varsListing.groups != nullptr) return;
  // Comes before the values are read below, so the kinds are taken from the construction as this
  // call leaves it.
  instructionChanged(0, false, true);
  std::vector<long> kinds(static_cast<size_t>(Count()));
  for (long i = 0; i < Count(); ++i) kinds[size_t(i)] = GetGenGeometricType(GeoData[i]->value.get());
  const auto Belongs = [&](long i, long kind) { return kind == KindNone || kinds[size_t(i)] == kind; };
  long built = 0;
  // Counting first gives the exact row number for each group and drops empty groups, so no title
  // appears without rows.
  long counts[std::size(KindGroups)] = {};
  for (size_t k = 0; k < std::size(KindGroups); ++k) {
    for (long i = 0; i < Count(); ++i) counts[k] += Belongs(i, KindGroups[k].kind) ? 1 : 0;
    built += counts[k] > 0 ? 1 : 0;
  }
  const TBaseApp *base = AppGeometry.base;
  const long total = built + base->varGroupCount;
  auto *groups = static_cast<TVarGroup *>(calloc(size_t(total), sizeof(TVarGroup)));
  if (groups == nullptr) return;
  long g = 0;
  for (size_t k = 0; k < std::size(KindGroups); ++k) {
    if (counts[k] == 0) continue;
    TZQVarFuncDef *rows = NewRows(counts[k]);
    // A group whose rows cannot be allocated is left out; g then ends below built, and the counts
    // stored at the end use g.
    if (rows == nullptr) continue;
    long r = 0;
    for (long i = 0; i < Count(); ++i) {
      if (!Belongs(i, KindGroups[k].kind)) continue;
      TZQVarFuncDef &row = rows[r++];
      // The row names the instruction's own name, so a rename while the menu is open shows.
      row.name = GeoData[i]->name;
      row.evaluate = GetGeoObjectVar;
      row.evalMask = 0xFFFF;
      row.flags = VarFuncRunTime | VarFuncVariable | VarFuncCaseSensitive;
      row.helpId = ObjectHelp;
      row.owner = app;
    }
    groups[g++] = {KindGroups[k].title, {r, rows}, 0};
  }
  // Copies the group records only, so the rows stay shared with the base app. Storing g as built
  // marks where the owned groups end.
  for (long s = 0; s < base->varGroupCount; ++s) groups[g + s] = base->varGroups[s];
  varsListing = {uint16_t(g + base->varGroupCount), uint16_t(g), groups};
}

void TGeometry::InitFuncsListing(CApp *app) {
  if (varsListing.groups != nullptr) return;
  constexpr long GroupCount = GeoCommandGroupCount - GeoViewCommandGroups;
  const TParserChooseDefs *const defs = GeoCommandGroups + GeoViewCommandGroups;
  auto *groups = static_cast<TVarGroup *>(calloc(size_t(GroupCount), sizeof(TVarGroup)));
  if (groups == nullptr) return;
  for (long k = 0; k < GroupCount; ++k) {
    const uint8_t category = defs[k].requirement;
    // A function may name two sections and so be listed in two groups. Both passes below use this
    // one test, which keeps the fill within the rows counted.
    const auto Listed = [&](const TCasFunction &f) {
      return f.menuSections[0] == category || f.menuSections[1] == category;
    };
    long n = 0;
    for (const TCasFunction *f = CasFunctions; f->name != nullptr && f->name[0] != 0; ++f) n += Listed(*f) ? 1 : 0;
    TZQVarFuncDef *rows = NewRows(n);
    long r = 0;
    for (const TCasFunction *f = CasFunctions; rows != nullptr && f->name != nullptr && f->name[0] != 0; ++f) {
      if (!Listed(*f)) continue;
      TZQVarFuncDef &row = rows[r++];
      row.name = f->name;
      row.minArgs = row.maxArgs = 1;
      row.helpId = f->helpId;
      row.menuSections[0] = f->menuSections[0];
      row.menuSections[1] = f->menuSections[1];
      row.flags = FunctionRowFlags;
      row.owner = app;
    }
    // If the rows could not be allocated, r is still 0 and the group stays as an empty one;
    // freeing its null pointer later does nothing.
    groups[k] = {defs[k].title, {r, rows}, 0};
  }
  varsListing = {uint16_t(GroupCount), uint16_t(GroupCount), groups};
}

long GeometryAppDataCallback(CApp *app, TBaseApp::TCallBackType type, void **out, long, void **row) {
  TGeometry *g = GeometryDataOf(app);
  if (g == nullptr) return -1;
  app->state |= AppStateSave | AppStatePlot;
  // One buffer serves all recalls, so a returned name lasts only until the next recall.
  static wchar_t recalled[GeoNameLength + 1];
  switch (type) {
    case TBaseApp::VarGroupCount:
    case TBaseApp::VarGroupTable:
      g->InitVarsListing(app);
      break;
    case TBaseApp::FuncGroupCount:
    case TBaseApp::FuncGroupTable:
      g->InitFuncsListing(app);
      break;
    case TBaseApp::VarGroupRelease:
    case TBaseApp::FuncGroupRelease:
      g->ResetVarsListing();
      return 1;
    case TBaseApp::VarRecallName:
    case TBaseApp::FuncRecallName: {
      const auto *asked = row != nullptr ? static_cast<const TZQVarFuncDef *>(*row) : nullptr;
      if (asked == nullptr || asked->name == nullptr || out == nullptr) return -1;
      // The name up to a ":=", or whole.
      long n = 0;
      for (; n < GeoNameLength && asked->name[n] != 0; ++n) {
        // Looking one character ahead stays within the string, since name[n] is not the terminator
        // here. For "a:=3" the result is "a".
        if (asked->name[n] == L':' && asked->name[n + 1] == L'=') break;
        recalled[n] = asked->name[n];
      }
      recalled[n] = 0;
      *out = recalled;
      return 1;
    }
    case TBaseApp::NamesInGlobalContext:
      if (out != nullptr) *reinterpret_cast<bool *>(out) = true;
      return 1;
    default:
      return -1;
  }
  // A table request stores the pointer and a count request stores a 32-bit number through the same
  // out parameter; both return the count, which is 0 if the listing could not be allocated.
  if (type == TBaseApp::VarGroupTable || type == TBaseApp::FuncGroupTable) {
    if (out != nullptr) *out = g->varsListing.groups;
  } else if (out != nullptr) {
    *reinterpret_cast<int32_t *>(out) = g->varsListing.count;
  }
  return g->varsListing.count;
}
