// The two-variable app's Symbolic view as the Symb key opens it: the column formulas with the check
// that follows them, the fit type chooser (and the Plot view's fit that follows it), the fit formula
// a user's fit replaces, the frequency shown only for the fit types that honour one, and the mark
// and its colour.
#include <gtest/gtest.h>

#include <string>

#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat2_plot.h"
#include "apps/statistics/stat2_symb.h"
#include "calc/core/calc.h"
#include "decimal/zq.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"

namespace {

using graphingapp::Value;
namespace Symb = Statistics2Var::Symb;

// Each test starts with the squares of 1 to 5 in C2 and the Symbolic view open. The static helpers
// read the current view directly, and the tests call them inside RunOnCalc.
class Stat2Symb : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 3);
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on these
    // columns.
    ASSERT_EQ(Value(h, L"C1:={1,2,3,4,5}"), L"{1,2,3,4,5}");
    ASSERT_EQ(Value(h, L"C2:={1,4,9,16,25}"), L"{1,4,9,16,25}");
    Key(K_Symb);
  }
  void Key(long key) {
    h.PostKey(key);
    // Waiting until the calculator is idle lets the next line see the key's full effect.
    h.WaitIdle();
  }
  static const TEQListItem *Item(long entry, long item) {
    CEQList *l = Symb::View::Current();
    // Null when no Symbolic view is open; the helpers below use the result unchecked, so the view
    // must be open when they are called.
    return l != nullptr ? l->Definition()->GetEqListItem(entry, item) : nullptr;
  }
  static bool Enabled(long entry, long item) {
    return Symb::View::Current()->Definition()->isEnabled(entry, item) != 0;
  }
  static std::wstring Choice(long entry, long item) {
    wchar_t buf[64];
    return Item(entry, item)->choiceText(entry, item, buf, 64);
  }
  static std::wstring Label(long entry, long item) {
    wchar_t buf[64];
    return CEQList::LabelOf(Item(entry, item), entry, item, buf, 64);
  }
  static std::wstring Formula(long entry, long item) {
    const wchar_t *t = Item(entry, item)->formulaText(entry, item, true);
    // An empty slot may give a null text, which would be invalid for std::wstring; it is reported
    // as an empty string instead.
    return t != nullptr ? t : L"";
  }
  static bool SetFormula(long entry, long item, const wchar_t *text) {
    // No text clears the formula: the slot is given null, not the handle's default.
    TZQObj *const parsed =
        text != nullptr ? TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true) : nullptr;
    // The handle keeps the parsed object alive until setFormula has returned.
    const zqObj o(parsed);
    return Item(entry, item)->setFormula(entry, item, parsed);
  }
  static std::wstring Name(TStringID id) { return CResourceFile::StringFromID(id, 0); }
  void MoveTo(long entry, long item) {
    h.RunOnCalc([&](CCalc &) {
      Symb::View::Current()->MoveTo(entry, item);
      // The menu is refreshed after the move, so that the soft key labels read next belong to the
      // new cell.
      Symb::View::Current()->UpdateMenu();
    });
  }
  // The Plot view's prediction at X = 3 on S1's fit, as the trace's caption shows it.
  std::wstring PredictionAtThree() {
    // This leaves the Plot view open; a test that goes on with the Symbolic view has to press Symb
    // again.
    Key(K_Plot);
    Key(K_Down);  // from the points onto the fit
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CStat2VarPlotUI *>(ABCPlotUI::BaseThis());
      // A failed ASSERT leaves just the lambda. The text then stays empty, and the caller's
      // comparison fails as well.
      ASSERT_NE(view, nullptr);
      view->Goto(ZQLit("3"));
    });
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      ABCCaption *caption = ABCPlotUI::BaseThis()->Caption();
      ASSERT_NE(caption, nullptr);
      // Drat gets room for 255 characters, which leaves the last place of the buffer for the
      // terminator written at s.position.
      wchar_t buffer[256] = L"";
      const CStrScaff_NC s{255, buffer, buffer};
      caption->Drat(&s);
      *s.position = 0;
      text = buffer;
    });
    // The 7 skips the length of "PREDY: ". Without that label the whole caption is returned, so a
    // failing test shows what was there instead.
    const size_t at = text.find(L"PREDY: ");
    return at == std::wstring::npos ? text : text.substr(at + 7);
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat2Symb, EachAnalysisShowsItsColumnsFitTypeFitAndMark) {
  h.RunOnCalc([](CCalc &) {
    CEQList *l = Symb::View::Current();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Definition()->entryCount, 5);
    EXPECT_EQ(Label(0, 1), L"S1:");
    EXPECT_EQ(Label(2, 1), L"S3:");
    EXPECT_EQ(Formula(0, Symb::IndepCell), L"C1");
    EXPECT_EQ(Formula(0, Symb::DepenCell), L"C2");
    EXPECT_EQ(Formula(1, Symb::IndepCell), L"");
    EXPECT_EQ(Choice(0, Symb::FitTypeCell), Name(11268)) << "linear";
    EXPECT_EQ(Formula(0, Symb::FitCell), L"M*X+B") << "no fit yet: the type's template";
    EXPECT_EQ(Choice(0, Symb::MarkCell), L"#0d");
    // The analyses start with different marks: S1 has mark 0 and S4 has mark 3.
    EXPECT_EQ(Choice(3, Symb::MarkCell), L"#3d");
    EXPECT_EQ(Label(1, 21), L"S2 mark");
    EXPECT_TRUE(Enabled(0, Symb::FreqCell));
    // Choices count from 0, so the quadratic is 7 here, while item 4 of S1 in Home counts from 1.
    Item(0, Symb::FitTypeCell)->setChoice(0, Symb::FitTypeCell, 7);  // quadratic
    EXPECT_FALSE(Enabled(0, Symb::FreqCell)) << "a quadratic fit takes no frequencies";
    EXPECT_FALSE(Enabled(0, Symb::FreqLabelCell));
    EXPECT_EQ(Formula(0, Symb::FitCell), L"A*X^2+B*X+C");
    // Choice 12 is the user-defined fit, the last of the thirteen; with no formula given it shows
    // its own template.
    Item(0, Symb::FitTypeCell)->setChoice(0, Symb::FitTypeCell, 12);
    EXPECT_EQ(Formula(0, Symb::FitCell), L"F1(X)");
    Item(0, Symb::FitTypeCell)->resetChoice(0, Symb::FitTypeCell);
    EXPECT_EQ(TStat2Data::Current()->plot.fit[0]._fitType, 0);
  });
}

