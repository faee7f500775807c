// What the menus list of a Geometry app (the objects grouped by kind before the app's variables,
// the geometry commands in nine groups, one listing at a time, rows that follow renames and
// recall the objects), and the labels the Plot view writes beside the objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "calc/core/calc.h"
#include "objects/core/object.h"
#include "tests/support/harness_calc.h"
#include "ui/windows/desktop.h"

namespace {

// These tests start the Geometry app on a simulated calculator, feed it a construction as text,
// and check its menu listings and the labels in its plot. Start must run first, because Data and
// Ask work on whichever app is current. Listing tests send callbacks through Ask and read the
// returned group tables, which belong to the app until a release callback. The label test compares
// screen pixels before and after changing an object. App data is touched inside RunOnCalc, and
// WaitIdle lets drawing finish before pixels are read.
CApp *GeometryApp() {
  for (long i = 0; i < AppCount(); ++i)
    if (CApp *app = AppAt(i); app->record.type == GeometryAppType) return app;
  return nullptr;
}

TGeometry &Data() { return *GeometryDataOf(CurrentApp()); }

// Both pointers are in-out: out receives a table or a name, while row passes in the row a recall
// is about. The meaning of the result depends on the callback: a count, 1 for handled, or -1 for
// not answered.
long Ask(TBaseApp::TCallBackType type, void **out = nullptr, void **row = nullptr) {
  CApp *app = CurrentApp();
  return app->record.base->GetAppDataCB(app, type, out, 0, row);
}

// The titles of the listed groups with the names of their rows ("title:name name ..." each).
std::vector<std::wstring> Groups(long count) {
  void *out = nullptr;
  Ask(TBaseApp::VarGroupTable, &out);
  const auto *groups = static_cast<const TVarGroup *>(out);
  std::vector<std::wstring> shown;
  for (long g = 0; groups != nullptr && g < count; ++g) {
    std::wstring s = std::to_wstring(groups[g].titleId) + L":";
    // Three names per group at most, so a group holding GA to GE shows as "GA GB GC".
    for (long r = 0; r < groups[g].rows.count && r < 3; ++r) s += std::wstring(L" ") + groups[g].rows.rows[r].name;
    shown.push_back(s);
  }
  return shown;
}

class GeometryListing : public ::testing::Test {
 protected:
  void Start(const wchar_t *construction) {
    h.RunOnCalc([&](CCalc &calc) {
      CApp *app = GeometryApp();
      ASSERT_NE(app, nullptr);
      calc.StartApp(app, false, true, true);
      const wchar_t *p = construction;
      // FromText moves p past what it read. A newline, or text that gives no object, is stepped
      // over by one character; without that step the loop would stay in place.
      while (*p != 0)
        if (TGeometry::CGeoData::FromText(p, &Data()) == nullptr || *p == L'\n') ++p;
      Data().instructionChanged(0, false, true);
    });
    h.WaitIdle();
  }
  // Declared before h, so the folder is built first and outlives the harness.
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(GeometryListing, TheVarsMenuListsTheObjectsByKindBeforeTheAppVariables) {
  Start(
      L"GA:=point(1,1);\nGB:=segment(point(0,0),point(1,1));\nGC:=circle(point(0,0),1);\n"
      L"GD:=triangle(point(0,0),point(1,0),point(0,1));\nGE:=1+1;\n");
  h.RunOnCalc([](CCalc &) {
    ASSERT_EQ(Ask(TBaseApp::VarGroupCount), 7) << "five kinds and the two static groups";
    const std::vector<std::wstring> expected = {
        std::to_wstring(0x240A) + L": GC",       std::to_wstring(0x2409) + L": GD",
        std::to_wstring(0x2408) + L": GB",       std::to_wstring(0x2407) + L": GA",
        std::to_wstring(0x2406) + L": GA GB GC", std::to_wstring(0x200D) + L": Instruction DelInstruction Xmin"};
    std::vector<std::wstring> shown = Groups(7);
    // The last static group counts towards the 7, but its rows are not compared.
    shown.pop_back();
    EXPECT_EQ(shown, expected);
    // A row recalls its object and follows a rename while the listing lives.
    void *out = nullptr;
    Ask(TBaseApp::VarGroupTable, &out);
    // Group 3 is the one listing GA. The reference points into the listing, so it must not be used
    // after VarGroupRelease.
    const TZQVarFuncDef &row = static_cast<const TVarGroup *>(out)[3].rows.rows[0];
    TZQObj *value = row.evaluate(&row, nullptr, 0);
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(value->IsError());
    // A count of 0 means nobody holds the result, so the test deletes it.
    if (value->refCount == 0) value->Delete();
    // Renamed in place, GA to GZ, without asking for the table again.
    Data().GeoData[0]->name[1] = L'Z';
    EXPECT_EQ(std::wstring(row.name), L"GZ");
    void *recalled = nullptr;
    void *asked = const_cast<TZQVarFuncDef *>(&row);
    EXPECT_EQ(Ask(TBaseApp::VarRecallName, &recalled, &asked), 1);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t *>(recalled)), L"GZ");
    EXPECT_EQ(Ask(TBaseApp::VarGroupRelease), 1);
    EXPECT_EQ(Data().varsListing.groups, nullptr);
  });
}

