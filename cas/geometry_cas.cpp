// The engine calls behind the Geometry app's construction: its instructions' heads and arguments,
// their evaluation, and the calls built when an instruction is rewritten.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "cas/app_cas.h"
#include "cas/bridge.h"
#include "cas/engine_depth.h"
#include "cas/engine_memory.h"
#include "cas/onkey_watch.h"
#include <giac/misc.h>
#include <giac/plot.h>
#include <giac/prog.h>
#include "runtime/textconv.h"

using namespace zqcas;

namespace {

// Constructs the value by placement new, without destroying anything first, so the storage must
// not hold a live value and must not be the storage of an argument still to be read. The functions
// below call it before any check, so a failed call still leaves a valid value in out, 0 unless
// another is assigned.
giac::gen &Fresh(TCasValue *out) { return *new (out) giac::gen(0); }

// True of operators as well as named commands, since the engine holds a + b as a symbolic too.
bool IsCall(const giac::gen &g) { return g.type == giac::_SYMB; }

// The engine records every geometric object it evaluates in its list of plotted objects, for a
// figure window that the calculator does not have. The construction's evaluations put the list
// back to its length before them, so that dragging and animating, which evaluate the
// construction again and again, do not grow the heap without end.
class TPlottedKept {
 public:
  explicit TPlottedKept(giac::context *ctx) : ctx(ctx), length(giac::history_plot(ctx).size()) {}
  ~TPlottedKept() {
    giac::vecteur &plotted = giac::history_plot(ctx);
    // The length test keeps the erase range valid when the evaluation itself shortened the list.
    // With 5 objects before and 8 after, the last 3 go; with 2 after, nothing is touched.
    if (plotted.size() > length) plotted.erase(plotted.begin() + std::ptrdiff_t(length), plotted.end());
  }
  TPlottedKept(const TPlottedKept &) = delete;
  TPlottedKept &operator=(const TPlottedKept &) = delete;

 private:
  giac::context *ctx;
  size_t length;
};

}  // namespace

bool CasIsCallOf(const TCasValue *value, const char *command) {
  const giac::gen &g = AsGen(value);
  if (!IsCall(g) || command == nullptr) return false;
  // The command found by its name, so that each of its spellings names it.
  giac::gen f;
  // The type test has to come before the dereference, because _FUNCptr is meaningful only for a
  // value of type _FUNC.
  return zqcas::CasIsBuildInFunction(command, f) && f.type == giac::_FUNC && *f._FUNCptr == g._SYMBptr->sommet;
}

// Only a sequence holds several arguments: a call on the sequence a, b counts 2, on an empty
// sequence 0, and on a single list [a, b] 1, because the list is itself the argument. A value that
// is no call gives -1, which is distinct from a call without arguments.
long CasCallArgumentCount(const TCasValue *value) {
  const giac::gen &g = AsGen(value);
  if (!IsCall(g)) return -1;
  const giac::gen &args = g._SYMBptr->feuille;
  if (args.type == giac::_VECT && args.subtype == giac::_SEQ__VECT) return long(args._VECTptr->size());
  return 1;
}

Errors CasCallArgumentAt(const TCasValue *value, long i, TCasValue *out) {
  giac::gen &result = Fresh(out);
  const long n = CasCallArgumentCount(value);
  // This also rejects a value that is no call: n is then -1, so an index of 0 or more fails the
  // second test and _SYMBptr below is read only for a symbolic.
  if (i < 0 || i >= n) return ERooBounds;
  const giac::gen &args = AsGen(value)._SYMBptr->feuille;
  result = (args.type == giac::_VECT && args.subtype == giac::_SEQ__VECT) ? (*args._VECTptr)[size_t(i)] : args;
  return ERNone;
}

Errors CasMakeCall(const char *command, const TCasValue *arguments, long n, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    giac::gen f;
    if (command == nullptr || !zqcas::CasIsBuildInFunction(command, f) || f.type != giac::_FUNC) return ERInvalidInput;
    giac::vecteur args;
    for (long i = 0; i < n; ++i) args.push_back(AsGen(&arguments[i]));
    // A lone argument is stored bare and other counts as a sequence, the two forms that
    // CasCallArgumentCount tells apart. With n = 0 the call gets an empty sequence.
    result = n == 1 ? giac::symbolic(*f._FUNCptr, args.front())
                    : giac::symbolic(*f._FUNCptr, giac::gen(args, giac::_SEQ__VECT));
  } catch (const std::exception &) {
    result = 0;
    return ERInvalidInput;
  }
  return ERNone;
}

Errors CasMakeList(const TCasValue *elements, long n, TCasValue *out) {
  giac::gen &result = Fresh(out);
  giac::vecteur v;
  for (long i = 0; i < n; ++i) v.push_back(AsGen(&elements[i]));
  result = giac::gen(v, giac::_LIST__VECT);
  return ERNone;
}

