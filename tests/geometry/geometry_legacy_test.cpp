// The older app file's blocks: the header's window and states, instruction and Num records read
// back, and records that announce more than the block holds (counts, trace points, archives cut
// short) ending the block's reading with the records before them kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"
#include "tests/support/cas_values.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <typename T>
void Put(Bytes &b, size_t at, T v) {
  if (b.size() < at + sizeof v) b.resize(at + sizeof v);
  std::memcpy(b.data() + at, &v, sizeof v);
}

Bytes Archive(const wchar_t *text) {
  TGeoValue v;
  EXPECT_EQ(CasParseString(EngineCasParser, text, v.reset(), 1000), nullptr);
  Bytes out;
  EXPECT_TRUE(ArchiveBytes(v.get(), out));
  return out;
}

Bytes Header(uint64_t instructions, uint64_t nums) {
  Bytes h(208, 0);
  const double windows[14] = {-5, -4, 3, 2, 0.5, 20, 0.05, -16, -11, 2, 1, 1, 10, 0.1};
  std::memcpy(h.data() + 16, windows, sizeof windows);
  h[128] = 0xFF;
  Put<uint64_t>(h, 136, instructions);
  Put<uint64_t>(h, 144, nums);
  Put<double>(h, 152, 1.5);
  Put<double>(h, 160, -2.5);
  for (int i = 0; i < 6; ++i) Put<int32_t>(h, 184 + 4 * i, i + 1);
  return h;
}

// An instruction record with n trace points (count written as traceCount) and its archived
// definition.
Bytes InstructionArchived(const wchar_t *name, const Bytes &archive, uint32_t traceCount, long tracePoints) {
  Bytes r(188 + 32 * tracePoints, 0);
  for (size_t i = 0; name[i] != 0; ++i) Put<uint32_t>(r, 4 * i, uint32_t(name[i]));
  Put<uint32_t>(r, 128, 0xFF00FF00u);
  r[132] = 0x03;
  r[133] = 5;
  r[134] = 0xFF;  // bit 7 keeps its default
  r[135] = 0xF7;  // the high nibble keeps its default
  Put<double>(r, 136, -1);
  Put<double>(r, 144, 7);
  Put<double>(r, 152, 0.5);
  Put<double>(r, 160, 0.25);
  Put<double>(r, 168, 3);
  Put<double>(r, 176, 4);
  Put<uint32_t>(r, 184, traceCount);
  for (long i = 0; i < tracePoints; ++i) Put<double>(r, 188 + 32 * i, double(i) + 0.5);
  r.insert(r.end(), archive.begin(), archive.end());
  return r;
}

Bytes Instruction(const wchar_t *name, const wchar_t *def, uint32_t traceCount, long tracePoints) {
  return InstructionArchived(name, Archive(def), traceCount, tracePoints);
}

Bytes NumRecordArchived(const wchar_t *name, const Bytes &archive) {
  Bytes r(100, 0);
  for (size_t i = 0; name[i] != 0; ++i) Put<uint32_t>(r, 4 * i, uint32_t(name[i]));
  Put<uint16_t>(r, 64, 0x0607);
  Put<double>(r, 72, 1);
  Put<double>(r, 80, 2);
  Put<double>(r, 88, 3);
  Put<uint32_t>(r, 96, 0x12345678u);
  r.insert(r.end(), archive.begin(), archive.end());
  return r;
}

