// The Geometry app's Symbolic, Numeric and Plot Setup views driven through the harness as a user
// drives them: definitions typed on the list, names checked, rows checked, coloured, reordered
// and deleted with their dependents through the confirmation list; Num entries added and named;
// the window and switches set in Plot Setup with bad ticks and picture ranges refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_list.h"
#include "calc/core/calc.h"
#include "decimal/convert.h"
#include "cas/app_cas.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

// Starts the Geometry app in the calculator harness and checks its list and setup views by posting
// keys and text, then reading the construction, the view on top or the screen. The base fixture
// starts the app; Open fills the construction and only then presses the key of the view under
// test, and a derived fixture opens Plot Setup in the same way. The open view is recognised by the
// type of the key target, so List gives null while a command line, message box or chooser has the
// keys. Posted keys take effect by the time WaitIdle returns, which is why the checks follow it.
CApp *GeometryApp() {
  for (long i = 0; i < AppCount(); ++i)
    if (CApp *app = AppAt(i); app->record.type == GeometryAppType) return app;
  return nullptr;
}

// Dereferences the result directly, so the Geometry app must be the current one, as SetUp
// arranges.
TGeometry &Data() { return *GeometryDataOf(CurrentApp()); }
// Finds the Numeric view as well, because CGeoNum2 derives from CGeoView.
CGeoView *List() { return Desktop != nullptr ? dynamic_cast<CGeoView *>(Desktop->keyTarget) : nullptr; }

std::wstring Names() {
  std::wstring s;
  // A space follows every name, the last one included, so expected strings end in a space.
  for (long i = 0; i < Data().Count(); ++i) s += std::wstring(Data().GeoData[i]->name) + L" ";
  return s;
}

class GeometryViews : public ::testing::Test {
 protected:
  void SetUp() override {
    h.RunOnCalc([](CCalc &calc) {
      CApp *app = GeometryApp();
      ASSERT_NE(app, nullptr);
      calc.StartApp(app, false, true, true);
    });
    h.WaitIdle();
  }
  // The construction of the lines, then the view of the key opened.
  void Open(const wchar_t *construction, long key) {
    h.RunOnCalc([&](CCalc &) {
      TGeometry &g = Data();
      const wchar_t *p = construction;
      // FromText reads one instruction and moves p past it. Stepping one character on failure or
      // at a line end keeps the loop advancing, so text that cannot be read does not hold it
      // forever.
      while (*p != 0)
        if (TGeometry::CGeoData::FromText(p, &g) == nullptr || *p == L'\n') ++p;
    });
    Keys({key});
  }
  void Keys(std::initializer_list<long> keys) {
    // The keys of one call are posted together and waited for once. A check between two keys needs
    // two calls.
    for (long k : keys) h.PostKey(k);
    h.WaitIdle();
  }
  void Type(const wchar_t *text) {
    h.PostText(text);
    h.WaitIdle();
  }
  // The message box on top, or null.
  std::wstring MessageShown() {
    // Stays empty when something other than a message box has the keys, which is how the tests
    // tell a refusal from an accepted entry.
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) text = box->text;
    });
    return text;
  }
  // Declared before the harness, so it is constructed first and destroyed last: the folder exists
  // for as long as the harness does.
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(GeometryViews, ADefinitionTypedOnTheNewRowAddsAnInstructionUnderTheNextName) {
  Open(L"GA:=point(1,2);\nGB:=point(3,4);\n", K_Symb);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(List(), nullptr) << "the Symbolic view is open";
    // The count leaves out the new-entry row, which is therefore at row 2 here and at row 3 once
    // GC is added.
    EXPECT_EQ(List()->RowCount(), 2);
  });
  Keys({KS_Down});
  Type(L"segment(GA,GB)");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Names(), L"GA GB GC ");
    EXPECT_FALSE(CasIsUndefined(Data().GeoData[2]->value.get())) << "evaluated";
    ASSERT_NE(List(), nullptr) << "the line closed, the list has the keys again";
    EXPECT_EQ(List()->state->row, 3) << "the new-entry row again";
  });
  EXPECT_NE(h.KeyTargetText().find(L"GC:= segment(GA,GB); // c(FF000000) v(1) "), std::wstring::npos)
      << "the view's text is the construction's";
}

