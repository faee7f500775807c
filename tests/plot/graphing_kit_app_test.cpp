// An app of X/Y pairs of T built on the graphing kit alone, in the place of app type 5: its
// Symbolic, Plot and Numeric views open over its own data block.
#include <gtest/gtest.h>

#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_symb.h"
#include "kit/curve/graphing_views.h"
#include "calc/core/calc.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

// The results block that the kit stores with the app. EachReal hands its one real to the caller's
// function, so a real added here needs a call there as well as a member in ResultsType.
struct TPairResults {
  zqreal last;
  static constexpr unsigned TypeId = 0x7A1;
  static const TPersistedTypeBase *const persisted_type;
  template <class Fn>
  void EachReal(Fn fn) {
    fn(last);
  }
};
// The member count appears in the template argument and in the header, and the last member carries
// PersistCountLast. All three have to change together when a member is added.
const TPersistedType<1> ResultsType = {
    {TPairResults::TypeId, sizeof(TPairResults), 0, 0, nullptr, L"Pairs", nullptr, nullptr, 1, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, 0), 1 | PersistCountLast, L"last")}};
const TPersistedTypeBase *const TPairResults::persisted_type = &ResultsType;

// Ten groups of two formulas each. The letters name the formulas within a group, so X2 is formula
// 0 of group 1 and Y1 is formula 1 of group 0.
struct TPairData : TGraphingData<TPairResults, TFormulaHomeT<2, 10>> {
  using Kit = TGraphingKit<TPairData>;
  static constexpr wchar_t FormulaLetters[] = L"XY";
  static constexpr wchar_t Independent = L'T';
  static constexpr uint32_t ExamId = 31;
  static constexpr unsigned RecordId = 0x7A2;
  static constexpr uint32_t Version = 1;
  static constexpr int32_t RawTag = 28;
  static constexpr uint64_t RawResultsAt = 264;
  static constexpr TGraphingHelp Help = {0x4D, 0x4E, 0x50, 0x4F, 0x51};
  // Declared here and defined below, since an object of the class's own type needs the complete
  // class.
  static const TPairData defaults;
  static const TApp &AppType();
};
// One colour for each of the ten groups.
constexpr uint32_t Brushes[10] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                  0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};
const TPairData TPairData::defaults = GraphingDefaults<TPairData>(Brushes);

// The Plot view: the window of the block, no curves of its own.
class CPairPlotUI : public CFXPlotUI {
 public:
  explicit CPairPlotUI(TPairData &data) : data(data) {}
  // Both accessors give the same window inside the app's data block, so a change made through the
  // writable one is a change to that block and not to a copy.
  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return 0x4E; }
  // With no curves drawn, what the test finds in the Plot view comes from the axes and the rest of
  // the underlay.
  void DrawPlots(CSketchPlotter &) override {}
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }

 private:
  // A reference to the block and not a copy, so the block must outlive the view.
  TPairData &data;
};

using R = TGraphingRows<TPairData>;
using Plot = TGraphingPlot<TPairData, CPairPlotUI>;
using Num = TGraphingNum<TPairData>;
using Symb = TGraphingSymb<TPairData>;
// Constexpr because it serves as a template argument of Setup.
constexpr auto Fields = WindowSetupFields<TPairData>();
using Setup = TGraphingPlotSetup<TPairData, Fields>;
const ABCPlotUI::TMenus Menus = {{{{&mi_zoom}, 0x8000, nullptr}, {{&mi_zoom}, 0x8000, nullptr}}};
// Binds the menus, giving a function of the plain signature that the view table takes. The table
// uses it for the Plot view and for two further entries.
void PlotStart(const TView *) { Plot::StartLayout(Menus, 0); }

// The variable groups below keep a pointer into this array, so it has to live as long as they do
// and cannot be a temporary.
constexpr auto Formulas = R::FormulaRows(false);
const TVarGroup VarGroups[] = {{0x200E, {long(Formulas.size()), Formulas.data()}, R::FormulaBits},
                               {0x200D, {long(std::size(R::PlotVars)), R::PlotVars}, 0},
                               {0x200F, {long(std::size(R::NumericVars)), R::NumericVars}, 0}};
