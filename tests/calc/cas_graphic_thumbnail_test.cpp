// A CAS graphic value in a two-dimensional tree: its picture, through the hooks the calculator
// installs for the equation writer.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "cas/caseval.h"
#include "eqw/node.h"
#include "eqw/nodes/bitmap.h"
#include "eqw/tree.h"
#include "tests/support/cas_values.h"
#include "ui/gfx/bitmap.h"

namespace {

TEST(CasGraphicThumbnail, ACasCircleShowsAsAThumbnailOfAtMost66By66) {
  CCalc calc;
  CasVal v;
  ASSERT_TRUE(CasEvaluate("circle(0,1)", v.Out()));
  CEqw5Tree tree(CEqw5Tree::Expression2DViewerDefaultSettings);
  tree.Set(v.Get());
  CEqw5NodeBitmap* picture = nullptr;
  for (CEqw5Node* n = tree.root->firstChild; n != nullptr && picture == nullptr; n = n->next)
    picture = dynamic_cast<CEqw5NodeBitmap*>(n);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->picture->width, 0);
  EXPECT_LE(picture->picture->width, 66);
  EXPECT_LE(picture->picture->height, 66);
  long blue = 0;
  for (long i = 0; i < picture->picture->width * picture->picture->height; ++i)
    blue += picture->picture->pixels[i] == 0x0000FFu;
  EXPECT_GT(blue, 20) << "the circle is drawn";
}

}  // namespace
