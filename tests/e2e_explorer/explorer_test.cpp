// The Explorer on a running calculator: its data and Method variable, the Symbolic view's reset,
// the older packed block, the definition check, the sidebar's values per family, the popup's
// reset and the variation table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/explorer/explorer_app.h"
#include "apps/explorer/explorer_plot.h"
#include "kit/core/xfer.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "cas/cas.h"
#include "cas/variables.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "eqw/edit/editor_window.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/home_session.h"
#include "tests/support/soft_keys.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace {

using TData = TExplorerData;
using TPlot = ExplorerConstantsAndTypes::Plot;

std::wstring Printed(const TZQObj *o) {
  if (o == nullptr) return L"<null>";
  wchar_t *t = o->print(nullptr);
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

std::wstring EvalOn(const wchar_t *text) {
  zqObj v(EvalText(text));
  return Printed(v.Get());
}

long ErrorOf(const wchar_t *text) {
  zqObj v(EvalText(text));
  return v->IsError() ? long(v->Error()->Code()) : -1;
}

// STARTAPP("Explorer") at Home, then back to Home with the Explorer the current app.
void StartExplorer(CCalcHarness &h) {
  homeentry::EnterAndWait(h, L"STARTAPP(\"Explorer\")");
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(TData::Current(), nullptr) << "the Explorer is the current app"; });
}

std::wstring Definition() {
  TData *d = TData::Current();
  const wchar_t *text = d != nullptr ? d->symb.FormulaText(0, 0, true) : nullptr;
  return text != nullptr ? text : L"<none>";
}

// The family and the definition set as the Symbolic view and the popup leave them.
void SetFamily(long method, const wchar_t *definition) {
  TData *d = TData::Current();
  ASSERT_NE(d, nullptr);
  d->plot.method = int32_t(method);
  ASSERT_TRUE(d->symb.group[0].formula.Set(definition)) << definition;
}

CExplorerPlotUI *View() { return dynamic_cast<CExplorerPlotUI *>(ABCPlotUI::BaseThis()); }

// The sidebar's cells of the open Plot view: label and value texts, row after row.
std::vector<std::wstring> SidebarValues() {
  std::vector<std::wstring> values;
  CExplorerPlotUI *view = View();
  if (view == nullptr) return values;
  for (long row = 1; row < view->Sidebar()->MaxRows(); row += 2) {
    const zqObj v(Explorer::SolveNumItem(*view, row));
    std::wstring text = v->Kind() == ZQObjString ? std::wstring(v->String()->Text()) : Printed(v.Get());
    for (wchar_t &c : text)
      if (c == L'\u2212') c = L'-';
    values.push_back(text);
  }
  return values;
}

// The sidebar's value cells as the view draws them.
std::vector<std::wstring> SidebarCells() {
  std::vector<std::wstring> cells;
  CExplorerPlotUI *view = View();
  if (view == nullptr) return cells;
  for (long row = 1; row < view->Sidebar()->MaxRows(); row += 2) {
    const std::unique_ptr<CTableEdit::CItem> item(view->Sidebar()->GetCell(row, 0));
    const TZQObj *o = item != nullptr ? item->object : nullptr;
    std::wstring text = o == nullptr ? L"<none>" : o->Kind() == ZQObjString ? o->String()->Text() : Printed(o);
    for (wchar_t &c : text)
      if (c == L'\u2212') c = L'-';
    cells.push_back(text);
  }
  return cells;
}

void OpenPlot(CCalcHarness &h) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(View(), nullptr) << "the Plot view is open"; });
}

