// The construction in its struct record: written and read back through a stream that is not one of
// the calculator's own state files, every instruction keeps its definition (as CAS text), its
// attributes, its text offset and its trace with both coordinates; damaged lists end their reading
// without losing what was read before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/geometry/geometry_data.h"
#include "apps/geometry/geometry_persist.h"
#include "cas/app_cas.h"

namespace {

using CGeoData = TGeometry::CGeoData;

TGeoValue Parsed(const wchar_t *text) {
  TGeoValue v;
  EXPECT_EQ(CasParseString(EngineCasParser, text, v.reset(), 1000), nullptr) << "parses: " << std::wstring(text);
  return v;
}

// The CAS text of a value, as the struct file stores it.
std::string Text(const TCasValue *v) {
  std::string s;
  CasTextSave(
      v,
      [](const void *data, unsigned long size, unsigned long count, void *out) {
        static_cast<std::string *>(out)->append(static_cast<const char *>(data), size * count);
        return count;
      },
      &s);
  return s;
}

// A block loaded from the defaults, deleted with what it holds.
struct TLoaded {
  TGeometry *app = nullptr;
  long status = -1;
  ~TLoaded() {
    if (app != nullptr) app->Reset();
    free(app);
  }
};

void Load(const CPersistenceMemoryStream &saved, TLoaded &out) {
  CPersistenceMemoryStream in(saved.Bytes(), saved.Length());
  ASSERT_FALSE(in.ownState) << "read as a file from outside";
  void *object = nullptr;
  out.status = LoadStruct(in, GeometryPersistedType, object, nullptr);
  out.app = static_cast<TGeometry *>(object);
}

TEST(GeometryStructFile, TheConstructionComesBackWithEveryStoredField) {
  TOwnedGeometry app;
  auto *a = new CGeoData(Parsed(L"point(1,2)").get(), L"GA", &app);
  a->color = 0x00FF0000;
  a->BitField1 = 0x13;
  a->BitField2 = 0x0355;
  a->textX = 4.5;
  a->textY = -2.25;
  a->dpi = 0.1;
  a->Trace.push_back({1.5, -3.5, {0, 0}});
  app.InstructionAddAtPos(a, 0);
  app.InstructionAddAtPos(new CGeoData(Parsed(L"segment(GA,point(3,4))").get(), L"GB", &app), 1);
  auto *n = new TGeometry::CNumData(Parsed(L"6*7").get());
  std::wcscpy(n->name, L"N1");
  n->x[2] = 9;
  app.NumDataAdd(n);
  app.dims[0].CartToPix[1] = 0.05;
  app.flagsForPersistence = 0x03;
  app.SymbViewData.row = 5;

  CPersistenceMemoryStream saved;
  ASSERT_EQ(SaveStruct(saved, GeometryPersistedType, &app, nullptr), 0);
  TLoaded back;
  Load(saved, back);
  ASSERT_EQ(back.status, 0);
  ASSERT_NE(back.app, nullptr);
  const TGeometry &b = *back.app;
  ASSERT_EQ(b.Count(), 2) << "the definitions were not skipped";
  const CGeoData &ba = *b.GeoData[0];
  EXPECT_STREQ(ba.name, L"GA");
  EXPECT_EQ(Text(ba.def.get()), Text(app.GeoData[0]->def.get()));
  EXPECT_NE(Text(ba.def.get()), "");
  EXPECT_EQ(ba.color, 0x00FF0000u);
  EXPECT_EQ(ba.BitField1, 0x13);
  EXPECT_EQ(ba.BitField2, 0x0355);
  EXPECT_DOUBLE_EQ(ba.textX, 4.5);
  EXPECT_DOUBLE_EQ(ba.textY, -2.25);
  EXPECT_DOUBLE_EQ(ba.dpi, 0.1);
  ASSERT_EQ(ba.Trace.size(), 1u);
  EXPECT_DOUBLE_EQ(ba.Trace[0].rx, 1.5);
  EXPECT_DOUBLE_EQ(ba.Trace[0].ry, -3.5) << "the trace's y is stored";
  EXPECT_STREQ(b.GeoData[1]->name, L"GB");
  EXPECT_EQ(Text(b.GeoData[1]->def.get()), Text(app.GeoData[1]->def.get()));
  ASSERT_EQ(b.NumCount(), 1);
  EXPECT_STREQ(b.NumData[0]->name, L"N1");
  EXPECT_DOUBLE_EQ(b.NumData[0]->x[2], 9);
  EXPECT_EQ(Text(b.NumData[0]->def.get()), Text(app.NumData[0]->def.get()));
  EXPECT_DOUBLE_EQ(b.dims[0].CartToPix[1], 0.05);
  EXPECT_EQ(b.flagsForPersistence, 0x03u);
  EXPECT_EQ(b.SymbViewData.row, 5);
  EXPECT_EQ(b.plotView, nullptr);
}

TEST(GeometryStructFile, AnEmptyConstructionReadsAsTheDefaults) {
  TOwnedGeometry app;
  CPersistenceMemoryStream saved;
  ASSERT_EQ(SaveStruct(saved, GeometryPersistedType, &app, nullptr), 0);
  TLoaded back;
  Load(saved, back);
  ASSERT_NE(back.app, nullptr);
  EXPECT_EQ(back.app->Count(), 0);
  EXPECT_EQ(back.app->GeoData, nullptr);
  EXPECT_DOUBLE_EQ(back.app->dims[0].window_xmin[0], -16);
  EXPECT_EQ(back.app->background.Type, 2);
}

// Every cut of a saved construction loads without a fault and keeps a prefix of its instructions.
TEST(GeometryStructFile, EveryCutOfTheFileLoadsAPrefix) {
  TOwnedGeometry app;
  const wchar_t *names[] = {L"GA", L"GB", L"GC"};
  for (long i = 0; i < 3; ++i) app.InstructionAddAtPos(new CGeoData(Parsed(L"point(1,2)").get(), names[i], &app), i);
  CPersistenceMemoryStream saved;
  ASSERT_EQ(SaveStruct(saved, GeometryPersistedType, &app, nullptr), 0);
  for (long cut = 12; cut < saved.Length(); ++cut) {
    CPersistenceMemoryStream part;
    ASSERT_TRUE(part.write(saved.Bytes(), cut));
    TLoaded back;
    Load(part, back);
    if (back.app == nullptr) continue;
    ASSERT_LE(back.app->Count(), 3) << cut;
    for (long i = 0; i < back.app->Count(); ++i) EXPECT_STREQ(back.app->GeoData[i]->name, names[i]) << cut;
  }
}

}  // namespace