const TVarGroup FuncGroups[] = {{0x14, {3, R::CheckFunctions}, 0}};
// Copied from the groups above, so the names and the variables come from the same rows. VarGroups
// has to be defined first.
const TAppRowGroup NameVars[] = {VarGroups[0].rows, VarGroups[1].rows, VarGroups[2].rows};
// The functions go in by position, as start and exit pairs: symbolic, plot, numeric, plot setup
// and numeric setup. The five help numbers at the end repeat those of TPairData::Help.
constexpr auto Views =
    GraphingViews({Symb::Start, Symb::Exit, PlotStart, Plot::Exit, Num::Start, Num::Exit, Setup::Start, Setup::Exit,
                   Num::SetupStart, Num::SetupExit, PlotStart, PlotStart, 0x4D, 0x4E, 0x50, 0x4F, 0x51},
                  TPairData::ExamId);
// Starts as a copy of app type 5, so each field not assigned here keeps that type's value.
const TBaseApp Base = [] {
  TBaseApp b = *BaseApps[5];
  b.Load = TPairData::Kit::Load;
  b.persistedType = TPairData::Kit::Record();
  b.viewCount = long(Views.size());
  b.views = Views.data();
  b.varGroupCount = long(std::size(VarGroups));
  b.varGroups = VarGroups;
  b.funcGroupCount = 1;
  b.funcGroups = FuncGroups;
  b.OnFree = TPairData::Kit::OnFree;
  b.dataSize = sizeof(TPairData);
  // The 3 is the length of NameVars, written by hand: a further group of names needs it raised.
  b.names = {5, NameVars, 3, &FuncGroups[0].rows, 1, nullptr};
  return b;
}();
const TApp AppPairs = [] {
  TApp a = *SystemApps[5];
  // The field is a pointer to writable data, hence the cast, but the defaults are a const object
  // and must not be written through it.
  a.data = const_cast<TPairData *>(&TPairData::defaults);
  a.base = &Base;
  return a;
}();
const TApp &TPairData::AppType() { return AppPairs; }

}  // namespace

