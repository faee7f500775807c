// The definition popup of the Function Plot view, end to end: opened from the Fcn menu, edited in
// place, recoloured through its colour grid, and the curve dragged into a new formula that Esc
// undoes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/tools/sculptwin.h"
#include "tests/support/function_plot_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

using plotsession::CSession;
using plotsession::kRowDefinition;
using plotsession::kRowSculpt;
using plotsession::Warnings;

namespace {

struct TPopupState {
  bool open = false;
  int mode = -1;
  std::wstring text;
  bool sculpting = false;
};

TPopupState State(CSession &s) {
  TPopupState out;
  s.h.RunOnCalc([&](CCalc &) {
    ABCPopupDefn *p = plotsession::Popup();
    if (!p) return;
    out.open = true;
    out.mode = p->Mode();
    wchar_t *text = p->Display().GetText(false);
    if (text) out.text = text;
    std::free(text);
    out.sculpting = p->Sculptwin() != nullptr;
  });
  return out;
}

}  // namespace

TEST(PopupDefn, DefinitionEditedThenSculptedAndUndone) {
  CSession s(L"2*X+3");
  s.ChooseFcn(kRowDefinition);
  TPopupState p = State(s);
  ASSERT_TRUE(p.open);
  EXPECT_EQ(p.mode, ABCPopupDefn::ModeDefn);
  EXPECT_EQ(p.text, L"2*X+3");

  // Edit, clear, type, Enter: the app's F1 changes and the popup returns to showing it.
  s.TapSoftKey(1);
  EXPECT_EQ(s.Mode(), ABCPopupDefn::ModeEdit);
  s.h.PostKey(KS_Esc);
  s.h.PostText(L"X^2");
  s.h.PostKey(K_Enter);
  s.h.WaitIdle();
  EXPECT_EQ(s.Mode(), ABCPopupDefn::ModeDefn);
  EXPECT_EQ(s.Formula(0), L"X^2");

  // Esc closes the popup; Fcn, sculpt opens it straight into sculpting.
  s.h.PostKey(K_Esc);
  s.h.WaitIdle();
  EXPECT_FALSE(State(s).open);
  s.ChooseFcn(kRowSculpt);
  p = State(s);
  ASSERT_TRUE(p.sculpting);
  EXPECT_EQ(p.mode, ABCPopupDefn::ModeSculpt);

  // A drag 20 pixels up moves the parabola up by 2 (a pixel is 0.1 in the default window).
  s.h.Touch(160, 100, 0);
  s.h.WaitIdle();
  s.h.Touch(160, 80, 0);
  s.h.WaitIdle();
  s.h.Release(0);
  s.h.WaitIdle();
  EXPECT_EQ(s.Formula(0), L"X^2+2");
  EXPECT_EQ(State(s).text, L"X^2+2");

  // The first Esc undoes the sculpting and stays; the second leaves the popup opened for it.
  s.h.PostKey(K_Esc);
  s.h.WaitIdle();
  EXPECT_EQ(s.Formula(0), L"X^2");
  EXPECT_TRUE(State(s).sculpting);
  s.h.PostKey(K_Esc);
  s.h.WaitIdle();
  EXPECT_FALSE(State(s).open);
  EXPECT_EQ(s.Formula(0), L"X^2");
}

TEST(PopupDefn, WithOneFormulaThePickKeyIsBlankAndRefused) {
  CSession s(L"X^2");
  s.ChooseFcn(kRowDefinition);
  std::wstring label = L"?";
  s.h.RunOnCalc([&](CCalc &) {
    const wchar_t *text = WindowHooks.menuBar ? WindowHooks.menuBar->GetMenuItemText(2) : nullptr;
    label = text ? text : L"";
  });
  EXPECT_EQ(label, L"");
  s.TapSoftKey(3);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(s.Mode(), ABCPopupDefn::ModeDefn);
}

