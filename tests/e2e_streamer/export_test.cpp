// The Data Streamer's export and capture on a running calculator with the simulated box on the
// fake clock: a ramp recorded, stopped and exported by keys into the two-variable statistics
// app's columns; a captured row; the checks of the column numbers and of the target's name; the
// trigger's line; the experiment dialog's limits.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "apps/streamer/probes.h"
#include "apps/streamer/streamer_export.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "decimal/convert.h"
#include "io/sensor_box_sim.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "io/streamer_port.h"
#include "runtime/resfile.h"
#include "tests/e2e_streamer/streamer_session.h"
#include "tests/support/explorer_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/dialog/dialog.h"
#include "widgets/eqlist/eq_list.h"

namespace {

using streamer::Streamer;

using streamertest::String;

class StreamerExport : public streamertest::CStreamerSession {
 protected:
  ~StreamerExport() override {
    h.PostKey(K_Home);
    h.WaitIdle();
    DataStreamer::SetStatAppName(DataStreamer::kDefaultStatApp);
  }

  void StartApp() {
    h.PostKey(K_Home);
    h.WaitIdle();
    h.RunOnCalc([](CCalc& calc) { calc.StartApp(explorersession::FindApp(L"Data Streamer"), true, true, false); });
    h.WaitIdle();
  }
  // A ramp on port 0 recorded for the time given, then stopped by the start/stop key.
  void Record(uint32_t ms, const char* setting = "ramp") {
    Plug(setting);
    StartApp();
    Run(1000);
    softkeys::Tap(h, 5);
    Run(ms);
    softkeys::Tap(h, 5);
    Run(200);
    h.RunOnCalc([](CCalc&) {
      ASSERT_NE(Streamer(), nullptr);
      ASSERT_TRUE(Streamer()->stopped);
      ASSERT_GT(Streamer()->GetCount(), 100);
    });
  }
  // The printed value of an entry evaluated on the calculator's thread.
  std::wstring Value(const std::wstring& text) {
    std::wstring v;
    h.RunOnCalc([&](CCalc&) { v = explorersession::Value(text); });
    return v;
  }
  long Size(const std::wstring& column) {
    long n = -1;
    h.RunOnCalc([&](CCalc&) {
      zqObj v(EvalText(column.c_str()));
      n = !v.IsDefault() && v->Kind() == ZQObjList ? v->List()->Length() : -1;
    });
    return n;
  }
  double Element(const std::wstring& column, long k) {
    const std::wstring text = Value(column + L"(" + std::to_wstring(k + 1) + L")");
    return std::wcstod(text.c_str(), nullptr);
  }
};

// STOP, EXPRT, the page arrow, OK, OK: the time and the ramp's values in C1 and C2 of the
// two-variable app, n elements each, the times rising from about the first interval's centre.
TEST_F(StreamerExport, ARampExportedByKeysFillsTheColumns) {
  Record(5000);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(softkeys::Label(4), String(7750)); });
  softkeys::Tap(h, 4);
  long n = 0;
  double expected = 0;
  h.RunOnCalc([&](CCalc&) {
    EXPECT_EQ(Streamer()->exportCount, 100);
    EXPECT_EQ(softkeys::Label(4), String(7778));
    n = Streamer()->GetExportCount();
    const long left = Streamer()->GetLeftExportBound(), span = Streamer()->GetRightExportBound() - left;
    expected = Streamer()->PointToExtendedTime(left + span / (2 * n)) / 10000.0;
  });
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(softkeys::Label(5), String(3)); });
  softkeys::Tap(h, 5);
  h.RunOnCalc([](CCalc&) {
    auto* list = dynamic_cast<CEQList*>(Desktop->keyTarget);
    ASSERT_NE(list, nullptr) << "the export list";
    // Each row: its header, then its value to the right of it.
    for (long row = 0; row < 6; ++row) {
      EXPECT_GT(list->CellX(row, 2), list->CellX(row, 1)) << row;
      EXPECT_GT(list->CellWidth(row, 2), 20) << row;
    }
  });
  EXPECT_EQ(h.KeyTargetText(), L"Zudadovazu 2Zez");
  h.PostKey(K_Down);
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText(), L"C1");
  softkeys::Tap(h, 6);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), n);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C2"), n);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C3"), 0) << "no probe on port 1: nothing exported";
  const double firstTime = Element(L"Zudadovazu_2Zez.C1", 0);
  EXPECT_GT(firstTime, 0.0);
  for (long k = 1; k < n; k += 9) {
    EXPECT_GT(Element(L"Zudadovazu_2Zez.C1", k), Element(L"Zudadovazu_2Zez.C1", k - 1));
    EXPECT_GE(Element(L"Zudadovazu_2Zez.C2", k), Element(L"Zudadovazu_2Zez.C2", k - 1));
  }
  EXPECT_LT(Element(L"Zudadovazu_2Zez.C2", 0), Element(L"Zudadovazu_2Zez.C2", n - 1)) << "the ramp rises";
  EXPECT_NEAR(firstTime, expected, 0.002) << "about the first interval's centre";
}

