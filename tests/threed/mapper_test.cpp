// The 3D grapher's lattice: fine positions of the grid axes, height levels of the centred z axis
// with their clamping, the window's text and the value helpers.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

#include "apps/threed/mapper.h"
#include "decimal/constants.h"

namespace {

// The y range is not symmetric about 0, unlike x and z, so value 0 lies at the low end of y but in
// the middle of the other two.
const T3Rect kBox{{ZQLit("-4"), ZQLit("4")}, {ZQLit("0"), ZQLit("10")}, {ZQLit("-2"), ZQLit("2")}};

TEST(C3Mapper, GridAxesRunOverFineUnitsAndZOverLevels) {
  const C3Mapper m(kBox, {40, 5});
  // {axis, value, unclamped, clamped}
  const struct {
    // A reference into m, so m has to outlive the table.
    const C3Mapper::CDimen &axis;
    zqreal value;
    // Each grid cell is 256 fine units, centred on 0: x has 40 cells over 8 units, 1280 fine units
    // per unit, so 8 maps to 10240 and clamps to 5120. On z, 4 units span 1018 levels, so -3 gives
    // -763.5, rounded to -764 and clamped to -509.
    int64_t fine, clamped;
  } cases[] = {
      {m.x, ZQLit("-4"), -128 * 40, -128 * 40},
      {m.x, ZQLit("4"), 128 * 40, 128 * 40},
      {m.x, ZQLit("0"), 0, 0},
      {m.x, ZQLit("8"), 2 * 128 * 40, 128 * 40},
      {m.y, ZQLit("2"), 256 - 128 * 5, 256 - 128 * 5},
      {m.z, ZQLit("-2"), -509, -509},
      {m.z, ZQLit("2"), 509, 509},
      {m.z, ZQLit("0"), 0, 0},
      {m.z, ZQLit("-3"), -764, -509},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    EXPECT_EQ(c.axis.CartToFine(c.value), c.fine) << "case " << i;
    EXPECT_EQ(c.axis.ClampedCartToFine(c.value), c.clamped) << "case " << i;
  }
  EXPECT_EQ(m.x.offset, -128 * 40);
  EXPECT_EQ(m.z.offset, 0);
  EXPECT_TRUE(zqIsZero(&m.z.origin));
}

TEST(C3Mapper, AnOddCentredCountRoundsHalvesAwayFromZero) {
  // Five levels centred on 0 put the low end at -2.5. Plain conversion rounds that to -3, while
  // clamping stops at -2, half the count truncated.
  const C3Mapper::CDimen d({ZQ_0, ZQ_1}, 5, true, false);
  EXPECT_EQ(d.CartToFine(ZQ_0), -3);
  EXPECT_EQ(d.ClampedCartToFine(ZQ_0), -2);
}

TEST(C3Mapper, NotANumberAndInfinitiesSaturate) {
  const C3Mapper m(kBox, {40, 40});
  // Unclamped, NaN becomes the lowest long, which is why the clamped form lands on the low end
  // rather than in the middle.
  EXPECT_EQ(m.z.CartToFine(ZQ_NaN), LONG_MIN);
  EXPECT_EQ(m.z.ClampedCartToFine(ZQ_NaN), -509);
  EXPECT_EQ(m.z.ClampedCartToFine(ZQ_PInf), 509);
  EXPECT_EQ(m.z.ClampedCartToFine(ZQ_NInf), -509);
  EXPECT_EQ(m.x.ClampedCartToFine(ZQ_PInf), 128 * 40) << "a fine axis ends at an end too";
  EXPECT_EQ(m.x.ClampedCartToFine(ZQ_NaN), -128 * 40);
}

TEST(C3Mapper, TheWindowsText) {
  wchar_t buffer[80];
  // The capacity leaves out the terminator: 79 characters in a buffer of 80.
  CStrScaff_NC s{79, buffer, buffer};
  s << kBox;
  EXPECT_EQ(std::wstring(buffer), L"\u22124\u20264\u00D70\u202610\u00D7\u22122\u20262");
  wchar_t shortBuffer[6];
  CStrScaff_NC cut{5, shortBuffer, shortBuffer};
  Paste(cut, kBox);
  EXPECT_EQ(std::wstring(shortBuffer), L"\u22124\u20264\u00D7") << "a terminated prefix";
}

TEST(C3Mapper, ValueHelpers) {
  EXPECT_TRUE(valutils::HasNaN(TVector3<zqreal>{ZQ_0, ZQ_1, ZQ_NaN}));
  EXPECT_FALSE(valutils::HasNaN(TVector2<zqreal>{ZQ_0, ZQ_1}));
  EXPECT_TRUE(valutils::HasNaN(TVector2<zqreal>{ZQ_NaN, ZQ_1}));
  const struct {
    zqreal in, out;
  } cases[] = {{ZQ_NaN, ZQ_0},   {ZQ_NInf, ZQ_0},      {ZQLit("-0.5"), ZQ_0},
               {ZQ_p25, ZQ_p25}, {ZQLit("1.5"), ZQ_1}, {ZQ_PInf, ZQ_1}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // NaN counts as 0, not 1; 0.25 passes unchanged.
    const zqreal r = valutils::ClampToEdge(cases[i].in);
    EXPECT_TRUE(fEQ(&r, &cases[i].out)) << "case " << i;
  }
}

}  // namespace
