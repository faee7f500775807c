// Sines, circles and arcs, filled ellipses and pies, polygons and shaded triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include "tests/ui/gfx_test_util.h"
#include "ui/gfx/shapes.h"

namespace {

constexpr unsigned kWhite = 0x00FFFFFF;

TEST(GfxShape, Sin4096Table) {
  EXPECT_EQ(Sin4096(0), 0);
  EXPECT_EQ(Sin4096(1024), 65536);
  EXPECT_EQ(Sin4096(2048), 0);
  EXPECT_EQ(Sin4096(3072), -65536);
  EXPECT_EQ(Sin4096(4096 + 512), Sin4096(512));
  EXPECT_EQ(Sin4096(-1024), -65536);
  for (long a = 0; a < 4096; ++a) {
    double exact = 65536.0 * std::sin(2.0 * std::numbers::pi * a / 4096.0);
    long s = Sin4096(a);
    EXPECT_EQ(s % 2, 0) << a;
    EXPECT_LE(std::abs(s - exact), 1.0) << a;
    EXPECT_EQ(Sin4096(a + 1024), -Sin4096(a - 1024)) << a;
  }
  long keys[] = {5, -3, 5};
  EXPECT_EQ(compare4(&keys[0], &keys[1]), 1);
  EXPECT_EQ(compare4(&keys[1], &keys[0]), -1);
  EXPECT_EQ(compare4(&keys[0], &keys[2]), 0);
}

// The outer-rounded circle: offsets (X, t) and (t, X) with X = ceil(sqrt(r^2 - t^2)), t < X.
std::set<std::pair<long, long>> ReferenceCircle(long r) {
  std::set<std::pair<long, long>> s;
  for (long t = 0; t <= r; ++t) {
    long X = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(r * r - t * t)) - 1e-9));
    if (t >= X) continue;
    for (long sa : {-1, 1})
      for (long sb : {-1, 1}) {
        s.insert({sa * X, sb * t});
        s.insert({sb * t, sa * X});
      }
  }
  return s;
}

TEST(GfxShape, FullCirclesMatchTheOuterRoundedSet) {
  for (long r = 1; r <= 60; ++r) {
    Cbitmap b(nullptr, 0, 0, 130, 130);
    b.Arc(64, 64, false, r, 0, 0, 4095);
    std::set<std::pair<long, long>> got;
    for (Pix p : Marked(b, kWhite)) got.insert({p.x - 64, p.y - 64});
    EXPECT_EQ(got, ReferenceCircle(r)) << r;
  }
  // Radius 5: rows 0 to 2 reach 5, row 3 reaches 4, row 4 reaches 3, the top row runs -2 to 2.
  auto five = ReferenceCircle(5);
  EXPECT_TRUE(five.count({5, 2}) && five.count({4, 3}) && five.count({3, 4}) && five.count({2, -5}));
  EXPECT_FALSE(five.count({3, -5}) || five.count({4, 4}));
}

TEST(GfxShape, CircleRadiusOneVisitsTheStartTwice) {
  Cbitmap b(nullptr, 0, 0, 5, 5);
  b.Arc(2, 2, false, 1, 0x80000000, -100, 4000);
  EXPECT_EQ(Marked(b, kWhite), (std::vector<Pix>{{2, 1}, {1, 2}, {3, 2}, {2, 3}}));
  EXPECT_EQ(At(b, 2, 1), 0x007F7F7Fu);
  EXPECT_EQ(At(b, 3, 2), 0x003F3F3Fu);  // blended twice
}

TEST(GfxShape, ArcsKeepThePixelsBetweenTheRays) {
  long const r = 20;
  auto full = ReferenceCircle(r);
  struct Case {
    bool ccw;
    long start, end;
    int quadrantsX, quadrantsY;  // expected signs: +1 / -1
  } const cases[] = {{false, 0, 1024, 1, 1},
                     {true, 0, 1024, 1, -1},
                     {false, 4096 * 3 + 1024, 4096 * 3 + 2048, -1, 1},
                     {false, -2048, -1024, -1, -1}};
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 50, 50);
    b.Arc(25, 25, c.ccw, r, 0, c.start, c.end);
    std::set<std::pair<long, long>> expect;
    for (auto [dx, dy] : full)
      if (dx * c.quadrantsX >= 0 && dy * c.quadrantsY >= 0) expect.insert({dx, dy});
    std::set<std::pair<long, long>> got;
    for (Pix p : Marked(b, kWhite)) got.insert({p.x - 25, p.y - 25});
    EXPECT_EQ(got, expect) << c.start << ".." << c.end << (c.ccw ? " ccw" : "");
  }
  // End 4094 is an arc: on a large circle it misses the pixel just above the start ray.
  Cbitmap big(nullptr, 0, 0, 50, 50), whole(nullptr, 0, 0, 50, 50);
  big.Arc(-380, 25, false, 400, 0, 0, 4094);
  whole.Arc(-380, 25, false, 400, 0, 0, 4095);
  EXPECT_EQ(At(big, 20, 24), kWhite);
  EXPECT_EQ(At(whole, 20, 24), 0u);
  EXPECT_EQ(At(big, 20, 26), 0u);
  // Start equal to end: the single pixel on the ray.
  Cbitmap dot(nullptr, 0, 0, 50, 50);
  dot.Arc(25, 25, false, r, 0, 1024, 1024);
  EXPECT_EQ(Marked(dot, kWhite), (std::vector<Pix>{{25, 45}}));
}

