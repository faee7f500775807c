// The transform of a pose: the integer view matrix over the box, the rotation of the normals, the
// key axes' scale and the inverse back to fine coordinates.
#include <gtest/gtest.h>

#include "apps/threed/pose.h"
#include "decimal/constants.h"

namespace {

TEST(Pose, TheViewFromAboveMapsTheBoxOntoItsSquare) {
  // A box 40 pixels wide over 4 x 4 cells: a fine unit is 40 / 1024 pixel (20480 in 2^-19), y runs
  // up the screen, and the box's height spans the whole depth, nearer upward.
  for (const TQuaternion &q : {TQuaternion{ZQ_0, ZQ_0, ZQ_0, ZQ_1}, TQuaternion{ZQ_0, ZQ_0, ZQ_0, ZQ_0}}) {
    const TTransformMatrices t = Matrices(q, {40, TPretA::kInverse}, 4, 4, ZQ_1);
    const int64_t view[3][3] = {{20480, 0, 0}, {0, -20480, 0}, {0, 0, -126157}};
    const int64_t rotation[3][3] = {{1024, 0, 0}, {0, -1024, 0}, {0, 0, 1024}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(t.view[r][c], view[r][c]) << r << c;
        EXPECT_EQ(t.rotation[r][c], rotation[r][c]) << r << c;
      }
    EXPECT_EQ(t.keyAxisScale, 251658240 / (40 * 256));
    // The inverse carries a screen step of one fine unit back to it.
    const zqreal back = zq::Round12(zq::Mul(t.inverse[0][0], zq::FromLong(20480)));
    EXPECT_TRUE(fEQ(&back, &ZQ_1));
  }
}

TEST(Pose, AQuarterTurnAboutZSwapsTheAxesOnTheScreen) {
  // sin 45° and cos 45°: x goes up the screen (y down negated), y goes left.
  const zqreal h = ZQLit("0.707106781187");
  const TTransformMatrices t = Matrices({ZQ_0, ZQ_0, h, h}, {40, 0}, 4, 4, ZQ_2);
  EXPECT_EQ(t.view[0][0], 0);
  EXPECT_EQ(t.view[0][1], -40960) << "twice the box scale";
  EXPECT_EQ(t.view[1][0], -40960);
  EXPECT_EQ(t.view[1][1], 0);
}

}  // namespace
