// Making a vertex pack: the transform read, every vertex read and projected once, and the depths
// spread over 0..253 when asked. The arithmetic of the projection is done in doubles.
#include <cmath>
#include <cstring>

#include "builtins/graphics3d.h"
#include "builtins/graphics_internal.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/matrix.h"

using TPack = T3DClippingDataPack;

namespace {

double D(const zqreal &z) { return ZQRealToDouble(&z); }
double D(uint64_t packed) {
  zqreal z;
  return ZQRealToDouble(fUnpack(packed, &z));
}
zqreal Z(double d) {
  zqreal z;
  fDoubleToZQ(d, &z);
  return z;
}
uint64_t P(double d) {
  const zqreal z = Z(d);
  return fPack(&z);
}

// The limits sit just inside the 64-bit range, about 9.223e18, because casting a double beyond it
// is undefined. A NaN goes to the lowest value.
int64_t ToInt64(double v) {
  if (std::isnan(v) || v <= -9.2e18) return INT64_MIN;
  if (v >= 9.2e18) return INT64_MAX;
  return int64_t(std::trunc(v));
}

// Takes a complex number only if its imaginary part is zero. False for null and for other kinds,
// so callers need no checks of their own.
bool RealOf(const TZQObj *o, double &out) {
  if (o == nullptr) return false;
  const uint8_t k = o->Kind();
  if (k != ZQObjReal && k != ZQObjInt && k != ZQObjComplex) return false;
  if (k == ZQObjComplex) {
    ZQ_Complex c;
    o->GetComplex(&c);
    if (!zqIsZero(&c.im)) return false;
  }
  return o->GetDouble(out);
}

// A record from a run of packed entries: x, y [, z [, colour [, transparency]]].
void GetMatrixPoint(const uint64_t *run, TPack::TPoint &p, long count) {
  p.x = run[0];
  p.y = run[1];
  p.z = count >= 3 ? run[2] : P(0);
  p.colour = graphics::kNoColour;
  if (count >= 4) {
    const double c = D(run[3]);
    // A negative or NaN entry means no colour; otherwise the fraction is dropped and the low 32
    // bits are kept.
    p.colour = c < 0 || std::isnan(c) ? graphics::kNoColour : unsigned(uint64_t(c));
  }
  if (count >= 5) {
    const double a = D(run[4]);
    // Anything outside 0..255 becomes 255, negatives included, unlike the list form in ReadVertex,
    // where a negative gives 0.
    const unsigned alpha = a < 0 || std::isnan(a) || a > 255 ? 255 : unsigned(a);
    p.colour = (p.colour & 0xFFFFFF) | alpha << 24;
  }
}

// One element of a vertex list; false for a kind or shape no vertex is made of.
bool ReadVertex(const TZQObj *e, TPack::TPoint &p) {
  if (e->Kind() == ZQObjComplex) {
    ZQ_Complex c;
    e->GetComplex(&c);
    p.x = fPack(&c.re), p.y = fPack(&c.im), p.z = P(0);
    p.colour = graphics::kNoColour;
    return true;
  }
  if (e->Kind() == ZQObjMatrix) {
    const TZQMatrice *m = e->Matrix();
    // The matrix's shape does not matter: its 2 to 5 words are read in a row as one record.
    if (m->WordCount() < 2 || m->WordCount() > 5) return false;
    GetMatrixPoint(m->Words(), p, m->WordCount());
    return true;
  }
  if (e->Kind() != ZQObjList) return false;
  const long n = e->List()->Length();
  if (n < 2 || n > 5) return false;
  const TZQObj *const *items = e->List()->Items();
  double x, y, z = 0;
  if (!RealOf(items[0], x) || !RealOf(items[1], y)) return false;
  long next = 2;
  // The kind of the third item decides its meaning: an integer is already the colour and z stays
  // 0, while a real is z. {1, 2, 5} has colour 5; {1, 2, 5.0} has z = 5.
  if (n > 2 && items[2]->Kind() != ZQObjInt) {
    if (!RealOf(items[2], z)) return false;
    next = 3;
  }
  p.x = P(x), p.y = P(y), p.z = P(z);
  p.colour = graphics::kNoColour;
  if (next < n) {
    unsigned long colour;
    if (!items[next]->GetInteger(&colour, true) || colour > 0xFFFFFFFFul) return false;
    p.colour = unsigned(colour);
    if (next + 1 < n) {
      long long alpha;
      if (!items[next + 1]->GetInteger(&alpha, true)) return false;
      // Clamped to 0..255 and placed in the top byte: 300 gives 255, -4 gives 0.
      p.colour = (p.colour & 0xFFFFFF) | unsigned(alpha >= 255 ? 255 : alpha < 1 ? 0 : alpha) << 24;
    }
  }
  return true;
}

// The transform: a matrix, or {[matrix], [flags], [eye], [box]}; false for anything else.
bool ReadTransform(TPack *pack, const TZQObj *t) {
  // No transform, or an empty list, is accepted and sets no flags, so Transform passes the
  // coordinates through.
  if (t == nullptr) return true;
  const TZQObj *matrix = nullptr;
  long at = 0;
  if (t->Kind() == ZQObjMatrix) {
    matrix = t;
  } else if (t->Kind() == ZQObjList) {
    const long n = t->List()->Length();
    if (n == 0) return true;
    // The first place of the list is the matrix's and is passed over whatever it holds. The items
    // after it are read in fixed order, and any of them may be missing.
    if (n >= 2 && t->List()->Item(0)->Kind() == ZQObjMatrix) matrix = t->List()->Item(0);
    at = 1;
  } else {
    return false;
  }
  if (matrix != nullptr) {
    const TZQMatrice *m = matrix->Matrix();
    if (m->dims != 2 || m->rows < 2 || m->cols < 2) return false;
    // A complex matrix stores two words per entry; stepping by two reads the real parts.
    const long step = m->IsComplex() ? 2 : 1;
    // Fills at most 3 rows of 4, entry (1, 2) going to m[6]. Rows and columns beyond that are
    // ignored, and absent ones keep the zero fill made in Create.
    for (long r = 0; r < 3 && r < m->rows; ++r)
      for (long c = 0; c < 4 && c < m->cols; ++c) fUnpack(m->Words()[(r * m->cols + c) * step], &pack->m[r * 4 + c]);
    pack->flags |= TPack::kMatrix;
    if (t == matrix) return true;
  }
  const TZQObj::SList *list = t->List();
  const long n = list->Length();
  // The flags may be left out. A longer string is not taken as flags; it then fails as the eye
  // below.
  if (at < n && list->Item(at)->Kind() == ZQObjString && list->Item(at)->length <= 3) {
    const wchar_t *f = list->Item(at)->String()->Text();
    for (long i = 0; i < long(list->Item(at)->length); ++i) {
      if (f[i] == L'C') {
        pack->flags |= TPack::kCull;
      } else if (f[i] == L'L') {
        pack->flags |= TPack::kEdges;
      } else if (f[i] == L'N') {
        pack->flags |= TPack::kNormalise;
      } else {
        return false;
      }
    }
    ++at;
  }
  if (at < n) {
    const TZQObj *eye = list->Item(at++);
    if (eye->Kind() == ZQObjList && eye->List()->Length() == 3) {
      for (int i = 0; i < 3; ++i) {
        double v;
        if (!RealOf(eye->List()->Item(i), v)) return false;
        pack->eye[i] = Z(v);
      }
      // A list of three numbers sets the eye. A plain real merely holds the place, so that a box
      // can follow without an eye; anything else is refused.
      pack->flags |= TPack::kEye;
    } else if (eye->Kind() != ZQObjReal) {
      return false;
    }
  }
  if (at < n) {
    const TZQObj *box = list->Item(at++);
    // The order is x low, x high, y low, y high, z low, z high. An item that is no list of at
    // least six is passed over and leaves the pack without a box.
    if (box->Kind() == ZQObjList && box->List()->Length() >= 6) {
      for (int i = 0; i < 6; ++i) {
        double v;
        if (!RealOf(box->List()->Item(i), v)) return false;
        pack->box[i] = Z(v);
      }
      pack->flags |= TPack::kBox;
    }
  }
  // Items left over after the box make the transform invalid.
  return at >= n;
}

// The current plot mapping as an origin and a scale per axis: px = (x - x0) sx, py = (-y - y0) sy.
void ReadScreenMapping(TPack *pack) {
  double px0, py0, px1, py1;
  graphics::PlotToPixel(0, 0, &px0, &py0);
  graphics::PlotToPixel(1, 1, &px1, &py1);
  // The mapping is recovered from the pixels of (0,0) and (1,1). With the fallback window of
  // PlotToPixel these are (160,109) and (170,99): both scales are 10, x0 is -16 and y0 is -10.9.
  const double sx = px1 - px0, sy = py0 - py1;
  pack->sx = Z(sx);
  pack->sy = Z(sy);
  pack->x0 = Z(sx != 0 ? -px0 / sx : 0);
  pack->y0 = Z(sy != 0 ? -py0 / sy : 0);
  pack->flags |= TPack::kScreenMapping;
}

// Spreads the depths collected while making over 0..253 (with a box, within its own range).
void Normalise(TPack *pack, long n) {
  double lo = D(pack->depthMin), hi = D(pack->depthMax);
  // Transform widens depthMin and depthMax while kMaking is set, so sending the box's corners
  // through it yields the box's depth range. The first spare record serves as scratch.
  if (pack->flags & TPack::kBox) {
    pack->depthMin = Z(1e300);
    pack->depthMax = Z(-1e300);
    TPack::TPoint &corner = pack->points[n];
    for (int i = 0; i < 8; ++i) {
      corner = {};
      // The bits of i choose low or high per axis: i = 5 takes x high, y low, z high.
      corner.x = fPack(&pack->box[i & 1]);
      corner.y = fPack(&pack->box[2 + (i >> 1 & 1)]);
      corner.z = fPack(&pack->box[4 + (i >> 2 & 1)]);
      pack->Transform(corner);
    }
    // Keeps the overlap of the two ranges, so vertices far outside the box do not squeeze the
    // depths within it.
    lo = std::fmax(lo, D(pack->depthMin));
    hi = std::fmin(hi, D(pack->depthMax));
  }
  double scale = 253 / (hi - lo);
  // Equal depths would divide by zero; with a scale of 100 they all come out as 0.
  if (!std::isfinite(scale) || std::fabs(scale) > 1e100) scale = 100;
  pack->depthMin = Z(lo);
  // From here on depthMax holds the scale, not a maximum. Transform relies on this for points
  // added by clipping, so they land on the same depth scale.
  pack->depthMax = Z(scale);
  for (long i = 0; i < n; ++i) {
    TPack::TPoint &p = pack->points[i];
    // Until now depth held the packed bits of the raw depth. With lo = 100 and hi = 606 the scale
    // is 0.5, and 353 becomes 126.
    p.depth = ToInt64((D(uint64_t(p.depth)) - lo) * scale);
  }
}

}  // namespace

