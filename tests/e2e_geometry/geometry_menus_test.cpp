// The Geometry app's menus and the changes made in its lists, driven by keys and taps: edits of
// the Symbolic view are saved, the confirmation of a deletion works from its soft keys, the lists
// and the Plot view reach every command group, function graphs follow the window, and Shift+Symb
// opens the app's mode page.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/app_mode_page.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_list.h"
#include "apps/geometry/geometry_plot.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "cas/app_cas.h"
#include "kit/menus/menu_id.h"
#include "objects/core/casfunctions.h"
#include "objects/language/eval_text.h"
#include "runtime/resfile.h"
#include "tests/e2e_geometry/geometry_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"
#include "tests/support/soft_keys.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

TGeometry &Data() { return *GeometryDataOf(CurrentApp()); }

std::wstring Names() {
  std::wstring s;
  for (long i = 0; i < Data().Count(); ++i) s += std::wstring(Data().GeoData[i]->name) + L" ";
  return s;
}

CChoose2 *Chooser() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

// The texts of the entries of the chooser that has the keys.
std::wstring Entries() {
  std::wstring s;
  if (CChoose2 *c = Chooser())
    for (long k = 0; k < c->GetNbObjs(); ++k) s += std::wstring(c->GetNthItemText(k)) + L"|";
  return s;
}

class GeometryMenus : public CGeometrySession {
 protected:
  // The construction of the lines, then the view of the key opened.
  void Open(const wchar_t *construction, long key) {
    h->RunOnCalc([&](CCalc &) {
      TGeometry &g = Data();
      const wchar_t *p = construction;
      while (*p != 0)
        if (TGeometry::CGeoData::FromText(p, &g) == nullptr || *p == L'\n') ++p;
      g.instructionChanged(0, false, true);
    });
    Keys({key});
  }
  void Keys(std::initializer_list<long> keys) {
    for (long k : keys) h->PostKey(k);
    h->WaitIdle();
  }
  void Type(const wchar_t *text) {
    h->PostText(text);
    h->WaitIdle();
  }
  // Soft key n (1 to 6) tapped.
  void TapSoftKey(long n) { softkeys::Tap(*h, n); }
};

TEST_F(GeometryMenus, WhatTheSymbolicViewAddsAndRenamesIsSavedAtQuit) {
  Open(L"GA:=point(1,2);\nGB:=point(3,4);\n", K_Symb);
  h->RunOnCalc([](CCalc &) { CurrentApp()->Save(); });
  // A point typed on the new row, and GA renamed.
  Keys({KS_Down});
  Type(L"point(7,7)");
  Keys({K_Enter, KS_Up, KS_Left, K_Right, K_Right});
  Type(L"Pt");
  Keys({K_Enter});
  h->RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(Names(), L"Pt GB GC ");
    EXPECT_TRUE(CurrentApp()->state & AppStateSave) << "the app is marked changed";
    ASSERT_TRUE(SaveAllCalcData(calc));
  });
  h.reset();
  Start();
  h->RunOnCalc([](CCalc &) { EXPECT_EQ(Names(), L"Pt GB GC ") << "both changes are there after a restart"; });
}