// Reference for filled ellipses: the centre column counts on every row within ry; any other pixel
// counts when the point half a pixel from its centre toward the vertical axis lies inside the
// ellipse, which makes each row's half-width rx * sqrt(1 - (k / ry)^2) rounded to nearest.
std::set<std::pair<long, long>> ReferenceEllipse(long rx, long ry) {
  std::set<std::pair<long, long>> s;
  for (long dy = -ry; dy <= ry; ++dy)
    for (long dx = -rx; dx <= rx; ++dx) {
      long u = 2 * std::abs(dx) - 1;  // twice the offset of that point from the axis
      if (dx == 0 || u * u * ry * ry <= 4 * rx * rx * (ry * ry - dy * dy)) s.insert({dx, dy});
    }
  return s;
}

TEST(GfxShape, FilledEllipsesAgreeWithTheInsideTest) {
  struct Size {
    long rx, ry;
  } const sizes[] = {{5, 5},   {40, 2}, {100, 5}, {50, 1},   {200, 3},   {499, 7}, {3, 10},
                     {20, 20}, {7, 4},  {1, 40},  {120, 11}, {250, 250}, {2, 1},   {60, 60}};
  for (Size const& z : sizes) {
    Cbitmap b(nullptr, 0, 0, 2 * z.rx + 3, 2 * z.ry + 3);
    b.FillArc(z.rx + 1, z.ry + 1, z.rx, z.ry, 0, 0, 4096, 0xFF000000);
    std::set<std::pair<long, long>> got;
    for (Pix p : Marked(b, kWhite)) got.insert({p.x - z.rx - 1, p.y - z.ry - 1});
    EXPECT_EQ(got, ReferenceEllipse(z.rx, z.ry)) << z.rx << "x" << z.ry;
  }
  // Radius 5: half-widths 5, 5, 5, 4, 3, 0 from the centre row outward.
  Cbitmap b(nullptr, 0, 0, 11, 11);
  b.FillArc(5, 5, 5, 5, 0, 0, 4096, 0xFF000000);
  long const half[6] = {5, 5, 5, 4, 3, 0};
  for (long k = 0; k <= 5; ++k)
    for (long dy : {k, -k}) {
      long count = 0;
      for (long x = 0; x < 11; ++x) count += At(b, x, 5 + dy) == 0;
      EXPECT_EQ(count, 2 * half[k] + 1) << k;
    }
}

TEST(GfxShape, SmallAndDegenerateEllipses) {
  Cbitmap b(nullptr, 0, 0, 9, 9);
  b.FillArc(4, 4, 0, 3, 0, 0, 4096, 0xFF000000);
  b.FillArc(4, 4, -1, 3, 0, 0, 4096, 0xFF000000);
  b.FillArc(4, 4, 3, 3, 0xFF000000, 0, 4096, 0);
  b.FillArc(40, 4, 3, 3, 0, 0, 4096, 0);  // wholly right of the bitmap
  EXPECT_TRUE(Marked(b, kWhite).empty());
  b.FillArc(4, 4, 1, 1, 0, 0, 4096, 0xFF000000);
  EXPECT_EQ(Marked(b, kWhite), (std::vector<Pix>{{4, 4}}));
  // Start equal to end: one line from the centre along the angle.
  Cbitmap line(nullptr, 0, 0, 9, 9);
  line.FillArc(4, 4, 3, 2, 0, 0, 0, 0x00000001);
  EXPECT_EQ(Marked(line, kWhite), (std::vector<Pix>{{4, 4}, {5, 4}, {6, 4}, {7, 4}}));
  EXPECT_EQ(At(line, 7, 4), 1u);
  // A translucent whole ellipse touches every pixel once, the centre row included.
  Cbitmap tint(nullptr, 0, 0, 9, 9);
  tint.FillArc(4, 4, 4, 3, 0x80000000, 0, 4096, 0xFF000000);
  for (Pix p : Marked(tint, kWhite)) EXPECT_EQ(At(tint, p.x, p.y), 0x007F7F7Fu);
}