TEST(Explorer, FreshDataAndTheMethodVariable) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Definition(), L"X^2");
    EXPECT_EQ(EvalOn(L"Method"), L"1");
    EXPECT_EQ(EvalOn(L"Xmin"), L"-5");
    EXPECT_EQ(EvalOn(L"Ymax"), L"4.25");
    const struct {
      const wchar_t *text;
      long code;
    } refused[] = {
        {L"Method:=6", ERooBounds},
        {L"Method:=2.5", ERInvalidInput},
        {L"Method:=-1", ERooBounds},
        {L"Xzoom:=1", ERooBounds},
        {L"Xtick:=0", ERooBounds},
        {L"ImageOpacity:=100.5", ERooBounds},
        {L"Xmin:=\"a\"", ERBadArguementType},
    };
    for (const auto &c : refused) EXPECT_EQ(ErrorOf(c.text), c.code) << c.text;
    EXPECT_EQ(EvalOn(L"ImageOpacity:=100"), L"100");
    // The functions of the linear and quadratic explorers.
    EXPECT_EQ(EvalOn(L"SolveForSlope(0,1,2,5)"), L"2");
    EXPECT_EQ(EvalOn(L"DELTA(1,0,1)"), L"-4");
    EXPECT_EQ(EvalOn(L"Method:=3"), L"3");
    wchar_t name[16] = {};
    TData::access.GetName(0, 0, name, 16);
    EXPECT_STREQ(name, Explorer::MethodName(3)) << "the definition is named by its family";
    EXPECT_EQ(Definition(), L"X^2") << "a new method leaves the definition";
  });
}

TEST(Explorer, LeavingTheSymbolicViewAfterAChoiceResets) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  h.RunOnCalc([](CCalc &) { EvalOn(L"Xmin:=-20"); });
  h.PostKey(K_Symb);
  h.WaitIdle();
  // The logarithmic family chosen in the field.
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    d->ChangeChooseFieldValue(0, TPlot::Logarithmic);
    TDialogEventCallBack cb;
    cb.chooseValue = TPlot::Logarithmic;
    d->Send(kDlgEvValueChanged, DialogFieldId(kFieldChoose, 0), &cb);
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Definition(), L"LN(X)");
    EXPECT_EQ(EvalOn(L"Xmin"), L"-5");
    EXPECT_EQ(EvalOn(L"Ymin"), L"-4.25");
    TData::Current()->symb.group[0].formula.Set(L"2*LN(X)");
  });
  // The reset is done: a later visit without a new choice keeps what the user typed.
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Definition(), L"2*LN(X)"); });
}

// Opening the Symbolic view shows the family in its field; that is no choice, so a definition
// and a window of the user's survive Symb then Plot, and a restart.
TEST(Explorer, VisitingTheSymbolicViewKeepsTheUsersDefinition) {
  CCalcFolder folder;
  {
    CCalcHarness h;
    StartExplorer(h);
    h.RunOnCalc([](CCalc &) {
      SetFamily(TPlot::Logarithmic, L"2*LN(X)");
      EvalOn(L"Xmin:=-20");
    });
    for (int visit = 0; visit < 2; ++visit) {
      h.PostKey(K_Symb);
      h.WaitIdle();
      OpenPlot(h);
    }
    h.RunOnCalc([](CCalc &calc) {
      EXPECT_EQ(Definition(), L"2*LN(X)");
      EXPECT_EQ(EvalOn(L"Xmin"), L"-20");
      CurrentApp()->state |= AppStateSave;
      ASSERT_TRUE(SaveAllCalcData(calc));
    });
  }
  CCalcHarness h;
  StartExplorer(h);
  h.PostKey(K_Symb);
  h.WaitIdle();
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Definition(), L"2*LN(X)") << "after a restart";
    EXPECT_EQ(EvalOn(L"Xmin"), L"-20");
  });
}

