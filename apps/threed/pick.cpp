/*
 * Finds the surface and the domain point under a tap by running the scene's triangle walk twice.
 * The CPickmap constructor runs it with a searching CPick, which fills the small bitmap with
 * codes. Picked then scans the bitmap for the best code and runs the walk again for that one cell,
 * where CPick::Tri resolves the position with ToTriangle. Which of the two passes runs depends
 * solely on whether the pick's code names a surface. Both passes must number the triangles of a
 * cell alike, or the code leads to the wrong one.
 */
#include "apps/threed/pick.h"

#include <algorithm>

#include "decimal/constants.h"
#include "decimal/zq.h"

using namespace zq;

namespace {

bool LE(const zqreal &a, const zqreal &b) { return fLE(&a, &b); }
zqreal Dot(const zqreal &ax, const zqreal &ay, const zqreal &bx, const zqreal &by) {
  return Add(Mul(ax, bx), Mul(ay, by));
}
// n / d within [0, 1]: 1 when n reaches d (d positive).
zqreal Fraction(const zqreal &n, const zqreal &d) { return LE(d, n) ? ZQ_1 : Div(n, d); }
// -e / c within [0, 1], 0 when e is not negative.
zqreal Towards(const zqreal &e, const zqreal &c) {
  if (LE(ZQ_0, e)) return ZQ_0;
  return Fraction(Neg(e), c);
}

}  // namespace

// Minimises the squared distance from P0 + s e0 + t e1 to the point, with s and t not negative and
// s + t at most 1. For (0,0), (4,0), (0,4) and the point (4,4), a = c = 16, b = 0 and d = e = -16;
// region 1 gives s = 16 / 32 = 0.5 and the nearest point (2,2).
TVector3<zqreal> ToTriangle(const TVector3<long> &p0, const TVector3<long> &p1, const TVector3<long> &p2,
                            const TVector2<long> &point) {
  const zqreal x0 = FromLong(p0.x), y0 = FromLong(p0.y), z0 = FromLong(p0.z);
  const zqreal e0x = Sub(FromLong(p1.x), x0), e0y = Sub(FromLong(p1.y), y0), e0z = Sub(FromLong(p1.z), z0);
  const zqreal e1x = Sub(FromLong(p2.x), x0), e1y = Sub(FromLong(p2.y), y0), e1z = Sub(FromLong(p2.z), z0);
  const zqreal dx = Sub(x0, FromLong(point.x)), dy = Sub(y0, FromLong(point.y));
  const zqreal a = Dot(e0x, e0y, e0x, e0y), b = Dot(e0x, e0y, e1x, e1y), c = Dot(e1x, e1y, e1x, e1y);
  const zqreal d = Dot(e0x, e0y, dx, dy), e = Dot(e1x, e1y, dx, dy);
  const zqreal det = Sub(Mul(a, c), Mul(b, b));
  // Here s and t are still multiplied by det, so the region is chosen without a division; hence
  // the comparison of their sum with det instead of 1.
  zqreal s = Sub(Mul(b, e), Mul(c, d)), t = Sub(Mul(b, d), Mul(a, e));
  // The regions of the plane around the triangle: 0 inside, 1 to 6 beyond its edges and corners.
  const zqreal edge = Add(Sub(a, Mul(ZQ_2, b)), c);  // |e1 - e0|^2
  if (LE(Add(s, t), det)) {
    if (LT(s, ZQ_0)) {
      if (LT(t, ZQ_0) && LT(d, ZQ_0)) {  // region 4, nearest on the edge t = 0
        t = ZQ_0;
        s = Fraction(Neg(d), a);
      } else {  // regions 3 and 4 along s = 0
        s = ZQ_0;
        t = Towards(e, c);
      }
    } else if (LT(t, ZQ_0)) {  // region 5
      t = ZQ_0;
      s = Towards(d, a);
    } else {  // region 0
      s = Div(s, det);
      t = Div(t, det);
    }
  } else if (LT(s, ZQ_0)) {  // region 2
    const zqreal t0 = Add(b, d), t1 = Add(c, e);
    // t0 < t1 means the distance falls from the corner P2 along the slanted edge; otherwise the
    // nearest point is on s = 0.
    if (LT(t0, t1)) {
      s = Fraction(Sub(t1, t0), edge);
      t = Sub(ZQ_1, s);
    } else {
      s = ZQ_0;
      t = LE(t1, ZQ_0) ? ZQ_1 : Towards(e, c);
    }
  } else if (LT(t, ZQ_0)) {  // region 6
    const zqreal t0 = Add(b, e), t1 = Add(a, d);
    // The mirror image of region 2, about the corner P1 and the side t = 0.
    if (LT(t0, t1)) {
      t = Fraction(Sub(t1, t0), edge);
      s = Sub(ZQ_1, t);
    } else {
      t = ZQ_0;
      s = LE(t1, ZQ_0) ? ZQ_1 : Towards(d, a);
    }
  } else {  // region 1
    const zqreal numer = Sub(Add(c, e), Add(b, d));
    s = LE(numer, ZQ_0) ? ZQ_0 : Fraction(numer, edge);
    t = Sub(ZQ_1, s);
  }
  // The depth plays no part in choosing s and t; it is only interpolated with them.
  return {Add(x0, Add(Mul(s, e0x), Mul(t, e1x))), Add(y0, Add(Mul(s, e0y), Mul(t, e1y))),
          Add(z0, Add(Mul(s, e0z), Mul(t, e1z)))};
}

