// Symbolic engine values as calculator calls: a call of the built-in row that carries the engine
// function's name, or of a user function of that name, with subtraction and division rebuilt from
// the engine's sums of negations and products of inverses, and geometric objects as calls of the
// calculator's geometry names.
#include <cstdlib>
#include <vector>

#include "cas/bridge.h"
#include "cas/bridge_objects.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include <giac/derive.h>
#include <giac/rpn.h>
#include <giac/plot.h>
#include <giac/plot3d.h>

namespace zqcas {

namespace {

// The engine's at_ names are pointers to function handles, so the handle is read through the
// pointer and compared by value.
bool IsFunction(const giac::unary_function_ptr &f, const giac::unary_function_ptr *g) { return f == *g; }

// A vector of any other subtype is one argument: f(1,2) has two operands, but f([1,2]) has one.
bool IsArgumentList(const giac::gen &a) {
  if (a.type != giac::_VECT) return false;
  switch (a.subtype) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 19:
    case 20:
      return true;
    default:
      return false;
  }
}

// Whether the operands of f are the elements of a: a sequence of them or, for AND and OR of
// several operands as the engine's evaluation makes them (a chain of comparisons a>b>c), a plain
// vector, which the engine prints as operands too.
bool HoldsOperands(const giac::unary_function_ptr &f, const giac::gen &a) {
  if (IsArgumentList(a)) return true;
  return (IsFunction(f, giac::at_and) || IsFunction(f, giac::at_ou)) && a.type == giac::_VECT && a.subtype == 0 &&
         a._VECTptr->size() >= 2;
}

bool IsNumberType(const giac::gen &g) {
  // Relies on the order of the engine's type numbers, where integers, doubles, big integers, long
  // reals and complex numbers come first. Fractions and the engine's floats lie above them and are
  // named one by one.
  return g.type <= giac::_CPLX || g.type == giac::_FRAC || g.type == giac::_FLOAT_;
}

// Whether a number of a sum is written with a minus: judged by its real part when its imaginary
// part is zero, by its imaginary part when its real part is zero, never when both are not zero.
bool NegativeTerm(const giac::gen &g, const giac::context *ctx) {
  // Thus -3 and -2i count as negative, while 0 and 1-2i do not, and the sum keeps its plus before
  // them.
  if (giac::is_zero(g, ctx)) return false;
  if (g.type == giac::_CPLX) {
    const giac::gen re = giac::re(g, ctx), im = giac::im(g, ctx);
    if (giac::is_zero(im, ctx)) return !giac::is_positive(re, ctx);
    if (giac::is_zero(re, ctx)) return !giac::is_positive(im, ctx);
    return false;
  }
  return !giac::is_positive(g, ctx);
}

// The subtype matters only for two vertices; three points are a polygon whatever their subtype.
// The argument must be a vector.
const wchar_t *GeometryName(const giac::gen &e) {
  if (e._VECTptr->size() != 2) return L"polygon";
  switch (e.subtype) {
    case giac::_GROUP__VECT:
      return L"segment";
    case giac::_LINE__VECT:
      return L"line";
    case giac::_HALFLINE__VECT:
      return L"half_line";
    default:
      return L"polygon";
  }
}

// The arguments of a call in the making, freed unless a call took them.
struct TArgs {
  std::vector<TZQObj *> items;
  // Frees the arguments converted so far when a later one fails and the method returns early.
  ~TArgs() { DeleteObjects(items.data(), long(items.size())); }
  // To be called once a call object was made without error. That object owns the arguments then,
  // and the destructor must not delete them a second time.
  void Taken() { items.clear(); }
};

}  // namespace

// Outside complex mode a numeric point 2+3i becomes point(2,3); in complex mode, or for a symbolic
// value, it becomes point with one argument. With test3d set, a whole that is three-dimensional
// also gets the single argument.
int CObjConverterToTZQObj::PointOf(TZQObj *&out, const giac::gen &v, bool test3d, const giac::gen &whole, long mode,
                                   bool &kept) {
  TArgs args;
  if (!giac::complex_mode(ctx_) && (!test3d || !giac::is3d(whole)) && IsNumberValue(v)) {
    TZQObj *x, *y;
    const int code = GetComplex(x, y, v, mode);
    if (code == ConvertImpossible) return code;
    if (code == ConvertPartsKept) kept = true;
    args.items = {x, y};
  } else {
    TZQObj *p;
    const int code = GenToZQObj(p, v, mode);
    if (code == ConvertNoMemory || code == ConvertImpossible) return ConvertImpossible;
    if (code == ConvertPartsKept) kept = true;
    args.items = {p};
  }
  out = CallOfName(L"point", args.items.data(), long(args.items.size()));
  if (out != nullptr && !out->IsError()) args.Taken();
  // A failed call is not reported by the code: out may be null or an error object, which
  // GenToZQObj judges when it is the final result.
  return ConvertDone;
}