void CasMakeReal(double d, TCasValue *out) { Fresh(out) = giac::gen(d); }

// Evaluates one level deep, exactly or numerically. An error counts the same whether the engine
// throws it or returns it as a value: out holds the error value and the result is ERInvalidInput.
Errors CasEvaluateOnce(const TCasValue *value, bool exact, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    giac::context *ctx = CalculatorContext();
    // Declared first, so destroyed last: the plotted list is cut back after the memory and depth
    // scopes have ended, on the error path too.
    const TPlottedKept kept(ctx);
    // Runaway recursion in a construction ends with the engine's error, within the stack, and so
    // does an allocation past the engine's bound; the stop flags that error (or the ON key) leaves
    // set are cleared for the next evaluation.
    const OnKeyWatchScope watch;
    const EngineDepthScope depth;
    const EngineMemoryScope memory;
    const giac::gen &g = AsGen(value);
    result = exact ? giac::eval(g, 1, ctx) : giac::evalf(g, 1, ctx);
  } catch (const std::exception &e) {
    // The scopes of the try block have ended by now, so the error value is built outside the
    // memory bound and the lifted recursion level.
    result = ErrorValue(e.what());
  }
  return IsErrorValue(result) ? ERInvalidInput : ERNone;
}

void CasMakeUndefined(TCasValue *out) { Fresh(out) = giac::undef; }

bool CasIsUndefined(const TCasValue *value) { return giac::is_undef(AsGen(value)); }

// The capacity counts the terminating zero: with capacity 4 the name "point" comes out as "poi",
// and the answer is still true. When the answer is false, out is not written.
bool CasIdentifierName(const TCasValue *value, wchar_t *out, long capacity) {
  const giac::gen &g = AsGen(value);
  if (g.type != giac::_IDNT || capacity < 1) return false;
  const std::string utf8 = g._IDNTptr->id_name;
  std::wstring wide(size_t(Utf8ToUnicode(utf8.c_str(), nullptr, -1)) + 1, L'\0');
  Utf8ToUnicode(utf8.c_str(), wide.data(), -1);
  long i = 0;
  for (; i < capacity - 1 && wide[size_t(i)] != 0; ++i) out[i] = wide[size_t(i)];
  out[i] = 0;
  return true;
}

// The point is passed as the complex number x + i·y. An undefined projection is reported as a
// failure, like a thrown error, and out is then undefined.
Errors CasProjectionParameter(const TCasValue *object, double x, double y, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    result = giac::projection(AsGen(object), giac::gen(x, y), CalculatorContext());
  } catch (const std::exception &e) {
    result = giac::undef;
  }
  return giac::is_undef(result) ? ERInvalidInput : ERNone;
}

// A difference built by CasMakeDifference is a sum whose second term is a negation, so it answers
// true here.
bool CasIsSumOrNegation(const TCasValue *value) {
  const giac::gen &g = AsGen(value);
  return IsCall(g) && (g._SYMBptr->sommet == giac::at_plus || g._SYMBptr->sommet == giac::at_neg);
}

Errors CasEvaluateWithHistory(const TCasValue *value, bool exact, const TCasValue *history, TCasValue *out) {
  giac::context *ctx = CalculatorContext();
  giac::vecteur &in = giac::history_in(ctx);
  // The history the engine had is put back however the evaluation ends.
  struct TRestore {
    giac::vecteur &in;
    giac::vecteur kept;
    ~TRestore() { in.swap(kept); }
  } restore{in, in};
  // The copy in restore is taken before this point, as the engine's list is overwritten next. A
  // history that is not a vector evaluates against an empty one.
  const giac::gen &h = AsGen(history);
  if (h.type == giac::_VECT)
    in = *h._VECTptr;
  else
    in.clear();
  return CasEvaluateOnce(value, exact, out);
}

// A null or empty name leaves the integer 0 in out, which CasIsIntegerZero recognises and no
// identifier can equal.
void CasMakeIdentifier(const wchar_t *name, TCasValue *out) {
  giac::gen &result = Fresh(out);
  if (name == nullptr || name[0] == 0) return;
  char *utf8 = UnicodeToUtf8(name);
  if (utf8 == nullptr) return;
  result = giac::identificateur(std::string(utf8));
  // The converted text belongs to the caller and is released with free, once the identifier has
  // been built from its own string.
  free(utf8);
}

// Exact zero only: a floating-point 0.0 has another type and answers false.
bool CasIsIntegerZero(const TCasValue *value) {
  const giac::gen &g = AsGen(value);
  return g.type == giac::_INT_ && g.val == 0;
}

