// The full-screen catalogs are views of their own: a view key pressed in one leaves it for the
// view the key names, and On leaves it open (it does not close the only window of the view). Esc in
// the list and matrix catalogs remembers the row and frees the catalog's list.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "calc/views/catalogs/list_editor.h"
#include "calc/views/catalogs/matrix_editor.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/views.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

struct TCatalogCase {
  const char *name;
  const TView *view;
};

const TCatalogCase kCatalogs[] = {
    {"Apps library", &SystemViews.rows[ViewApps]},
    {"notes catalog", &SystemViews.rows[ViewNotesCatalog]},
    {"program catalog", &SystemViews.rows[ViewProgramCatalog]},
    {"list catalog", &SystemViews.rows[ViewListCatalog]},
    {"matrix catalog", &SystemViews.rows[ViewMatrixCatalog]},
    {"memory manager", &SystemViews.rows[ViewMemoryManager]},
    {"memory manager's user variables", &MemoryView::ViewMemoryVars},
    {"memory manager's backups", &MemoryView::ViewMemoryBackups},
};

class CatalogViewKeys : public ::testing::Test {
 protected:
  void Open(const TView *view) {
    firmware.RunOnCalc([&](CCalc &calc) { ASSERT_TRUE(calc.SetView(view, true)); });
    firmware.WaitIdle();
  }
  void Press(long key) {
    ASSERT_TRUE(firmware.PostKey(key));
    firmware.WaitIdle();
  }
  // The current view, and whether a chooser has the keys.
  const TView *View() {
    const TView *view = nullptr;
    firmware.RunOnCalc([&](CCalc &calc) { view = calc.currentView; });
    return view;
  }
  bool ChooserHasKeys() {
    bool chooser = false;
    firmware.RunOnCalc([&](CCalc &) { chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr; });
    return chooser;
  }
  bool CasHome() {
    bool cas = false;
    firmware.RunOnCalc([&](CCalc &calc) { cas = calc.more.HomeScreenCas != 0; });
    return cas;
  }

  CCalcFolder folder;
  CCalcHarness firmware;
};

TEST_F(CatalogViewKeys, HomeAndCasKeysLeaveTheCatalogForTheirView) {
  for (const TCatalogCase &c : kCatalogs) {
    Open(c.view);
    ASSERT_EQ(View(), c.view) << c.name;
    Press(K_Home);
    EXPECT_EQ(View(), &SystemViews.rows[ViewHome]) << "Home in the " << c.name;
    EXPECT_FALSE(CasHome()) << c.name;
    EXPECT_FALSE(ChooserHasKeys()) << "the " << c.name << " is closed";

    Open(c.view);
    Press(K_Cas);
    EXPECT_EQ(View(), &SystemViews.rows[ViewHome]) << "CAS in the " << c.name;
    EXPECT_TRUE(CasHome()) << c.name;
    Press(K_Home);
  }
}

TEST_F(CatalogViewKeys, OnKeepsTheCatalogOpen) {
  for (const TCatalogCase &c : kCatalogs) {
    Open(c.view);
    Press(K_On);
    EXPECT_EQ(View(), c.view) << c.name;
    EXPECT_TRUE(ChooserHasKeys()) << "On in the " << c.name << " leaves its chooser with the keys";
    Press(K_Home);
    EXPECT_EQ(View(), &SystemViews.rows[ViewHome]) << c.name;
  }
}

// Esc closes the list and matrix catalogs, as leaving their views does: the row is remembered for
// the next opening and the catalog's list of objects is freed with it.
TEST(ObjectCatalogs, EscRemembersTheRowAndFreesTheList) {
  struct TCase {
    long key;
    TSystemView view;
    CChoose2 *(*catalog)();
  };
  const TCase cases[] = {{KS_7, ViewListCatalog, listview::Catalog}, {KS_4, ViewMatrixCatalog, matedit::Catalog}};
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.WaitIdle();
  for (const TCase &c : cases) {
    for (long key : {c.key, long(K_Down), long(K_Down), long(K_Down), long(K_Esc)}) ASSERT_TRUE(firmware.PostKey(key));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &calc) {
      EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]) << c.view;
      EXPECT_EQ(c.catalog(), nullptr) << c.view;
    });
    ASSERT_TRUE(firmware.PostKey(c.key));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &calc) {
      ASSERT_EQ(calc.currentView, &SystemViews.rows[c.view]);
      ASSERT_NE(c.catalog(), nullptr);
      EXPECT_EQ(c.catalog()->Selected(), 3) << "the row Esc left, view " << c.view;
    });
    ASSERT_TRUE(firmware.PostKey(K_Esc));
    firmware.WaitIdle();
  }
}

// Leaving the list or matrix catalog for another view ends the views' session, and the row it
// left is the one the next opening shows: the calculator keeps it, not the closed view.
TEST(ObjectCatalogs, LeavingTheViewKeepsTheRowForTheNextOpening) {
  struct TCase {
    long key;
    TSystemView view;
    CChoose2 *(*catalog)();
  };
  const TCase cases[] = {{KS_7, ViewListCatalog, listview::Catalog}, {KS_4, ViewMatrixCatalog, matedit::Catalog}};
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.WaitIdle();
  for (const TCase &c : cases) {
    for (long key : {c.key, long(K_Down), long(K_Down), long(K_Home)}) ASSERT_TRUE(firmware.PostKey(key));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &calc) {
      EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewHome]) << c.view;
      EXPECT_EQ(c.catalog(), nullptr) << c.view;
      EXPECT_EQ(calc.viewSession, nullptr) << "the catalog's session ends with its view, view " << c.view;
    });
    ASSERT_TRUE(firmware.PostKey(c.key));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &calc) {
      ASSERT_EQ(calc.currentView, &SystemViews.rows[c.view]);
      ASSERT_NE(c.catalog(), nullptr);
      EXPECT_EQ(c.catalog()->Selected(), 2) << "the row the view left, view " << c.view;
    });
    ASSERT_TRUE(firmware.PostKey(K_Home));
    firmware.WaitIdle();
  }
}

}  // namespace