// ---- The pick -----------------------------------------------------------------------------------

CFabric::CRenderBundle::CPick::CPick(long preferred, Pix tap) : preferred(preferred), tap(tap) {}

void CFabric::CRenderBundle::CPick::Tri(CRenderBundle &bundle, const CAnnoVert &a, const CAnnoVert &b,
                                        const CAnnoVert &c) {
  if (Searching()) {
    CVert v[3] = {a.v, b.v, c.v};
    // All three vertices carry the same colour, so the interpolated fill is the exact code at
    // every pixel. RenderSurfaceTri has set surface and triangle beforehand.
    const uint32_t coded = Code(surface, bundle.cellI, bundle.cellK, triangle);
    for (CVert &vert : v) vert.colour = coded;
    bundle.Tri(v[0], v[1], v[2], nullptr);
    return;
  }
  // The second walk passes through every triangle of the found cell, but only the one with the
  // code's number is solved, and only once.
  if (triangle != (code & 15) || resolved) return;
  // The found pixel's centre, in the 2^-19 pixels of the walk's points.
  const int64_t ox = bundle.WindowCount() ? bundle.Window(0).originX : 0;
  const int64_t oy = bundle.WindowCount() ? bundle.Window(0).originY : 0;
  // A pixel is 2^19 units wide and its centre half of that further: pixel 10 with origin 0 gives
  // 5242880 + 262144 = 5505024.
  const TVector2<long> centre = {long((found.x - ox) * (int64_t(1) << 19) + (int64_t(1) << 18)),
                                 long((found.y - oy) * (int64_t(1) << 19) + (int64_t(1) << 18))};
  const auto P = [](const CAnnoVert &v) { return TVector3<long>{long(v.at.x), long(v.at.y), long(v.at.z)}; };
  const TVector3<zqreal> q = ToTriangle(P(a), P(b), P(c), centre);
  // Undoes At in reverse order: first the translation goes, then the row vector is multiplied by
  // the inverse. The height is not needed, so its column is left out.
  const zqreal X = Sub(q.x, FromLong(long(bundle.tx))), Y = Sub(q.y, FromLong(long(bundle.ty))),
               D = Sub(q.z, FromLong(long(bundle.tz)));
  const auto &I = bundle.t.inverse;
  const zqreal x = Round12(Add(Add(Mul(I[0][0], X), Mul(I[1][0], Y)), Mul(I[2][0], D)));
  const zqreal y = Round12(Add(Add(Mul(I[0][1], X), Mul(I[1][1], Y)), Mul(I[2][1], D)));
  if (zqIsNaN(&x) || zqIsNaN(&y)) return;
  // Within the cell: from its first sample to the next.
  const auto clamp = [](const zqreal &v, uint64_t cell, uint64_t n) {
    // With 65 samples, cell 0 runs from -8192 to -7936. The clamp keeps a point that rounding
    // pushed over the border in the cell that was hit.
    const zqreal lo = FromLong(long(cell) * 256 + (1 - long(n)) * 128), hi = Add(lo, FromLong(256));
    return LT(v, lo) ? lo : LT(hi, v) ? hi : v;
  };
  gx = clamp(x, bundle.cellI, bundle.fabric.nx);
  gy = clamp(y, bundle.cellK, bundle.fabric.ny);
  resolved = true;
}

void CFabric::CRenderBundle::CPick::ScanPixelsCB(long left, long top, long right, long bottom, void *context,
                                                 Cbitmap *root) {
  auto &pick = *static_cast<CPick *>(context);
  if (!root || !root->pixels) return;
  for (long y = top; y <= bottom; ++y)
    for (long x = left; x <= right; ++x) {
      const int64_t dx = x - pick.tap.x, dy = y - pick.tap.y, d2 = dx * dx + dy * dy;
      // A distance of exactly 15 pixels is out of reach here, whereas TWithin15 still counts it.
      if (d2 >= kReach) continue;
      const uint32_t code = uint32_t(root->pixels[y * root->width + x]) & 0xFFFFFF;
      const long s = long(SurfaceOf(code));
      if (s == long(kSurfaceNone)) continue;
      // The surcharge is larger than any squared distance within reach, so the preferred surface
      // wins wherever it is found: at 14 pixels its key is 196, against 225 for another surface
      // right under the tap. With -1 every surface pays it and the nearest pixel wins.
      const int64_t key = d2 + (s != pick.preferred ? kReach : 0);
      // bestKey lives in the pick, so the best pixel carries over from one visible rectangle to
      // the next; on a tie the first one stays.
      if (key < pick.bestKey) {
        pick.bestKey = key;
        pick.code = code;
        pick.found = {x, y};
      }
    }
}