TEST(GfxShape, EdgedEllipseRows) {
  // Rows from the outermost inward take the edge over the step from the row outside them.
  Cbitmap b(nullptr, 0, 0, 11, 11);
  constexpr unsigned kEdge = 1, kFill = 2;
  b.FillArc(5, 5, 5, 5, kFill, 0, 4096, kEdge);
  struct Row {
    long k;
    std::string expect;  // columns 0 to 10: e edge, f fill, . untouched
  } const rows[] = {{5, ".....e....."}, {4, "...eeeee..."}, {3, "..efffffe.."},
                    {2, ".efffffffe."}, {1, "efffffffffe"}, {0, "efffffffffe"}};
  for (Row const& r : rows)
    for (long dy : {r.k, -r.k}) {
      std::string got;
      for (long x = 0; x < 11; ++x) {
        unsigned p = At(b, x, 5 + dy);
        got += p == kEdge ? 'e' : p == kFill ? 'f' : '.';
      }
      EXPECT_EQ(got, r.expect) << r.k;
    }
}

TEST(GfxShape, PiesStayBetweenTheirRays) {
  long const rx = 30, ry = 18;
  auto whole = ReferenceEllipse(rx, ry);
  struct Case {
    long start, end;
    std::function<bool(long, long)> inside;
  } const cases[] = {
      {0, 1024, [](long dx, long dy) { return dx >= 0 && dy >= 0; }},
      {1024, 4096 + 512, [](long dx, long dy) { return !(dx > 0 && dy * 30 > dx * 18); }},
      {3072, 1024, [](long dx, long dy) { return dx >= 0; }},
  };
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 2 * rx + 1, 2 * ry + 1);
    b.FillArc(rx, ry, rx, ry, 0, c.start, c.end, 0xFF000000);
    std::set<std::pair<long, long>> got;
    for (Pix p : Marked(b, kWhite)) got.insert({p.x - rx, p.y - ry});
    for (auto [dx, dy] : whole) {
      bool strict = c.inside(dx, dy) && c.inside(dx + 1, dy) && c.inside(dx - 1, dy) && c.inside(dx, dy + 1) &&
                    c.inside(dx, dy - 1);
      if (strict) {
        EXPECT_TRUE(got.count({dx, dy})) << c.start << " " << dx << "," << dy;
      }
    }
    for (auto [dx, dy] : got) {
      EXPECT_TRUE(whole.count({dx, dy})) << dx << "," << dy;
      bool near = c.inside(dx, dy) || c.inside(dx + 1, dy) || c.inside(dx - 1, dy) || c.inside(dx, dy + 1) ||
                  c.inside(dx, dy - 1);
      EXPECT_TRUE(near) << c.start << " " << dx << "," << dy;
    }
  }
  // With an edge the outer pixels and both radii take the edge colour.
  Cbitmap b(nullptr, 0, 0, 2 * rx + 1, 2 * ry + 1);
  b.FillArc(rx, ry, rx, ry, 2, 0, 1024, 1);
  EXPECT_EQ(At(b, rx + rx, ry), 1u);     // end of the start radius
  EXPECT_EQ(At(b, rx + 5, ry), 1u);      // on the start radius
  EXPECT_EQ(At(b, rx, ry + ry), 1u);     // end of the end radius
  EXPECT_EQ(At(b, rx + 5, ry + 5), 2u);  // inside
  EXPECT_EQ(At(b, rx - 5, ry + 5), kWhite);
}