bool T3DClippingDataPack::LooksLikePack(const TZQObj *s) {
  return s != nullptr && s->Kind() == ZQObjString && s->length >= 1 && uint32_t(s->String()->Text()[0]) == kMagic;
}

T3DClippingDataPack *T3DClippingDataPack::Of(const TZQObj *s) {
  if (!LooksLikePack(s) || s->length < uint32_t(Length(1)) || (s->length - 297) % 14 != 0) return nullptr;
  auto *pack = reinterpret_cast<TPack *>(const_cast<TZQObj *>(s));
  // The count stored in the record must match the one its length implies: a length of 325 leaves
  // 28 characters, which is 2 records of 14.
  return pack->count == long(s->length - 297) / 14 ? pack : nullptr;
}

// Projects one record from its x, y and z, and resets clip and planes. Create uses it for the
// vertices and CPackDraw::Intersect for cut points, so both follow the same arithmetic.
void T3DClippingDataPack::Transform(TPoint &p) {
  const double x = D(p.x), y = D(p.y), z = D(p.z);
  p.clip = 0;
  p.planes = 0;
  if (flags & kBox) {
    // Tested on the coordinates as given, before the matrix, so the box lives in the vertices' own
    // space. Bit p stands for plane p: below x low and above y high gives 1 | 8 = 9.
    p.clip |= x < D(box[0]) ? 1 : x > D(box[1]) ? 2 : 0;
    p.clip |= y < D(box[2]) ? 4 : y > D(box[3]) ? 8 : 0;
    p.clip |= z < D(box[4]) ? 16 : z > D(box[5]) ? 32 : 0;
  }
  double tx = x, ty = y, tz = z;
  if (flags & kMatrix) {
    tx = D(m[0]) * x + D(m[1]) * y + D(m[2]) * z + D(m[3]);
    ty = D(m[4]) * x + D(m[5]) * y + D(m[6]) * z + D(m[7]);
    tz = D(m[8]) * x + D(m[9]) * y + D(m[10]) * z + D(m[11]);
  }
  if (flags & kEye) {
    // Perspective: x and y scale by the eye's z over the point's depth, so 100 over 200 halves
    // them. tz itself stays unscaled for the depth.
    const double f = D(eye[2]) / tz;
    tx = f * tx - D(eye[0]);
    ty = f * ty - D(eye[1]);
  }
  if (flags & kScreenMapping) {
    tx = (tx - D(x0)) * D(sx);
    ty = (-ty - D(y0)) * D(sy);
  }
  if ((flags & kNormalise) && (flags & kMaking)) {
    if (tz < D(depthMin)) depthMin = Z(tz);
    if (tz > D(depthMax)) depthMax = Z(tz);
    // The final scale is unknown until the last vertex is read, so the raw depth is parked as
    // packed bits for Normalise to convert.
    p.depth = int64_t(P(tz));
  } else if (flags & kNormalise) {
    p.depth = ToInt64((tz - D(depthMin)) * D(depthMax));
  } else {
    p.depth = ToInt64(tz);
  }
  p.px = ToInt64(tx);
  p.py = ToInt64(ty);
}