// Converts a two-dimensional geometric object by the shape in its first operand. When handled
// comes back false, out has not been touched and the caller must convert g in another way.
int CObjConverterToTZQObj::Geometry(TZQObj *&out, const giac::gen &g, long mode, bool &kept, bool *handled) {
  const giac::gen &a = g._SYMBptr->feuille;
  *handled = a.type == giac::_VECT && !a._VECTptr->empty();
  if (!*handled) return ConvertDone;
  const giac::gen &e = a._VECTptr->front();
  TArgs args;
  // Adds one converted part to args. After a false result the method can simply return, since args
  // frees what was collected.
  auto convert = [&](const giac::gen &part) {
    TZQObj *o;
    const int code = GenToZQObj(o, part, mode);
    if (code == ConvertNoMemory || code == ConvertImpossible) return false;
    if (code == ConvertPartsKept) kept = true;
    args.items.push_back(o);
    return true;
  };
  auto call = [&](const wchar_t *name) {
    out = CallOfName(name, args.items.data(), long(args.items.size()));
    if (out != nullptr && !out->IsError()) args.Taken();
    return ConvertDone;
  };
  if (e.is_symb_of_sommet(giac::at_curve)) {
    const giac::gen &c = e._SYMBptr->feuille;
    // The first four elements of the curve's inner vector become the arguments of plotparam. A
    // curve without such a vector is passed on as the argument of a point.
    if (c.type == giac::_VECT && !c._VECTptr->empty() && c._VECTptr->front().type == giac::_VECT &&
        c._VECTptr->front()._VECTptr->size() >= 4) {
      const giac::vecteur &f = *c._VECTptr->front()._VECTptr;
      for (int i = 0; i < 4; ++i)
        if (!convert(f[size_t(i)])) return ConvertImpossible;
      return call(L"plotparam");
    }
    return PointOf(out, e, true, g, mode, kept);
  }
  if (e.is_symb_of_sommet(giac::at_cercle) && e._SYMBptr->feuille.type == giac::_VECT) {
    giac::gen centre, radius;
    if (!giac::centre_rayon(e, centre, radius, true, nullptr)) {
      // A circle whose centre and radius cannot be found gives this string as its value, not a
      // failure code.
      out = TZQObj::NewString(L"circle_error", -1);
      return ConvertDone;
    }
    TZQObj *point;
    const int code = PointOf(point, centre, false, g, mode, kept);
    if (code != ConvertDone) return code;
    // Handing the centre to args before the radius is converted lets it be freed if the radius
    // fails.
    args.items.push_back(point);
    if (!convert(radius)) return ConvertImpossible;
    return call(L"circle");
  }
  // A vector marked as a point holds the coordinates of one point, not vertices, and goes to the
  // last line.
  if (e.type == giac::_VECT && e.subtype != giac::_POINT__VECT) {
    const giac::vecteur &vertices = *e._VECTptr;
    // A line through two points that are not coordinate vectors is given by its equation, so the
    // line through 0 and 1+i is written with the equation of y=x instead of two points.
    if (vertices.size() == 2 && e.subtype == giac::_LINE__VECT && vertices[0].type != giac::_VECT) {
      if (!convert(giac::_equation(g, ctx_))) return ConvertImpossible;
      return call(L"line");
    }
    for (const giac::gen &vertex : vertices) {
      TZQObj *point;
      if (PointOf(point, vertex, false, g, mode, kept) != ConvertDone) return ConvertImpossible;
      args.items.push_back(point);
    }
    return call(GeometryName(e));
  }
  return PointOf(out, e, true, g, mode, kept);
}

