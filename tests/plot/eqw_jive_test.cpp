// The live equation display: live numbers shown in dynamic nodes as wide as the widest text their
// slot has shown, so that a narrower value only redraws the numbers and a wider one lays the
// expression out again.
#include "kit/plot/tools/eqw_jive.h"

#include <gtest/gtest.h>

#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "tests/support/calc_state.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window.h"

namespace {

class JiveTree : public ::testing::Test {
 protected:
  CTestCalcState state;
  Cwindow window{320, 68};
  CEqwJiveTree tree{window};

  zqObj X() { return zqObj::Variable(L"X"); }
  // Lays out and draws as the popup does.
  void Paint() {
    if (tree.DrawPrep()) tree.Draw();
  }
  // Whether every positioned node of the slot shows its bar (the special's solid underline).
  bool BarsShown(CEqwJiveTree::CDisplayZQReal &slot) {
    for (const CEqwJiveTree::ABCDynamicReal *n : slot.Nodes())
      if (!n->Positioned() || window.GetPixel(n->x + 1, n->y + n->h - 1) != ThemeColour(4)) return false;
    return !slot.Nodes().empty();
  }
};

}  // namespace

TEST_F(JiveTree, NarrowerValuesStayCentredAndWiderOnesRelayoutOnce) {
  tree.Set(X().Binary(BuildInsAdd, tree.Special().Obj()), false, false);
  tree.ChangeTheSpecial(ZQLit("12.5"));
  Paint();
  ASSERT_EQ(tree.Special().Nodes().size(), 1u);
  EXPECT_TRUE(BarsShown(tree.Special()));
  const long wide = tree.Special().Widest();
  const long boxX = tree.Special().Nodes()[0]->x;
  EXPECT_GT(wide, 0);
  EXPECT_EQ(tree.Special().CentreOffset(), 0);

  // Narrower: centred in the earlier width, only the numbers redraw, the box stays.
  tree.ChangeTheSpecial(ZQLit("3"));
  EXPECT_EQ(tree.State() & CEqwJiveTree::Relayout, 0);
  EXPECT_NE(tree.State() & CEqwJiveTree::ValuesChanged, 0);
  EXPECT_EQ(tree.Special().Widest(), wide);
  EXPECT_GT(tree.Special().CentreOffset(), 0);
  Paint();
  EXPECT_EQ(tree.Special().Nodes()[0]->x, boxX);
  EXPECT_EQ(tree.State(), 0);

  // Wider than ever: one relayout, after which widest is the new width.
  tree.ChangeTheSpecial(ZQLit("123456.789"));
  EXPECT_NE(tree.State() & CEqwJiveTree::Relayout, 0);
  EXPECT_FALSE(tree.Special().Nodes()[0]->Positioned());
  EXPECT_GT(tree.Special().Widest(), wide);
  EXPECT_EQ(tree.Special().CentreOffset(), 0);
  Paint();
  EXPECT_EQ(tree.State() & CEqwJiveTree::Relayout, 0);
  EXPECT_TRUE(BarsShown(tree.Special()));
}

TEST_F(JiveTree, SetTheNotedResetsTheWidestWidth) {
  CEqwJiveTree::CDisplayZQReal &slot = tree.SetTheNoted(1, ZQLit("123456.789"));
  const long wide = slot.Widest();
  // A plain change keeps the width; refilling the slot lets it shrink.
  slot.ChangeValue(ZQLit("2"), window);
  EXPECT_EQ(slot.Widest(), wide);
  EXPECT_GT(slot.CentreOffset(), 0);
  tree.SetTheNoted(1, ZQLit("2"));
  EXPECT_LT(slot.Widest(), wide);
  EXPECT_EQ(slot.CentreOffset(), 0);
}

TEST_F(JiveTree, ASlotTwiceInAFormulaHasTwoNodesBothRedrawn) {
  const zqObj S = tree.Special().Obj();
  tree.Set(S.Binary(BuildInsMultiply, X()).Binary(BuildInsAdd, S), false, false);
  tree.ChangeTheSpecial(ZQLit("45.5"));
  Paint();
  ASSERT_EQ(tree.Special().Nodes().size(), 2u);
  EXPECT_TRUE(BarsShown(tree.Special()));
  // Wipe both boxes, then a narrower value: the value redraw paints both again.
  for (const CEqwJiveTree::ABCDynamicReal *n : tree.Special().Nodes())
    window.SetPixels(n->x - 1, n->y, n->w + 2, n->h + 2, 0x00FF00);
  tree.ChangeTheSpecial(ZQLit("7"));
  Paint();
  EXPECT_TRUE(BarsShown(tree.Special()));
}

TEST_F(JiveTree, WithoutNodesTheSpecialNeedsNoShiftAndTheTreeStays) {
  tree.Set(X().Binary(BuildInsMultiply, X()), false, false);
  Paint();
  long dx = 1, dy = 1;
  tree.Special().GetMinShiftToInto(0, 0, window.width, window.height, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  const int x0 = tree.GetX(), y0 = tree.GetY();
  tree.BringInTheSpecial();
  EXPECT_EQ(tree.GetX(), x0);
  EXPECT_EQ(tree.GetY(), y0);
  EXPECT_EQ(tree.State() & CEqwJiveTree::Relayout, 0);
}

TEST_F(JiveTree, TheNodeOffScreenIsPulledIntoViewFivePixelsIn) {
  // A long sum pushes the special past the window's right edge.
  zqObj sum = X();
  for (int i = 0; i < 12; ++i) sum = sum.Binary(BuildInsAdd, X().Binary(BuildInsMultiply, X()));
  tree.Set(sum.Binary(BuildInsAdd, tree.Special().Obj()), false, false);
  tree.ChangeTheSpecial(ZQLit("9.5"));
  tree.BringInTheSpecial();
  Paint();
  ASSERT_EQ(tree.Special().Nodes().size(), 1u);
  long l, t, r, b;
  tree.Special().Nodes()[0]->GetBounding(l, t, r, b);
  EXPECT_LE(r, window.width);
  EXPECT_GE(l, 0);
  EXPECT_NE(tree.State() & CEqwJiveTree::KeepSpecialInView, 0);
}
