// The Explorer's questions to the engine: roots, quadratic coefficients and the variation table
// of an expression in X.
#include "cas/explorer_cas.h"

#include "cas/app_cas.h"
#include "cas/bridge.h"
#include "cas/log_eval.h"
#include "cas/terminal.h"
#include "cas/variables.h"
#include <giac/intg.h>
#include <giac/subst.h>
#include "decimal/convert.h"
#include "objects/core/object.h"

#include <string>
#include <vector>

using namespace zqcas;

namespace {

giac::gen Evaluated(const giac::gen &g) {
  try {
    giac::context *ctx = CalculatorContext();
    return giac::log_protecteval(g, giac::eval_level(ctx), ctx);
  } catch (const std::exception &e) {
    return ErrorValue(e.what());
  }
}

// The expression as an engine value; false when it has none.
bool AsValue(const TZQObj *expression, TCasValue *out) {
  if (CasFromObject(expression, false, out) == ERNone) return true;
  CasValueRelease(out);
  return false;
}

TZQObj *ObjectOf(const giac::gen &g) {
  TCasValue v = {};
  new (&v) giac::gen(g);
  TZQObj *o = CasToObject(&v, false);
  CasValueRelease(&v);
  return o != nullptr ? o : ZQStaticError(ERInvalidInput);
}

bool RealOf(const giac::gen &g, zqreal *out) {
  TCasValue v = {};
  new (&v) giac::gen(g);
  const bool real = CasRealOf(&v, out);
  CasValueRelease(&v);
  return real;
}

// The table with every vector made a list: a vector is converted by its numeric approximation,
// which would make the derivative labels y' and (y')' of the table's rows 0.
giac::gen Unapproximated(const giac::gen &g) {
  if (g.type != giac::_VECT) return g;
  giac::vecteur items;
  for (const giac::gen &e : *g._VECTptr) items.push_back(Unapproximated(e));
  return giac::gen(items, giac::_LIST__VECT);
}

// Lists converted from the table's vectors print as vectors again.
void MarkAsVectors(TZQObj *o) {
  if (o == nullptr || o->Kind() != ZQObjList) return;
  o->type |= 0x20;
  for (long i = 0; i < o->List()->Length(); ++i) MarkAsVectors(o->List()->Item(i));
}

}  // namespace

TZQObj *CasRootsInX(const TZQObj *expression) {
  TCasValue f = {};
  if (!AsValue(expression, &f)) return ZQStaticError(ERInvalidInput);
  giac::gen roots;
  try {
    giac::context *ctx = CalculatorContext();
    giac::gen fsolve;
    if (!zqcas::CasIsBuildInFunction("fsolve", fsolve) || fsolve.type != giac::_FUNC) {
      roots = ErrorValue("fsolve");
    } else {
      // X becomes a stand-in no calculator variable can be (it holds blanks), so that the value
      // the calculator's X holds does not reach the engine; the roots are numbers.
      const giac::gen x = giac::identificateur("X"), standIn = giac::identificateur(" explorer unknown");
      const giac::gen inStandIn = giac::subst(AsGen(&f), x, standIn, true, ctx);
      roots = Evaluated(giac::symbolic(*fsolve._FUNCptr, giac::makesequence(inStandIn, standIn)));
    }
  } catch (const std::exception &e) {
    roots = ErrorValue(e.what());
  }
  CasValueRelease(&f);
  return ObjectOf(roots);
}

bool CasQuadraticInX(const TZQObj *expression, zqreal *a, zqreal *b, zqreal *c) {
  TCasValue f = {};
  if (!AsValue(expression, &f)) return false;
  bool quadratic = false;
  try {
    giac::context *ctx = CalculatorContext();
    giac::gen ga, gb, gc;
    if (giac::is_quadratic_wrt(AsGen(&f), giac::identificateur("X"), ga, gb, gc, ctx) && !giac::is_zero(ga, ctx)) {
      const giac::gen na = Evaluated(giac::evalf(ga, giac::eval_level(ctx), ctx));
      const giac::gen nb = Evaluated(giac::evalf(gb, giac::eval_level(ctx), ctx));
      const giac::gen nc = Evaluated(giac::evalf(gc, giac::eval_level(ctx), ctx));
      quadratic = RealOf(na, a) && RealOf(nb, b) && RealOf(nc, c);
    }
  } catch (...) {
    quadratic = false;
  }
  CasValueRelease(&f);
  return quadratic;
}

namespace {

// The lines the engine writes while the table is computed, gathered for the caller instead of
// going to the terminal.
std::vector<std::wstring> *gathered = nullptr;

const TCasTerminal gatherer = {[](const wchar_t *line) {
                                 if (gathered != nullptr && line != nullptr) gathered->emplace_back(line);
                               },
                               [] {
                                 if (gathered != nullptr) gathered->clear();
                               },
                               [] {}};

class CGatheredOutput {
 public:
  explicit CGatheredOutput(std::vector<std::wstring> *lines) : kept_(CasTerminal), keptLines_(gathered) {
    gathered = lines;
    CasTerminal = &gatherer;
  }
  ~CGatheredOutput() {
    CasTerminal = kept_;
    gathered = keptLines_;
  }
  CGatheredOutput(const CGatheredOutput &) = delete;
  CGatheredOutput &operator=(const CGatheredOutput &) = delete;

 private:
  const TCasTerminal *kept_;
  std::vector<std::wstring> *keptLines_;
};

}  // namespace

TZQObj *CasVariationTableInX(const TZQObj *expression, std::vector<std::wstring> *narrative) {
  std::vector<std::wstring> dropped;
  const CGatheredOutput gather(narrative != nullptr ? narrative : &dropped);
  TCasValue kept = {};
  const bool hadX = IsCasVar("x", &kept);
  if (hadX) PurgeCasVar("x");
  TZQObj *answer = nullptr;
  TCasValue f = {};
  if (!AsValue(expression, &f)) {
    answer = ZQStaticError(ERInvalidInput);
  } else {
    giac::gen table;
    try {
      giac::context *ctx = CalculatorContext();
      const giac::gen x = giac::identificateur("x");
      const giac::gen inX = giac::subst(AsGen(&f), giac::identificateur("X"), x, true, ctx);
      giac::gen tabvar;
      if (zqcas::CasIsBuildInFunction("tabvar", tabvar) && tabvar.type == giac::_FUNC)
        table = Evaluated(giac::symbolic(*tabvar._FUNCptr, giac::makesequence(inX, x)));
      else
        table = ErrorValue("tabvar");
    } catch (const std::exception &e) {
      table = ErrorValue(e.what());
    }
    if (table.type == giac::_VECT) {
      answer = ObjectOf(Unapproximated(table));
      MarkAsVectors(answer);
    } else {
      answer = ObjectOf(table);
    }
    CasValueRelease(&f);
  }
  if (hadX) SetCasVar("x", &kept);
  CasValueRelease(&kept);
  return answer;
}