// What the Plot view changes after the app was saved (an idle save does that while the view is
// open) is saved at quit: a window panned by a finger, a selected point moved by an arrow.
TEST_F(GeometryMenus, WhatThePlotViewChangesAfterASaveIsSavedAtQuit) {
  struct Case {
    const char *what;
    void (*change)(CCalcHarness &h);
    double (*read)();
  };
  const Case cases[] = {
      {"a pan",
       [](CCalcHarness &h) {
         h.Touch(60, 200, 0);
         for (long x = 70; x <= 120; x += 10) h.Touch(x, 200, 0);
         h.Release(0);
       },
       [] { return Data().dims[0].window_xmin[0]; }},
      {"a moved point",
       [](CCalcHarness &h) {
         h.RunOnCalc([](CCalc &) { Data().GeoData[0]->selectionFlags |= GeoSelected; });
         h.PostKey(K_Right);
       },
       [] { return Data().GeoData[0]->displayData[0]->plot[0]; }},
  };
  for (const Case &c : cases) {
    Open(L"GA:=point(1,2);\n", K_Plot);
    double before = 0, after = 0;
    h->RunOnCalc([&](CCalc &) {
      CurrentApp()->Save();
      before = c.read();
    });
    c.change(*h);
    h->WaitIdle();
    h->RunOnCalc([&](CCalc &calc) {
      after = c.read();
      ASSERT_NE(after, before) << c.what << " changed the app";
      EXPECT_TRUE(CurrentApp()->state & AppStateSave) << c.what << ": the app is marked changed";
      ASSERT_TRUE(SaveAllCalcData(calc));
    });
    h.reset();
    Start();
    Keys({K_Plot});
    h->RunOnCalc([&](CCalc &) { EXPECT_DOUBLE_EQ(c.read(), after) << c.what << " after a restart"; });
    h->RunOnCalc([](CCalc &) { Data().Reset(); });
  }
}

TEST_F(GeometryMenus, TheConfirmationOfADeletionDeletesWhenItsOkIsTapped) {
  Open(L"GA:=point(0,0);\nGB:=circle(GA,1);\nGC:=element(GB,1);\nGD:=point(5,5);\n", K_Symb);
  Keys({KS_Up, K_Bksp});
  h->RunOnCalc([](CCalc &) {
    ASSERT_NE(Chooser(), nullptr) << "the confirmation list is open";
    EXPECT_EQ(Chooser()->GetNbObjs(), 3);
  });
  // GC unchecked takes what it needs with it; checked again it goes alone. OK tapped: GC goes,
  // the unchecked GA and GB stay with GD.
  Keys({K_Down, K_Down, K_Enter, K_Enter});
  h->RunOnCalc([](CCalc &) {
    CChoose2 *c = Chooser();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(!c->IsMarked(0) && !c->IsMarked(1) && c->IsMarked(2));
  });
  TapSoftKey(6);
  h->RunOnCalc([](CCalc &) {
    EXPECT_EQ(Chooser(), nullptr) << "the list closed";
    EXPECT_EQ(Names(), L"GA GB GD ");
  });
}

TEST_F(GeometryMenus, TheSelectionListsSoftKeysActOnItWhenTapped) {
  // Two objects near the pointer: Backspace in the Plot view lists both, Check all deletes both.
  Open(L"GA:=point(0,0);\nGB:=point(0,0);\nGC:=point(5,5);\n", K_Plot);
  h->RunOnCalc([](CCalc &) {
    TGeometry &g = Data();
    g.GeoData[0]->selectionFlags |= GeoSelected;
    g.GeoData[1]->selectionFlags |= GeoSelected;
  });
  Keys({K_Bksp});
  h->RunOnCalc([](CCalc &) { ASSERT_NE(Chooser(), nullptr) << "the confirmation list is open"; });
  TapSoftKey(6);
  h->RunOnCalc([](CCalc &) { EXPECT_EQ(Names(), L"GC "); });
}

