// The type records of the apps the kit's core policy makes (Geometry, the Spreadsheet, the Data
// Streamer) as the framework has always read them: the type's numbers, which callbacks it has, its
// view rows and the view it opens on.
#include <gtest/gtest.h>

#include <vector>

#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_persist.h"
#include "apps/spreadsheet/sheet_app.h"
#include "apps/streamer/streamer_app.h"
#include "ui/windows/window_hooks.h"

namespace {

// The expected values of one TView, matched by position in the type's view table. hasView stands
// for two pointers at once: the loop compares both Start and Exit with it, so a row that has one
// without the other fails whichever way it is set.
struct TRow {
  uint32_t kind, title, help, examId;
  bool hasView;
};

// Which of the type record's callbacks the type gives.
namespace Has {
// Each value is 1 shifted by the position of its callback in the array of CallbacksOf: Load is
// entry 0 and so 1, Leave is entry 3 and so 8. The two lists have to change together, or the masks
// in the cases name the wrong callbacks.
enum : unsigned {
  Load = 1,
  BadFile = 2,
  Free = 4,
  Leave = 8,
  AppData = 16,
  Visitor = 32,
  Graphix = 64,
  NameHook = 128,
};
}  // namespace Has

struct TCase {
  const char *name;
  const TApp &record;
  const TPersistedTypeBase *stored;
  int32_t version;
  uint32_t examId, nameId, helpId, dataSize;
  int32_t varGroups, funcGroups;
  unsigned callbacks;
  TAppViewType firstView;
  std::vector<TRow> views;
};

// Folds which callbacks are non-null into one mask, so that a single comparison also catches a
// callback that should be absent. The Data Streamer gives only entries 2 and 3, OnFree and
// OnLeave, so its result is 4 + 8 = 12.
unsigned CallbacksOf(const TBaseApp &b) {
  const bool given[] = {b.Load != nullptr,         b.BadFileVersion != nullptr,     b.OnFree != nullptr,
                        b.OnLeave != nullptr,      b.GetAppDataCB != nullptr,       b.visitor != nullptr,
                        b.NewGraphixCB != nullptr, b.CanYouMakeSenseOfCB != nullptr};
  unsigned bits = 0;
  for (size_t i = 0; i < std::size(given); ++i)
    if (given[i]) bits |= 1u << i;
  return bits;
}

// Here -1 stands for no view opened yet, and it is put back before each OnStart. Without that a
// type that opens nothing would be judged by the view the type before it opened.
TAppViewType opened = TAppViewType(-1);
void RecordView(TAppViewType view, const wchar_t *, bool) { opened = view; }

TEST(CoreTypes, EachTypeKeepsItsRecordViewsAndFirstView) {
  constexpr uint32_t Preset = 0x5C4;
  const TCase cases[] = {
      {"Geometry",
       AppGeometry,
       GeometryPersistedType,
       16,
       117,
       9306,
       0x2459,
       672,
       2,
       0,
       Has::Load | Has::Free | Has::AppData | Has::Graphix | Has::NameHook,
       kViewPlot,
       {{0, 0x30, 122, 0, true},
        {1, 0x31, 118, 0, true},
        {2, 0x32, 123, 0, true},
        {3, 0x33, 0x13, 0, true},
        {4, 0x34, 120, 0, true}}},
      {"Spreadsheet",
       spreadsheet::AppSpreadsheet,
       spreadsheet::SheetRecord,
       6,
       216,
       0x1666,
       387,
       248,
       2,
       1,
       Has::Load | Has::BadFile | Has::Free | Has::AppData | Has::Visitor | Has::NameHook,
       kViewNum,
       {{0, 0x30, Preset, 16, false},
        {1, 0x30, Preset, 16, false},
        {2, 0x32, 216, 16, true},
        {3, 0x33, 0x13, 16, true},
        {4, 0x34, Preset, 16, false},
        {4, 0x34, Preset, 16, false}}},
      {"Data Streamer",
       AppDataStreamer,
       DataStreamer::TDataStreamer::persisted_type,
       0x11,
       275,
       7788,
       424,
       136,
       1,
       0,
       Has::Free | Has::Leave,
       kViewPlot,
       {{0, 0x30, Preset, 275, false},
        {1, 0x31, 425, 275, true},
        {2, 0x32, 426, 275, true},
        {3, 0x33, Preset, 275, true},
        {4, 0x30, Preset, 275, false},
        {5, 0x30, Preset, 275, false},
        {6, 0x1E03, Preset, 275, true}}},
  };
  const auto hooks = WindowHooks.calc.setAppView;
  // RecordView must be in place before the loop calls OnStart: it only notes the view it is asked
  // for, so the cases run one after the other without a real view change.
  WindowHooks.calc.setAppView = RecordView;
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    const TApp &r = c.record;
    ASSERT_NE(r.base, nullptr);
    const TBaseApp &b = *r.base;
    EXPECT_EQ(r.version, c.version);
    EXPECT_EQ(r.displayPrecision, 4);
    EXPECT_NE(r.data, nullptr);
    EXPECT_EQ(long(b.id), long(r.type));
    EXPECT_EQ(b.examId, c.examId);
    EXPECT_EQ(b.nameId, c.nameId);
    EXPECT_EQ(b.helpId, c.helpId);
    EXPECT_EQ(b.dataSize, c.dataSize);
    EXPECT_EQ(b.persistedType, c.stored);
    EXPECT_EQ(b.varGroupCount, c.varGroups);
    EXPECT_EQ(b.funcGroupCount, c.funcGroups);
    EXPECT_EQ(CallbacksOf(b), c.callbacks);
    EXPECT_EQ(b.names.nameHook, b.CanYouMakeSenseOfCB);
    // Fatal on a mismatch, because the loop below takes its bound from the expected rows and would
    // read past the end of a shorter view table. Rows are compared by position, since kinds may
    // repeat: the Spreadsheet has two rows of kind 4.
    ASSERT_EQ(size_t(b.viewCount), c.views.size());
    for (size_t i = 0; i < c.views.size(); ++i) {
      SCOPED_TRACE(i);
      const TView &v = b.views[i];
      const TRow &w = c.views[i];
      EXPECT_EQ(v.kind, w.kind);
      EXPECT_EQ(v.title, w.title);
      EXPECT_EQ(v.help, w.help);
      EXPECT_EQ(v.examId, w.examId);
      EXPECT_EQ(v.Start != nullptr, w.hasView);
      EXPECT_EQ(v.Exit != nullptr, w.hasView);
    }
    // The app opens its first view itself; the framework opens none.
    opened = TAppViewType(-1);
    ASSERT_NE(b.OnStart, nullptr);
    EXPECT_FALSE(b.OnStart(nullptr));
    EXPECT_EQ(opened, c.firstView);
  }
  WindowHooks.calc.setAppView = hooks;
}

}  // namespace