TEST(PopupDefn, AnAcceptedEditReturnsToTheModeBeforeIt) {
  // From the definition (mode 0) and from sculpting (mode 2); a tap on the formula edits it.
  for (long row : {kRowDefinition, kRowSculpt}) {
    CSession s(L"X+1");
    s.ChooseFcn(row);
    const int before = s.Mode();
    s.Tap(160, 200);
    EXPECT_EQ(s.Mode(), ABCPopupDefn::ModeEdit);
    s.h.PostKey(KS_Esc);
    s.h.PostText(L"X+5");
    s.h.PostKey(K_Enter);
    s.h.WaitIdle();
    EXPECT_EQ(s.Mode(), before) << "row " << row;
    EXPECT_EQ(s.Formula(0), L"X+5");
  }
}

TEST(PopupDefn, ASyntaxErrorKeepsEditingWithItsMessage) {
  CSession s(L"X+1");
  s.ChooseFcn(kRowDefinition);
  s.TapSoftKey(1);
  s.h.PostKey(KS_Esc);
  s.h.PostText(L"2*+");
  s.h.PostKey(K_Enter);
  s.h.WaitIdle();
  bool box = false;
  s.h.RunOnCalc([&](CCalc &) { box = dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
  EXPECT_TRUE(box);
  EXPECT_EQ(s.Mode(), ABCPopupDefn::ModeEdit);
  EXPECT_EQ(s.Formula(0), L"X+1");
}

TEST(PopupDefn, TheBadgeMovesAwayFromTheTextCursor) {
  std::wstring wide = L"X";
  for (int i = 0; i < 60; ++i) wide += L"+X";
  CSession s(wide);
  s.ChooseFcn(kRowDefinition);
  s.TapSoftKey(1);
  auto atLeft = [&] {
    bool left = false;
    s.OnPopup([&](ABCPopupDefn &p) { left = (p.flags & ABCPopupDefn::BadgeAtLeft) != 0; });
    return left;
  };
  // The cursor at the end, on the right: the badge stays at the left.
  s.h.PostKey(KS_Right);
  s.h.WaitIdle();
  EXPECT_TRUE(atLeft());
  // At the start the cursor comes under the badge, which goes to the other corner, and back.
  s.h.PostKey(KS_Left);
  s.h.WaitIdle();
  EXPECT_FALSE(atLeft());
  s.h.PostKey(KS_Right);
  s.h.WaitIdle();
  EXPECT_TRUE(atLeft());
}

TEST(PopupDefn, OnePotRecolouredLiveAndRestoredByCancel) {
  CSession s(L"X^2");
  s.ChooseFcn(kRowDefinition);
  long badge = 0;
  s.OnPopup([&](ABCPopupDefn &p) { badge = p.BadgeWidth(); });
  // One brush: one pot, and a tap anywhere on the badge (here its label) opens its grid.
  const uint32_t blue = s.Colour(0);
  const unsigned underGrid = s.h.Pixel(40, 190);
  s.Tap(badge - 8, 150 + 12);
  EXPECT_NE(s.h.Pixel(40, 190), underGrid);
  bool open = false;
  long pot = -1;
  s.h.RunOnCalc([&](CCalc &) { open = plotsession::OpenChooser() != nullptr; });
  s.OnPopup([&](ABCPopupDefn &p) { pot = p.PotBeingSwirled(); });
  ASSERT_TRUE(open);
  EXPECT_EQ(pot, 0);
  // Each move of the selection recolours at once; Esc puts the colour back.
  s.h.PostKey(K_Right);
  s.h.WaitIdle();
  EXPECT_EQ(s.Colour(0), ColorLoop[1]);
  s.h.PostKey(K_Right);
  s.h.WaitIdle();
  EXPECT_EQ(s.Colour(0), ColorLoop[2]);
  s.h.PostKey(K_Esc);
  s.h.WaitIdle();
  EXPECT_EQ(s.Colour(0), blue);
  // The popup is drawn again where the grid stood.
  EXPECT_EQ(s.h.Pixel(40, 190), underGrid);
  // Enter keeps the colour browsed to.
  s.Tap(badge - 8, 150 + 12);
  s.h.PostKey(K_Right);
  s.h.PostKey(K_Enter);
  s.h.WaitIdle();
  EXPECT_EQ(s.Colour(0), ColorLoop[1]);
}

TEST(PopupDefn, PickShowsAnotherFunctionInTheSameMode) {
  CSession s(L"X^2", {L"F2:=\"3*X\"", L"CHECK(2)"});
  s.ChooseFcn(kRowDefinition);
  std::wstring label, edit;
  s.h.RunOnCalc([&](CCalc &) {
    const wchar_t *text = WindowHooks.menuBar ? WindowHooks.menuBar->GetMenuItemText(2) : nullptr;
    label = text ? text : L"";
  });
  EXPECT_EQ(label, L"F1(X)");
  s.TapSoftKey(3);
  s.h.PostKey(K_Down);
  s.h.PostKey(K_Enter);
  s.Tick(5);
  EXPECT_EQ(State(s).text, L"3*X");
  EXPECT_EQ(s.Mode(), ABCPopupDefn::ModeDefn);
  s.h.RunOnCalc([&](CCalc &) {
    const wchar_t *text = WindowHooks.menuBar ? WindowHooks.menuBar->GetMenuItemText(0) : nullptr;
    edit = text ? text : L"";
  });
  EXPECT_EQ(edit, L"Edit");
  EXPECT_EQ(Warnings(), 0);
}

TEST(PopupDefn, WhileSculptingTheTraceKeysSculptAnotherFunction) {
  CSession s(L"X^2", {L"F2:=\"3*X\"", L"CHECK(2)"});
  s.ChooseFcn(kRowSculpt);
  ASSERT_TRUE(State(s).sculpting);
  // A while later (a touch right after a lift is taken for a bounce).
  s.h.PostKey(K_Down);
  s.Tick(300);
  const TPopupState p = State(s);
  EXPECT_TRUE(p.sculpting);
  EXPECT_EQ(p.mode, ABCPopupDefn::ModeSculpt);
  EXPECT_EQ(p.text, L"3*X");
  // The new window sculpts F2.
  s.h.Touch(160, 100, 0);
  s.h.WaitIdle();
  s.h.Touch(160, 80, 0);
  s.h.WaitIdle();
  s.h.Release(0);
  s.h.WaitIdle();
  EXPECT_EQ(s.Formula(1), L"3*X+2");
  EXPECT_EQ(s.Formula(0), L"X^2");
  // The keys are still the popup's after the trace key: Esc undoes, then leaves.
  s.h.PostKey(K_Esc);
  s.h.WaitIdle();
  EXPECT_EQ(s.Formula(1), L"3*X");
  s.h.PostKey(K_Esc);
  s.h.WaitIdle();
  EXPECT_FALSE(State(s).open);
}

TEST(PopupDefn, SimplifyAndFormRewriteTheSculptedFunction) {
  CSession s(L"2.0371*X+0.98");
  s.ChooseFcn(kRowSculpt);
  auto label = [&](long key) {
    std::wstring text;
    s.h.RunOnCalc([&](CCalc &) {
      const wchar_t *t = WindowHooks.menuBar ? WindowHooks.menuBar->GetMenuItemText(key) : nullptr;
      text = t ? t : L"";
    });
    return text;
  };
  // The line in its own form, with coefficients longer than the window needs.
  EXPECT_EQ(label(0), L"Simplify");
  EXPECT_EQ(label(1), L"Form");
  s.TapSoftKey(1);
  EXPECT_EQ(s.Formula(0), L"2.04*X+1");
  EXPECT_TRUE(State(s).sculpting);
  EXPECT_EQ(label(0), L"");
  // The form chooser lists the line's two forms; the second writes it through its root.
  s.TapSoftKey(2);
  long rows = 0;
  s.h.RunOnCalc([&](CCalc &) {
    if (CChoose2 *c = plotsession::OpenChooser()) rows = c->GetNbObjs();
  });
  EXPECT_EQ(rows, 2);
  s.h.PostKey(K_Down);
  s.h.PostKey(K_Enter);
  s.h.WaitIdle();
  EXPECT_EQ(s.Formula(0).rfind(L"2.04*(X", 0), 0u) << std::string(s.Formula(0).begin(), s.Formula(0).end());
  EXPECT_TRUE(State(s).sculpting);
}
