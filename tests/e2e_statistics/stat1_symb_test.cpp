// The one-variable app's Symbolic view as the Symb key opens it: the data and frequency formulas of
// each analysis with the check that follows the data formula, the plot type and option choices, and
// the cells shown only for the plot types that use them.
#include <gtest/gtest.h>

#include <string>

#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat1_symb.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/window_hooks.h"

namespace {

using graphingapp::Value;
namespace Symb = Statistics1Var::Symb;

// Drives the Symbolic view of app type 2 two ways: by direct calls on its list definition inside
// RunOnCalc, and by posted keys followed by WaitIdle. The static helpers look the list up again on
// every call, so they need the view open at that moment. Entries and choices count from 0 here,
// while the variables and functions evaluated through Value count from 1: entry 0 is H1 and
// ISCHECK(1). Most tests change a cell through the view, then read the result back from TStat1Data
// or through Value.
class Stat1Symb : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 2);
    h.PostKey(K_Symb);
    h.WaitIdle();
  }
  // Gives null when no list is open, but Choice, SetFormula and the tests use the result
  // unchecked, so they rely on SetUp having opened the view.
  static const TEQListItem *Item(long entry, long item) {
    CEQList *l = Symb::View::Current();
    return l != nullptr ? l->Definition()->GetEqListItem(entry, item) : nullptr;
  }
  static bool Enabled(long entry, long item) {
    return Symb::View::Current()->Definition()->isEnabled(entry, item) != 0;
  }
  // The text is copied into the returned string, so it stays valid after the local buffer is gone.
  static std::wstring Choice(long entry, long item) {
    wchar_t buf[64];
    return Item(entry, item)->choiceText(entry, item, buf, 64);
  }
  static bool SetFormula(long entry, long item, const wchar_t *text) {
    // No text clears the formula: the slot is given null, not the handle's default.
    TZQObj *const parsed =
        text != nullptr ? TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true) : nullptr;
    // The handle lives until the function returns, so it still holds the parsed object while
    // setFormula works with the raw pointer.
    const zqObj o(parsed);
    return Item(entry, item)->setFormula(entry, item, parsed);
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat1Symb, TheListShowsEachAnalysisUnderTheAppsTitle) {
  h.RunOnCalc([](CCalc &) {
    CEQList *l = Symb::View::Current();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Definition()->entryCount, 5);
    const wchar_t *data = Item(0, Symb::DataCell)->formulaText(0, Symb::DataCell, true);
    EXPECT_STREQ(data, L"D1");
    // Only the first analysis starts with data; an unset formula reads as null, not as an empty
    // string.
    EXPECT_EQ(Item(1, Symb::DataCell)->formulaText(1, Symb::DataCell, true), nullptr);
    EXPECT_EQ(Choice(0, Symb::TypeCell), CResourceFile::StringFromID(14336, 0)) << "a histogram";
    EXPECT_EQ(std::wstring(CResourceFile::StringFromID(2786, 0)), L"Frequency");
  });
}

TEST_F(Stat1Symb, TheDataFormulaChecksItsAnalysisAndTheFrequencyTakesOneAsNone) {
  h.RunOnCalc([](CCalc &) {
    ASSERT_TRUE(SetFormula(1, Symb::DataCell, L"D2"));
    EXPECT_TRUE(Item(1, 0)->checked(1, 0));
    ASSERT_TRUE(SetFormula(1, Symb::DataCell, nullptr));
    EXPECT_FALSE(Item(1, 0)->checked(1, 0));
    ASSERT_TRUE(SetFormula(0, Symb::FreqCell, L"D3"));
    EXPECT_STREQ(TStat1Data::Current()->symb.FormulaText(0, 1, true), L"D3");
    // A frequency of 1 is stored as no formula at all, so the slot that held D3 a moment ago
    // becomes null.
    ASSERT_TRUE(SetFormula(0, Symb::FreqCell, L"1"));
    EXPECT_EQ(TStat1Data::Current()->symb.group[0].formulas[1].Obj(), nullptr);
    Item(0, Symb::DataCell)->resetFormula(0, Symb::DataCell);
    EXPECT_STREQ(TStat1Data::Current()->symb.FormulaText(0, 0, true), L"D1");
  });
  // The same state seen from outside: entry 0 kept its data and its check, while entry 1 lost its
  // check when its formula was cleared.
  EXPECT_EQ(Value(h, L"ISCHECK(1)"), L"1");
  EXPECT_EQ(Value(h, L"ISCHECK(2)"), L"0");
}

TEST_F(Stat1Symb, ThePlotTypeDecidesWhichCellsShow) {
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Enabled(0, Symb::FreqCell));
    EXPECT_FALSE(Enabled(0, Symb::OptionCell));
    Item(0, Symb::TypeCell)->setChoice(0, Symb::TypeCell, 1);  // box and whisker
    EXPECT_TRUE(Enabled(0, Symb::OptionCell));
    // Option 1 is set while box and whisker shows the cell, so that the next type change has a
    // nonzero option to drop.
    Item(0, Symb::OptionCell)->setChoice(0, Symb::OptionCell, 1);
    EXPECT_EQ(Choice(0, Symb::OptionCell), CResourceFile::StringFromID(14357, 0));
    Item(0, Symb::TypeCell)->setChoice(0, Symb::TypeCell, 2);  // normal probability
    EXPECT_FALSE(Enabled(0, Symb::FreqCell));
    EXPECT_FALSE(Enabled(0, Symb::OptionCell));
    EXPECT_EQ(TStat1Data::Current()->plot.fit[0]._fitSubType, 0) << "a type without options drops the option";
    Item(0, Symb::TypeCell)->resetChoice(0, Symb::TypeCell);
    EXPECT_EQ(TStat1Data::Current()->plot.fit[0]._fitType, 0);
  });
  // Type 0 in the data reads as 1 here, because H1(3) counts the plot types from 1.
  EXPECT_EQ(Value(h, L"H1(3)"), L"1");
}