// Every channel with a probe fills its column, the fourth too, whichever ports the probes are on,
// for a two- or a one-variable target and after a long run; a channel without a probe fills
// nothing, whatever its check box. The export goes by keys: EXPRT, the page arrow, OK, OK.
struct TChannelCase {
  const char* setting;
  long sizes[5];  // C1 (the time) to C5 (channel 4); -1 for the export's point count
  bool oneVariable = false;
  uint32_t ms = 3000;
};

class StreamerExportChannels : public StreamerExport, public ::testing::WithParamInterface<TChannelCase> {};

TEST_P(StreamerExportChannels, EveryChannelWithAProbeIsExported) {
  const TChannelCase& c = GetParam();
  std::wstring target = L"Zudadovazu_2Zez.C";
  if (c.oneVariable) {
    h.RunOnCalc([](CCalc&) { ASSERT_TRUE(AppCore.appendApp(new CApp(2, L"Ones"))); });
    target = L"Ones.D";
  }
  Record(c.ms, c.setting);
  h.RunOnCalc([&](CCalc&) {
    if (c.oneVariable) DataStreamer::SetStatAppName(L"Ones");
    for (auto& column : DataStreamer::Current()->columns) column.flags &= uint8_t(~2u);  // every box ticked
  });
  softkeys::Tap(h, 4);
  long n = 0;
  h.RunOnCalc([&](CCalc&) { n = Streamer()->GetExportCount(); });
  ASSERT_GT(n, 0);
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 5);
  softkeys::Tap(h, 6);
  for (long e = 0; e < 5; ++e)
    EXPECT_EQ(Size(target + std::to_wstring(e + 1)), c.sizes[e] < 0 ? n : c.sizes[e]) << "column " << e + 1;
}

// The fourth channel's box unticked and ticked again in the export list: its column fills.
TEST_F(StreamerExport, TheFourthChannelTickedInTheListIsExported) {
  Record(3000, "ramp,sine,2128,ramp");
  softkeys::Tap(h, 4);
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 5);
  for (int k = 0; k < 5; ++k) h.PostKey(K_Down);
  h.WaitIdle();
  long n = 0;
  h.RunOnCalc([&](CCalc&) {
    auto* list = dynamic_cast<CEQList*>(Desktop->keyTarget);
    ASSERT_NE(list, nullptr);
    list->Check();
    EXPECT_NE(DataStreamer::Current()->columns[4].flags & 2, 0) << "the list's row 5 is channel 4";
    list->Check();
    EXPECT_EQ(DataStreamer::Current()->columns[4].flags & 2, 0);
    n = Streamer()->GetExportCount();
  });
  softkeys::Tap(h, 6);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C5"), n);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C4"), n);
}

