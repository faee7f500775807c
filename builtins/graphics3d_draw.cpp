// Drawing over a vertex pack: each line or triangle clipped against the pack's box in its spare
// records, then drawn with the depth-tested primitives; and the line and triangle lists of LINE
// and TRIANGLE.
#include <cmath>

#include "builtins/graphics3d.h"
#include "builtins/graphics_internal.h"
#include "decimal/convert.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "ui/gfx/color.h"

using TPack = T3DClippingDataPack;

namespace {

// Pixel positions handed to the primitives stay within a range their arithmetic holds, whatever a
// pack made elsewhere records.
constexpr int64_t kFarPixel = int64_t(1) << 24;
// Clamped while still 64 bits wide, so the narrowing to long cannot wrap: 20000000 becomes
// 16777216, and INT64_MIN, which a NaN coordinate turns into, becomes -16777216.
long Px(int64_t v) { return long(v < -kFarPixel ? -kFarPixel : v > kFarPixel ? kFarPixel : v); }

double D(uint64_t packed) {
  zqreal z;
  return ZQRealToDouble(fUnpack(packed, &z));
}
uint64_t P(double d) {
  zqreal z;
  fDoubleToZQ(d, &z);
  return fPack(&z);
}

// One primitive's drawing over a pack: the spare records end at room.
struct CPackDraw {
  // pack->count doubles as the top of a stack of spare records: Intersect pushes onto it, and Line
  // and Triangle put it back before they return.
  TPack *pack;
  long room;
  Cbitmap *b;
  unsigned char *depth;

  // The point where the segment i-j crosses plane p, appended; -1 when no spare record is left.
  long Intersect(long i, long j, long p) {
    // Tested before points[count] is touched. room is fixed once per list, so nested Triangle
    // calls share the same spare records.
    if (pack->count >= room) return -1;
    TPack::TPoint &a = pack->points[i], &c = pack->points[j], &n = pack->points[pack->count];
    // Planes run 0..5 in the order of the box: p / 2 picks the axis, and an even p is the lower
    // bound. Plane 3 is thus the upper y bound.
    uint64_t TPack::TPoint::*const axis[3] = {&TPack::TPoint::x, &TPack::TPoint::y, &TPack::TPoint::z};
    const double v = ZQRealToDouble(&pack->box[p]);
    const double ai = D(a.*axis[p / 2]), aj = D(c.*axis[p / 2]);
    // The share of the way from i to j: with ends at -2 and 6 and the plane at 0, t = 2 / 8 =
    // 0.25. Callers pass ends whose clip bits differ for p.
    const double t = (v - ai) / (aj - ai);
    n = {};
    for (int k = 0; k < 3; ++k) {
      // The clipped axis takes the plane's own value instead of an interpolated one, which
      // rounding could leave slightly off the plane.
      n.*axis[k] = k == p / 2 ? P(v) : P(D(a.*axis[k]) + (D(c.*axis[k]) - D(a.*axis[k])) * t);
    }
    const double w = std::isnan(t) ? 0 : std::fmin(std::fmax(t, 0.0), 1.0) * 65536;
    n.colour = a.colour == c.colour ? a.colour : ColorBlendAlpha(a.colour, c.colour, long(w), 65536, 1);
    // Collected before Transform, which zeroes planes. The point inherits the planes its ends were
    // already cut against, and masking those bits out of clip keeps rounding from marking it
    // outside again, which would make the loops cut at the same plane over and over.
    const uint8_t planes = uint8_t(1 << p | a.planes | c.planes);
    pack->Transform(n);
    n.planes = planes;
    n.clip &= uint8_t(~planes);
    return long(pack->count++);
  }

  static void Colours(const TPack::TPoint *v[], int count, unsigned defColour, long defAlpha, unsigned colour,
                      long alpha, unsigned out[]) {
    // The primitive's colour wins, then the list's default, then each vertex's own. Only the low
    // 24 bits survive; the top byte comes from the transparency, so 0x123456 with 128 gives
    // 0x80123456.
    const unsigned c = colour < graphics::kNoColour ? colour : defColour;
    const unsigned t = unsigned(alpha >= 0 ? alpha : defAlpha) & 0xFF;
    for (int i = 0; i < count; ++i) out[i] = ((c == graphics::kNoColour ? v[i]->colour : c) & 0xFFFFFF) | t << 24;
  }