// Soft key 3 of the data and frequency formulas opens the names of all columns, the further ones
// after the ten; the chosen one is typed into the formula.
TEST_F(Stat1Symb, TheNamesKeyTypesAColumnsNameIntoTheFormula) {
  h.RunOnCalc([](CCalc &) {
    TStatDat &set = TStat1Data::Current()->numb.dat;
    // The set starts with ten columns, D1 to D9 and then D0 at index 9, so the added one has index
    // 10 and the name D10.
    ASSERT_TRUE(set.AddColumn());
    ASSERT_EQ(set.Column(10)->InsertReal(0, &ZQ_1), ERNone);
  });
  ASSERT_EQ(Value(h, L"D10"), L"{1}");
  // Symb is pressed again because D10 was evaluated in between and the next step needs the view as
  // the current list.
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    // The cursor is placed by a direct call, so the menu is updated by hand before its keys are
    // read or tapped.
    Symb::View::Current()->MoveTo(1, Symb::DataCell);
    Symb::View::Current()->UpdateMenu();
    // Menu texts count from 0 and Tap counts from 1: text 2 belongs to soft key 3.
    EXPECT_EQ(std::wstring(WindowHooks.menuBar->GetMenuItemText(2)), CResourceFile::StringFromID(1567, 0));
  });
  softkeys::Tap(h, 3);
  h.RunOnCalc([](CCalc &) {
    CChoose2 *chooser = plotsession::OpenChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(TChoose2Container::GetNbObjs(chooser->root, chooser), 11);
    const TChoose2Obj *item = chooser->GetNthItem(0);
    EXPECT_EQ(std::wstring(TChoose2Obj::Text(chooser, item, 10)), L"D10");
  });
  // Two steps down from the first row, D1, reach D3.
  h.PostKey(K_Down);
  h.PostKey(K_Down);
  // This Enter only picks the name into the edit line; the formula is stored by the second Enter
  // below.
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText(), L"D3");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    const wchar_t *text = Item(1, Symb::DataCell)->formulaText(1, Symb::DataCell, true);
    // The text can be null for an empty formula, and a std::wstring must not be built from null.
    EXPECT_EQ(std::wstring(text != nullptr ? text : L""), L"D3");
  });
  EXPECT_EQ(Value(h, L"ISCHECK(2)"), L"1") << "the data formula checks its analysis";
}

// A list typed into a data or frequency cell is the analysis' data; the plot type's Choose key
// drops the list of the ten plot types.
TEST_F(Stat1Symb, AListTypedAsDataAndThePlotTypeChosenFromItsList) {
  ASSERT_EQ(Value(h, L"D1:={1,2}"), L"{1,2}");
  // The order matters for the result: the data list of H3 goes in first, then its frequencies, one
  // per value.
  struct TCase {
    long entry, item;
    const wchar_t *typed;
  } cases[] = {{2, Symb::DataCell, L"{5,6}"}, {2, Symb::FreqCell, L"{2,3}"}};
  for (const TCase &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      Symb::View::Current()->MoveTo(c.entry, c.item);
      Symb::View::Current()->UpdateMenu();
    });
    ASSERT_TRUE(h.PostText(c.typed));
    h.PostKey(K_Enter);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      // The typed list must be taken as it is, with no chooser left open over the view.
      EXPECT_EQ(plotsession::OpenChooser(), nullptr);
      const wchar_t *text = Item(c.entry, c.item)->formulaText(c.entry, c.item, true);
      EXPECT_EQ(std::wstring(text != nullptr ? text : L""), c.typed);
    });
  }
  EXPECT_EQ(Value(h, L"ISCHECK(3)"), L"1");
  ASSERT_EQ(Value(h, L"Do1VStats(H3)"), L"1");
  EXPECT_EQ(Value(h, L"NbItem"), L"5");
  // 5 counted twice and 6 three times give 5 items with the sum 10 + 18 = 28, and 28 / 5 = 5.6.
  EXPECT_EQ(Value(h, L"MeanX"), L"5.6");

  h.RunOnCalc([](CCalc &) {
    Symb::View::Current()->MoveTo(0, Symb::TypeCell);
    Symb::View::Current()->UpdateMenu();
  });
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc &) {
    CChoose2 *chooser = plotsession::OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(TChoose2Container::GetNbObjs(chooser->root, chooser), 10);
    EXPECT_EQ(chooser->Selected(), 0) << "on the current plot type";
    EXPECT_EQ(std::wstring(TChoose2Obj::Text(chooser, chooser->GetNthItem(3), 3)),
              CResourceFile::StringFromID(14338, 0));
  });
  // Three steps from row 0 reach type 3. Its name is string 14338 although type 0 has 14336, so
  // the ids do not follow the type index.
  for (int i = 0; i < 3; ++i) h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(plotsession::OpenChooser(), nullptr);
    EXPECT_EQ(Choice(0, Symb::TypeCell), CResourceFile::StringFromID(14338, 0)) << "the line plot";
  });
  // Type 3 in the data reads as 4 through H1(3).
  EXPECT_EQ(Value(h, L"H1(3)"), L"4");
}

}  // namespace