INSTANTIATE_TEST_SUITE_P(Boxes, StreamerExportChannels,
                         ::testing::Values(TChannelCase{"ramp,ramp,ramp,ramp", {-1, -1, -1, -1, -1}},
                                           TChannelCase{"none,ramp,ramp,ramp", {-1, 0, -1, -1, -1}},
                                           TChannelCase{"ramp,ramp,none,ramp", {-1, -1, -1, 0, -1}},
                                           TChannelCase{"ramp,sine,2128", {-1, -1, -1, -1, 0}},
                                           TChannelCase{"none,ramp,sine,2128", {-1, 0, -1, -1, -1}, true},
                                           TChannelCase{"ramp,sine,2128,ramp", {-1, -1, -1, -1, -1}, true},
                                           TChannelCase{"none,ramp,sine,2128", {-1, 0, -1, -1, -1}, false, 20000}));

// The target app opens after the export (option bit 0, set by default).
TEST_F(StreamerExport, TheTargetAppOpensAfterTheExport) {
  Record(3000);
  softkeys::Tap(h, 4);
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 5);
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc&) {
    CApp* app = CurrentApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->record.type, 3);
  });
  EXPECT_EQ(Value(L"SIZE(C1)"), Value(L"SIZE(C2)"));
}

TEST_F(StreamerExport, TraceThenAddAppendsOneRow) {
  Record(3000);
  h.RunOnCalc([](CCalc&) {
    EXPECT_EQ(Streamer()->arrowMode, 2);
    EXPECT_EQ(softkeys::Label(6), L"\u25B6");
  });
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(softkeys::Label(4), String(7758)); });
  softkeys::Tap(h, 4);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 1);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C2"), 1);
  softkeys::Tap(h, 4);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 2);
}

// Column names: blanks as "_", ".D" for a one-variable target, column number 9 as digit 0; the
// French default still targets the built-in two-variable app.
TEST_F(StreamerExport, ColumnNames) {
  StartApp();
  h.RunOnCalc([](CCalc&) {
    EXPECT_EQ(DataStreamer::ColumnName(0), L"Zudadovazu_2Zez.C1");
    EXPECT_EQ(DataStreamer::ColumnName(4), L"Zudadovazu_2Zez.C5");
    DataStreamer::Current()->columns[1].column = 9;
    EXPECT_EQ(DataStreamer::ColumnName(1), L"Zudadovazu_2Zez.C0");
    CApp* app = new CApp(2, L"My Stats");
    ASSERT_TRUE(AppCore.appendApp(app));
    DataStreamer::SetStatAppName(L"My Stats");
    EXPECT_EQ(DataStreamer::ColumnName(0), L"My_Stats.D1");
  });
}

// A column row's value chooser lists the columns by their labels; the one chosen by keys is set on
// the row the chooser was opened for, after the chooser has gone.
TEST_F(StreamerExport, AColumnChosenFromTheDropDownIsSetOnItsRow) {
  Record(2000);
  h.RunOnCalc([](CCalc&) {
    CEQList* list = DataStreamer::OpenExportList();
    ASSERT_NE(list, nullptr);
    const TEQListItem* cell = list->Definition()->GetEqListItem(1, 2);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->dropDown, nullptr);
    EXPECT_EQ(cell->currentChoice(1, 2), 0);
    CChoose2* chooser = cell->dropDown(list, 1, 2);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetNbObjs(), 10);
    const auto* item = static_cast<const TChoose2Item*>(chooser->GetNthItem(2));
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text(chooser, 2), L"C3");
  });
  h.WaitIdle();
  h.PostKey(K_Down);
  h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc&) {
    auto* list = dynamic_cast<CEQList*>(Desktop->keyTarget);
    ASSERT_NE(list, nullptr) << "the export list again";
    EXPECT_EQ(list->Definition()->GetEqListItem(1, 2)->currentChoice(1, 2), 2);
    EXPECT_EQ(int(DataStreamer::Current()->columns[0].column), 2);
  });
}

// Two equal column numbers (one of them excluded) block the export: message 7786, nothing stored.
TEST_F(StreamerExport, EqualColumnNumbersStoreNothing) {
  Record(2000);
  h.RunOnCalc([](CCalc&) {
    DataStreamer::TDataStreamer* r = DataStreamer::Current();
    r->columns[3].column = 0;
    r->columns[3].flags |= 2;
    Streamer()->InitializeExport();
    EXPECT_FALSE(DataStreamer::ExportToColumns());
    auto* box = dynamic_cast<CMessageBox*>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
  });
  EXPECT_NE(h.KeyTargetText().find(String(7786)), std::wstring::npos);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 0);
}