TEST_F(GeometryViews, ADefinitionThatDoesNotParseKeepsTheLineOpen) {
  Open(L"GA:=point(1,2);\n", K_Symb);
  Keys({KS_Down});
  // Left unfinished on purpose: the closing bracket and the second coordinate are missing.
  Type(L"point(1,");
  Keys({K_Enter});
  EXPECT_EQ(MessageShown(), L"Syntax error");
  // This ENTER closes the message box. The definition is not sent again, and the command line
  // under the box stays open with the list as its owner.
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Names(), L"GA ");
    CCommandLine *line = TheCommandLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->OwnerAlive() && dynamic_cast<CGeoView *>(line->upOwner) != nullptr) << "still editing";
  });
}

TEST_F(GeometryViews, ARenameMustBeAFreeIdentifierAndLeavesReferencesAlone) {
  Open(L"GA:=point(1,2);\nGB:=circle(GA,1);\n", K_Symb);
  h.RunOnCalc([](CCalc &) {
    // Selects the name cell of the first row directly, so that the text typed next is taken as a
    // new name for GA.
    List()->state->row = 0;
    List()->state->column = CGeoView::ColumnName;
  });
  // GB is already in use, and 1x is no identifier because it starts with a digit.
  for (const wchar_t *refused : {L"GB", L"1x"}) {
    Type(refused);
    Keys({K_Enter});
    EXPECT_FALSE(MessageShown().empty()) << std::wstring(refused);
    // ENTER closes the message box and K_On leaves the edit line, so the next name starts from the
    // list again.
    Keys({K_Enter, K_On});
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(Names(), L"GA GB ") << std::wstring(refused); });
  }
  Type(L"P");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Names(), L"P GB ");
    // AddInText allocates the buffer, starting from a null pointer and zero sizes, and the caller
    // frees it.
    wchar_t *text = nullptr;
    long length = 0, capacity = 0;
    Data().GeoData[1]->AddInText(text, length, capacity);
    EXPECT_NE(std::wstring(text).find(L"circle(GA,1)"), std::wstring::npos) << "the old name stays in GB";
    std::free(text);
  });
}

TEST_F(GeometryViews, KeysWrapRowsStepColoursAndSetChecks) {
  Open(L"GA:=point(1,2);\nGB:=point(3,4);\n", K_Symb);
  const auto row = [&] {
    // The value stays -1 if it is not read, which matches no row.
    long r = -1;
    h.RunOnCalc([&](CCalc &) { r = List()->state->row; });
    return r;
  };
  // Goes to the first row, from which one more step up has to wrap round. With two instructions
  // the new-entry row is row 2.
  Keys({KS_Up});
  Keys({K_Up});
  EXPECT_EQ(row(), 2) << "from the first row to the new-entry row";
  Keys({K_Down});
  EXPECT_EQ(row(), 0) << "and back to the first";
  // KS_Left goes to the first column, the check, and one step right reaches the colour.
  Keys({KS_Left, K_Right, K_Plus});
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Data().GeoData[0]->color, 0u) << "the automatic colour steps to black"; });
  // The first step goes from black back to the automatic colour, the second wraps to the last
  // colour of the cycle.
  Keys({K_Minus, K_Minus});
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Data().GeoData[0]->color, 0x800080u) << "and back past it to the last"; });
  // Starting from the last colour, the first step gives automatic and the second black. The
  // remaining five lead to red.
  for (int i = 0; i < 7; ++i) h.PostKey(K_Plus);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Data().GeoData[0]->color, 0xFF0000u); });
  EXPECT_EQ(h.Pixel(28, CGeoView::TitleHeight + 12), 0xFF0000u) << "the swatch shows it";
  // Back in the check column: minus clears, plus sets and ENTER toggles, whatever the state was
  // before.
  Keys({K_Left, K_Minus});
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(Data().GeoData[0]->BitField1 & GeoVisible) << "cleared"; });
  Keys({K_Plus});
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Data().GeoData[0]->BitField1 & GeoVisible) << "set"; });
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(Data().GeoData[0]->BitField1 & GeoVisible) << "toggled"; });
  // Wraps up to the new-entry row and tries to clear a check there. GB, the last real row, must
  // not be changed in its place.
  Keys({KS_Up, K_Up, K_Minus});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Data().GeoData[1]->BitField1 & GeoVisible) << "the new-entry row has no check of its own";
  });
}

