// The program commands CHOOSE, EDITMAT, RECT, PIXON and PIXOFF inside the engine (its own LINE
// and ARC answer as the calculator's do): nothing is asked or drawn there; the drawing commands
// answer the engine's geometric values in its plane, where the point (x, y) is x + i·y, CHOOSE
// only checks its arguments and EDITMAT answers the value of a matrix variable.
#include "cas/calc_commands.h"
#include <giac/plot.h>

namespace zqcas {

namespace {

constexpr int kPixOnColour = 0;
constexpr int kPixOffColour = 0xFFFFFF;
constexpr int kRectColour = 0;

giac::gen Point(const giac::gen &x, const giac::gen &y) { return x + giac::cst_i * y; }

// The elements of a vector argument of exactly n elements, or null.
const giac::vecteur *Arguments(const giac::gen &g, size_t n) {
  return g.type == giac::_VECT && g._VECTptr->size() == n ? g._VECTptr : nullptr;
}

giac::gen Pixel(const giac::gen &g, int colour, const giac::context *ctx) {
  const giac::vecteur *v = Arguments(g, 2);
  if (v == nullptr) return ArgumentValueError();
  return giac::symb_pnt(Point((*v)[0], (*v)[1]), giac::gen(colour), ctx);
}

}  // namespace

giac::gen Choose(const giac::gen &g, const giac::context *ctx) {
  if (IsErrorValue(g)) return g;
  if (g.type != giac::_VECT || g._VECTptr->size() <= 2) return ArgumentTypeError();
  giac::gen variable = g._VECTptr->front();
  giac::gen title = (*g._VECTptr)[1];
  if (variable.is_symb_of_sommet(giac::at_double_deux_points)) {
    const giac::gen &parts = variable._SYMBptr->feuille;
    if (parts.type == giac::_VECT && parts._VECTptr->size() == 2) variable = parts._VECTptr->back();
  }
  if (title.type != giac::_STRNG) title = title.eval(1, ctx);
  if (title.type != giac::_STRNG) title = giac::string2gen(title.print(ctx), false);
  return variable.type == giac::_IDNT ? giac::undef : ArgumentTypeError();
}

giac::gen EditMat(const giac::gen &g, const giac::context *ctx) {
  if (g.type == giac::_IDNT) {
    const char *name = g._IDNTptr->id_name;
    if (name[0] == 'M' && name[1] >= '0' && name[1] <= '9') return g.eval(1, ctx);
  }
  if (IsErrorValue(g)) return g;
  return ArgumentValueError();
}

giac::gen PixOn(const giac::gen &g, const giac::context *ctx) { return Pixel(g, kPixOnColour, ctx); }

giac::gen PixOff(const giac::gen &g, const giac::context *ctx) { return Pixel(g, kPixOffColour, ctx); }

giac::gen Rect(const giac::gen &g, const giac::context *ctx) {
  const giac::vecteur *v = Arguments(g, 4);
  if (v == nullptr) return giac::_droite(g, ctx);
  giac::gen x1 = (*v)[0], y1 = (*v)[1], x2 = (*v)[2], y2 = (*v)[3];
  if (giac::is_greater(x1, x2, ctx)) std::swap(x1, x2);
  if (giac::is_greater(y1, y2, ctx)) std::swap(y1, y2);
  const giac::gen a = Point(x1, y1);
  const giac::gen polygon(giac::makevecteur(a, Point(x2, y1), Point(x2, y2), Point(x1, y2), a), giac::_GROUP__VECT);
  return giac::pnt_attrib(polygon, giac::vecteur(1, giac::gen(kRectColour)), ctx);
}

}  // namespace zqcas