TEST_F(GeometryListing, OneListingAtATimeAndTheCommandsInNineGroups) {
  Start(L"");
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Ask(TBaseApp::VarGroupCount), 2) << "an empty construction lists the static groups";
    // The variables listing still exists, so its 2 is returned, not the 9 command groups; hence
    // the release before asking again.
    EXPECT_EQ(Ask(TBaseApp::FuncGroupCount), 2) << "the listing that exists is answered";
    Ask(TBaseApp::VarGroupRelease);
    ASSERT_EQ(Ask(TBaseApp::FuncGroupCount), 9);
    void *out = nullptr;
    Ask(TBaseApp::FuncGroupTable, &out);
    const auto *groups = static_cast<const TVarGroup *>(out);
    ASSERT_NE(groups, nullptr);
    std::wstring first;
    for (long r = 0; r < groups[0].rows.count; ++r) first += std::wstring(groups[0].rows.rows[r].name) + L" ";
    EXPECT_NE(first.find(L"midpoint "), std::wstring::npos) << first;
    EXPECT_EQ(first.find(L"circle "), std::wstring::npos) << first;
    EXPECT_EQ(groups[3].titleId, 0x1406u);
    EXPECT_EQ(Ask(TBaseApp::FuncGroupRelease), 1);
    EXPECT_EQ(Ask(TBaseApp::VarKeyName), -1) << "not answered";
  });
}

TEST_F(GeometryListing, ObjectsAreLabelledWithTheirNamesUnlessHidden) {
  Start(L"GA:=point(2.5,3.5);\n");
  // The box right of GA's pixel (185, 75), where its label A goes.
  const auto box = [&] {
    std::vector<unsigned> pixels;
    for (long x = 188; x < 200; ++x)
      for (long y = 70; y < 90; ++y) pixels.push_back(h.Pixel(x, y));
    return pixels;
  };
  const std::vector<unsigned> labelled = box();
  h.RunOnCalc([](CCalc &) {
    Data().GeoData[0]->BitField1 |= GeoLabelHidden;
    // Changing the flag directly draws nothing, so a repaint is requested.
    Data().plotView->flags |= Cwindow::kRepaint;
  });
  h.WaitIdle();
  const std::vector<unsigned> hidden = box();
  long differ = 0;
  for (size_t i = 0; i < labelled.size(); ++i) differ += labelled[i] != hidden[i] ? 1 : 0;
  EXPECT_GT(differ, 3) << "the label's pixels go with it";
  h.RunOnCalc([](CCalc &) {
    // The label is allowed again, so only the empty name can keep it away.
    Data().GeoData[0]->BitField1 &= uint8_t(~GeoLabelHidden);
    Data().GeoData[0]->name[0] = 0;
    Data().plotView->flags |= Cwindow::kRepaint;
  });
  h.WaitIdle();
  EXPECT_EQ(box(), hidden) << "an object without a name has no label";
}

}  // namespace
