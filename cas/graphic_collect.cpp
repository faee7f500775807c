// The walk of a CAS graphic value. The engine wraps every geometric object in pnt(shape, ...):
// the shape is a complex number (a point), a vector of points (segment, line, half-line, vector,
// polygon), curve(...) with its sampled points, or circle(...) with its diameter and two angles.
#include "cas/graphic_collect.h"

#include <cmath>
#include <exception>

#include "cas/bridge.h"
#include <giac/plot.h>
#include <giac/tex.h>

namespace {

using giac::gen;

constexpr double kTwoPi = 6.28318530718;
// An arc whose angles differ by this much or more is drawn as the whole circle.
constexpr double kWholeArc = 6.2;

class CCollector {
 public:
  CCollector(TGraphicShapes& shapes, const giac::context* ctx) : shapes(shapes), ctx(ctx) {}

  bool CollectGraphicGen(const gen& g) {
    if (g.type == giac::_VECT) {
      const giac::vecteur& v = *g._VECTptr;
      if (v.empty()) return false;
      for (const gen& element : v)
        if (!CollectGraphicGen(element)) return false;
      return true;
    }
    if (!g.is_symb_of_sommet(giac::at_pnt)) return false;
    const gen& arguments = g._SYMBptr->feuille;
    if (arguments.type != giac::_VECT || arguments._VECTptr->empty()) return false;
    return Shape(arguments._VECTptr->front());
  }

 private:
  // The point of a value evaluated to floating point: both the real and the imaginary part must
  // come out as finite doubles.
  bool CartComplexToPnt(const gen& g, TGraphicPoint& p) const {
    gen approximation, re, im;
    giac::evalfdouble2reim(g, approximation, re, im, ctx);
    if (re.type != giac::_DOUBLE_ || im.type != giac::_DOUBLE_) return false;
    if (!std::isfinite(re._DOUBLE_val) || !std::isfinite(im._DOUBLE_val)) return false;
    p = {re._DOUBLE_val, im._DOUBLE_val};
    return true;
  }

  bool Angle(const gen& g, double& angle) const {
    TGraphicPoint p;
    if (!CartComplexToPnt(g, p) || p.y != 0) return false;
    angle = p.x;
    return true;
  }

  bool Shape(gen s) {
    if (s.type == giac::_VECT && s.subtype == giac::_POINT__VECT) return false;  // a point in space
    if (s.is_symb_of_sommet(giac::at_curve) && s._SYMBptr->feuille.type == giac::_VECT &&
        !s._SYMBptr->feuille._VECTptr->empty())
      s = s._SYMBptr->feuille._VECTptr->back();
    if (giac::is_undef(s)) return false;
    if (s.type == giac::_VECT) return Vector(s);
    if (s.is_symb_of_sommet(giac::at_cercle)) return Circle(s._SYMBptr->feuille);
    if (s.type == giac::_SYMB) return false;
    TGraphicPoint p;
    if (!CartComplexToPnt(s, p)) return false;
    shapes.points.push_back(p);
    return true;
  }

  bool Vector(const gen& s) {
    const giac::vecteur& v = *s._VECTptr;
    if (v.empty()) return false;
    if (v.size() == 1) return Shape(v.front());
    if (v.size() == 2) {
      TGraphicPoint a, b;
      if (!CartComplexToPnt(v[0], a) || !CartComplexToPnt(v[1], b)) return false;
      TGraphicSegment::TKind kind = s.subtype == giac::_LINE__VECT       ? TGraphicSegment::kLine
                                    : s.subtype == giac::_HALFLINE__VECT ? TGraphicSegment::kHalfLine
                                                                         : TGraphicSegment::kSegment;
      shapes.segments.push_back({a.x, a.y, b.x, b.y, kind, s.subtype == giac::_VECTOR__VECT});
      return true;
    }
    if (v.front().type == giac::_VECT) return false;
    std::vector<TGraphicPoint>& line = shapes.polylines.emplace_back();
    line.reserve(v.size());
    for (const gen& element : v) {
      TGraphicPoint p;
      if (!CartComplexToPnt(element, p)) return false;
      line.push_back(p);
    }
    return true;
  }

  // circle(diameter, start angle, end angle): the centre and radius from the first and the last
  // point of the diameter.
  bool Circle(const gen& arguments) {
    const gen& diameter =
        arguments.type == giac::_VECT && !arguments._VECTptr->empty() ? arguments._VECTptr->front() : arguments;
    if (diameter.type != giac::_VECT || diameter._VECTptr->empty()) return false;
    TGraphicPoint a, b;
    if (!CartComplexToPnt(diameter._VECTptr->front(), a) || !CartComplexToPnt(diameter._VECTptr->back(), b))
      return false;
    TGraphicCircle circle{(a.x + b.x) / 2, (a.y + b.y) / 2, std::hypot(b.x - a.x, b.y - a.y) / 2, 0,
                          TGraphicCircle::kFullTurn};
    if (!std::isfinite(circle.radius)) return false;
    if (arguments.type == giac::_VECT && arguments._VECTptr->size() == 3) {
      double from, to;
      if (!Angle((*arguments._VECTptr)[1], from) || !Angle((*arguments._VECTptr)[2], to)) return false;
      if (std::fabs(to - from) < kWholeArc) {
        // Turned into the first turn, so that the angles fit the arc's integer units.
        const double shift = from - std::fmod(from, kTwoPi);
        from -= shift;
        to -= shift;
        circle.start = TGraphicCircle::kFullTurn - int32_t(std::trunc(to * TGraphicCircle::kFullTurn / kTwoPi));
        circle.end = TGraphicCircle::kFullTurn - int32_t(std::trunc(from * TGraphicCircle::kFullTurn / kTwoPi));
      }
    }
    shapes.circles.push_back(circle);
    return true;
  }

  TGraphicShapes& shapes;
  const giac::context* ctx;
};

}  // namespace

bool CasCollectGraphic(const TCasValue* value, TGraphicShapes& shapes) {
  if (value == nullptr) return false;
  try {
    CCollector collector(shapes, zqcas::CalculatorContext());
    return collector.CollectGraphicGen(zqcas::AsGen(value));
  } catch (const std::exception&) {
    return false;
  }
}