// Builds the call for any function without a form of its own. name and argument may have been
// rewritten by SymbolicToZQObj, while the function tests look at g itself, so a sum or product is
// recognised by the engine's function and not by the name.
int CObjConverterToTZQObj::GeneralPath(TZQObj *&out, const giac::gen &g, std::wstring name, giac::gen argument,
                                       bool argList, bool &kept) {
  const giac::unary_function_ptr &f = g._SYMBptr->sommet;
  const bool product = IsFunction(f, giac::at_prod), sum = IsFunction(f, giac::at_plus);
  giac::vecteur items;
  if (argList)
    items = *argument._VECTptr;
  else
    items.push_back(argument);
  std::vector<bool> marked(items.size(), false);
  // Starts at 1 because the first operand has no operator before it: -a+b keeps its negation. For
  // a+(-b)+(-3) the operands become a, b, 3, with the last two marked.
  for (size_t i = 1; argList && i < items.size(); ++i) {
    giac::gen &x = items[i];
    if ((product && x.is_symb_of_sommet(giac::at_inv)) || (sum && x.is_symb_of_sommet(giac::at_neg))) {
      giac::gen inner = x._SYMBptr->feuille;
      // An operand wrapped in a sequence is unwrapped to its first element.
      if (inner.type == giac::_VECT && inner.subtype == giac::_SEQ__VECT && !inner._VECTptr->empty())
        inner = inner._VECTptr->front();
      x = inner;
      marked[i] = true;
    } else if (sum && IsNumberType(x) && NegativeTerm(x, ctx_)) {
      x = -x;
      marked[i] = true;
    }
  }
  TArgs args;
  for (const giac::gen &x : items) {
    TZQObj *o;
    const int code = GenToZQObj(o, x, ConvertTopLevel);
    if (code == ConvertNoMemory || code == ConvertImpossible) return code;
    if (code == ConvertPartsKept) kept = true;
    args.items.push_back(o);
  }
  const long n = long(args.items.size());
  // These two names are never looked up as built-in rows and always become calls by name.
  const TZQVarFuncDef *row = name == L"truncate" || name == L"makelist" ? nullptr : FindBuildInAll(name.c_str(), 0);
  // Functions whose engine name matches no row are matched by the function itself. The derivative
  // gets the prime row only with one operand; with more it stays a call by name.
  if (row == nullptr) {
    if (IsFunction(f, giac::at_interval))
      row = &BuildIns[BuildInsRange];
    else if (IsFunction(f, giac::at_different))
      row = RowNamed(L"≠");
    else if (IsFunction(f, giac::at_derive) && n == 1)
      row = &BuildIns[BuildInsPrime];
    else if (IsFunction(f, giac::at_exp))
      row = &BuildIns[BuildInsExpPower];
  }
  auto byName = [&] {
    out = CallOfName(name.c_str(), args.items.data(), n);
    if (out != nullptr && !out->IsError()) args.Taken();
    return ConvertDone;
  };
  if (row == nullptr) return byName();
  // Chooses the operator written before operand i: a marked operand turns multiply into divide and
  // add into subtract. Other rows stay as they are.
  auto variant = [&](const TZQVarFuncDef *r, size_t i) {
    if (!marked[i]) return r;
    if (r == &BuildIns[BuildInsMultiply]) return &BuildIns[BuildInsDivide];
    if (r == &BuildIns[BuildInsAdd]) return &BuildIns[BuildInsSubtract];
    return r;
  };
  if (n < row->minArgs || n > row->maxArgs) {
    // Only rows of exactly two arguments can be chained. Any other mismatch of the count, one
    // operand for a two-argument row included, becomes a call by name.
    if (!(row->minArgs == 2 && row->maxArgs == 2 && n > 2)) return byName();
    // A two-argument row on more arguments: ((a op b) op c) op d.
    TZQObj *chain = TZQObj::NewFuncVar(variant(row, 1), args.items[0], args.items[1]);
    if (chain == nullptr || chain->IsError()) {
      out = chain;
      return ConvertDone;
    }
    // The chain owns these objects now, so their slots are emptied to keep the destructor of args
    // from deleting them too.
    args.items[0] = args.items[1] = nullptr;
    for (long i = 2; i < n; ++i) {
      TZQObj *next = TZQObj::NewFuncVar(variant(row, size_t(i)), chain, args.items[size_t(i)]);
      if (next == nullptr || next->IsError()) {
        // The failed call took neither side: the chain is deleted here, and operand i is still in
        // args, which frees it.
        chain->Delete();
        out = next;
        return ConvertDone;
      }
      args.items[size_t(i)] = nullptr;
      chain = next;
    }
    out = chain;
    return ConvertDone;
  }
  // With two operands the mark of the second one decides, so a+(-b) becomes a-b. A single operand
  // is never marked and gets the row unchanged.
  out = n == 0 ? TZQObj::NewFuncVar(row) : TZQObj::NewFuncVar(variant(row, n > 1 ? 1 : 0), args.items.data(), n);
  if (out != nullptr && !out->IsError()) args.Taken();
  return ConvertDone;
}