// A target name that came from outside and is no name: nothing is evaluated, nothing stored.
TEST_F(StreamerExport, ATargetNameThatIsNoNameEvaluatesNothing) {
  Record(2000);
  h.RunOnCalc([](CCalc&) {
    const CApp* before = CurrentApp();
    DataStreamer::SetStatAppName(L"A)+STARTAPP(\"X\")+(B");
    EXPECT_FALSE(DataStreamer::IsColumnName(DataStreamer::ColumnName(0)));
    EXPECT_EQ(DataStreamer::ColumnSize(0), -1);
    Streamer()->InitializeExport();
    EXPECT_FALSE(DataStreamer::ExportToColumns());
    EXPECT_EQ(CurrentApp(), before) << "no app was started";
  });
  EXPECT_NE(h.KeyTargetText().find(String(7682)), std::wstring::npos);
}

// The entry list's OK with columns of unequal length asks (7787); OK empties them.
TEST_F(StreamerExport, UnequalColumnsAreAskedAboutAndEmptied) {
  Record(2000);
  h.RunOnCalc([](CCalc&) {
    // One row into both columns, one more into the time column alone.
    DataStreamer::CaptureCursorValues();
    DataStreamer::TDataStreamer* r = DataStreamer::Current();
    r->columns[1].flags |= 2;
    DataStreamer::CaptureCursorValues();
    r->columns[1].flags &= uint8_t(~2u);
  });
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 2);
  h.RunOnCalc([](CCalc&) { DataStreamer::OpenEntryList(); });
  h.WaitIdle();
  softkeys::Tap(h, 6);
  EXPECT_NE(h.KeyTargetText().find(String(7787)), std::wstring::npos);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 0);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C2"), 0);
}

// Cancel in the sampling dialog restores the count and both bounds.
TEST_F(StreamerExport, SamplingCancelRestores) {
  Record(3000);
  softkeys::Tap(h, 4);
  long count = 0, left = 0, right = 0;
  h.RunOnCalc([&](CCalc&) {
    count = Streamer()->exportCount;
    left = Streamer()->GetLeftExportBound();
    right = Streamer()->GetRightExportBound();
    DataStreamer::OpenExportSamplingDialog();
    auto* d = Cdialog::GetFocusedDialog();
    ASSERT_NE(d, nullptr);
    const zqreal v = streamer::MsToSeconds(0);
    zqreal points{};
    fi64ToZQ(50, &points);
    d->ChangeEditFieldValue(0, &points);
    d->ChangeEditFieldValue(1, &v);
    EXPECT_EQ(Streamer()->exportLeft, 0);
    EXPECT_EQ(Streamer()->exportCount, 50);
    d->OkCancel(false);
  });
  h.WaitIdle();
  // The bounds come back through their times in seconds: within a point.
  h.RunOnCalc([&](CCalc&) {
    EXPECT_EQ(Streamer()->exportCount, count);
    EXPECT_NEAR(Streamer()->GetLeftExportBound(), left, 1);
    EXPECT_NEAR(Streamer()->GetRightExportBound(), right, 1);
  });
}

// While the trigger holds, its line lies across the window on the level's row.
TEST_F(StreamerExport, TheTriggerLineOnTheLevelsRow) {
  Plug("ramp");
  StartApp();
  Run(1000);
  softkeys::Tap(h, 5);
  Run(2000);
  h.RunOnCalc([](CCalc&) {
    ASSERT_GT(Streamer()->GetCount(), 0);
    EXPECT_EQ(softkeys::Label(4), String(7751));
  });
  softkeys::Tap(h, 4);
  long row = -1, top = 0;
  h.RunOnCalc([&](CCalc&) {
    ASSERT_TRUE(Streamer()->driver->triggerArmed);
    EXPECT_EQ(Streamer()->triggerMode, 1) << "rising by default";
    EXPECT_EQ(Streamer()->exportFilter, 4);
    Streamer()->triggerLevel = 1500;
    row = CStreamerPlot::ValueToPixel(*Streamer()->GetActiveBlock(), 1500);
    top = Streamer()->plot->y;
  });
  Run(100);
  const unsigned cursor = ThemeColour(kThemeSelection) & 0xFFFFFF;
  EXPECT_EQ(h.Pixel(160, top + row) & 0xFFFFFF, cursor);
  EXPECT_EQ(h.Pixel(300, top + row) & 0xFFFFFF, cursor);
}