TEST_F(GeometryViews, DeletingListsTheDependentsAndTheirChecksFollowTheDependencies) {
  // GC needs GB and GB needs GA, while GD stands alone and so must not appear in the confirmation
  // list.
  Open(L"GA:=point(0,0);\nGB:=circle(GA,1);\nGC:=element(GB,1);\nGD:=point(5,5);\n", K_Symb);
  Keys({KS_Up, K_Bksp});
  const auto checks = [&] {
    std::wstring s;
    h.RunOnCalc([&](CCalc &) {
      auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
      ASSERT_NE(chooser, nullptr) << "the confirmation list is open";
      // One character per row, x for checked, in the order GA, GB, GC.
      for (long k = 0; k < chooser->GetNbObjs(); ++k) s += chooser->IsMarked(k) ? L'x' : L'.';
    });
    return s;
  };
  EXPECT_EQ(checks(), L"xxx") << "GA with GB and GC, all checked";
  // Unchecking works upwards through the chain: GC can stay only if GB and GA stay too.
  Keys({K_Down, K_Down, K_Enter});
  EXPECT_EQ(checks(), L"...") << "keeping GC keeps what it needs";
  Keys({K_Enter});
  EXPECT_EQ(checks(), L"..x") << "nothing depends on GC";
  // Checking works downwards: deleting GB takes GC along but leaves GA, which does not depend on
  // it.
  Keys({K_Up, K_Enter});
  EXPECT_EQ(checks(), L".xx") << "GB takes GC, already checked";
  Keys({K_Up, K_Enter});
  EXPECT_EQ(checks(), L"xxx");
  Keys({K_Down, K_Enter});
  EXPECT_EQ(checks(), L"..x") << "keeping GB keeps GA, which it needs";
  // Accepts the list through the menu bar, since ENTER only toggles the selected row here.
  h.RunOnCalc([](CCalc &) { WindowHooks.menuBar->Pressed(5); });
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Names(), L"GA GB GD ") << "only the checked GC went";
    EXPECT_NE(List(), nullptr) << "the list has the keys again";
    // The objects that stay must carry no deletion mark, GA and GB included, although both had
    // been checked along the way.
    for (long i = 0; i < Data().Count(); ++i) EXPECT_FALSE(Data().GeoData[i]->selectionFlags & GeoMarkedForDeletion);
  });
}

TEST_F(GeometryViews, AHeldRowFollowsTheFingerAndTheConstructionItsNewOrder) {
  Open(L"GA:=1;\nGB:=GA+1;\nGC:=5;\n", K_Symb);
  h.RunOnCalc([](CCalc &) {
    CGeoView *view = List();
    ASSERT_NE(view, nullptr);
    // The vertical middle of the first row, so the long press takes hold of GA.
    const long y = CGeoView::TitleHeight + CGeoView::RowHeight / 2;
    TMouseEvent hold{msgLongPress, 100, y, 0, 0, 0, nullptr};
    view->MouseEvent(&hold, false);
    // The last offset is a little more than two rows, which carries GA past GB and GC. The move is
    // accepted even though GB is computed from GA.
    for (long dy : {10L, 30L, 2 * CGeoView::RowHeight + 2}) {
      TMouseEvent drag{msgDrag, 0, 0, 0, dy, 0, nullptr};
      view->MouseEvent(&drag, false);
    }
    TMouseEvent up{msgTouchUp, 100, y, 0, 0, 0, nullptr};
    view->MouseEvent(&up, false);
    EXPECT_EQ(Names(), L"GB GC GA ");
    EXPECT_EQ(view->state->row, 2) << "the held row stays selected";
    // The same kind of drag without a long press before it must leave the order alone.
    TMouseEvent drag{msgDrag, 0, 0, 0, -60, 0, nullptr};
    view->MouseEvent(&drag, false);
    EXPECT_EQ(Names(), L"GB GC GA ") << "after the lift a drag only scrolls";
  });
}