Errors CasEvaluateNumerically(const TCasValue *value, long level, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    const TPlottedKept kept(CalculatorContext());
    result = giac::evalf(AsGen(value), int(level), CalculatorContext());
  } catch (const std::exception &e) {
    result = ErrorValue(e.what());
  }
  return IsErrorValue(result) ? ERInvalidInput : ERNone;
}

bool CasEvaluateToDouble(const TCasValue *value, double *out) {
  try {
    giac::context *ctx = CalculatorContext();
    const TPlottedKept kept(ctx);
    // The first pass evaluates numerically, and evalf_double then brings the result to machine
    // precision. A result that is still not a plain double, such as a complex number or an
    // unresolved name, answers false and leaves out unwritten.
    const giac::gen g = giac::evalf(AsGen(value), 1, ctx).evalf_double(1, ctx);
    if (g.type != giac::_DOUBLE_) return false;
    *out = g._DOUBLE_val;
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

// Builds a + (-b) without evaluating or simplifying it, so both operands stay readable as the
// arguments of the sum.
void CasMakeDifference(const TCasValue *a, const TCasValue *b, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    result = giac::symbolic(
        giac::at_plus,
        giac::gen(giac::makevecteur(AsGen(a), giac::symbolic(giac::at_neg, AsGen(b))), giac::_SEQ__VECT));
  } catch (const std::exception &) {
    result = 0;
  }
}

// Covers both of the engine's integer forms, machine-sized and arbitrary precision; 2.0 is not an
// integer here.
bool CasIsInteger(const TCasValue *value) {
  const giac::gen &g = AsGen(value);
  return g.type == giac::_INT_ || g.type == giac::_ZINT;
}

Errors CasMakePlotField(const TCasValue *expression, const TCasValue *x, double x0, double x1, double xstep,
                        const TCasValue *y, double y0, double y1, double ystep, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    const auto range = [](const giac::gen &v, double a, double b) {
      return giac::symbolic(giac::at_equal, v, giac::symbolic(giac::at_interval, giac::gen(a), giac::gen(b)));
    };
    // The step options are the parser's own words, not identifiers.
    const auto step = [](const char *name, double d) {
      return giac::symbolic(giac::at_equal, giac::gen(std::string(name), CalculatorContext()), giac::gen(d));
    };
    // The grid must stay the second argument, with x before y: CasSolutionThrough reads the
    // variables back from that position and in that order.
    const giac::gen grid(giac::makevecteur(range(AsGen(x), x0, x1), range(AsGen(y), y0, y1)));
    giac::vecteur args;
    for (const giac::gen &a : {AsGen(expression), grid, giac::gen(step("xstep", xstep)),
                               giac::gen(step("ystep", ystep)), giac::gen(giac::at_normalize, 1)})
      args.push_back(a);
    result = giac::symbolic(giac::at_plotfield, giac::gen(args, giac::_SEQ__VECT));
  } catch (const std::exception &) {
    result = 0;
    return ERInvalidInput;
  }
  return ERNone;
}

// Takes the expression and the variables out of an unevaluated field call. From a grid [x=-5..5,
// y=-3..3] it keeps [x, y] and builds plotode(expression, [x, y], point(x, y), plan) with the
// numbers given. A field of another shape gives ERInvalidInput with 0 in out.
Errors CasSolutionThrough(const TCasValue *field, double x, double y, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    const giac::gen &g = AsGen(field);
    if (!g.is_symb_of_sommet(giac::at_plotfield)) return ERInvalidInput;
    const giac::gen &args = g._SYMBptr->feuille;
    if (args.type != giac::_VECT || args._VECTptr->size() < 2) return ERInvalidInput;
    const giac::gen &grid = (*args._VECTptr)[1];
    if (grid.type != giac::_VECT || grid._VECTptr->size() < 2) return ERInvalidInput;
    giac::vecteur variables;
    for (size_t i = 0; i < 2; ++i) {
      const giac::gen &e = (*grid._VECTptr)[i];
      // Each grid entry has to be an equation before its left side is taken as the variable; the
      // emptiness test guards the call to front().
      if (!e.is_symb_of_sommet(giac::at_equal) || e._SYMBptr->feuille.type != giac::_VECT ||
          e._SYMBptr->feuille._VECTptr->empty())
        return ERInvalidInput;
      variables.push_back(e._SYMBptr->feuille._VECTptr->front());
    }
    const giac::gen through = giac::symbolic(giac::at_point, giac::gen(x), giac::gen(y));
    const giac::gen plane(std::string("plan"), CalculatorContext());
    giac::vecteur call;
    for (const giac::gen &a : {(*args._VECTptr)[0], giac::gen(variables), through, plane}) call.push_back(a);
    result = giac::symbolic(giac::at_plotode, giac::gen(call, giac::_SEQ__VECT));
  } catch (const std::exception &) {
    result = 0;
    return ERInvalidInput;
  }
  return ERNone;
}