TEST_F(Stat2Symb, AnAnalysisIsCheckedOnlyWhileBothColumnFormulasAreThere) {
  h.RunOnCalc([](CCalc &) {
    // One column formula is not enough: the check must stay off, and toggling it by hand must not
    // set it either.
    ASSERT_TRUE(SetFormula(1, Symb::IndepCell, L"C1"));
    EXPECT_FALSE(Item(1, 0)->checked(1, 0));
    Symb::View::Current()->Definition()->toggleCheck(1, 0);
    EXPECT_FALSE(Item(1, 0)->checked(1, 0)) << "no dependent column: the check is refused";
    // The second formula completes the pair, and the check comes on without a toggle.
    ASSERT_TRUE(SetFormula(1, Symb::DepenCell, L"C2"));
    EXPECT_TRUE(Item(1, 0)->checked(1, 0));
    // Clearing a formula takes the check away; resetting it brings back the default C2 and the
    // check with it.
    ASSERT_TRUE(SetFormula(0, Symb::DepenCell, nullptr));
    EXPECT_FALSE(Item(0, 0)->checked(0, 0));
    Item(0, Symb::DepenCell)->resetFormula(0, Symb::DepenCell);
    EXPECT_EQ(Formula(0, Symb::DepenCell), L"C2");
    EXPECT_TRUE(Item(0, 0)->checked(0, 0));
  });
  // Entry 1 of the view is S2, so Home asks for it as 2.
  EXPECT_EQ(Value(h, L"ISCHECK(2)"), L"1");
}