TEST_F(GeometryViews, NumEntriesAreTypedNamedAndListedWithTheirValues) {
  Open(L"GA:=point(1,2);\n", K_Num);
  h.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<CGeoNum2 *>(List()), nullptr); });
  // Typing on the list adds a new entry each time, so the second expression does not replace the
  // first.
  Type(L"1+2");
  Keys({K_Enter});
  Type(L"2*3");
  Keys({K_Enter});
  EXPECT_EQ(h.KeyTargetText(), L"1+2= 3;  //   ff000000\n2*3= 6;  //   ff000000\n");
  h.RunOnCalc([](CCalc &) {
    List()->state->row = 0;
    List()->state->column = CGeoView::ColumnCheck;
    // The cast relies on the check above that the open view is the Numeric one. The text typed
    // next becomes the name, shown in brackets before the expression.
    static_cast<CGeoNum2 *>(List())->NameClick();
  });
  h.WaitIdle();
  Type(L"sum");
  // ENTER confirms the name, then plus on the first row sets its check, which shows as the x in
  // the text.
  Keys({K_Enter, KS_Up, K_Plus});
  EXPECT_EQ(h.KeyTargetText(), L"[sum] 1+2= 3;  // x ff000000\n2*3= 6;  //   ff000000\n");
  Keys({K_Down, K_Bksp});
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Data().NumCount(), 1); });
}

// ---- Plot Setup ---------------------------------------------------------------------------------

Cdialog *SetupDialog() { return Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr; }

class GeometrySetup : public GeometryViews {
 protected:
  void SetUp() override {
    // Must come first: the key that opens Plot Setup needs the app to be running.
    GeometryViews::SetUp();
    Keys({KS_Plot});
    h.RunOnCalc([](CCalc &) { ASSERT_NE(SetupDialog(), nullptr) << "Plot Setup is open"; });
  }
  // Types a value into an edit field of the open page.
  void Enter(long field, const wchar_t *text) {
    // Selects the field before typing, so the text goes into it whatever field was current.
    h.RunOnCalc([&](CCalc &) { SetupDialog()->SetCurrentField(kFieldEdit, field); });
    Type(text);
    Keys({K_Enter});
  }
  std::wstring Field(long field) {
    std::wstring s;
    h.RunOnCalc([&](CCalc &) {
      // A field without text leaves the result empty.
      if (const wchar_t *t = SetupDialog()->GetEditFieldText(field)) s = t;
    });
    return s;
  }
};