  // False means only that an index lies outside the pack. A line that is wholly clipped away, or
  // that runs out of spare records, still counts as done.
  bool Line(long i, long j, unsigned defColour, long defAlpha, unsigned colour, long alpha) {
    const int64_t entry = pack->count;
    if (i < 0 || j < 0 || i >= entry || j >= entry) return false;
    for (;;) {
      const uint8_t a = pack->points[i].clip & 63, c = pack->points[j].clip & 63;
      if ((a | c) == 0) break;
      // Both ends lie beyond one same plane, so no part of the line can be inside the box.
      if ((a & c) != 0) {
        pack->count = entry;
        return true;
      }
      // Some bit is set and none is shared, so a ^ c is not zero, as __builtin_ctz requires. With
      // a = 1 and c = 8 it is 9, and plane 0 is cut first.
      const int p = __builtin_ctz(unsigned(a ^ c));
      const long n = Intersect(i, j, p);
      if (n < 0) break;
      ((a >> p & 1) ? i : j) = n;
    }
    // Still false after a break for want of records, in which case nothing is drawn.
    if (((pack->points[i].clip | pack->points[j].clip) & 63) == 0) {
      const TPack::TPoint *v[2] = {&pack->points[i], &pack->points[j]};
      unsigned cs[2];
      Colours(v, 2, defColour, defAlpha, colour, alpha, cs);
      b->Line(Px(v[0]->px), Px(v[0]->py), long(v[0]->depth), Px(v[1]->px), Px(v[1]->py), long(v[1]->depth), cs[0],
              cs[1], depth);
    }
    // Gives the spare records back. The count must end as it began, because
    // T3DClippingDataPack::Of rejects a pack whose count disagrees with its length.
    pack->count = entry;
    return true;
  }