TEST(GraphingKitApp, AnAppOfPairsOpensItsSymbolicPlotAndNumericViews) {
  // Installing the type replaces the entry for type 5, so the old pointers are kept to be put back
  // at the end.
  const TApp *savedApp = SystemApps[5];
  const TBaseApp *savedBase = BaseApps[5];
  {
    // Declared before the harness, so it is destroyed after it.
    CCalcFolder folder;
    CCalcHarness h;
    // A failed ASSERT inside the function returns from that function alone; the test body goes on
    // with the next key.
    h.RunOnCalc([](CCalc &calc) {
      // In the place of the type the calculator put in at its start.
      ASSERT_TRUE(InstallAppType(&AppPairs));
      // The app is created after its type is installed, so that type 5 already means the pairs
      // when it starts.
      CApp *app = new CApp(5, L"Pairs");
      ASSERT_TRUE(AppCore.appendApp(app));
      calc.StartApp(app, false, false, true);
      TPairData *d = TPairData::Kit::Current();
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(d->symb.group[0].Formula(0).Set(L"COS(T)"));
      ASSERT_TRUE(d->symb.group[0].Formula(1).Set(L"SIN(T)"));
      // Checked by hand, so that the later look at the flag can tell whether a refused item
      // cleared it.
      d->symb.group[0].flags |= FormulaChecked;
    });
    h.PostKey(K_Symb);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &) {
      ASSERT_NE(Symb::Current(), nullptr);
      // A pair fills two lines of four cells, numbered 0 to 7. Item 6 is 4 + 2, the formula cell
      // of the second line, and item 5 is 4 + 1, its name cell.
      EXPECT_STREQ(Symb::FormulaTextCB(0, 6, true), L"SIN(T)") << "the second line holds Y1";
      wchar_t name[4];
      EXPECT_STREQ(Symb::NameCB(0, 5, name, 4), L"Y1");
      // An item past the pair's eight cells names no formula: refused, and no group changes.
      for (long item : {8L, 12L, -1L}) {
        EXPECT_EQ(Symb::FormulaTextCB(0, item, true), nullptr) << item;
        EXPECT_FALSE(Symb::SetFormulaCB(0, item, nullptr)) << item;
        // This call's result is not looked at, so a reset that wrongly went through would show in
        // the formulas and the flag checked after the loop.
        Symb::ResetFormulaCB(0, item);
        EXPECT_STREQ(Symb::NameCB(0, item, name, 4), L"") << item;
      }
      TPairData *d = TPairData::Kit::Current();
      EXPECT_STREQ(d->symb.FormulaText(0, 0, true), L"COS(T)");
      EXPECT_STREQ(d->symb.FormulaText(0, 1, true), L"SIN(T)");
      EXPECT_TRUE(d->symb.group[0].flags & FormulaChecked) << "the group stays checked";
    });
    h.PostKey(K_Home);
    // Reaches the formula by its variable name from the Home view, without the Symbolic view's
    // callbacks. X2 is group 1 counted from zero.
    h.PostText(L"X2:=\"T^2\"");
    h.PostKey(K_Enter);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &) { EXPECT_STREQ(TPairData::Kit::Current()->symb.FormulaText(1, 0, true), L"T^2"); });
    h.PostKey(K_Plot);
    h.WaitIdle();
    // The cast succeeds only for this app's own class, so a Plot view left over from the replaced
    // type would fail here.
    h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CPairPlotUI *>(ABCPlotUI::BaseThis()), nullptr); });
    EXPECT_EQ(h.Pixel(20, 110) & 0xFFFFFF, 0u) << "the x axis of the default window";
    h.PostKey(K_Num);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &) {
      // Opening the Numeric view has to have closed the plot, which leaves no current plot object.
      EXPECT_EQ(ABCPlotUI::BaseThis(), nullptr);
      EXPECT_NE(BaseNum::Current(), nullptr);
    });
  }
  // Put back after the inner block, once the harness is gone. Without this, later tests in the
  // same process would find the pairs in place of type 5.
  SystemApps[5] = savedApp;
  BaseApps[5] = savedBase;
}

namespace {

// A window block of an app's own (a box rather than the plane's window), stored as its own record.
struct TBoxWindow {
  zqreal depth;
  // The record below lists depth and flags only; unused has no member there.
  uint32_t flags, unused;
  static constexpr unsigned TypeId = 0x7A3;
  static const TPersistedTypeBase *const persisted_type;
};
// Two members, so the count is 2 in both places, and the last one carries PersistCountLast. depth
// sits at offset 0, while the offset of flags is taken from the struct.
const TPersistedType<2> BoxWindowType = {
    {TBoxWindow::TypeId, sizeof(TBoxWindow), 0, 0, nullptr, L"Box", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, 0), 1, L"depth"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, offsetof(TBoxWindow, flags)), 1 | PersistCountLast,
                   L"flags")}};
const TPersistedTypeBase *const TBoxWindow::persisted_type = &BoxWindowType;

// Surfaces of X and Y named FZ1..FZ0, two colours each, over the box window.
struct TSurfaceData : TGraphingData<TPairResults, TFormulaHomeT<1, 10, 2>, 0, TNumView, TBoxWindow> {
  using Kit = TGraphingKit<TSurfaceData>;
  // A name is prefix, letter and digit: F, Z and 1 make FZ1. The tenth group takes the digit 0.
  static constexpr wchar_t FormulaPrefix[] = L"F";
  static constexpr wchar_t FormulaLetters[] = L"Z";
  static constexpr wchar_t Independent = L'X';
  static constexpr uint32_t ExamId = 32;
  static constexpr unsigned RecordId = 0x7A4;
  static constexpr uint32_t Version = 1;
  static constexpr TGraphingHelp Help = {0x4D, 0x4E, 0x50, 0x4F, 0x51};
  static const TSurfaceData defaults;
  static const TApp &AppType();
  // The window block has no older forms: a fresh block of the defaults.
  static bool Load(long index, const unsigned char *, long, TApp *record, int32_t) {
    // Refuses every index but 0 and does not read the stored bytes. It also fails when no fresh
    // block could be made.
    return index == 0 && Kit::Fresh(record) != nullptr;
  }
};
// Two colours a group in one flat list: colour c of group g is entry 2 * g + c, so group 1 has
// entries 2 and 3, 0xFF0000 and 0xFF00FF.
constexpr uint32_t SurfaceBrushes[20] = {0x0000FF, 0x00FFFF, 0xFF0000, 0xFF00FF, 0x008000, 0xFFFF00, 0xFFA500,
                                         0x008080, 0x800080, 0x808000, 0xFF00FF, 0x00FFFF, 0x00FF00, 0x0000FF,
                                         0x000080, 0x800080, 0x800000, 0xEE00EE, 0xFFD700, 0x0099D7};