Bytes NumRecord(const wchar_t *name, const wchar_t *def) { return NumRecordArchived(name, Archive(def)); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

bool Stage(TGeometry &app, long stage, const Bytes &b) { return app.LoadStage(stage, b.data(), long(b.size())); }

TEST(GeometryLegacy, TheHeaderAndRecordsAreReadBack) {
  TOwnedGeometry app;
  ASSERT_TRUE(Stage(app, 0, Header(2, 1)));
  ASSERT_TRUE(Stage(app, 1, Join({Instruction(L"GA", L"point(1,2)", 2, 2), Instruction(L"GB", L"3+4", 0, 0)})));
  ASSERT_TRUE(Stage(app, 2, NumRecord(L"N1", L"6*7")));
  EXPECT_DOUBLE_EQ(app.dims[0].window_xmin[0], -5);
  EXPECT_DOUBLE_EQ(app.dims[0].CartToPix[1], 0.05);
  EXPECT_DOUBLE_EQ(app.dims[1].CartToPix[0], 10);
  EXPECT_EQ(app.flagsForPersistence, 0x3Fu) << "six switches from the header";
  EXPECT_DOUBLE_EQ(app.Mouserx[1], -2.5);
  EXPECT_EQ(app.NumViewData.column, 3);
  EXPECT_EQ(app.SymbViewData.scroll, 4);
  ASSERT_EQ(app.Count(), 2);
  const TGeometry::CGeoData &a = *app.GeoData[0];
  EXPECT_STREQ(a.name, L"GA");
  EXPECT_EQ(a.color, 0xFF00FF00u);
  EXPECT_EQ(a.BitField1, 0x03);
  EXPECT_EQ(a.font1, 5);
  EXPECT_EQ(a.BitField2, 0x077F) << "bits 0-6 and 8-11 from the file, bit 7 and 12-15 their defaults";
  EXPECT_DOUBLE_EQ(a.AnimationStart[1], 7);
  EXPECT_DOUBLE_EQ(a.dpi, 0.25);
  EXPECT_DOUBLE_EQ(a.textY, 4);
  ASSERT_EQ(a.Trace.size(), 2u);
  EXPECT_DOUBLE_EQ(a.Trace[1].rx, 1.5);
  EXPECT_TRUE(CasIsCallOf(a.def.get(), "point"));
  ASSERT_EQ(size_t(app.NumCount()), 1u);
  EXPECT_STREQ(app.NumData[0]->name, L"N1");
  EXPECT_EQ(app.NumData[0]->BitField1, 3);
  EXPECT_EQ(app.NumData[0]->font, 6);
  EXPECT_EQ(app.NumData[0]->color, 0x12345678u);
  EXPECT_TRUE(CasIsUndefined(app.GeoData[1]->value.get())) << "nothing is evaluated while the file loads";
  EXPECT_EQ(app.legacyHeader, nullptr);
  EXPECT_EQ(app.legacyHeaderSize, 0);
}

// The construction is evaluated once the app opens it (as its Plot view does), under the engine's
// stack bound: an instruction the engine fails on stays undefined, the others get values.
TEST(GeometryLegacy, TheConstructionIsEvaluatedWhenOpenedAndAFailureStaysUndefined) {
  TOwnedGeometry app;
  ASSERT_TRUE(Stage(app, 0, Header(3, 0)));
  ASSERT_TRUE(Stage(app, 1,
                    Join({Instruction(L"GA", L"3+4", 0, 0), Instruction(L"GB", L"[[1,2],[3,4]]*[1,2,3]", 0, 0),
                          Instruction(L"GC", L"6*7", 0, 0)})));
  ASSERT_TRUE(Stage(app, 2, Bytes{}));
  ASSERT_EQ(app.Count(), 3);
  for (long i = 0; i < 3; ++i) EXPECT_TRUE(CasIsUndefined(app.GeoData[i]->value.get())) << i;
  app.instructionChanged(0, false, true);
  double v = 0;
  ASSERT_TRUE(EngineCasParser.approximate(app.GeoData[0]->value.get(), &v));
  EXPECT_DOUBLE_EQ(v, 7);
  EXPECT_TRUE(CasIsUndefined(app.GeoData[1]->value.get()));
  ASSERT_TRUE(EngineCasParser.approximate(app.GeoData[2]->value.get(), &v)) << "the rest of the construction";
  EXPECT_DOUBLE_EQ(v, 42);
}

TEST(GeometryLegacy, AHeaderOfAnotherLengthStopsTheReading) {
  TOwnedGeometry app;
  Bytes h = Header(1, 0);
  h.pop_back();
  ASSERT_TRUE(Stage(app, 0, h));
  EXPECT_FALSE(Stage(app, 1, Instruction(L"GA", L"1", 0, 0)));
  EXPECT_EQ(app.Count(), 0);
  EXPECT_DOUBLE_EQ(app.dims[0].window_xmin[0], -16) << "the defaults stay";
}

// Blocks that announce or hold less than a whole record: the whole records before stay.
TEST(GeometryLegacy, RecordsBeyondTheBlockEndItsReading) {
  const Bytes two = Join({Instruction(L"GA", L"1", 0, 0), Instruction(L"GB", L"2", 0, 0)});
  Bytes cutArchive = Join({Instruction(L"GA", L"1", 0, 0), Instruction(L"GB", L"point(1,2)", 0, 0)});
  cutArchive.resize(cutArchive.size() - 3);
  const struct {
    const char *what;
    uint64_t announced;
    Bytes block;
    long kept;
  } cases[] = {
      {"three announced, two held", 3, two, 2},
      {"a count of 2^64 - 1", ~uint64_t(0), two, 2},
      {"trace points past the block", 2,
       Join({Instruction(L"GA", L"1", 0, 0), Instruction(L"GB", L"2", 0x08000000u, 0)}), 1},
      {"a trace count whose size wraps in 32 bits", 1, Instruction(L"GA", L"1", 0x08000000u, 1), 0},
      {"a record shorter than its fixed part", 2, Join({Instruction(L"GA", L"1", 0, 0), Bytes(100, 0)}), 1},
      {"an archive cut short", 2, cutArchive, 1},
      {"no archive at all", 1, Bytes(188, 0), 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TOwnedGeometry app;
    ASSERT_TRUE(Stage(app, 0, Header(c.announced, 0)));
    EXPECT_TRUE(Stage(app, 1, c.block));
    EXPECT_EQ(app.Count(), c.kept);
  }
}

// An archived definition with its 16-bit count or function number at `at` overwritten.
Bytes Patched(const wchar_t *def, size_t at, uint16_t v, long kindAt = -1, unsigned char kind = 0) {
  Bytes a = Archive(def);
  Put<uint16_t>(a, at, v);
  if (kindAt >= 0) a[size_t(kindAt)] = kind;
  return a;
}

// Archives that the engine's reader takes on trust: a count it allocates, a function number it
// indexes its table with, a list kind it loops over. They end the block like a record cut short.
TEST(GeometryLegacy, ArchivesTheEngineWouldMisreadEndTheBlock) {
  // "[1,2]": the list's word, its size, then its count at 12; "'sin'" holds its number at 12.
  const struct {
    const char *what;
    Bytes archive;
  } cases[] = {
      {"a list announcing 65535 elements", Patched(L"[1,2]", 12, 0xFFFF)},
      {"a sheet list", Patched(L"[1,2]", 12, 2, 1, 14)},
      {"a function past the engine's table", Patched(L"'sin'", 12, 0x7FFF)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TOwnedGeometry app;
    ASSERT_TRUE(Stage(app, 0, Header(3, 1)));
    EXPECT_TRUE(Stage(app, 1,
                      Join({Instruction(L"GA", L"point(1,2)", 0, 0), InstructionArchived(L"GB", c.archive, 0, 0),
                            Instruction(L"GC", L"point(3,4)", 0, 0)})));
    ASSERT_EQ(app.Count(), 1);
    EXPECT_EQ(std::wstring(app.GeoData[0]->name), L"GA");
    EXPECT_TRUE(Stage(app, 2, NumRecordArchived(L"N1", c.archive)));
    EXPECT_EQ(app.NumCount(), 0);
  }
}

TEST(GeometryLegacy, NumRecordsBeyondTheBlockEndItsReading) {
  TOwnedGeometry app;
  ASSERT_TRUE(Stage(app, 0, Header(0, 5)));
  ASSERT_TRUE(Stage(app, 1, Bytes{}));
  Bytes block = Join({NumRecord(L"N1", L"1"), NumRecord(L"N2", L"2")});
  block.resize(block.size() + 50);  // a third record's start, too short
  ASSERT_TRUE(Stage(app, 2, block));
  EXPECT_EQ(size_t(app.NumCount()), 2u);
  EXPECT_TRUE(Stage(app, 3, Bytes(10, 0xFF))) << "later blocks are accepted and ignored";
}

TEST(GeometryLegacy, ANameFillingItsRoomIsEndedAtThirtyOneCharacters) {
  TOwnedGeometry app;
  ASSERT_TRUE(Stage(app, 0, Header(1, 0)));
  const std::wstring full(32, L'Z');
  ASSERT_TRUE(Stage(app, 1, Instruction(full.c_str(), L"1", 0, 0)));
  ASSERT_EQ(app.Count(), 1);
  EXPECT_EQ(std::wstring(app.GeoData[0]->name), std::wstring(31, L'Z'));
}

}  // namespace