// The experiment dialog's limits: 10 and 999 samples taken, 9, 1000 and 10.5 refused, a length
// of 0 refused; Cancel turns the experiment off and still shows the Plot view.
TEST_F(StreamerExport, ExperimentDialogLimitsAndCancel) {
  Plug("2128");
  StartApp();
  Run(500);
  // The Views key lists the Experiment view first.
  h.PostKey(K_View);
  h.WaitIdle();
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc&) {
    Cdialog* d = Cdialog::GetFocusedDialog();
    ASSERT_NE(d, nullptr);
    struct {
      long field;
      double value;
      bool taken;
    } const cases[] = {{1, 10, true},    {1, 999, true}, {1, 9, false}, {1, 1000, false},
                       {1, 10.5, false}, {0, 0, false},  {0, 2.5, true}};
    for (const auto& c : cases) {
      zqreal v{};
      fDoubleToZQ(c.value, &v);
      TDialogEventCallBack cb;
      cb.real = v;
      d->error = 0;
      d->Send(kDlgEvAcceptEdit, DialogFieldId(kFieldEdit, c.field), &cb);
      EXPECT_EQ(d->error == 0, c.taken) << c.field << " " << c.value;
    }
    d->OkCancel(false);
  });
  h.WaitIdle();
  h.RunOnCalc([](CCalc&) {
    ASSERT_NE(Streamer(), nullptr);
    EXPECT_FALSE(Streamer()->experimentOn);
    EXPECT_NE(Streamer()->plot, nullptr) << "the Plot view";
  });
}

// With one active port the channel key is blank and beeps; the Numeric running time cycles.
TEST_F(StreamerExport, ChannelKeyBlankWithOnePortAndTheRunningTimeCycles) {
  Plug("2128");
  StartApp();
  Run(1000);
  static long beeps;
  beeps = 0;
  h.RunOnCalc([](CCalc&) {
    WindowHooks.calc.warning = [] { ++beeps; };
    EXPECT_EQ(softkeys::Label(1), L"");
  });
  softkeys::Tap(h, 1);
  EXPECT_EQ(beeps, 1);
  h.PostKey(K_Num);
  h.WaitIdle();
  std::wstring seen;
  for (int k = 0; k < 4; ++k) {
    h.RunOnCalc([&](CCalc&) { seen += softkeys::Label(4) + L" "; });
    softkeys::Tap(h, 4);
  }
  EXPECT_EQ(seen, L"1s 1.5s 0.5s 1s ");
}

// The Numeric view's capture: with the capture mode on it asks for the time value, unless the
// time is excluded, when it stores at once; while not collecting it beeps.
TEST_F(StreamerExport, NumericCaptureAsksOnlyForAnIncludedTime) {
  Plug("ramp");
  StartApp();
  Run(1000);
  h.PostKey(K_Num);
  h.WaitIdle();
  static long beeps;
  beeps = 0;
  h.RunOnCalc([](CCalc&) { WindowHooks.calc.warning = [] { ++beeps; }; });
  softkeys::Tap(h, 1);
  EXPECT_EQ(beeps, 1) << "not collecting";
  softkeys::Tap(h, 5);
  // The first readings come once the box is set up at the meter's pace.
  Run(6000);
  h.RunOnCalc([](CCalc&) {
    ASSERT_TRUE(Streamer()->collecting);
    DataStreamer::TDataStreamer* r = DataStreamer::Current();
    r->options |= 2;
    r->columns[0].flags |= 2;
  });
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(Cdialog::GetFocusedDialog(), nullptr) << "stored at once"; });
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C2"), 1);
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 0);
  h.RunOnCalc([](CCalc&) { DataStreamer::Current()->columns[0].flags &= uint8_t(~2u); });
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc&) { ASSERT_NE(Cdialog::GetFocusedDialog(), nullptr) << "the time value is asked for"; });
  h.PostText(L"7");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C1"), 1);
  EXPECT_EQ(Value(L"Zudadovazu_2Zez.C1(1)"), L"7");
  EXPECT_EQ(Size(L"Zudadovazu_2Zez.C2"), 2);
}

