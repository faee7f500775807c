// Property: drawing into a window under random covering windows leaves the covered pixels alone
// and gives every other pixel exactly what the same drawing gives with no covering window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/ui/gfx_test_util.h"
#include "ui/gfx/texture.h"

namespace {

using Draw = std::function<void(Cbitmap&)>;

// One round calls make once and runs the returned Draw twice, first without covers and then with
// them. A Draw must therefore depend on nothing but its captures: a random number taken inside it
// would make the two images differ for reasons unrelated to covering.
struct Primitive {
  char const* name;
  std::function<Draw(Lcg&)> make;  // picks the arguments once; the result draws them
};

unsigned AnyColour(Lcg& r) {
  switch (r.Next(0, 3)) {
    case 0:
      return static_cast<unsigned>(r.Next(0, 0xFFFFFF));  // opaque
    case 1:
      // The shift binds tighter than the or, so the random value lands in the top byte: 0x80 gives
      // 0x80336699. The range 1 to 0xFE leaves out 0 (opaque) and 0xFF (no colour), which other
      // cases supply.
      return static_cast<unsigned>(r.Next(1, 0xFE)) << 24 | 0x336699;  // translucent
    case 2:
      return 0xFF000000;  // none
    default:
      return static_cast<unsigned>(r.Next(0, 0xFFFFFF));
  }
}

std::vector<Primitive> const& Primitives() {
  static std::vector<Primitive> const list = {
      {"Rect",
       [](Lcg& r) -> Draw {
         long x = r.Next(-10, 40), y = r.Next(-10, 30), w = r.Next(0, 40), h = r.Next(0, 30);
         // About one time in three the fill equals the border, which gives a solid rectangle
         // instead of a framed one.
         unsigned border = AnyColour(r), fill = r.Next(0, 2) ? AnyColour(r) : border;
         return [=](Cbitmap& b) { b.Rect(x, y, w, h, border, fill); };
       }},
      {"SetPixel",
       [](Lcg& r) -> Draw {
         std::vector<long> pts;
         // Forty numbers make 20 points, and the range passes the edges of the 40 by 32 target on
         // both sides.
         for (int i = 0; i < 40; ++i) pts.push_back(r.Next(-3, 45));
         unsigned c = AnyColour(r);
         return [=](Cbitmap& b) {
           for (size_t i = 0; i + 1 < pts.size(); i += 2) b.SetPixel(pts[i], pts[i + 1], c);
         };
       }},
      {"Line",
       [](Lcg& r) -> Draw {
         long x1 = r.Next(-30, 70), y1 = r.Next(-30, 60), x2 = r.Next(-30, 70), y2 = r.Next(-30, 60);
         unsigned c1 = AnyColour(r), c2 = r.Next(0, 1) ? c1 : AnyColour(r);
         return [=](Cbitmap& b) { b.Line(x1, y1, 0, x2, y2, 0, c1, c2, nullptr); };
       }},
      {"StippleLine",
       [](Lcg& r) -> Draw {
         long x1 = r.Next(-30, 70), y1 = r.Next(-30, 60), x2 = r.Next(-30, 70), y2 = r.Next(-30, 60);
         return [=](Cbitmap& b) {
           unsigned const pattern[4] = {0x00112233, 0xFF000000, 0x00445566, 0x00778899};
           b.StippleLine(x1, y1, x2, y2, pattern, 0, 0);
         };
       }},
      {"PlotLine",
       [](Lcg& r) -> Draw {
         long x1 = r.Next(-3000, 8000), y1 = r.Next(-3000, 7000);
         long x2 = r.Next(-3000, 8000), y2 = r.Next(-3000, 7000);
         unsigned c = AnyColour(r);
         return [=](Cbitmap& b) { b.PlotLine(7, x1, y1, x2, y2, c); };
       }},
      {"PlaidXorPlotLine",
       [](Lcg& r) -> Draw {
         long x1 = r.Next(-3000, 8000), y1 = r.Next(-3000, 7000);
         long x2 = r.Next(-3000, 8000), y2 = r.Next(-3000, 7000);
         return [=](Cbitmap& b) { b.PlaidXorPlotLine(7, x1, y1, x2, y2, 0x00FF00FF, 0x0000FFFF, 3, 5, 0x0A5A0F0F); };
       }},
      {"Fills",
       [](Lcg& r) -> Draw {
         long x = r.Next(-10, 40), y = r.Next(-10, 30), w = r.Next(0, 40), h = r.Next(0, 30);
         long which = r.Next(0, 4);
         return [=](Cbitmap& b) {
           // Inverting twice restores a pixel, so if the area were split around covers into
           // overlapping pieces, the overlap would show up as pixels left unchanged.
           if (which == 0) b.Invert(x, y, w, h);
           if (which == 1) b.ToGrayScale(x, y, w, h);
           if (which == 2) b.Checkerboard(x, y, w, h, 0x00010203, 0x00F0F0F0);
           if (which == 3) b.SetOthers(x, y, w, h, 0x00FFFFFF, 0x00123456);
           if (which == 4) b.SetPixels(x, y, w, h, 0x80808080);
         };
       }},
      {"Blit",
       [](Lcg& r) -> Draw {
         long x = r.Next(-10, 40), y = r.Next(-10, 30), w = r.Next(1, 40), h = r.Next(1, 30);
         long sw = r.Next(0, 1) ? w : r.Next(1, 20), sh = r.Next(0, 1) ? h : r.Next(1, 20);
         long mode = r.Next(0, 2), t = r.Next(0, 1) ? 0 : r.Next(1, 254);
         // The seed is captured, not the image: both runs rebuild the same 400 pixels from it,
         // while taking them from r inside the lambda would give the second run another picture.
         uint64_t seed = static_cast<uint64_t>(r.Next(0, 1 << 30));
         return [=](Cbitmap& b) {
           Cbitmap img(nullptr, 0, 0, 20, 20);
           Lcg pix{seed};
           for (long i = 0; i < 400; ++i) img.pixels[i] = AnyColour(pix);
           b.Blit(x, y, w, h, &img, 0, 0, sw, sh, 0x00ABCDEF, mode, t);
         };
       }},
      {"Arc",
       [](Lcg& r) -> Draw {
         long cx = r.Next(-10, 50), cy = r.Next(-10, 40), rad = r.Next(0, 40);
         // 4096 units make one turn. The end lies up to 4200 units to either side of the start, so
         // backward spans and spans beyond a full turn both occur.
         long start = r.Next(-5000, 5000), end = start + r.Next(-4200, 4200);
         bool ccw = r.Next(0, 1);
         unsigned c = AnyColour(r);
         return [=](Cbitmap& b) { b.Arc(cx, cy, ccw, rad, c, start, end); };
       }},
      {"FillArc",
       [](Lcg& r) -> Draw {
         long cx = r.Next(-10, 50), cy = r.Next(-10, 40);
         // About half the shapes get a horizontal radius of 500 to 700, because large radii such
         // as 600 are drawn as polygons and that path has to respect covers too.
         long rx = r.Next(0, 1) ? r.Next(0, 40) : r.Next(500, 700), ry = r.Next(0, 30);
         long start = r.Next(-5000, 5000), end = r.Next(0, 2) ? start + 4096 : start + r.Next(-4095, 4095);
         unsigned fill = AnyColour(r), edge = r.Next(0, 1) ? 0xFF000000 : AnyColour(r);
         return [=](Cbitmap& b) { b.FillArc(cx, cy, rx, ry, fill, start, end, edge); };
       }},
      {"FillPoly",
       [](Lcg& r) -> Draw {
         std::vector<long> pts;
         // One to nine points, so single points and lines occur beside real polygons. The comma
         // keeps both pushes, x then y, inside the loop.
         for (long i = 0, n = r.Next(1, 9); i < n; ++i) pts.push_back(r.Next(-15, 60)), pts.push_back(r.Next(-15, 50));
         unsigned c = AnyColour(r);
         return [=](Cbitmap& b) {
           // FillPoly gets a pointer to writable points, and the captured vector is const here. A
           // fresh copy also makes both runs start from the same outline.
           std::vector<long> p = pts;
           b.FillPoly(p.data(), static_cast<long>(p.size() / 2), c);
         };
       }},
      {"Triangle",
       [](Lcg& r) -> Draw {
         long v[6];
         for (long& x : v) x = r.Next(-20, 60);
         unsigned c0 = AnyColour(r), c1 = AnyColour(r), c2 = r.Next(0, 1) ? c1 : AnyColour(r);
         return [=](Cbitmap& b) { b.Triangle(v[0], v[1], v[2], v[3], v[4], v[5], c0, c1, c2, nullptr, 0, 0, 0); };
       }},
      {"Textures",
       [](Lcg& r) -> Draw {
         long x = r.Next(-10, 40), y = r.Next(-10, 30), w = r.Next(0, 40), h = r.Next(0, 30);
         long which = r.Next(0, 5), scale = r.Next(1, 5);
         return [=](Cbitmap& b) {
           static unsigned char const bits[12] = {0x1B, 0xE4, 0x6C, 0x93, 0x27, 0xD8,
                                                  0x1B, 0xE4, 0x6C, 0x93, 0x27, 0xD8};
           TTexture tex{6, 6, bits};
           CXTCMap map{{0xFF000000, 0x00102030, 0x01FFFFFF, 0x00FF00FF}};
           if (which == 0) b.XTCBlit(scale, Pix{x, y}, &tex, map);
           // Negating y lets the pattern offset take negative values on both axes.
           if (which == 1) b.PatRect(x, y, w, h, tex, map, Pix{x, -y});
           if (which == 2) b.FunRect(x, y, w, h, 0x00F0F0F0);
           if (which == 3) b.PaintDiagonals(x, y, w, h, 21, 0x80000000);
           if (which == 4) b.InvoDiagonals(x, y, w, h, 9);
           if (which == 5) b.XTCBlit(Pix{x, y}, &tex, map);
         };
       }},
  };
  return list;
}

// Covering windows of one round: their root rectangles, when they cover the target.
struct Scene {
  std::vector<std::unique_ptr<Cbitmap>> covers;  // destroyed children first (reverse order)
  std::vector<long> rects;                       // x0, y0, x1, y1 in root coordinates
  // std::vector does not promise in which order its destructor destroys the elements; popping from
  // the back fixes it as last created, first destroyed.
  ~Scene() {
    while (!covers.empty()) covers.pop_back();
  }
};

void Background(Cbitmap& root) {
  // The multiplier is odd, so its products stay distinct in the low 24 bits for all 1920 pixels of
  // a 48 by 40 root: pixel 0 gets 0, pixel 1 gets 0x003779B1. A pixel copied to the wrong place is
  // thus noticed. The mask leaves the top byte 0, which is opaque.
  for (long i = 0; i < root.width * root.height; ++i)
    root.pixels[i] = static_cast<unsigned>(i * 2654435761u) & 0x00FFFFFF;
}

TEST(GfxOcclusion, CoveredPixelsUntouchedOthersAsWithoutCovers) {
  // One fixed stream feeds all primitives and rounds, so adding a primitive or one more Next call
  // changes the scenes that follow it.
  Lcg rng{20240531};
  for (Primitive const& prim : Primitives()) {
    for (int round = 0; round < 150; ++round) {
      long mx = rng.Next(-5, 10), my = rng.Next(-5, 10);
      long tx = rng.Next(-5, 10), ty = rng.Next(-5, 10);
      Draw draw = prim.make(rng);

      Cbitmap plainRoot(nullptr, 0, 0, 48, 40);
      Background(plainRoot);
      {
        // The windows own no separate image here: they draw into plainRoot's pixels, which still
        // hold the result after this block has destroyed target and mid, child before parent.
        Cbitmap mid(&plainRoot, mx, my, 44, 36);
        Cbitmap target(&mid, tx, ty, 40, 32);
        draw(target);
      }

      Cbitmap root(nullptr, 0, 0, 48, 40);
      Background(root);
      // Taken before any window exists, so creating, raising or hiding covers must not alter
      // covered pixels either.
      auto before = Snapshot(root);
      Cbitmap mid(&root, mx, my, 44, 36);
      Cbitmap target(&mid, tx, ty, 40, 32);
      // Declared after root, mid and target, so it is destroyed before them and no cover outlives
      // its parent.
      Scene scene;
      Cbitmap* parents[3] = {&root, &mid, &target};
      for (int i = 0, n = static_cast<int>(rng.Next(1, 6)); i < n; ++i) {
        // Level 0 makes the cover a sibling of mid, level 1 a sibling of target, level 2 a child
        // of target.
        int level = static_cast<int>(rng.Next(0, 2));
        Cbitmap* p = parents[level];
        scene.covers.push_back(
            std::make_unique<Cbitmap>(p, rng.Next(-5, 40), rng.Next(-5, 32), rng.Next(1, 16), rng.Next(1, 16)));
        Cbitmap* c = scene.covers.back().get();
        bool raised = rng.Next(0, 3) > 0, hidden = rng.Next(0, 4) == 0;
        if (raised) p->SetChildPos(c, 0);
        if (hidden) c->Hide();
        // Children of the target always cover it; siblings only when above and visible.
        if (!hidden && (raised || level == 2)) {
          // The corners are inclusive, hence the -1: a cover 16 wide at x 5 spans 5 to 20. They
          // are not cut to the parent, which does no harm: beyond mid or target the drawing
          // changes nothing, so both expected values are the background there.
          Pix d = c->FBDelta(nullptr);
          scene.rects.insert(scene.rects.end(), {d.x, d.y, d.x + c->width - 1, d.y + c->height - 1});
        }
      }
      draw(target);
      for (long y = 0; y < 40; ++y)
        for (long x = 0; x < 48; ++x) {
          bool covered = false;
          for (size_t i = 0; i < scene.rects.size(); i += 4)
            covered |=
                x >= scene.rects[i] && y >= scene.rects[i + 1] && x <= scene.rects[i + 2] && y <= scene.rects[i + 3];
          unsigned expect = covered ? before[y * 48 + x] : At(plainRoot, x, y);
          ASSERT_EQ(At(root, x, y), expect) << prim.name << " round " << round << " at " << x << "," << y;
        }
    }
  }
}

}  // namespace