TZQObj *T3DClippingDataPack::Create(const TZQObj *vertices, const TZQObj *transform, bool plotCoordinates) {
  if (vertices == nullptr) return nullptr;
  if (vertices->Kind() == ZQObjString) {
    const TPack *pack = Of(vertices);
    // A ready pack is reused as it is, but only if it was made for the same kind of coordinates,
    // since its pixels are already computed.
    if (pack == nullptr || ((pack->flags & kScreenMapping) != 0) != plotCoordinates) return nullptr;
    return const_cast<TZQObj *>(vertices);
  }
  long n;
  const TZQMatrice *matrix = nullptr;
  if (vertices->Kind() == ZQObjList) {
    n = vertices->List()->Length();
  } else if (vertices->Kind() == ZQObjMatrix) {
    matrix = vertices->Matrix();
    const long cols = matrix->cols;
    // A complex entry supplies two words, so one column is already x and y. Three columns give six
    // words, of which GetMatrixPoint reads five.
    if (matrix->dims != 2 || (matrix->IsComplex() ? cols < 1 || cols > 3 : cols < 2 || cols > 5)) return nullptr;
    n = matrix->rows;
  } else {
    return nullptr;
  }
  if (n < 1 || n > 10000) return nullptr;
  TZQObj *s = TZQObj::NewString(Length(n));
  if (s->IsError()) return nullptr;
  auto *pack = reinterpret_cast<TPack *>(s);
  // Everything past the first 8 bytes is cleared, the terminator included, so fields the transform
  // does not set start as zero.
  memset(reinterpret_cast<char *>(pack) + 8, 0, size_t(Length(n) + 1) * sizeof(wchar_t));
  pack->magic = kMagic;
  // An inverted range, so that the first depth seen replaces both ends.
  pack->depthMin = Z(1e300);
  pack->depthMax = Z(-1e300);
  pack->flags = kMaking;
  pack->count = n;
  // The transform and the screen mapping must be in place before the loop, which projects each
  // vertex as soon as it is read.
  bool ok = ReadTransform(pack, transform);
  if (ok && plotCoordinates) ReadScreenMapping(pack);
  for (long i = 0; ok && i < n; ++i) {
    TPoint &p = pack->points[i];
    if (matrix != nullptr) {
      const long run = matrix->IsComplex() ? 2 * matrix->cols : matrix->cols;
      GetMatrixPoint(matrix->Words() + i * run, p, run);
    } else {
      ok = ReadVertex(vertices->List()->Item(i), p);
    }
    if (ok) pack->Transform(p);
  }
  if (!ok) {
    s->Delete();
    return nullptr;
  }
  if (pack->flags & kNormalise) Normalise(pack, n);
  // Cleared only after Normalise, which needs Transform still collecting depths; from then on
  // Transform applies the finished scale.
  pack->flags &= uint16_t(~kMaking);
  return s;
}