TEST(Explorer, APackedBlockEndingAfterTheFourthRealKeepsTheDefaultsAfterIt) {
  ExplorerAppInstall();
  std::vector<unsigned char> bytes;
  for (const zqreal &x : {ZQLit("-1"), ZQLit("2"), ZQLit("-3"), ZQLit("4")}) {
    const uint64_t w = fPack(&x);
    const auto *p = reinterpret_cast<const unsigned char *>(&w);
    bytes.insert(bytes.end(), p, p + 8);
  }
  TApp record = AppExplorer;
  record.data = nullptr;
  ASSERT_TRUE(TData::Load(0, bytes.data(), long(bytes.size()), &record, 1));
  auto *d = static_cast<TData *>(record.data);
  ASSERT_NE(d, nullptr);
  // The app's load finishes every block it read so: the default definition becomes a formula.
  TPersistedTypeBase::TPointerSizePair block = {d, long(sizeof(TData))};
  TData::Kit::LoadCB(TPersistedTypeBase::LStageFinish, block, nullptr, nullptr, 0, nullptr);
  const zqreal xmin = ZQLit("-1"), ymax = ZQLit("4");
  EXPECT_TRUE(fEQ(&d->grdata.r.xX.lower, &xmin));
  EXPECT_TRUE(fEQ(&d->grdata.r.yY.upper, &ymax));
  EXPECT_TRUE(fEQ(&d->grdata.zoom[0], &ZQ_2)) << "the zoom factors keep their defaults";
  EXPECT_EQ(d->grdata.flags, TData::defaults.grdata.flags);
  EXPECT_EQ(d->plot.method, TPlot::Quadratic);
  EXPECT_EQ(d->symb.group[0].flags & FormulaChecked, FormulaChecked);
  EXPECT_EQ(Printed(d->symb.group[0].formula.Obj()), L"X^2") << "the default definition";
  d->symb.FreeFormulas();
  free(d);
}

TEST(Explorer, TheDefinitionMustStayInTheFamily) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) {
    const struct {
      long method;
      const wchar_t *definition;
      bool accepted;
    } cases[] = {
        {TPlot::Quadratic, L"3*X+2", false},      {TPlot::Quadratic, L"2*(X-1)^2+3", true},
        {TPlot::Cubic, L"SIN(X)", true},          {TPlot::Linear, L"X^2", false},
        {TPlot::Linear, L"2*X+3", true},          {TPlot::Exponential, L"3*e^(2*X)+1", true},
        {TPlot::Logarithmic, L"LN(X-1)+2", true}, {TPlot::Sinusoidal, L"X^2", false},
        {TPlot::Sinusoidal, L"3*COS(2*X)", true},
    };
    for (const auto &c : cases) {
      TData::Current()->plot.method = int32_t(c.method);
      zqObj candidate;
      ASSERT_TRUE(candidate.Parse(c.definition));
      EXPECT_EQ(View()->NewDefnIsOK(candidate.Get()), c.accepted) << c.method << " " << c.definition;
    }
  });
}

TEST(Explorer, TheSidebarShowsTheFamilysValues) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) {
    // The tracing of the open view sets X; the values leave it as they found it.
    EvalOn(L"X:=7");
    const struct {
      long method;
      const wchar_t *definition;
      std::vector<std::wstring> values;
    } cases[] = {
        {TPlot::Linear, L"2*X+3", {L"2", L"-1.5", L"3"}},
        {TPlot::Quadratic, L"X^2+1", {L"--", L"--", L"-4", L"(0,1)"}},
        {TPlot::Quadratic, L"X^2-4", {L"-2", L"2", L"16", L"(0,-4)"}},
        {TPlot::Quadratic, L"(X-1)^2", {L"1", L"--", L"0", L"(1,0)"}},
        {TPlot::Cubic, L"X^3-X", {L"-1", L"0", L"1", L"0"}},
        {TPlot::Exponential, L"e^X+2", {L"3"}},
        {TPlot::Logarithmic, L"LN(X)", {L"1"}},
        {TPlot::Sinusoidal, L"X^2", {L"--", L"--", L"--", L"--"}},
    };
    for (const auto &c : cases) {
      SetFamily(c.method, c.definition);
      View()->SetFormulas(&TData::access, 1);
      EXPECT_EQ(SidebarValues(), c.values) << c.definition;
    }
    EXPECT_EQ(EvalOn(L"X"), L"7") << "the values leave X as it was";
  });
}

TEST(Explorer, TheSinusoidsValuesFollowTheAngleUnit) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) {
    SetFamily(TPlot::Sinusoidal, L"3*SIN(2*X+1)+4");
    View()->SetFormulas(&TData::access, 1);
    const std::vector<std::wstring> values = SidebarValues();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], Printed(zqObj(EvalText(L"π")).Get()));
    EXPECT_EQ(values[1], L"3");
    EXPECT_EQ(values[2], L"-0.5");
    EXPECT_EQ(values[3], L"4");
    EXPECT_EQ(Explorer::SolveNumLabel(*TData::Current(), 4).find(L" (SIN)"), std::wstring::npos);
    SetFamily(TPlot::Sinusoidal, L"3*SIN(2*X)+COS(2*X)");
    EXPECT_NE(Explorer::SolveNumLabel(*TData::Current(), 4).find(L" (SIN)"), std::wstring::npos)
        << "a cosine joined into a sine is marked";
  });
}

