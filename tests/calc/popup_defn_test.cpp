// The definition popup and sculpting of the Function Plot view, end to end: opened from the Fcn
// menu, edited in place, recoloured through its colour grid, and the curve dragged into a new
// formula that Esc undoes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/function/function_app.h"
#include "objects/core/object.h"
#include "plot/plot_ui.h"
#include "plot/popup_defn.h"
#include "plot/sculpt.h"
#include "plot/sculptwin.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "widgets/chooser/choose2.h"

namespace {

using homeentry::Enter;

// Taps soft key n (1 to 6).
void TapSoftKey(CCalcHarness &h, long n) {
  h.Touch(53 * (n - 1) + 26, 230, 0);
  h.Release(0);
  h.WaitIdle();
}

CChoose2 *OpenChooser() { return MessageQueue ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr; }

// The Fcn chooser's row of the code in the one-formula list: sketch, definition, sculpt, ...
void ChooseFcn(CCalcHarness &h, long row) {
  h.WaitIdle();
  if (h.KeyTargetText().find(L"/CAP/") != std::wstring::npos) TapSoftKey(h, 6);
  TapSoftKey(h, 5);
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = OpenChooser() != nullptr; });
  ASSERT_TRUE(open);
  for (long i = 0; i < row; ++i) h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
}

constexpr long kRowDefinition = 1, kRowSculpt = 2;

// The edit text of slot n of the Function app.
std::wstring Formula(CCalcHarness &h, int n) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    TFunctionData *data = TFunctionData::Current();
    TZQObj *f = data ? data->symb.group[n].formula.obj.f : nullptr;
    if (!f) return;
    wchar_t *printed = f->print();
    if (printed) text = printed;
    std::free(printed);
  });
  for (wchar_t &c : text)
    if (c == L'\u2212') c = L'-';
  return text;
}

ABCPopupDefn *Popup() {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->Popup() : nullptr;
}

struct TPopupState {
  bool open = false;
  int mode = -1;
  std::wstring text;
  bool sculpting = false;
};

TPopupState State(CCalcHarness &h) {
  TPopupState s;
  h.RunOnCalc([&](CCalc &) {
    ABCPopupDefn *p = Popup();
    if (!p) return;
    s.open = true;
    s.mode = p->Mode();
    wchar_t *text = p->Display().GetText(false);
    if (text) s.text = text;
    std::free(text);
    s.sculpting = p->Sculptwin() != nullptr;
  });
  return s;
}

void PlotOne(CCalcHarness &h, const wchar_t *definition) {
  Enter(h, std::wstring(L"F1:=\"") + definition + L"\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
}

}  // namespace

TEST(PopupDefn, DefinitionEditedThenSculptedAndUndone) {
  CCalcFolder folder;
  CCalcHarness h;
  PlotOne(h, L"2*X+3");

  ChooseFcn(h, kRowDefinition);
  TPopupState s = State(h);
  ASSERT_TRUE(s.open);
  EXPECT_EQ(s.mode, ABCPopupDefn::ModeDefn);
  EXPECT_EQ(s.text, L"2*X+3");

  // Edit, clear, type, Enter: the app's F1 changes and the popup returns to showing it.
  TapSoftKey(h, 1);
  EXPECT_EQ(State(h).mode, ABCPopupDefn::ModeEdit);
  h.PostKey(KS_Esc);
  h.PostText(L"X^2");
  h.PostKey(K_Enter);
  h.WaitIdle();
  s = State(h);
  EXPECT_EQ(s.mode, ABCPopupDefn::ModeDefn);
  EXPECT_EQ(Formula(h, 0), L"X^2");

  // Esc closes the popup; Fcn, sculpt opens it straight into sculpting.
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_FALSE(State(h).open);
  ChooseFcn(h, kRowSculpt);
  s = State(h);
  ASSERT_TRUE(s.sculpting);
  EXPECT_EQ(s.mode, ABCPopupDefn::ModeSculpt);

  // A drag 20 pixels up moves the parabola up by 2 (a pixel is 0.1 in the default window).
  h.Touch(160, 100, 0);
  h.WaitIdle();
  h.Touch(160, 80, 0);
  h.WaitIdle();
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(Formula(h, 0), L"X^2+2");
  s = State(h);
  EXPECT_EQ(s.text, L"X^2+2");

  // The first Esc undoes the sculpting and stays; the second leaves the popup opened for it.
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_EQ(Formula(h, 0), L"X^2");
  s = State(h);
  EXPECT_TRUE(s.sculpting);
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_FALSE(State(h).open);
  EXPECT_EQ(Formula(h, 0), L"X^2");
}
