// The type records the curve kit makes for the Function, Explorer, Implicit and 3D apps as the
// framework has always read them: the type's numbers, which callbacks it has, its variable and
// function groups, and its view rows.
#include <gtest/gtest.h>

#include <vector>

#include "apps/explorer/explorer_app.h"
#include "apps/function/function_app.h"
#include "apps/implicit/implicit_app.h"
#include "apps/threed/app/threed_app.h"

namespace {

// Compares four live app records, field by field, with a table of literal expected values. Each
// case refers to an app's own record, and the loop goes from that record to its base app, then
// through the base app's groups and views. Callback pointers are reduced to a bit mask, so one
// number says which are set, while their targets are not compared. Group lists are checked twice,
// as the base app holds them and as its name resolution sees them. Nothing is started or changed,
// so the cases do not depend on each other's order.
struct TGroup {
  uint32_t titleId;
  long rows;
  uint64_t formulaBits;
};

// One expected view. The exam id is left out because every view must carry its app's own.
struct TRow {
  uint32_t kind, title, help;
  bool hasExit;
};

// Which of the type record's callbacks the type gives.
namespace Has {
// Each value is one bit, in the same order as the array in CallbacksOf; a new callback needs the
// next power of two here and the matching place there.
enum : unsigned {
  Load = 1,
  Free = 2,
  AppData = 4,
  ExtraColumns = 8,
  Graphix = 16,
  Start = 32,
  Leave = 64,
  NameHook = 128,
  Visitor = 256,
  BadFile = 512,
};
}  // namespace Has

unsigned CallbacksOf(const TBaseApp &b) {
  const bool given[] = {b.Load != nullptr,         b.OnFree != nullptr,
                        b.GetAppDataCB != nullptr, b.GetExtraPTTInfo != nullptr,
                        b.NewGraphixCB != nullptr, b.OnStart != nullptr,
                        b.OnLeave != nullptr,      b.CanYouMakeSenseOfCB != nullptr,
                        b.visitor != nullptr,      b.BadFileVersion != nullptr};
  unsigned bits = 0;
  // Entry i sets bit i, so the array order fixes the meaning: Load, OnFree, GetAppDataCB and
  // NewGraphixCB at places 0, 1, 2 and 4 give 1 + 2 + 4 + 16 = 23.
  for (size_t i = 0; i < std::size(given); ++i)
    if (given[i]) bits |= 1u << i;
  return bits;
}

// Filled by position in the table. The four ids and sizes share one type, so two swapped values
// would still compile and only show up as failed comparisons.
struct TCase {
  const char *name;
  const TApp &record;
  const TPersistedTypeBase *stored;
  int32_t version;
  uint32_t examId, nameId, helpId, dataSize;
  unsigned callbacks;
  std::vector<TGroup> varGroups, funcGroups;
  std::vector<TRow> views;
};

TEST(CurveTypes, EachTypeKeepsItsRecordGroupsAndViews) {
  constexpr uint32_t Preset = 0x5C4;
  constexpr unsigned Kit = Has::Load | Has::Free | Has::AppData | Has::Graphix;
  // The untitled group of 11 rows that ends the variable groups of all four types.
  constexpr TGroup Modes = {0, 11, 0};
  const TCase cases[] = {
      {"Function",
       AppFunction,
       TFunctionData::persisted_type,
       0x60,
       30,
       0x2031,
       0x4C,
       1000,
       Kit | Has::ExtraColumns,
       {{0x2010, 5, 0}, {0x200E, 10, 0x3FF}, {0x200D, 22, 0}, {0x200F, 5, 0}, Modes},
       {{0x14, 8, 0}},
       {{0, 0x30, 0x4D, true},
        {1, 0x31, 0x4E, true},
        {2, 0x32, 0x50, true},
        {3, 0x33, 0x13, true},
        {4, 0x34, 0x4F, true},
        {5, 0x1C5E, 0x51, true},
        {6, 0x1C23, Preset, true},
        {7, 0x1C24, Preset, true},
        {8, 0x3603, Preset, false},
        {9, 0x3604, Preset, false},
        {10, 0x3605, Preset, false},
        {11, 0x1C2E, Preset, false}}},
      {"Explorer",
       AppExplorer,
       TExplorerData::persisted_type,
       1,
       0x1C1,
       8708,
       0x685,
       712,
       Kit,
       {{0x200E, 1, 0}, {0x200D, 21, 0}, Modes},
       {{0x14, 4, 0}},
       {{0, 0x30, 0x685, true},
        {1, 0x31, 0x686, true},
        {2, 0x32, Preset, true},
        {3, 0x33, 0x13, true},
        {4, 0x34, Preset, true},
        {5, 0x1C5E, Preset, true},
        {8, 0x3603, Preset, false},
        {9, 0x3604, Preset, false}}},
      {"Implicit",
       AppImplicit,
       TImplicitData::Kit::Record(),
       0x60,
       41,
       0x2E46,
       0x60,
       1016,
       Kit,
       {{0x200E, 10, 0x3FF}, {0x200D, 22, 0}, {0x200F, 8, 0}, Modes},
       {{0x14, 3, 0}},
       {{0, 0x30, 0x61, true},
        {1, 0x31, 0x62, true},
        {2, 0x32, 0x67, true},
        {3, 0x33, 0x13, true},
        {4, 0x34, 0x66, true},
        {5, 0x1C5E, 0x69, true},
        {6, 0x1C23, Preset, true},
        {9, 0x3604, Preset, false},
        {10, 0x3605, Preset, false},
        {11, 0x1C2E, Preset, false},
        {12, 0, Preset, true}}},
      {"3D",
       AppThreeD,
       TThreeDData::Kit::Record(),
       0x60,
       42,
       0x3E04,
       0x663,
       1280,
       Kit,
       {{0x200E, 10, 0x3FF}, {0x200D, 32, 0}, {0x200F, 8, 0}, Modes},
       {{0x14, 3, 0}},
       {{0, 0x30, 0x664, true},
        {1, 0x31, 0x665, true},
        {2, 0x32, 0x667, true},
        {3, 0x33, 0x13, true},
        {4, 0x34, 0x666, true},
        {5, 0x1C5E, 0x668, true},
        {9, 0x3604, Preset, false}}},
  };
  // The ASSERT checks leave only this lambda, so after a count mismatch the caller still goes on
  // to the next list.
  const auto expectGroups = [](const TVarGroup *groups, int32_t count, const TAppRowGroup *names, long nameCount,
                               const std::vector<TGroup> &want) {
    // Both counts must match before the loop, which indexes groups and names by the size of the
    // expected list.
    ASSERT_EQ(size_t(count), want.size());
    ASSERT_EQ(nameCount, long(count)) << "the name resolution reads every group";
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(groups[i].titleId, want[i].titleId);
      EXPECT_EQ(groups[i].rows.count, want[i].rows);
      EXPECT_EQ(groups[i].formulaBits, want[i].formulaBits);
      EXPECT_EQ(names[i].rows, groups[i].rows.rows) << "the name resolution reads the group's own rows";
    }
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    const TApp &r = c.record;
    ASSERT_NE(r.base, nullptr);
    const TBaseApp &b = *r.base;
    EXPECT_EQ(r.version, c.version);
    EXPECT_NE(r.data, nullptr);
    // The table holds no type number: the base app's id, the id in its names and the record's type
    // only have to agree with one another.
    EXPECT_EQ(long(b.id), long(r.type));
    EXPECT_EQ(b.names.id, long(r.type));
    EXPECT_EQ(b.examId, c.examId);
    EXPECT_EQ(b.nameId, c.nameId);
    EXPECT_EQ(b.helpId, c.helpId);
    EXPECT_EQ(b.dataSize, c.dataSize);
    EXPECT_EQ(b.persistedType, c.stored);
    EXPECT_EQ(CallbacksOf(b), c.callbacks);
    expectGroups(b.varGroups, b.varGroupCount, b.names.varGroups, b.names.varGroupCount, c.varGroups);
    expectGroups(b.funcGroups, b.funcGroupCount, b.names.funcGroups, b.names.funcGroupCount, c.funcGroups);
    // A wrong count ends the whole test here, before any view is indexed, and the remaining types
    // go unchecked.
    ASSERT_EQ(size_t(b.viewCount), c.views.size());
    for (size_t i = 0; i < c.views.size(); ++i) {
      SCOPED_TRACE(i);
      const TView &v = b.views[i];
      const TRow &w = c.views[i];
      // The kind is not the index: Explorer's seventh view, at index 6, has kind 8.
      EXPECT_EQ(v.kind, w.kind);
      EXPECT_EQ(v.title, w.title);
      EXPECT_EQ(v.help, w.help);
      EXPECT_EQ(v.examId, c.examId);
      EXPECT_NE(v.Start, nullptr);
      EXPECT_EQ(v.Exit != nullptr, w.hasExit);
    }
  }
}

}  // namespace