TEST(Explorer, TheYInterceptParsesInTheDecimalCommaModes) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  h.RunOnCalc([](CCalc &) { SetFamily(TPlot::Linear, L"2.5*X+3"); });
  // Separator set 4: the decimal comma, arguments separated by ";".
  homeentry::EnterAndWait(h, L"HSeparator:=4");
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) {
    EXPECT_NE(Definition().find(L','), std::wstring::npos) << "the definition prints with the comma";
    const std::vector<std::wstring> values = SidebarValues();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2], L"3");
    TData::Current()->plot.method = TPlot::Quadratic;
    ASSERT_TRUE(TData::Current()->symb.group[0].formula.Set(L"X^2+1"));
    EXPECT_EQ(SidebarValues()[3], L"(0;1)") << "the vertex takes the mode's separator";
  });
}

TEST(Explorer, ThePopupsResetAndTheVariationTable) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  h.RunOnCalc([](CCalc &) {
    SetFamily(TPlot::Exponential, L"2*e^X");
    EvalOn(L"Xmin:=-9");
    TCasValue five = {};
    ASSERT_TRUE(CasParseText("5", &five));
    ASSERT_TRUE(SetCasVar("x", &five));
    CasValueRelease(&five);
  });
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(View()->Popup(), nullptr) << "the Plot view opens with its popup";
    Explorer::ShowVariationTable();
    ASSERT_NE(dynamic_cast<CEqw5 *>(Desktop->keyTarget), nullptr) << "the table's viewer has the keys";
    TCasValue x = {};
    ASSERT_TRUE(IsCasVar("x", &x));
    wchar_t *text = CasToText(&x);
    EXPECT_STREQ(text, L"5") << "the CAS variable x keeps its value";
    free(text);
    CasValueRelease(&x);
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, static_cast<Cwindow *>(View()->Popup())) << "the keys are back with the popup";
  });
  // Esc in the popup: the family's initial function and the default window.
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Definition(), L"e^X");
    EXPECT_EQ(EvalOn(L"Xmin"), L"-5");
    ASSERT_NE(View(), nullptr);
    EXPECT_NE(View()->Popup(), nullptr);
  });
}

}  // namespace

namespace {

TEST(Explorer, ADefinitionTypedInThePopupIsPlottedAndMeasured) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  OpenPlot(h);
  // Edit, clear, the new definition, OK.
  softkeys::Tap(h, 1);
  h.PostKey(KS_Esc);
  h.PostText(L"X^2+1");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Definition(), L"X^2+1");
    const std::vector<std::wstring> values = SidebarValues();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[2], L"-4") << "the discriminant";
  });
  // The sketch is 201 pixels wide over -5..5 and 171 high over -4.25..4.25: x = 0 is column 100,
  // y = 1 row 65 or its neighbour.
  std::vector<long> lit;
  for (long y = 55; y < 76; ++y)
    if ((h.Pixel(100, y) & 0xFFFFFF) == 0x0000FF) lit.push_back(y);
  ASSERT_FALSE(lit.empty());
  EXPECT_GE(lit.front(), 64);
  EXPECT_LE(lit.back(), 66);
  // A definition outside the family is refused and the old one stays.
  softkeys::Tap(h, 1);
  h.PostKey(KS_Esc);
  h.PostText(L"3*X+2");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Definition(), L"X^2+1"); });
}