TEST_F(GeometryMenus, TheListsCommandKeyOffersTheirGroupsAndTheEditLineTheNames) {
  Open(L"GA:=point(1,2);\nGB:=point(3,4);\n", K_Symb);
  TapSoftKey(1);
  std::wstring groups;
  h->RunOnCalc([&](CCalc &) { groups = Entries(); });
  const std::wstring symbGroups = groups;
  long count = 0;
  for (wchar_t c : groups) count += c == L'|';
  EXPECT_EQ(count, 6) << "groups 1 to 6 in the Symbolic view";
  // Into the first group, a command chosen: the edit of a new row starts with it.
  Keys({K_Enter});
  std::wstring first;
  h->RunOnCalc([&](CCalc &) { first = Entries(); });
  EXPECT_NE(first.find(L"midpoint|"), std::wstring::npos) << first;
  Keys({K_Enter});
  h->RunOnCalc([](CCalc &) {
    CCommandLine *line = TheCommandLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(Desktop->keyTarget == line) << "the command started an edit";
    const wchar_t *text = line->GetText(false, false);
    EXPECT_FALSE(text == nullptr || text[0] == 0);
    line->Clear();
  });
  // The edit line's first key lists the instructions' names; the one chosen is typed.
  TapSoftKey(1);
  h->RunOnCalc([](CCalc &) { EXPECT_EQ(Entries(), L"GA|GB|"); });
  Keys({K_Down, K_Enter});
  h->RunOnCalc([](CCalc &) {
    const wchar_t *text = TheCommandLine()->GetText(false, false);
    EXPECT_EQ(std::wstring(text != nullptr ? text : L""), L"GB");
  });
  Keys({K_On, K_Esc, K_Num});
  TapSoftKey(1);
  h->RunOnCalc([&](CCalc &) { groups = Entries(); });
  count = 0;
  for (wchar_t c : groups) count += c == L'|';
  EXPECT_EQ(count, 3) << "groups 7 to 9 in the Numeric view";
  EXPECT_NE(groups, symbGroups);
}

TEST_F(GeometryMenus, ThePlotViewReachesTheZoomsAndTheSliderFromTheMenuAndTheViewKey) {
  Open(L"GA:=point(1,1);\n", K_Plot);
  std::wstring top;
  // The commands button at the left of the command bar.
  h->Touch(20, 230, 0);
  h->Release(0);
  h->WaitIdle();
  h->RunOnCalc([&](CCalc &) { top = Entries(); });
  long count = 0;
  for (wchar_t c : top) count += c == L'|';
  EXPECT_EQ(count, 10) << top;
  Keys({K_Enter});
  std::wstring zooms;
  h->RunOnCalc([&](CCalc &) { zooms = Entries(); });
  for (const wchar_t *name : {L"zoombox|", L"zoomauto|", L"zoominteger|", L"zoomdecimal|", L"zoomundo|", L"Slider|"})
    EXPECT_NE(zooms.find(name), std::wstring::npos) << name << " in " << zooms;
  h->RunOnCalc([](CCalc &) {
    if (CChoose2 *c = Chooser()) c->CloseAll();
  });
  // View opens that group at once; zoom undo chosen there puts the window before a zoom back.
  double before = 0;
  h->RunOnCalc([&](CCalc &) { before = Data().dims[0].CartToPix[1]; });
  h->Advance(2000);
  Keys({K_Plus});
  h->RunOnCalc([&](CCalc &) { EXPECT_NE(Data().dims[0].CartToPix[1], before) << "zoomed in"; });
  Keys({K_View});
  h->RunOnCalc([&](CCalc &) { EXPECT_EQ(Entries(), zooms) << "View lists the view commands"; });
  long undo = 0;
  for (size_t at = 0; at < zooms.find(L"zoomundo|"); ++at) undo += zooms[at] == L'|';
  for (long k = 0; k < undo; ++k) Keys({K_Down});
  Keys({K_Enter});
  h->RunOnCalc([&](CCalc &) { EXPECT_DOUBLE_EQ(Data().dims[0].CartToPix[1], before) << "zoom undo"; });
}

TEST_F(GeometryMenus, AFunctionGraphIsSampledAgainAfterAZoomOut) {
  Open(L"GA:=plotfunc(sin(x));\n", K_Plot);
  // The pixel columns the curve's polylines reach, and the view's width.
  const auto reach = [&](long &low, long &high, long &width) {
    h->RunOnCalc([&](CCalc &) {
      CGeoPlot2 *plot = Data().plotView;
      ASSERT_NE(plot, nullptr);
      width = plot->width;
      low = LONG_MAX;
      high = LONG_MIN;
      const TGeometry::CGeoData &g = *Data().GeoData[0];
      for (long i = 0; i < g.displayUsed; ++i)
        for (long k = 0; k < g.displayData[size_t(i)]->count; ++k) {
          low = std::min(low, long(g.displayData[size_t(i)]->points[size_t(k)].x));
          high = std::max(high, long(g.displayData[size_t(i)]->points[size_t(k)].x));
        }
    });
  };
  long low = 0, high = 0, width = 0;
  reach(low, high, width);
  EXPECT_LE(low, 0);
  EXPECT_GE(high, width - 1);
  for (int i = 0; i < 4; ++i) Keys({K_Minus});
  reach(low, high, width);
  EXPECT_LE(low, 2) << "the curve reaches the left edge after the zoom out";
  EXPECT_GE(high, width - 3) << "and the right edge";
}