// START in the Numeric view, then Add while the boxes still show "--" (the box is set up at the
// meter's pace, so the first readings come seconds later): no row is captured, none of the
// channels stores the no-value marker as a reading, and the key beeps. Once the readings come the
// same key captures one whole row.
TEST_F(StreamerExport, AddBeforeTheFirstReadingsStoresNothing) {
  Plug("ramp,sine,2128");
  StartApp();
  Run(1000);
  h.PostKey(K_Num);
  h.WaitIdle();
  static long beeps;
  beeps = 0;
  h.RunOnCalc([](CCalc&) { WindowHooks.calc.warning = [] { ++beeps; }; });
  softkeys::Tap(h, 5);
  Run(500);
  h.RunOnCalc([](CCalc&) {
    ASSERT_TRUE(Streamer()->collecting);
    for (long p = 0; p < 3; ++p) EXPECT_EQ(Streamer()->portAverage[p], streamer::kNoReading) << "no reading yet";
  });
  EXPECT_NE(h.KeyTargetText().find(L"--"), std::wstring::npos) << "the boxes show no value";
  softkeys::Tap(h, 1);
  EXPECT_EQ(beeps, 1);
  static const wchar_t* const kColumns[] = {L"Zudadovazu_2Zez.C1", L"Zudadovazu_2Zez.C2", L"Zudadovazu_2Zez.C3",
                                            L"Zudadovazu_2Zez.C4"};
  for (const wchar_t* column : kColumns) EXPECT_EQ(Size(column), 0) << char(std::wstring(column).back());
  Run(6000);
  softkeys::Tap(h, 1);
  EXPECT_EQ(beeps, 1);
  for (const wchar_t* column : kColumns) EXPECT_EQ(Size(column), 1) << char(std::wstring(column).back());
  EXPECT_NE(Value(L"Zudadovazu_2Zez.C4(1)"), L"25.0758") << "not the no-value marker converted";
}

// An experiment set up in its dialog: the Plot view shows its length; started, it ends by itself
// with its export range selected and the export pages shown.
TEST_F(StreamerExport, AnExperimentSetUpInItsDialogEndsByItself) {
  Plug("2128");
  StartApp();
  Run(1000);
  h.PostKey(K_View);
  h.WaitIdle();
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc&) {
    Cdialog* d = Cdialog::GetFocusedDialog();
    ASSERT_NE(d, nullptr);
    d->OkCancel(true);
  });
  h.WaitIdle();
  Run(200);
  h.RunOnCalc([](CCalc&) {
    ASSERT_NE(Streamer()->plot, nullptr);
    EXPECT_TRUE(Streamer()->experimentOn);
    EXPECT_EQ(Streamer()->experimentExportCount, 100u);
    EXPECT_EQ(Streamer()->windowTimeLabel, 5000) << "the default length of 5 s";
  });
  softkeys::Tap(h, 5);
  Run(7000);
  h.RunOnCalc([](CCalc&) {
    EXPECT_FALSE(Streamer()->collecting);
    EXPECT_EQ(Streamer()->exportCount, 100);
    EXPECT_EQ(Streamer()->markMode, 2);
    EXPECT_EQ(softkeys::Label(5), String(7781)) << "the export pages, the right bound marked";
  });
}

}  // namespace

namespace {

void StartStreamer(CCalcHarness& h) {
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc& calc) { calc.StartApp(explorersession::FindApp(L"Data Streamer"), true, true, false); });
  h.WaitIdle();
}