TEST_F(Stat2Symb, ChoosingAFitTypeChangesThePlotsFit) {
  // The fits are switched on first, because PredictionAtThree moves the trace from the points onto
  // the fit.
  ASSERT_EQ(Value(h, L"Fit:=1"), L"1");
  // The line has slope 60/10 = 6 and intercept 11-6*3 = -7, so X = 3 gives 11, whereas the
  // parabola below passes through the point itself and gives 9.
  EXPECT_EQ(PredictionAtThree(), L"11") << "the line 6*X-7";
  Key(K_Symb);
  h.RunOnCalc([](CCalc &) { Item(0, Symb::FitTypeCell)->setChoice(0, Symb::FitTypeCell, 7); });
  EXPECT_EQ(PredictionAtThree(), L"9") << "the parabola X^2";
  Key(K_Symb);
  h.RunOnCalc([](CCalc &) {
    const std::wstring fit = Formula(0, Symb::FitCell);
    // Opening the Plot view has computed the fit in the meantime, so the cell shows its equation
    // with numbers in place of the letters.
    EXPECT_NE(fit, L"A*X^2+B*X+C") << "the fitted equation, not the template";
    EXPECT_NE(fit.find(L"X^2"), std::wstring::npos) << fit;
  });
}

TEST_F(Stat2Symb, AUsersFitIsKeptUntilItIsReset) {
  h.RunOnCalc([](CCalc &) {
    // Typing a fit formula also changes the fit type to user defined; the reset below has to undo
    // both.
    ASSERT_TRUE(SetFormula(0, Symb::FitCell, L"2*X"));
    EXPECT_EQ(Formula(0, Symb::FitCell), L"2*X");
    EXPECT_EQ(Choice(0, Symb::FitTypeCell), Name(11280)) << "user defined";
  });
  // Each residual is Y-2*X: 1-2 = -1, 4-4 = 0, 9-6 = 3, 16-8 = 8 and 25-10 = 15.
  EXPECT_EQ(Value(h, L"Resid()"), L"{-1,0,3,8,15}");
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Formula(0, Symb::FitCell), L"2*X") << "the computation keeps the user's fit";
    Item(0, Symb::FitCell)->resetFormula(0, Symb::FitCell);
    EXPECT_EQ(Formula(0, Symb::FitCell), L"M*X+B");
    EXPECT_EQ(Choice(0, Symb::FitTypeCell), Name(11268));
  });
}

TEST_F(Stat2Symb, TheMarkAndItsColourAreChosenAndReset) {
  h.RunOnCalc([](CCalc &) {
    Item(0, Symb::MarkCell)->setChoice(0, Symb::MarkCell, 4);
    // The marks run from 0 to 8. The earlier choice of 4 must survive, which Home shows as 5
    // because it counts from 1.
    Item(0, Symb::MarkCell)->setChoice(0, Symb::MarkCell, 9);  // beyond the marks: ignored
    Item(0, Symb::MarkColourCell)->setChoice(0, Symb::MarkColourCell, 1);
    EXPECT_EQ(Item(0, Symb::MarkColourCell)->colourOf(0, Symb::MarkColourCell), 0xFF0000u);
    EXPECT_EQ(Item(0, Symb::MarkColourCell)->currentChoice(0, Symb::MarkColourCell), 1);
  });
  EXPECT_EQ(Value(h, L"S1(7)"), L"5");
  EXPECT_EQ(Value(h, L"S1(8)"), L"#FF0000:24h");
  Key(K_Symb);
  h.RunOnCalc([](CCalc &) {
    // Mark and colour are separate cells, so each needs its own reset.
    Item(0, Symb::MarkCell)->resetChoice(0, Symb::MarkCell);
    Item(0, Symb::MarkColourCell)->resetChoice(0, Symb::MarkColourCell);
    EXPECT_EQ(Choice(0, Symb::MarkCell), L"#0d");
    EXPECT_EQ(Item(0, Symb::MarkColourCell)->colourOf(0, Symb::MarkColourCell),
              TStat2Data::defaults.symb.group[0].extra.markBrush.AsRGB());
  });
}