TEST_F(GeometryMenus, InstructionGivesADefinitionWithIntegersAsAnObject) {
  Open(L"GA:=point(0,0);\nGB:=point(4,0);\nGC:=circle(GA,5);\nGD:=rotation(GA,pi/2,GB);\n", K_Plot);
  Keys({K_Home});
  for (const wchar_t *name :
       {L"Instruction(\"GB\")", L"Instruction(\"GC\")", L"Instruction(\"GD\")", L"Instruction(\"GB\",3)"}) {
    homeentry::EnterAndWait(*h, name);
    bool error = true;
    h->RunOnCalc([&](CCalc &calc) { error = calc.Ans == nullptr || calc.Ans->IsError(); });
    EXPECT_FALSE(error) << std::wstring(name) << ": " << homeentry::Ans(*h);
  }
  homeentry::EnterAndWait(*h, L"Instruction(\"GB\")");
  EXPECT_EQ(homeentry::Ans(*h), L"point(4,0)");
}

TEST_F(GeometryMenus, ShiftSymbOpensTheModePage) {
  Open(L"", K_Plot);
  Keys({KS_Symb});
  h->RunOnCalc([](CCalc &) { EXPECT_NE(AppModePage(), nullptr) << "the symbolic setup page is open"; });
}

TEST_F(GeometryMenus, TheXTickFieldsFocusFrameLeavesTheYTickLabelAlone) {
  Open(L"", K_Plot);
  Keys({KS_Plot});
  // The band left of the Y tick field, where its label is drawn.
  const auto label = [&] {
    long top = 0, left = 0;
    h->RunOnCalc([&](CCalc &) {
      auto *dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget);
      ASSERT_NE(dialog, nullptr) << "Plot Setup is open";
      top = dialog->y + 102;
      // The label "Y Tick" and its colon end 4 pixels before the field at x 191.
      long tw = 0, colon = 0, th = 0;
      dialog->TextSize(CResourceFile::StringFromID(0x2003, 0), &tw, &th, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
      dialog->TextSize(L":", &colon, &th, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
      left = dialog->x + 191 - 4 - colon - tw;
    });
    std::vector<unsigned> pixels;
    for (long y = top - 2; y < top + 20; ++y)
      for (long x = left; x < left + 40; ++x) pixels.push_back(h->Pixel(x, y));
    return pixels;
  };
  const std::vector<unsigned> unfocused = label();
  Keys({K_Down, K_Down, K_Down});
  h->RunOnCalc([](CCalc &) {
    auto *dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->live->focusIndex, 5) << "the X tick field has the focus";
  });
  EXPECT_EQ(label(), unfocused);
}

TEST_F(GeometryMenus, TheContextMenusOkChoosesWhenTapped) {
  Keys({K_Home});
  homeentry::EnterAndWait(*h, L"1+1");
  Open(L"GA:=point(1,2);\n", K_Symb);
  Cwindow *list = nullptr;
  h->RunOnCalc([&](CCalc &) { list = Desktop->keyTarget; });
  Keys({K_Menu});
  h->RunOnCalc([](CCalc &) { ASSERT_NE(Chooser(), nullptr) << "the context menu is open"; });
  // Its first entry, Get from Home, chosen by the OK key: the Home history opens to pick from.
  TapSoftKey(6);
  h->RunOnCalc([&](CCalc &) {
    EXPECT_NE(Desktop->keyTarget, list) << "the entry ran";
    EXPECT_EQ(dynamic_cast<CGeoView *>(Desktop->keyTarget), nullptr);
  });
}

}  // namespace