TEST(GfxShape, LargeRadiiBecomePolygons) {
  // A radius of 600 draws the 256-sided polygon through the points at every 16/4096 turn.
  for (unsigned edge : {0xFF000000u, 0x00000001u}) {
    Cbitmap arc(nullptr, 0, 0, 120, 90), poly(nullptr, 0, 0, 120, 90);
    arc.FillArc(-500, 40, 600, 520, 0, 0, 4096, edge);
    std::vector<long> pts;
    for (long a = 0; a < 4096; a += 16) {
      pts.push_back(-500 + 600 * Sin4096(a + 1024) / 65536);
      pts.push_back(40 + 520 * Sin4096(a) / 65536);
    }
    poly.FillPoly(pts.data(), 256, 0);
    if (edge == 1)
      for (size_t i = 0; i < 256; ++i) {
        size_t j = (i + 1) % 256;
        poly.Line(pts[2 * i], pts[2 * i + 1], 0, pts[2 * j], pts[2 * j + 1], 0, 1, 1, nullptr);
      }
    EXPECT_EQ(Snapshot(arc), Snapshot(poly));
    EXPECT_FALSE(Marked(arc, kWhite).empty());
  }
  // A pie starts its polygon at the centre.
  Cbitmap pie(nullptr, 0, 0, 60, 60), poly(nullptr, 0, 0, 60, 60);
  pie.FillArc(0, 0, 700, 700, 0, 0, 1024, 0xFF000000);
  std::vector<long> pts = {0, 0};
  for (long a = 0; a < 1024; a += 16)
    pts.push_back(700 * Sin4096(a + 1024) / 65536), pts.push_back(700 * Sin4096(a) / 65536);
  pts.push_back(0), pts.push_back(700);
  poly.FillPoly(pts.data(), static_cast<long>(pts.size() / 2), 0);
  EXPECT_EQ(Snapshot(pie), Snapshot(poly));
}

TEST(GfxShape, PolygonFills) {
  long square[] = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
  Cbitmap b(nullptr, 0, 0, 14, 14);
  b.FillPoly(square, 5, 0);
  EXPECT_EQ(Marked(b, kWhite).size(), 121u);
  EXPECT_EQ(At(b, 10, 10), 0u);
  EXPECT_EQ(At(b, 11, 10), kWhite);

  // A triangle's apex row holds the single apex pixel.
  long tri[] = {6, 1, 12, 12, 0, 12};
  Cbitmap t(nullptr, 0, 0, 14, 14);
  t.FillPoly(tri, 3, 0);
  EXPECT_EQ(Marked(t, kWhite)[0], (Pix{6, 1}));
  EXPECT_EQ(At(t, 5, 1), kWhite);
  EXPECT_EQ(At(t, 7, 1), kWhite);

  long two[] = {1, 1, 1, 1, 5, 3, 1, 1};  // repeated points collapse to a line
  Cbitmap l(nullptr, 0, 0, 8, 8), ref(nullptr, 0, 0, 8, 8);
  l.FillPoly(two, 4, 0);
  ref.Line(1, 1, 0, 5, 3, 0, 0, 0, nullptr);
  EXPECT_EQ(Snapshot(l), Snapshot(ref));
  long one[] = {3, 4, 3, 4};
  Cbitmap p(nullptr, 0, 0, 8, 8);
  p.FillPoly(one, 2, 0);
  EXPECT_EQ(Marked(p, kWhite), (std::vector<Pix>{{3, 4}}));
  p.FillPoly(one, 0, 0);
  p.FillPoly(square, 5, 0xFF000000);
  EXPECT_EQ(Marked(p, kWhite).size(), 1u);
}

TEST(GfxShape, PolygonStepsKeepTheirHorizontalEdges) {
  // Outlines whose side steps sideways along a row: every pixel of the step belongs to that row,
  // whichever way the step goes, and translucent fills touch each pixel once.
  struct Case {
    std::vector<long> pts;
    long row, from, to;
  } const cases[] = {
      {{0, 0, 5, 0, 5, 5, 8, 5, 8, 10, 0, 10}, 5, 0, 8},
      {{0, 0, 8, 0, 8, 5, 5, 5, 5, 10, 0, 10}, 5, 0, 8},
      {{3, 0, 10, 0, 10, 10, 0, 10, 0, 5, 3, 5}, 5, 0, 10},
      {{0, 0, 10, 0, 10, 10, 3, 10, 3, 5, 0, 5}, 5, 0, 10},
  };
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 12, 12);
    std::vector<long> pts = c.pts;
    b.FillPoly(pts.data(), static_cast<long>(pts.size() / 2), 0x80000000);
    for (long x = 0; x < 12; ++x)
      EXPECT_EQ(At(b, x, c.row), x >= c.from && x <= c.to ? 0x007F7F7Fu : kWhite)
          << pts[2] << "," << pts[3] << " x " << x;
    for (unsigned px : Snapshot(b)) EXPECT_TRUE(px == kWhite || px == 0x007F7F7Fu);
  }
}