// The variation table's soft key in the popup, then Esc: the engine's account of the function is
// in the table's viewer, never in the terminal, and the Plot view shows again; another app shows
// its own view.
TEST(Explorer, TheVariationTableLeavesNoTerminalBehind) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  OpenPlot(h);
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc &) {
    auto *viewer = dynamic_cast<CEqw5 *>(Desktop->keyTarget);
    ASSERT_NE(viewer, nullptr) << "the table's viewer has the keys";
    EXPECT_TRUE(CalcElements.terminal == nullptr || CalcElements.terminal->IsHidden()) << "no terminal over the table";
    wchar_t *text = nullptr;
    long length = 0, room = 0;
    viewer->GetTestSystemText(text, length, room, 0);
    const std::wstring shown = text != nullptr ? text : L"";
    free(text);
    EXPECT_NE(shown.find(L"Even"), std::wstring::npos)
        << "the account of the even function is in the viewer: " << shown;
    EXPECT_EQ(shown.find(L"===="), std::wstring::npos) << "the engine's rules are left out";
    EXPECT_NE(shown.find(L"[[x,"), std::wstring::npos) << shown.substr(0, 60);
    const std::wstring head = shown.substr(0, 90);
    EXPECT_NE(shown.find(L"[y'=2*x,"), std::wstring::npos)
        << "the derivative's label: " << std::string(head.begin(), head.end());
    EXPECT_NE(shown.find(L"[y'',"), std::wstring::npos)
        << "the second derivative's: " << std::string(head.begin(), head.end());
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(CalcElements.terminal == nullptr || CalcElements.terminal->IsHidden());
    ASSERT_NE(View(), nullptr);
  });
  // X^2 through the origin: column 100, row 85 of the 201 by 171 sketch.
  bool blue = false;
  for (long y = 83; y <= 87; ++y) blue |= (h.Pixel(100, y) & 0xFFFFFF) == 0x0000FF;
  EXPECT_TRUE(blue) << "the Plot view shows again";
  h.PostKey(K_Home);
  h.WaitIdle();
  homeentry::EnterAndWait(h, L"STARTAPP(\"Linear Solver\")");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(CalcElements.terminal == nullptr || CalcElements.terminal->IsHidden());
    EXPECT_NE(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr) << "the Linear Solver's dialog has the keys";
  });
}

// The sidebar computes its values once for what they depend on: a trace step leaves it unpainted
// (a mark put into it stays), a new definition, the family or the number modes make it compute and
// paint them again while the view stays.
TEST(Explorer, TheSidebarKeepsItsValuesUntilWhatTheyDependOnChanges) {
  CCalcFolder folder;
  CCalcHarness h;
  StartExplorer(h);
  h.RunOnCalc([](CCalc &) { SetFamily(TPlot::Quadratic, L"X^2-4"); });
  OpenPlot(h);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(SidebarCells(), (std::vector<std::wstring>{L"-2", L"2", L"16", L"(0,-4)"})); });
  // The sidebar stands right of the sketch and its divider, at the top of the screen.
  constexpr long MarkX = 204 + 110, MarkY = 30;
  constexpr unsigned Mark = 0xFF00FF;
  h.RunOnCalc([](CCalc &) { View()->Sidebar()->SetPixels(MarkX - 204, MarkY, 1, 1, Mark); });
  h.WaitIdle();
  ASSERT_EQ(h.Pixel(MarkX, MarkY) & 0xFFFFFF, Mark);
  for (int i = 0; i < 3; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(h.Pixel(MarkX, MarkY) & 0xFFFFFF, Mark) << "tracing leaves the sidebar alone";
  softkeys::Tap(h, 1);
  h.PostKey(KS_Esc);
  h.PostText(L"X^2+1");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_NE(h.Pixel(MarkX, MarkY) & 0xFFFFFF, Mark) << "a new definition paints the sidebar again";
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(SidebarCells(), (std::vector<std::wstring>{L"--", L"--", L"-4", L"(0,1)"}));
    EvalOn(L"HSeparator:=4");
    EXPECT_EQ(SidebarCells()[3], L"(0;1)") << "the vertex follows the separators";
    EvalOn(L"HSeparator:=0");
    EvalOn(L"Method:=2");
    EXPECT_EQ(SidebarCells(), (std::vector<std::wstring>{L"--", L"--", L"--", L"1"})) << "as a cubic";
  });
}

}  // namespace
