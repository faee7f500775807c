// A Geometry app file of the older layout in the app folder, whose construction holds an entry
// defined through itself: an entry that is not defined yet recalls its definition, so its numeric
// evaluation recursed without end and the stack overflowed when the app opened, at every start.
// The calculator starts with the file, twice; each time the app opens, the entry is undefined and
// the rest of the construction is evaluated.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_data.h"
#include "apps/geometry/geometry_plot.h"
#include "calc/core/calc.h"
#include "cas/app_cas.h"
#include "tests/support/cas_values.h"
#include "tests/support/harness_calc.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <typename T>
void Append(Bytes &b, T v) {
  const auto *p = reinterpret_cast<const unsigned char *>(&v);
  b.insert(b.end(), p, p + sizeof v);
}

Bytes Archive(const wchar_t *text) {
  TGeoValue v;
  EXPECT_EQ(CasParseString(EngineCasParser, text, v.reset(), 1000), nullptr);
  Bytes out;
  EXPECT_TRUE(ArchiveBytes(v.get(), out));
  return out;
}

// The 208-byte header of the construction: the two windows, the entries' counts.
Bytes Header(uint64_t instructions) {
  Bytes h;
  Append<uint64_t>(h, 0);
  Append<uint64_t>(h, 0);
  for (double w : {-16.0, -11.0, 2.0, 1.0, 1.0, 10.0, 0.1, -16.0, -11.0, 2.0, 1.0, 1.0, 10.0, 0.1}) Append(h, w);
  h.resize(136, 0);
  Append<uint64_t>(h, instructions);
  Append<uint64_t>(h, 0);
  h.resize(208, 0);
  return h;
}

// An instruction record of no trace, its definition archived after it.
Bytes Instruction(const wchar_t *name, const wchar_t *definition) {
  Bytes r(188, 0);
  for (size_t i = 0; name[i] != 0; ++i) {
    const uint32_t c = uint32_t(name[i]);
    std::memcpy(r.data() + 4 * i, &c, 4);
  }
  const Bytes archive = Archive(definition);
  r.insert(r.end(), archive.begin(), archive.end());
  return r;
}

// The app file's older layout: the type, the version and four words, then blocks of a 32-bit size
// (the header, the instruction records, the Num records).
Bytes AppFile(const std::vector<Bytes> &blocks) {
  Bytes file;
  for (uint32_t w : {uint32_t(GeometryAppType), 16u, 0u, 0u, 4u, 0u}) Append(file, w);
  for (const Bytes &b : blocks) {
    Append<uint32_t>(file, uint32_t(b.size()));
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

CApp *Named(const wchar_t *name) {
  for (long i = 0; i < AppCount(); ++i)
    if (std::wcscmp(AppAt(i)->name, name) == 0) return AppAt(i);
  return nullptr;
}

// Constructions whose first entries recall one another or themselves; the last entry stands alone.
struct TConstruction {
  const wchar_t *name;  // the app's
  std::vector<const wchar_t *> definitions;
};

const TConstruction kConstructions[] = {
    // Numeric evaluation recursed in the engine until the stack ran out.
    {L"Selfref", {L"point(atan(GA),1)", L"point(1,2)"}},
    // The engine's stack guard ends the recursion, and its stop flags stopped every later entry.
    {L"Mutual", {L"point(GB,GB)", L"distance(GA,circle(GA,1))", L"point(1,2)"}},
};

TEST(GeometryRecursion, AnEntryDefinedThroughItselfStaysUndefinedAtEveryStart) {
  CCalcFolder folder;
  for (const TConstruction &c : kConstructions) {
    Bytes construction;
    const wchar_t *names[] = {L"GA", L"GB", L"GC"};
    for (size_t i = 0; i < c.definitions.size(); ++i) {
      const Bytes record = Instruction(names[i], c.definitions[i]);
      construction.insert(construction.end(), record.begin(), record.end());
    }
    const Bytes file = AppFile({Header(c.definitions.size()), construction, Bytes{}});
    const std::string name(c.name, c.name + std::wcslen(c.name));
    ASSERT_TRUE(std::filesystem::create_directories(folder.Path(name + ".zqappdir")));
    std::ofstream out(folder.Path(name + ".zqappdir/" + name + ".zqapp"), std::ios::binary);
    out.write(reinterpret_cast<const char *>(file.data()), std::streamsize(file.size()));
  }
  for (const TConstruction &c : kConstructions)
    for (int start = 0; start < 2; ++start) {
      CCalcHarness h;
      SCOPED_TRACE(testing::Message() << "start " << start + 1 << ", " << std::wstring(c.name));
      h.RunOnCalc([&](CCalc &calc) {
        CApp *app = Named(c.name);
        ASSERT_NE(app, nullptr) << "the app folder's record was read";
        ASSERT_EQ(app->record.type, GeometryAppType);
        calc.StartApp(app, false, true, true);
      });
      h.WaitIdle();
      h.RunOnCalc([&](CCalc &) {
        TGeometry *g = GeometryDataOf(CurrentApp());
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Count(), long(c.definitions.size()));
        EXPECT_TRUE(CasIsUndefined(g->GeoData[0]->value.get()));
        EXPECT_FALSE(CasIsUndefined(g->GeoData[g->Count() - 1]->value.get()))
            << "the rest of the construction is evaluated";
        EXPECT_NE(g->plotView, nullptr) << "the app opened on its Plot view";
      });
    }
}

}  // namespace