TEST(GfxShape, ConvexPolygonsCoverTheirInside) {
  Lcg rng{31337};
  for (int round = 0; round < 100; ++round) {
    // A convex polygon: points on an ellipse at increasing angles.
    long cx = rng.Next(10, 30), cy = rng.Next(10, 30), rx = rng.Next(3, 15), ry = rng.Next(3, 15);
    std::vector<long> pts;
    double a = 0;
    while (a < 2 * std::numbers::pi - 0.3) {
      pts.push_back(cx + std::lround(rx * std::cos(a)));
      pts.push_back(cy + std::lround(ry * std::sin(a)));
      a += 0.3 + rng.Next(0, 100) / 100.0;
    }
    long n = static_cast<long>(pts.size() / 2);
    Cbitmap b(nullptr, 0, 0, 48, 48);
    b.FillPoly(pts.data(), n, 0);
    // Signed distance of a point to the polygon's edges (positive inside, clockwise on screen).
    auto distance = [&](double x, double y) {
      double d = 1e9;
      for (long i = 0; i < n; ++i) {
        long j = (i + 1) % n;
        double ex = pts[2 * j] - pts[2 * i], ey = pts[2 * j + 1] - pts[2 * i + 1];
        double len = std::hypot(ex, ey);
        if (len == 0) continue;
        d = std::min(d, ((x - pts[2 * i]) * ey - (y - pts[2 * i + 1]) * ex) / -len);
      }
      return d;
    };
    for (long y = 0; y < 48; ++y)
      for (long x = 0; x < 48; ++x) {
        double d = distance(x, y);
        if (d > 1.0) {
          EXPECT_EQ(At(b, x, y), 0u) << round << " " << x << "," << y;
        } else if (d < -1.0) {
          EXPECT_EQ(At(b, x, y), kWhite) << round << " " << x << "," << y;
        }
      }
  }
}

TEST(GfxShape, Triangles) {
  // All vertices on one row: from the leftmost to the rightmost.
  Cbitmap row(nullptr, 0, 0, 12, 3);
  row.Triangle(7, 1, 2, 1, 9, 1, 0, 0, 0, nullptr, 0, 0, 0);
  EXPECT_EQ(Marked(row, kWhite).size(), 8u);
  EXPECT_EQ(At(row, 2, 1), 0u);
  EXPECT_EQ(At(row, 9, 1), 0u);

  // A right triangle: row y runs from 0 to Interpolate(10, 0, y, 10, 6553).
  Cbitmap right(nullptr, 0, 0, 12, 12);
  right.Triangle(0, 0, 10, 0, 0, 10, 0, 0, 0, nullptr, 0, 0, 0);
  for (long y = 0; y <= 10; ++y) {
    long end = Interpolate(10, 0, y, 10, 6553);
    for (long x = 0; x < 12; ++x) EXPECT_EQ(At(right, x, y), x <= end ? 0u : kWhite) << x << "," << y;
  }

  // Stored depths of 0 keep everything out; nearer pixels replace the depth.
  unsigned char depth[144];
  std::fill(depth, depth + 144, 0);
  Cbitmap hidden(nullptr, 0, 0, 12, 12);
  hidden.Triangle(0, 0, 10, 0, 0, 10, 0, 0, 0, depth, 0, 0, 0);
  EXPECT_TRUE(Marked(hidden, kWhite).empty());
  std::fill(depth, depth + 144, 100);
  hidden.Triangle(0, 0, 10, 0, 0, 10, 0, 0, 0, depth, 50, 200, 50);
  EXPECT_EQ(depth[0], 50);
  EXPECT_EQ(At(hidden, 0, 0), 0u);
  EXPECT_EQ(At(hidden, 10, 0), kWhite);  // depth 200 lies behind
  EXPECT_EQ(depth[10], 100);

  // Vertex colours reach their vertices; translucent single colours fill-blend once.
  Cbitmap shade(nullptr, 0, 0, 12, 12);
  shade.Triangle(0, 0, 10, 0, 0, 10, 0x00FF0000, 0x0000FF00, 0x000000FF, nullptr, 0, 0, 0);
  EXPECT_EQ(At(shade, 0, 0), 0x00FF0000u);
  EXPECT_EQ(At(shade, 10, 0), 0x0000FF00u);
  EXPECT_EQ(At(shade, 0, 10), 0x000000FFu);
  Cbitmap tint(nullptr, 0, 0, 12, 12);
  tint.Triangle(0, 0, 10, 0, 0, 10, 0x80000000, 0x80000000, 0x80000000, nullptr, 0, 0, 0);
  for (Pix p : Marked(tint, kWhite)) EXPECT_EQ(At(tint, p.x, p.y), 0x007F7F7Fu);
  tint.Triangle(0, 0, 10, 0, 0, 10, kTransparent, kTransparent, 0xFFFFFFFF, nullptr, 0, 0, 0);
  for (Pix p : Marked(tint, kWhite)) EXPECT_EQ(At(tint, p.x, p.y), 0x007F7F7Fu);
}

}  // namespace