const TSurfaceData TSurfaceData::defaults = [] {
  TSurfaceData d{};
  for (long g = 0; g < 10; ++g)
    for (long c = 0; c < 2; ++c) d.symb.group[g].Brush(c).SetRGB(SurfaceBrushes[2 * g + c]);
  d.grdata.depth = ZQ_2;
  return d;
}();

using SR = TGraphingRows<TSurfaceData>;
using SurfaceSymb = TGraphingSymb<TSurfaceData>;
constexpr auto SurfaceFormulas = SR::FormulaRows(false, true);
const TVarGroup SurfaceVarGroups[] = {
    {0x200E, {long(SurfaceFormulas.size()), SurfaceFormulas.data()}, SR::FormulaBits}};
const TVarGroup SurfaceFuncGroups[] = {{0x14, {3, SR::CheckFunctions}, 0}};
const TAppRowGroup SurfaceNames[] = {SurfaceVarGroups[0].rows};
const TView SurfaceViews[] = {{SurfaceSymb::Start, SurfaceSymb::Exit, 0, ViewSymb, 0x30, 0x4D, 0, 32, 0}};
const TBaseApp SurfaceBase = [] {
  TBaseApp b = *BaseApps[5];
  // The app's own loader instead of the kit's, which the pairs use.
  b.Load = TSurfaceData::Load;
  b.persistedType = TSurfaceData::Kit::Record();
  b.viewCount = 1;
  b.views = SurfaceViews;
  b.varGroupCount = 1;
  b.varGroups = SurfaceVarGroups;
  b.funcGroupCount = 1;
  b.funcGroups = SurfaceFuncGroups;
  b.OnFree = TSurfaceData::Kit::OnFree;
  b.dataSize = sizeof(TSurfaceData);
  b.names = {5, SurfaceNames, 1, &SurfaceFuncGroups[0].rows, 1, nullptr};
  return b;
}();
const TApp AppSurfaces = [] {
  TApp a = *SystemApps[5];
  a.data = const_cast<TSurfaceData *>(&TSurfaceData::defaults);
  a.base = &SurfaceBase;
  return a;
}();
const TApp &TSurfaceData::AppType() { return AppSurfaces; }

}  // namespace

