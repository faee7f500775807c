// The apps' entries into the CAS: each runs the engine inside one try block.
#include "cas/app_cas.h"

#include <climits>
#include <new>
#include <string>

#include "cas/bridge.h"
#include "cas/log_eval.h"
#include "cas/parse_link.h"
#include <giac/subst.h>
#include "decimal/convert.h"

using namespace zqcas;

const TCasParser EngineCasParser = {CasParseAt, CasApproximateNumber};

namespace {

giac::gen &Fresh(TCasValue *out) { return *new (out) giac::gen(0); }

// The value evaluated as the CAS view evaluates an entry; an engine failure as its error value.
giac::gen Evaluated(const giac::gen &g) {
  try {
    giac::context *ctx = CalculatorContext();
    return giac::log_protecteval(g, giac::eval_level(ctx), ctx);
  } catch (const std::exception &e) {
    return ErrorValue(e.what());
  }
}

// An unknown of a system: its identifier and its starting value (undef when it has none); false
// for a value that is neither an identifier nor an identifier = value.
bool SplitUnknown(const giac::gen &u, giac::gen &id, giac::gen &start) {
  start = giac::undef;
  if (u.type == giac::_IDNT) {
    id = u;
    return true;
  }
  if (u.type != giac::_SYMB || u._SYMBptr->sommet != giac::at_equal) return false;
  const giac::gen &sides = u._SYMBptr->feuille;
  if (sides.type != giac::_VECT || sides._VECTptr->size() != 2 || (*sides._VECTptr)[0].type != giac::_IDNT)
    return false;
  id = (*sides._VECTptr)[0];
  start = (*sides._VECTptr)[1];
  return true;
}

// The stand-in of unknown i: a name no calculator variable, CAS variable or command can have (it
// holds blanks), so that the store-and-recall hook, which answers for every calculator variable,
// leaves it to the engine and it reaches fsolve as a name.
giac::gen StandIn(long i) { return giac::identificateur(" fsolve unknown " + std::to_string(i)); }

giac::vecteur Elements(const TCasValue *values, long n) {
  giac::vecteur v;
  v.reserve(size_t(n));
  for (long i = 0; i < n; ++i) v.push_back(AsGen(&values[i]));
  return v;
}

}  // namespace

const wchar_t *CasParseString(const TCasParser &cas, const wchar_t *text, TCasValue *out, long maxLength) {
  return CasParseWide(cas.parse, text, out, maxLength);
}

const wchar_t *CASDoubleFromString(const TCasParser &cas, const wchar_t *text, double &out, const wchar_t *notNumeric) {
  TCasValue value = {};
  const wchar_t *error = CasParseString(cas, text, &value, LONG_MAX);
  if (error != nullptr) return error;
  double d = 0;
  const bool numeric = cas.approximate(&value, &d);
  CasValueRelease(&value);
  if (!numeric) return notNumeric;
  out = d;
  return nullptr;
}

Errors CasEvaluateText(const wchar_t *text, TCasValue *out) {
  giac::gen &result = Fresh(out);
  TCasValue parsed = {};
  if (CasParseString(EngineCasParser, text, &parsed, LONG_MAX) != nullptr) {
    CasValueRelease(&parsed);
    return ERSyntax;
  }
  result = Evaluated(AsGen(&parsed));
  CasValueRelease(&parsed);
  return IsErrorValue(result) ? ERInvalidInput : ERNone;
}

long CasElementCount(const TCasValue *value) {
  const giac::gen &g = AsGen(value);
  return g.type == giac::_VECT ? long(g._VECTptr->size()) : -1;
}

Errors CasElementAt(const TCasValue *value, long i, TCasValue *out) {
  giac::gen &result = Fresh(out);
  if (i < 0 || i >= CasElementCount(value)) return ERooBounds;
  result = (*AsGen(value)._VECTptr)[size_t(i)];
  return ERNone;
}

bool CasRealOf(const TCasValue *value, zqreal *out) {
  double d = 0;
  if (!CasApproximateNumber(value, &d)) return false;
  fDoubleToZQ(d, out);
  return true;
}

Errors CasSolveSystem(const TCasValue *equations, long n, const TCasValue *unknowns, long m, TCasValue *out) {
  giac::gen &result = Fresh(out);
  if (n < 1 || m < 1) return ERInvalidInput;
  try {
    giac::gen fsolve;
    if (!zqcas::CasIsBuildInFunction("fsolve", fsolve) || fsolve.type != giac::_FUNC) return ERInvalidInput;
    giac::context *ctx = CalculatorContext();
    // The unknowns become stand-ins in the equations and the unknown list, and names again in the
    // answer; the other names of the equations keep their values.
    giac::vecteur names, standIns, list;
    for (long i = 0; i < m; ++i) {
      giac::gen id, start;
      if (!SplitUnknown(AsGen(&unknowns[i]), id, start)) return ERInvalidInput;
      names.push_back(id);
      standIns.push_back(StandIn(i));
      list.push_back(giac::is_undef(start)
                         ? standIns.back()
                         : giac::symbolic(giac::at_equal, giac::makesequence(standIns.back(), start)));
    }
    const giac::vecteur system = giac::subst(Elements(equations, n), names, standIns, true, ctx);
    const giac::gen call = giac::symbolic(
        *fsolve._FUNCptr, giac::makesequence(giac::gen(system, giac::_LIST__VECT), giac::gen(list, giac::_LIST__VECT)));
    result = Evaluated(call);
    if (!IsErrorValue(result)) result = giac::subst(result, standIns, names, true, ctx);
  } catch (const std::exception &e) {
    result = ErrorValue(e.what());
  }
  return IsErrorValue(result) ? ERInvalidInput : ERNone;
}

TCasTruth CasTest(const TCasValue *expression) {
  try {
    giac::gen evalb;
    if (!zqcas::CasIsBuildInFunction("evalb", evalb) || evalb.type != giac::_FUNC) return CasUndecided;
    const giac::gen truth = Evaluated(giac::symbolic(*evalb._FUNCptr, AsGen(expression)));
    if (IsErrorValue(truth) || !IsNumberValue(truth)) return CasUndecided;
    return giac::is_zero(truth, CalculatorContext()) ? CasFalse : CasTrue;
  } catch (...) {
    return CasUndecided;
  }
}