// The target app chosen for the export is kept with the app's file: after a restart the columns
// still go to it.
TEST(StreamerExportTarget, TheTargetAppSurvivesARestart) {
  CCalcFolder folder;
  {
    CCalcHarness h;
    StartStreamer(h);
    h.RunOnCalc([](CCalc& calc) {
      ASSERT_NE(explorersession::FindApp(L"Dudizivivo 1Ver"), nullptr);
      DataStreamer::SetStatAppName(L"Dudizivivo 1Ver");
      EXPECT_EQ(DataStreamer::ColumnName(1), L"Dudizivivo_1Ver.D2");
      EXPECT_NE(CurrentApp()->state & AppStateSave, 0u) << "the change is saved";
      ASSERT_TRUE(SaveAllCalcData(calc));
    });
  }
  // The Data Streamer's own files hold the name.
  std::string stored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path("")))
    if (entry.is_regular_file() && entry.path().string().find("Streamer") != std::string::npos) {
      std::ifstream file(entry.path(), std::ios::binary);
      stored += std::string(std::istreambuf_iterator<char>(file), {});
    }
  std::string name16;
  for (char c : std::string("Dudizivivo 1Ver")) name16 += std::string{c, '\0'};
  EXPECT_NE(stored.find(name16), std::string::npos) << "the target's name in the app's file";
  CCalcHarness h;
  StartStreamer(h);
  h.RunOnCalc([](CCalc&) {
    EXPECT_EQ(DataStreamer::StatAppName(), L"Dudizivivo 1Ver");
    EXPECT_EQ(DataStreamer::ColumnName(1), L"Dudizivivo_1Ver.D2");
  });
}

// A damaged app file whose data record holds a second block, with a target name of its own: the
// app keeps the first block's name, and the second block is given up whole, its name too (the
// leak checker of the test build sees a name left behind).
TEST(StreamerExportTarget, ASecondStoredBlockIsGivenUpWithItsName) {
  CCalcFolder folder;
  {
    CCalcHarness h;
    StartStreamer(h);
    h.RunOnCalc([](CCalc& calc) {
      ASSERT_NE(explorersession::FindApp(L"Dudizivivo 1Ver"), nullptr);
      DataStreamer::SetStatAppName(L"Dudizivivo 1Ver");
      ASSERT_TRUE(SaveAllCalcData(calc));
    });
  }
  std::string name16, other16;
  for (char c : std::string("Dudizivivo 1Ver")) name16 += std::string{c, '\0'};
  for (char c : std::string("Fupizivivo 2Ver")) other16 += std::string{c, '\0'};
  bool damaged = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path(""))) {
    if (!entry.is_regular_file() || entry.path().string().find("Streamer") == std::string::npos) continue;
    std::string bytes;
    {
      std::ifstream file(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    if (bytes.find(name16) == std::string::npos) continue;
    // The records follow the 12-byte header, each a 32-bit length (its key and body) and a key;
    // the data record, last, holds the block as a 32-bit length and its member records.
    size_t pos = 12, last = std::string::npos;
    while (pos + 8 <= bytes.size()) {
      uint32_t length = 0;
      std::memcpy(&length, bytes.data() + pos, 4);
      ASSERT_GE(length, 4u);
      last = pos;
      pos += 4 + length;
    }
    ASSERT_EQ(pos, bytes.size());
    ASSERT_NE(last, std::string::npos);
    std::string block = bytes.substr(last + 8);
    ASSERT_NE(block.find(name16), std::string::npos);
    block.replace(block.find(name16), name16.size(), other16);
    bytes += block;
    const uint32_t length = uint32_t(bytes.size() - last - 4);
    std::memcpy(bytes.data() + last, &length, 4);
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes;
    damaged = true;
  }
  ASSERT_TRUE(damaged) << "the app's file holds the target's name";
  CCalcHarness h;
  StartStreamer(h);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(DataStreamer::StatAppName(), L"Dudizivivo 1Ver"); });
}

}  // namespace