// Tries the forms with their own notation from the most special on and leaves the rest to
// GeneralPath. The order matters where tests overlap, as with infinities and negation.
int CObjConverterToTZQObj::SymbolicToZQObj(TZQObj *&out, const giac::gen &g, long mode, bool &kept) {
  const giac::unary_function_ptr &f = g._SYMBptr->sommet;
  const giac::gen &a = g._SYMBptr->feuille;
  const bool argList = HoldsOperands(f, a);
  const size_t count = argList ? a._VECTptr->size() : 1;
  std::wstring name = Wide(f.ptr()->s);
  if (!qualifier_.empty()) {
    // Joined by the decimal mark of the separator mode, as the calculator writes App.Var.
    const CCalcPrintData modes(true);
    name = qualifier_ + std::wstring(1, modes.decimalMark) + name;
    // Cleared before any argument is converted; otherwise the functions inside the arguments would
    // get the qualifier too.
    qualifier_.clear();
  }
  auto general = [&](const std::wstring &n, const giac::gen &args, bool list) {
    return GeneralPath(out, g, n, args, list, kept);
  };
  const giac::vecteur noArgs;
  // A setting printed this way becomes an assignment to the function's own name, so an argument of
  // 20 gives name:=20.
  if (count == 1 && f.ptr()->printsommet == &giac::printasDigits)
    return general(L":=", giac::gen(giac::makevecteur(giac::identificateur(f.ptr()->s), a), giac::_SEQ__VECT), true);
  if (IsFunction(f, giac::at_Ans) && a == giac::gen(0)) return general(name, giac::gen(noArgs, giac::_SEQ__VECT), true);
  if (IsFunction(f, giac::at_unit) && (!argList || count == 2)) {
    const int code = GenUnitToZQObj(out, a);
    if (code == ConvertDone || code == ConvertPartsKept) {
      if (code == ConvertPartsKept) kept = true;
      return ConvertDone;
    }
    // A unit that cannot be written as calculator factors is kept as a whole instead of failing
    // the conversion.
    return Kept(out, g, kept);
  }
  if (argList && count == 2) {
    const giac::vecteur &v = *a._VECTptr;
    // The engine stores the value first and the target second, so the two are swapped: 5 stored in
    // A becomes A:=5.
    if (IsFunction(f, giac::at_sto))
      return general(L":=", giac::gen(giac::makevecteur(v[1], v[0]), giac::_SEQ__VECT), true);
    // The callee's printed text is the name of the call. Only a sequence is spread into arguments:
    // f(2,3) passes two, f([2,3]) passes one vector.
    if (IsFunction(f, giac::at_of)) {
      wchar_t *callee = GenToString(v[0], ctx_, true, -1);
      const std::wstring calleeName = callee != nullptr ? callee : L"";
      free(callee);
      const bool list = v[1].type == giac::_VECT && v[1].subtype == giac::_SEQ__VECT;
      return general(calleeName, v[1], list);
    }
    if (IsFunction(f, giac::at_pow) && v[1] == giac::fraction(1, 2)) return general(L"√", v[0], false);
  }
  if (IsFunction(f, giac::at_sqrt)) return general(L"√", a, argList);
  if (IsFunction(f, giac::at_exp)) {
    // exp(1) is written as the constant e without arguments, not as a power.
    if (giac::is_one(a)) return general(L"e", giac::gen(noArgs, giac::_SEQ__VECT), true);
    return general(L"e^", a, argList);
  }
  if (IsFunction(f, giac::at_factorial) && count == 1) return general(L"!", a, argList);
  if (IsFunction(f, giac::at_inferieur_egal)) return general(L"≤", a, argList);
  if (IsFunction(f, giac::at_superieur_egal)) return general(L"≥", a, argList);

  // Reached by an inverse on its own or as the first factor of a product, which GeneralPath does
  // not rewrite: inv(b)*a becomes (1/b)*a. The numerator 1 is exact or real to match keepCas_.
  if (IsFunction(f, giac::at_inv) && count == 1 && !argList) {
    TZQObj *x;
    const int code = GenToZQObj(x, a, ConvertTopLevel);
    if (code == ConvertNoMemory || code == ConvertImpossible) return ConvertImpossible;
    if (code == ConvertPartsKept) kept = true;
    const giac::gen one(1);
    TZQObj *numerator = keepCas_ ? TZQObj::NewGen(reinterpret_cast<const TCasValue *>(&one)) : TZQObj::NewReal(1);
    out = NewCall(&BuildIns[BuildInsDivide], numerator, x);
    return ConvertDone;
  }
  // Signed infinities are a plus or a minus over an infinite argument. This must come before the
  // negation below, which would turn minus infinity into a NEG call.
  if (count == 1 && !argList && giac::is_inf(a)) {
    if (IsFunction(f, giac::at_plus)) {
      out = keepCas_ ? CallOfName(L"∞", nullptr, 0) : ZQStaticReal(&ZQ_PInf_L);
      return ConvertDone;
    }
    if (IsFunction(f, giac::at_neg)) {
      out = keepCas_ ? CallOfName(L"-∞", nullptr, 0) : ZQStaticReal(&ZQ_NInf_L);
      return ConvertDone;
    }
  }
  if (IsFunction(f, giac::at_neg) && count == 1 && !argList) {
    TZQObj *x;
    const int code = GenToZQObj(x, a, ConvertTopLevel);
    if (code == ConvertNoMemory || code == ConvertImpossible) return ConvertImpossible;
    if (code == ConvertPartsKept) kept = true;
    out = NewCall(RowNamed(L"NEG"), x);
    return ConvertDone;
  }
  // The first operand holds the parameters and the third the body; the second is not converted.
  // Without keepCas_ a program goes on to the general path.
  if (keepCas_ && IsFunction(f, giac::at_program) && argList && count == 3) {
    const giac::vecteur &v = *a._VECTptr;
    TZQObj *params = nullptr, *body = nullptr;
    if (v[0].type == giac::_VECT && v[0].subtype == giac::_SEQ__VECT) {
      TZQObj **items;
      const int code = ConvertArgs(items, v[0]);
      if (code == ConvertNoMemory || code == ConvertImpossible) return code;
      if (code == ConvertPartsKept) kept = true;
      const long n = long(v[0]._VECTptr->size());
      params = CallOfName(L"", items, n);
      // The call did not take the parameters if it failed, so they are deleted one by one. The
      // array that held them is freed in both cases.
      if (params == nullptr || params->IsError()) DeleteObjects(items, n);
      free(items);
      if (params == nullptr || params->IsError()) {
        out = params;
        return ConvertDone;
      }
    } else {
      const int code = GenToZQObj(params, v[0], mode);
      if (code == ConvertNoMemory || code == ConvertImpossible) return code;
      if (code == ConvertPartsKept) kept = true;
    }
    const int code = GenToZQObj(body, v[2], mode);
    if (code == ConvertNoMemory || code == ConvertImpossible) {
      // The parameters are not yet part of a call here, so they have to be released by hand.
      params->Delete();
      return ConvertImpossible;
    }
    if (code == ConvertPartsKept) kept = true;
    out = NewCall(&BuildIns[BuildInsTo], params, body);
    return ConvertDone;
  }
  if (keepCas_ && IsFunction(f, giac::at_double_deux_points) && argList && count == 2) {
    const giac::vecteur &v = *a._VECTptr;
    wchar_t *qualifier = GenToString(v[0], ctx_, true, -1);
    // The qualifier is handed over through this member: the next SymbolicToZQObj call puts it
    // before its function name, and GenToZQObj clears it if none does.
    qualifier_ = qualifier != nullptr ? qualifier : L"";
    free(qualifier);
    return Convert(out, v[1], mode, kept);
  }
  if (IsFunction(f, giac::at_pnt) && !giac::is3d(g)) {
    const bool curve =
        a.type == giac::_VECT && !a._VECTptr->empty() && a._VECTptr->front().is_symb_of_sommet(giac::at_curve);
    // In exact mode a curve keeps the engine's own call and goes to the general path; other plane
    // objects become geometry calls.
    if (!(keepCas_ && curve)) {
      bool handled;
      const int code = Geometry(out, g, mode, kept, &handled);
      if (handled) return code;
    }
  }
  return general(name, a, argList);
}

}  // namespace zqcas