TEST_F(GeometrySetup, TheWindowIsNormalisedAsItIsEnteredAndTheEdgesFollow) {
  EXPECT_EQ(Field(1), L"16") << "the right edge of the default window";
  // The scale is rounded as it is entered: 0.123 becomes 0.12, in the data and in the field alike.
  Enter(4, L"0.123");
  h.RunOnCalc([](CCalc &) { EXPECT_DOUBLE_EQ(Data().dims[0].CartToPix[1], 0.12); });
  EXPECT_EQ(Field(4), L"0.12");
  Enter(4, L"0.1");
  // At 0.1 units per pixel the edge 0.04 snaps to 0, and the right edge follows from the 320
  // pixels of width: 0 + 320 * 0.1 = 32.
  Enter(0, L"0.04");
  h.RunOnCalc([](CCalc &) { EXPECT_NEAR(Data().dims[0].window_xmin[0], 0, 1e-12) << "snapped to a pixel"; });
  EXPECT_EQ(Field(1), L"32");
  Enter(5, L"2.5");
  h.RunOnCalc([](CCalc &) {
    EXPECT_DOUBLE_EQ(Data().dims[0].x_tick[0], 2.5);
    EXPECT_NEAR(Data().dims[0].window_xmin[0], 0, 1e-12) << "a tick moves no edge";
  });
  h.RunOnCalc([](CCalc &) {
    // Sends the reset event straight to the dialog's handler. The edges, ticks and scale changed
    // above must return to their defaults.
    TDialogEventCallBack cb{};
    SetupDialog()->def->handler(SetupDialog(), kDlgEvUserReset, &cb, 0);
    const TGeometry::TDims &d = Data().dims[0];
    EXPECT_DOUBLE_EQ(d.window_xmin[0], -16);
    EXPECT_DOUBLE_EQ(d.x_tick[0], 1);
    EXPECT_DOUBLE_EQ(d.CartToPix[1], 0.1);
  });
}

TEST_F(GeometrySetup, TicksOfZeroOrBelowAndTheirLikeAreRefused) {
  struct TCase {
    long field;
    const wchar_t *text;
  };
  // Field 5 is the horizontal tick, 6 the vertical one and 4 the scale. Zero and negative values
  // are both tried, as neither is allowed.
  for (const TCase &c : {TCase{5, L"0"}, TCase{6, L"-1"}, TCase{4, L"0"}, TCase{4, L"-0.5"}}) {
    Enter(c.field, c.text);
    EXPECT_FALSE(MessageShown().empty()) << c.field << " " << std::wstring(c.text);
    Keys({K_Enter, K_On});
    h.RunOnCalc([&](CCalc &) {
      const TGeometry::TDims &d = Data().dims[0];
      // Both ticks and the scale are read after every case, so a refused value that ended up in
      // any of them would show.
      EXPECT_DOUBLE_EQ(d.x_tick[0], 1) << std::wstring(c.text);
      EXPECT_DOUBLE_EQ(d.x_tick[1], 1) << std::wstring(c.text);
      EXPECT_DOUBLE_EQ(d.CartToPix[1], 0.1) << std::wstring(c.text);
    });
  }
}

TEST_F(GeometrySetup, TheSwitchesAreTheirBitsAndPictureRangesBeyondTheLimitAreRefused) {
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = SetupDialog();
    for (long k = 0; k < 5; ++k) {
      TDialogEventCallBack cb{};
      // Switches 0, 2 and 4 are turned on and 1 and 3 off, which gives 1 + 4 + 16 = 0x15. The mask
      // leaves other persistent flags out of the comparison.
      cb.check = k % 2 == 0;
      d->def->handler(d, kDlgEvValueChanged, &cb, DialogFieldId(kFieldCheck, k));
    }
    EXPECT_EQ(Data().flagsForPersistence & 0x1F, 0x15u);
    // The picture ranges belong to the next page's definition, whose handler is called directly
    // while the first page is still showing.
    ASSERT_NE(d->def->next, nullptr);
    TDialogEventCallBack wide{};
    fDoubleToZQ(20000, &wide.real);
    d->error = 0;
    EXPECT_FALSE(d->def->next->handler(d, kDlgEvAcceptEdit, &wide, DialogFieldId(kFieldEdit, 2)));
    EXPECT_EQ(d->error, 0x3418u);
    TDialogEventCallBack inside{};
    fDoubleToZQ(-9000, &inside.real);
    // Cleared before each call so that the code left by the refused 20000 is not taken for a
    // refusal of -9000, which lies within the limit.
    d->error = 0;
    d->def->next->handler(d, kDlgEvAcceptEdit, &inside, DialogFieldId(kFieldEdit, 2));
    EXPECT_EQ(d->error, 0u);
  });
}

}  // namespace
