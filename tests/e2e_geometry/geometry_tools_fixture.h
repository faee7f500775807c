// The fixture of the construction-tool tests: the Geometry app on its Plot view with a
// construction, keys, text and pointer moves, and the construction read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_tool.h"
#include "calc/core/calc.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "tests/support/harness_calc.h"

namespace geotools {

inline CApp *GeometryApp() {
  for (long i = 0; i < AppCount(); ++i)
    if (CApp *app = AppAt(i); app->record.type == GeometryAppType) return app;
  return nullptr;
}

inline TGeometry &Data() { return *GeometryDataOf(CurrentApp()); }
inline CGeoPlot2 *Plot() { return Data().plotView; }
inline CGeoPlot2::CActionSequence *Tool() { return Plot() != nullptr ? Plot()->tool : nullptr; }

// The construction as "name:=definition" lines.
inline std::wstring Lines() {
  std::wstring s;
  for (long i = 0; i < Data().Count(); ++i) {
    wchar_t *text = CasToText(Data().GeoData[i]->def.get());
    s += std::wstring(Data().GeoData[i]->name) + L":=" + (text != nullptr ? text : L"") + L"\n";
    free(text);
  }
  return s;
}

// The definition of the instruction of that name as text.
inline std::wstring Def(const wchar_t *name) {
  const long i = Data().GetVarInstruction(name);
  if (i < 0) return L"";
  wchar_t *text = CasToText(Data().GeoData[i]->def.get());
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

// Whether the instruction is the call of the command on identifiers of those names.
inline bool IsCall(const wchar_t *name, const char *command, std::vector<std::wstring> arguments) {
  const long i = Data().GetVarInstruction(name);
  if (i < 0) return false;
  const TCasValue *def = Data().GeoData[i]->def.get();
  if (!CasIsCallOf(def, command) || CasCallArgumentCount(def) != long(arguments.size())) return false;
  for (size_t k = 0; k < arguments.size(); ++k) {
    TGeoValue a;
    CasCallArgumentAt(def, long(k), a.reset());
    wchar_t id[40];
    if (!CasIdentifierName(a.get(), id, 40) || arguments[k] != id) return false;
  }
  return true;
}

inline std::pair<double, double> At(const wchar_t *name) {
  const long i = Data().GetVarInstruction(name);
  if (i < 0 || Data().GeoData[i]->displayUsed != 1) return {NAN, NAN};
  const TGeoDisplayData &d = *Data().GeoData[i]->displayData[0];
  return {d.plot[0], d.plot[1]};
}

class GeometryTools : public ::testing::Test {
 protected:
  // The app on its Plot view over the default window with the construction of the lines.
  void Start(const wchar_t *construction = L"") {
    h.RunOnCalc([&](CCalc &calc) {
      CApp *app = GeometryApp();
      ASSERT_NE(app, nullptr);
      calc.StartApp(app, false, true, true);
      TGeometry &g = Data();
      const wchar_t *p = construction;
      while (*p != 0)
        if (TGeometry::CGeoData::FromText(p, &g) == nullptr || *p == L'\n') ++p;
      ASSERT_NE(Plot(), nullptr);
      g.instructionChanged(0, false, true);
    });
    h.WaitIdle();
  }
  void Keys(std::initializer_list<long> keys) {
    for (long k : keys) h.PostKey(k);
    h.WaitIdle();
  }
  void Repeat(long key, int times) {
    for (int i = 0; i < times; ++i) h.PostKey(key);
    h.WaitIdle();
  }
  void Type(const wchar_t *text) {
    h.PostText(text);
    h.WaitIdle();
  }
  // The pointer put on a point in plot units.
  void PointAt(double x, double y) {
    h.RunOnCalc([&](CCalc &) { Plot()->MovePointer(x, y); });
  }
  void Run(const wchar_t *name) {
    h.RunOnCalc([&](CCalc &) { ASSERT_TRUE(Plot()->ExecuteFunction(name)); });
  }
  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace geotools