  // Clips plane by plane. When a cut leaves four corners, one half goes to a nested call and the
  // loop carries on with the other; the nested call restores count to its own entry value, so the
  // points made here stay valid.
  bool Triangle(long i, long j, long k, unsigned defColour, long defAlpha, unsigned colour, long alpha) {
    const int64_t entry = pack->count;
    if (i < 0 || j < 0 || k < 0 || i >= entry || j >= entry || k >= entry) return false;
    const TPack::TPoint &pi = pack->points[i], &pj = pack->points[j], &pk = pack->points[k];
    // Compares the turn of the projected corners, before clipping. Pixels (0,0), (0,10), (10,0)
    // give 100 > 0 and are skipped; the reverse order gives 0 > 100 and is drawn, as is a triangle
    // of zero area.
    if ((pack->flags & TPack::kCull) &&
        __int128(pk.px - pi.px) * (pj.py - pi.py) > __int128(pk.py - pi.py) * (pj.px - pi.px)) {
      return true;
    }
    // Line clips each side by itself. Its results can be dropped because the indices were checked
    // above.
    if (pack->flags & TPack::kEdges) {
      Line(i, j, defColour, defAlpha, colour, alpha);
      Line(i, k, defColour, defAlpha, colour, alpha);
      Line(j, k, defColour, defAlpha, colour, alpha);
      return true;
    }
    long A = i, B = j, C = k;
    bool draw = true;
    for (;;) {
      const uint8_t a = pack->points[A].clip & 63, bb = pack->points[B].clip & 63, c = pack->points[C].clip & 63;
      if ((a | bb | c) == 0) break;
      if ((a & bb & c) != 0) {
        draw = false;
        break;
      }
      // A plane that has corners on both sides. One exists here, since some bit is set but none is
      // set in all three.
      const int p = __builtin_ctz(unsigned((a ^ bb) | (a ^ c) | (bb ^ c)));
      long P0 = A, Q = B, R = C;
      // Turns the corners cyclically until P0 and Q lie on opposite sides of the plane. The
      // winding is kept.
      if (((a ^ bb) >> p & 1) == 0) P0 = B, Q = C, R = A;
      const bool pOut = (pack->points[P0].clip >> p & 1) != 0;
      // If R is on P0's side, Q is the lone corner and the cuts fall on P0-Q and Q-R; otherwise P0
      // is alone and they fall on P0-Q and P0-R.
      const bool rWithP = ((pack->points[R].clip >> p & 1) != 0) == pOut;
      const long n1 = Intersect(P0, Q, p);
      const long n2 = n1 < 0 ? -1 : rWithP ? Intersect(Q, R, p) : Intersect(P0, R, p);
      if (n2 < 0) {
        draw = false;
        break;
      }
      if (rWithP) {
        if (!pOut) {
          // Only Q is outside, which leaves the quad P0, n1, n2, R: this half is drawn now, and
          // n1, n2, R goes round again.
          Triangle(P0, n1, R, defColour, defAlpha, colour, alpha);
          A = n1, B = n2, C = R;
        } else {
          A = n1, B = Q, C = n2;
        }
      } else if (pOut) {
        // Only P0 is outside: the quad n1, Q, R, n2 is split along n1-R.
        Triangle(n1, Q, R, defColour, defAlpha, colour, alpha);
        A = n1, B = R, C = n2;
      } else {
        A = P0, B = n1, C = n2;
      }
    }
    if (draw) {
      const TPack::TPoint *v[3] = {&pack->points[A], &pack->points[B], &pack->points[C]};
      unsigned cs[3];
      Colours(v, 3, defColour, defAlpha, colour, alpha, cs);
      b->Triangle(Px(v[0]->px), Px(v[0]->py), Px(v[1]->px), Px(v[1]->py), Px(v[2]->px), Px(v[2]->py), cs[0], cs[1],
                  cs[2], depth, long(v[0]->depth), long(v[1]->depth), long(v[2]->depth));
    }
    pack->count = entry;
    return true;
  }
};

CPackDraw Drawer(TPack *pack, Cbitmap *b, unsigned char *depth) {
  return {pack, long(pack->count) + TPack::kSpare, b, depth};
}

// The optional default colour and transparency at the head of a list; the index after them.
long ListDefaults(const TZQObj *list, unsigned &defColour, long &defAlpha) {
  long at = 0;
  defColour = graphics::kNoColour;
  defAlpha = 0;
  const long n = list->List()->Length();
  unsigned long c;
  // A leading list is the first primitive, so it ends the defaults. A number above 0xFFFFFFFF is
  // not taken as the colour and is tried as the transparency instead.
  if (at < n && list->List()->Item(at)->Kind() != ZQObjList && list->List()->Item(at)->GetInteger(&c, false) &&
      c <= 0xFFFFFFFFul) {
    defColour = unsigned(c);
    ++at;
  }
  long long a;
  if (at < n && list->List()->Item(at)->Kind() != ZQObjList && list->List()->Item(at)->GetInteger(&a, false)) {
    defAlpha = long(a);
    ++at;
  }
  return at;
}

bool MatrixRows(const TZQObj *m, long &rows, long &cols) {
  if (m->Kind() != ZQObjMatrix) return false;
  const TZQMatrice *x = m->Matrix();
  rows = x->rows, cols = x->cols;
  return !x->IsComplex() && x->dims == 2 && cols >= 3 && cols <= 5;
}

long IntOf(uint64_t packed) {
  const double v = D(packed);
  // Bounded before the cast, since converting an out-of-range double is undefined. 3.7 gives 3; a
  // NaN gives 0, which as a vertex number becomes index -1 and is refused.
  return std::isnan(v) ? 0 : v >= 2e9 ? 2000000000 : v <= -2e9 ? -2000000000 : long(std::trunc(v));
}

}  // namespace