// Soft key 4 of every cell switches the fits on and off, named for what it does next, and the Plot
// view opens with the fits as the key left them.
TEST_F(Stat2Symb, TheFitKeySwitchesTheFitsFromEveryCell) {
  ASSERT_EQ(Value(h, L"Fit"), L"0");
  // If the two labels were empty or equal, the comparisons in the loop could pass without showing
  // that the key changes its name.
  ASSERT_FALSE(Name(11285).empty());
  ASSERT_NE(Name(11285), Name(11286));
  const long cells[] = {Symb::IndepCell, Symb::FitTypeCell, Symb::MarkCell, Symb::MarkColourCell};
  long expected = 0;
  for (long cell : cells) {
    MoveTo(0, cell);
    // The label tells what the key will do next: 11285 while the fits are off (expected 0) and
    // 11286 while they are on (expected 1).
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(softkeys::Label(4), Name(11285 + expected)) << cell; });
    softkeys::Tap(h, 4);
    // The state alternates 1, 0, 1, 0 over the four cells, so the loop ends with the fits off and
    // one more tap below turns them on.
    expected ^= 1;
    EXPECT_EQ(Value(h, L"Fit"), std::to_wstring(expected)) << cell;
  }
  MoveTo(0, Symb::IndepCell);
  softkeys::Tap(h, 4);
  ASSERT_EQ(Value(h, L"Fit"), L"1");
  EXPECT_EQ(PredictionAtThree(), L"11") << "the trace goes onto the drawn fit";
}

// Soft key 3 of a column formula opens the column names, the names given to columns among them;
// the chosen name is typed into the formula and stored with OK.
TEST_F(Stat2Symb, TheNamesKeyTypesAColumnsNameIntoItsFormula) {
  ASSERT_EQ(Value(h, L"C4:={5,4,3,2,1}"), L"{5,4,3,2,1}");
  ASSERT_EQ(Value(h, L"C4(-1):=\"HT\""), L"\"HT\"");
  Key(K_Symb);
  MoveTo(0, Symb::DepenCell);
  h.RunOnCalc([&](CCalc &) {
    ASSERT_FALSE(Name(1567).empty());
    EXPECT_EQ(softkeys::Label(3), Name(1567));
    EXPECT_EQ(softkeys::Label(4), Name(11285));
  });
  softkeys::Tap(h, 3);
  h.RunOnCalc([](CCalc &) {
    CChoose2 *chooser = plotsession::OpenChooser();
    ASSERT_NE(chooser, nullptr);
    const TChoose2Obj *names = chooser->root;
    // Ten entries, C1 to C9 and then C0. The fourth column appears under its given name HT instead
    // of C4.
    ASSERT_EQ(TChoose2Container::GetNbObjs(names, chooser), 10);
    const TChoose2Obj *first = TChoose2Container::GetNthItem(names, 0, chooser);
    EXPECT_EQ(std::wstring(TChoose2Obj::Text(chooser, first, 0)), L"C1");
    EXPECT_EQ(std::wstring(TChoose2Obj::Text(chooser, first, 3)), L"HT");
    EXPECT_EQ(std::wstring(TChoose2Obj::Text(chooser, first, 9)), L"C0");
  });
  // Three steps down from C1 reach HT. The first Enter puts the name into the edit line, and the
  // second stores it as the formula.
  for (int i = 0; i < 3; ++i) Key(K_Down);
  Key(K_Enter);
  EXPECT_EQ(h.KeyTargetText(), L"HT");
  Key(K_Enter);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Formula(0, Symb::DepenCell), L"HT"); });
  // The formula keeps the name itself, not the values of the column behind it.
  EXPECT_EQ(Value(h, L"S1(2)"), L"QUOTE(HT)");
  MoveTo(0, Symb::FitTypeCell);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(softkeys::Label(3), L"") << "no names for a choice"; });
}