CFabric::CRenderBundle::TPicked CFabric::CRenderBundle::Picked(const Pix &tap, long preferred) {
  TPicked none{-1, ZQ_NaN, ZQ_NaN, ZQ_NaN};
  CPick p(preferred, tap);
  Cbitmap &target = Target();
  if (target.width <= 0 || target.height <= 0) return none;
  target.Clip(0, 0, target.width - 1, target.height - 1, &p, CPick::ScanPixelsCB, Cbitmap::OwnChildren);
  if (p.Searching()) return none;
  // p is a local object, so the pointer has to be cleared again before returning. As p now holds a
  // code, RenderScene takes its resolving branch and draws nothing.
  pick = &p;
  RenderScene();
  pick = nullptr;
  if (!p.resolved) return none;
  const long s = long(CPick::SurfaceOf(p.code));
  // The inverse of CartToFine without its rounding: the offset is removed before the step is
  // applied.
  const auto domain = [](const C3Mapper::CDimen &d, const zqreal &g) {
    return Round12(Add(d.origin, Mul(Sub(g, FromLong(long(d.offset))), d.step)));
  };
  const zqreal x = domain(fabric.chart.x, p.gx), y = domain(fabric.chart.y, p.gy);
  if (zqIsNaN(&x) || zqIsNaN(&y)) return none;
  zqObj::CEvalAccel accel;
  return {s, x, y, fabric.dorm.DoEval(uint64_t(s), x, y, accel)};
}

// ---- The pick map -------------------------------------------------------------------------------

CFabric::CRenderBundle::CPickmap::CPickmap(CFabric &fabric, const Cbitmap &view, CZedBuf &zed,
                                           const TTransformMatrices &t, const Pix &at) {
  // The ends right and bottom are exclusive, so the bitmap is 31 pixels wide away from the
  // borders. A tap at x = 5 in a wide view gives left 0, right 21 and tap.x 5.
  const long left = std::max(at.x - kBefore, 0L), right = std::min(view.width, at.x + kAfter);
  const long top = std::max(at.y - kBefore, 0L), bottom = std::min(view.height, at.y + kAfter);
  corner = {left, top};
  tap = {at.x - left, at.y - top};
  bitmap = std::make_unique<Cbitmap>(nullptr, 0, 0, std::max(right - left, 1L), std::max(bottom - top, 1L));
  // Pixels no triangle covers must decode to no surface, so the bitmap starts out full of kEmpty.
  if (bitmap->pixels)
    std::fill_n(bitmap->pixels, size_t(bitmap->width) * size_t(bitmap->height), unsigned(CPick::kEmpty));
  if (zed.EnableFor(*bitmap)) zed.SetToFarthest();
  // The view's centre in 1/256 pixel, moved by the corner of the cut-out, so the triangles land
  // where they do in the view.
  const CStaging2 staging{int64_t(view.width) * 128 - int64_t(left) * 256,
                          int64_t(view.height) * 128 - int64_t(top) * 256};
  bundle = std::make_unique<CRenderBundle>(fabric, *bitmap, zed, staging, t, 0, TVector2<uint32_t>{1, 1});
  CPick search(-1, tap);
  bundle->pick = &search;
  bundle->RenderScene();
  bundle->pick = nullptr;
}

CFabric::CRenderBundle::CPickmap::~CPickmap() = default;

void CFabric::CRenderBundle::CPickmap::TWithin15::ScanPixelsCB(long left, long top, long right, long bottom,
                                                               void *context, Cbitmap *root) {
  auto &w = *static_cast<TWithin15 *>(context);
  if (!root || !root->pixels) return;
  for (long y = top; y <= bottom; ++y)
    for (long x = left; x <= right; ++x) {
      const int64_t dx = x - w.tap.x, dy = y - w.tap.y;
      if (dx * dx + dy * dy > CPick::kReach) continue;
      const uint32_t s = CPick::SurfaceOf(uint32_t(root->pixels[y * root->width + x]));
      // Codes leave surfaces 0 to 14 for this mask, as 15 stands for none.
      if (s != CPick::kSurfaceNone) w.mask |= uint64_t(1) << s;
    }
}

uint64_t CFabric::CRenderBundle::CPickmap::Within15() const {
  TWithin15 w{tap};
  bitmap->Clip(0, 0, bitmap->width - 1, bitmap->height - 1, &w, TWithin15::ScanPixelsCB, Cbitmap::OwnChildren);
  return w.mask;
}