// Stops at the first bad entry and returns false; lines drawn before it stay drawn.
bool DrawPackLines(TPack *pack, Cbitmap *b, const TZQObj *lines, unsigned char *depth) {
  CPackDraw d = Drawer(pack, b, depth);
  long rows, cols;
  if (lines->Kind() == ZQObjMatrix) {
    if (!MatrixRows(lines, rows, cols)) return false;
    const uint64_t *w = lines->Matrix()->Words();
    for (long r = 0; r < rows; ++r, w += cols) {
      // A colour of -1 wraps to 0xFFFFFFFF, which Colours reads as none, so the vertices' colours
      // show.
      const unsigned colour = unsigned(IntOf(w[2]));
      if (!d.Line(IntOf(w[0]) - 1, IntOf(w[1]) - 1, graphics::kNoColour, 0, colour, cols >= 4 ? IntOf(w[3]) : 0))
        return false;
    }
    return true;
  }
  if (lines->Kind() != ZQObjList) return false;
  unsigned defColour;
  long defAlpha;
  // From here on each item must be a list. Vertex numbers count from 1, hence the - 1 below.
  for (long at = ListDefaults(lines, defColour, defAlpha); at < lines->List()->Length(); ++at) {
    const TZQObj *e = lines->List()->Item(at);
    if (e->Kind() != ZQObjList || e->List()->Length() < 2) return false;
    const TZQObj *const *it = e->List()->Items();
    const long n = e->List()->Length();
    long long v1, v2, alpha = 0;
    unsigned long colour = graphics::kNoColour;
    if (!it[0]->GetInteger(&v1, true) || !it[1]->GetInteger(&v2, true) ||
        (n > 2 && !it[2]->GetInteger(&colour, true)) || (n > 3 && !it[3]->GetInteger(&alpha, true))) {
      return false;
    }
    if (!d.Line(long(v1 - 1), long(v2 - 1), defColour, defAlpha, unsigned(colour), long(alpha))) return false;
  }
  return true;
}

bool DrawPackTriangles(TPack *pack, Cbitmap *b, const TZQObj *triangles, unsigned char *depth) {
  CPackDraw d = Drawer(pack, b, depth);
  long rows, cols;
  if (triangles->Kind() == ZQObjMatrix) {
    if (!MatrixRows(triangles, rows, cols)) return false;
    const uint64_t *w = triangles->Matrix()->Words();
    for (long r = 0; r < rows; ++r, w += cols) {
      const long c = cols >= 4 ? IntOf(w[3]) : -1;
      if (!d.Triangle(IntOf(w[0]) - 1, IntOf(w[1]) - 1, IntOf(w[2]) - 1, graphics::kNoColour, 0,
                      c >= 0 ? unsigned(c) : graphics::kNoColour, cols >= 5 ? IntOf(w[4]) : 0)) {
        return false;
      }
    }
    return true;
  }
  if (triangles->Kind() != ZQObjList) return false;
  unsigned defColour;
  long defAlpha;
  for (long at = ListDefaults(triangles, defColour, defAlpha); at < triangles->List()->Length(); ++at) {
    const TZQObj *e = triangles->List()->Item(at);
    if (e->Kind() != ZQObjList || e->List()->Length() < 3) return false;
    const TZQObj *const *it = e->List()->Items();
    const long n = e->List()->Length();
    long long v[3], colour = -1, alpha = 0;
    for (int i = 0; i < 3; ++i)
      if (!it[i]->GetInteger(&v[i], true)) return false;
    if ((n > 3 && !it[3]->GetInteger(&colour, true)) || (n > 4 && !it[4]->GetInteger(&alpha, true))) return false;
    // A missing or negative colour falls back to the list's default.
    const unsigned c = colour < 0 ? defColour : unsigned(colour & 0xFFFFFFFF);
    if (!d.Triangle(long(v[0] - 1), long(v[1] - 1), long(v[2] - 1), defColour, defAlpha, c, long(alpha))) return false;
  }
  return true;
}

TZQObj *DrawPack(bool triangles, TZQObj *pack, const TZQObj *vertices, Cbitmap *b, const TZQObj *primitives,
                 unsigned char *depth) {
  bool ok;
  {
    // The inner block ends detached's life before the pack is returned or deleted.
    graphics::CDetached detached(b);
    TPack *p = reinterpret_cast<TPack *>(pack);
    ok = triangles ? DrawPackTriangles(p, b, primitives, depth) : DrawPackLines(p, b, primitives, depth);
  }
  if (ok) return pack;
  // Create hands back the vertices object itself when it already is a pack. That one belongs to
  // the caller, so only a newly made pack is deleted.
  if (pack != vertices) pack->Delete();
  return graphics::Fail();
}