// The mark's Choose key drops the marks' grid on the analysis' mark; the cell chosen is the mark.
TEST_F(Stat2Symb, TheMarkIsChosenFromTheGridOfTheMarks) {
  // Starting from a mark other than the first shows that the grid opens on the current mark; one
  // step right from 4 then gives 5, which Home reads as 6.
  h.RunOnCalc([](CCalc &) { Item(0, Symb::MarkCell)->setChoice(0, Symb::MarkCell, 4); });
  MoveTo(0, Symb::MarkCell);
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc &) {
    CChoose2 *grid = plotsession::OpenChooser();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(TChoose2Container::GetNbObjs(grid->root, grid), 9);
    EXPECT_EQ(grid->Selected(), 4) << "on the current mark";
  });
  Key(K_Right);
  Key(K_Enter);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(plotsession::OpenChooser(), nullptr);
    EXPECT_EQ(Choice(0, Symb::MarkCell), L"#5d");
  });
  EXPECT_EQ(Value(h, L"S1(7)"), L"6");
}

// A list typed into a column cell is the analysis' data; the fit type's Choose key drops the list
// of the thirteen fits on the current one.
TEST_F(Stat2Symb, AListTypedAsDataAndTheFitChosenFromItsList) {
  // S2 starts without formulas, so both lists have to be typed before it is checked.
  MoveTo(1, Symb::IndepCell);
  ASSERT_TRUE(h.PostText(L"{1,2,3}"));
  Key(K_Enter);
  MoveTo(1, Symb::DepenCell);
  ASSERT_TRUE(h.PostText(L"{2,4,7}"));
  Key(K_Enter);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(plotsession::OpenChooser(), nullptr);
    EXPECT_EQ(Formula(1, Symb::IndepCell), L"{1,2,3}");
    EXPECT_EQ(Formula(1, Symb::DepenCell), L"{2,4,7}");
  });
  EXPECT_EQ(Value(h, L"ISCHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"Do2VStats(S2)"), L"1");
  // The mean of the typed list is (2+4+7)/3 = 13/3, which shows that the lists serve as data
  // without being stored in a column.
  EXPECT_EQ(Value(h, L"MeanY"), L"4.33333333333");

  MoveTo(0, Symb::FitTypeCell);
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc &) {
    CChoose2 *chooser = plotsession::OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(TChoose2Container::GetNbObjs(chooser->root, chooser), 13);
    EXPECT_EQ(chooser->Selected(), 0) << "on the current fit";
    // Row 8 of the list must carry the name of row 8 of the fit table, because the position chosen
    // is what becomes the fit type.
    EXPECT_EQ(std::wstring(TChoose2Obj::Text(chooser, chooser->GetNthItem(8), 8)),
              Name(Statistics2Var::FitTypes[8].name));
  });
  // Eight steps from row 0 reach row 8. The keys are queued without waiting, and the Enter after
  // them waits for them all.
  for (int i = 0; i < 8; ++i) h.PostKey(K_Down);
  Key(K_Enter);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(plotsession::OpenChooser(), nullptr);
    EXPECT_EQ(Choice(0, Symb::FitTypeCell), Name(Statistics2Var::FitTypes[8].name)) << "the cubic";
  });
  // Home counts the fit types from 1, so choice 8 reads as 9.
  EXPECT_EQ(Value(h, L"S1(4)"), L"9");
}

}  // namespace