// The rows, the stored record and the Symbolic view of a block with its own window block, a name
// prefix and two colours a group.
TEST(GraphingKitApp, AnAppOfItsOwnWindowPrefixAndTwoColoursAGroup) {
  // Checked when compiling: no padding may come between the window block and the formulas.
  static_assert(offsetof(TSurfaceData, symb) == sizeof(TBoxWindow), "the home follows the app's window block");
  EXPECT_STREQ(SurfaceFormulas[0].name, L"FZ1");
  EXPECT_STREQ(SurfaceFormulas[9].name, L"FZ0");
  // The locator takes its offsets in units of four bytes, hence the divisions.
  EXPECT_EQ(SurfaceFormulas[2].param,
            FormulaLocator(unsigned(offsetof(TSurfaceData, symb.group[2].flags) / 4),
                           unsigned(offsetof(TSurfaceData, symb.group[2].brushes) / 4),
                           unsigned(offsetof(TSurfaceData, symb.group[2].formulas) / 4), false));
  const TPersistedTypeBase *record = TSurfaceData::Kit::Record();
  // The wstring makes this a comparison of the text and not of two pointers.
  EXPECT_EQ(record->Members()[0].name, std::wstring(L"grdata"));
  EXPECT_EQ(record->SubTypes()[0], &BoxWindowType) << "the window block's own record";
  EXPECT_EQ(SurfaceSymb::symb_list.itemsPerLine, 5) << "check, name, formula and two colours";
  EXPECT_EQ(Symb::symb_list.itemsPerLine, 4) << "pairs keep one colour";

  const TApp *savedApp = SystemApps[5];
  const TBaseApp *savedBase = BaseApps[5];
  {
    CCalcFolder folder;
    CCalcHarness h;
    h.RunOnCalc([](CCalc &calc) {
      ASSERT_TRUE(InstallAppType(&AppSurfaces));
      CApp *app = new CApp(5, L"Surfaces");
      ASSERT_TRUE(AppCore.appendApp(app));
      calc.StartApp(app, false, false, true);
      ASSERT_NE(TSurfaceData::Kit::Current(), nullptr);
    });
    h.PostKey(K_Symb);
    h.WaitIdle();
    h.PostText(L"X*Y");
    h.PostKey(K_Enter);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &) {
      ASSERT_NE(SurfaceSymb::Current(), nullptr);
      TSurfaceData *d = TSurfaceData::Kit::Current();
      EXPECT_STREQ(d->symb.FormulaText(0, 0, true), L"X*Y");
      // Nothing here set the flag by hand: entering a formula in the Symbolic view checks its
      // group.
      EXPECT_TRUE(d->symb.group[0].flags & FormulaChecked);
      wchar_t name[8];
      EXPECT_STREQ(SurfaceSymb::NameCB(9, 1, name, 8), L"FZ0");
      // FZ0 and its terminator need four characters. With room for three the result is empty, not
      // a shortened FZ.
      EXPECT_STREQ(SurfaceSymb::NameCB(9, 1, name, 3), L"") << "no room for the whole name";
      // Each colour cell sets and resets its own brush of the group.
      const TEQListItem *first = SurfaceSymb::symb_list.GetEqListItem(1, 3);
      // Cells 0 to 2 of a line are check, name and formula, so the two colours are cells 3 and 4.
      const TEQListItem *second = SurfaceSymb::symb_list.GetEqListItem(1, 4);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(first->colourOf(1, 3), 0xFF0000u);
      EXPECT_EQ(second->colourOf(1, 4), 0xFF00FFu);
      // A choice that is not negative is an index into ColorLoop.
      second->setChoice(1, 4, 2);
      EXPECT_EQ(d->symb.group[1].Brush(1).AsRGB(), ColorLoop[2]);
      EXPECT_EQ(d->symb.group[1].Brush(0).AsRGB(), 0xFF0000u) << "the first colour stays";
      // A negative choice is a colour itself, read from its low 24 bits: -0x123456 gives 0xEDCBAA.
      first->setChoice(1, 3, -long(0x123456));
      EXPECT_EQ(first->colourOf(1, 3), uint32_t(-long(0x123456)) & 0xFFFFFF);
      EXPECT_EQ(second->currentChoice(1, 4), 2);
      // Goes back to the default of this one cell, entry 3 of SurfaceBrushes, while the first
      // colour keeps what was just set.
      second->resetChoice(1, 4);
      EXPECT_EQ(d->symb.group[1].Brush(1).AsRGB(), 0xFF00FFu);
      EXPECT_EQ(d->symb.group[1].Brush(0).AsRGB(), uint32_t(-long(0x123456)) & 0xFFFFFF);
    });
    h.PostKey(K_Home);
    // The prefixed name has to work as a variable too: FZ3 is group 2 counted from zero.
    h.PostText(L"FZ3:=\"X-Y\"");
    h.PostKey(K_Enter);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &) { EXPECT_STREQ(TSurfaceData::Kit::Current()->symb.FormulaText(2, 0, true), L"X-Y"); });
  }
  SystemApps[5] = savedApp;
  BaseApps[5] = savedBase;
}
