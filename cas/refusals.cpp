// The engine's commands that crash the process (a bad memory access inside the engine, an
// assertion, an endless recursion) on some shapes of arguments, or that then leave a freed name in
// the context's table of variables for a later call to read: such calls are refused by name and
// argument shape before they reach the engine. The rows were found by calling every command the
// engine offers in each of the shapes the sweep test lists (no argument, a string, lists, numbers
// of each kind, two numbers), each alone and all in one run, and with names, expressions and
// equations typed in the CAS. Some rows run what they do not refuse otherwise than the engine
// would: in the engine's own mode, or taking out the entries the call left under freed names.
//
// The same rows guard the engine's own entries of those commands, so that engine text (the CAS
// view, CAS programs) is refused with the engine's error instead of crashing.
#include "cas/refusals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>

#include <giac/input_lexer.h>

namespace {

// Argument shapes a command crashes on: of any argument, of the call, and of the first and second
// arguments.
enum : uint32_t {
  RefuseString = 1u << 0,            // an argument that is a string
  RefuseEmptyList = 1u << 1,         // an argument that is an empty list
  RefuseNotList = 1u << 2,           // an argument that is no list (the stack words' stack)
  RefuseList = 1u << 3,              // an argument that is a list
  RefuseNotWhole = 1u << 4,          // an argument that is no whole number
  RefuseDecimal = 1u << 5,           // an argument that is a decimal number
  RefuseZero = 1u << 6,              // an argument that is zero
  RefuseName = 1u << 7,              // an argument that is a name
  RefuseNameModulus = 1u << 8,       // an argument that is a list whose second element, a modulus, is a name
  RefuseNoArguments = 1u << 9,       // no argument
  RefuseSeveral = 1u << 10,          // more than one argument
  RefuseLoneNotList = 1u << 11,      // one argument alone that is no list (taken for the list of arguments)
  RefuseFirstEquation = 1u << 12,    // a first argument that is an equation (where a function is taken)
  RefuseFirstNotMatrix = 1u << 13,   // a first argument that is a list of other than lists (a matrix is taken)
  RefuseFirstNotList = 1u << 14,     // a first argument that is no list (data are taken)
  RefuseListThenNumber = 1u << 15,   // a first argument that is a list and a second that is a number
  RefuseSecondNumber = 1u << 16,     // a second argument that is a number (where a name is taken)
  RefuseSecondList = 1u << 17,       // a second argument that is a list
  RefuseSecondNotMatrix = 1u << 18,  // a second argument that is a list of other than lists
  RefuseNestedList = 1u << 19,       // an argument that is a list holding a list
};

// How a call that is not refused runs.
enum TRun : uint8_t {
  RunAsIs,
  // In the engine's own mode: the command's paths for the calculator's mode read past its lists
  // with arguments it takes.
  RunInEngineMode,
  // Then the entries the call left in the context's tables under names it freed are taken out
  // (see DropDeadAssumptions).
  RunDroppingDeadAssumptions,
};

struct TRefusal {
  const char *command;
  uint32_t shapes;
  TRun run = RunAsIs;
};

constexpr TRefusal kRefusals[] = {
    {"DROP", RefuseNotList},
    {"DUP", RefuseNotList},
    {"FNROOT", RefuseListThenNumber},
    {"OVER", RefuseNotList},
    {"PICK", RefuseNotList},
    {"RPN_CASE", RefuseList | RefuseSeveral},
    {"SWAP", RefuseNotList},
    {"VAS_positive", RefuseEmptyList},
    {"angle", RefuseListThenNumber},
    {"berlekamp_massey", RefuseFirstNotList | RefuseSecondList},
    {"cartesian_product", RefuseNoArguments},
    {"cfsolve", RefuseListThenNumber},
    {"chinrem", RefuseNameModulus},
    {"convexhull", RefuseName},
    // A cycle of lists makes it allocate without end.
    {"cycle2perm", RefuseNoArguments | RefuseEmptyList | RefuseFirstNotList | RefuseNestedList},
    {"cycles2permu", RefuseNoArguments | RefuseEmptyList},
    {"digraph", RefuseSecondNotMatrix},
    // The papers loop for ever on a step or a bound that is a name.
    {"dot_paper", RefuseName},
    {"draw_pixel", RefuseString | RefuseLoneNotList},
    {"extrema", RefuseEmptyList | RefuseFirstEquation},
    {"frobenius_norm", RefuseString | RefuseLoneNotList},
    {"fsolve", RefuseListThenNumber},
    {"galoisconj", RefuseNoArguments | RefuseList | RefuseSeveral | RefuseFirstEquation},
    {"graph", RefuseSecondNotMatrix},
    {"grid_paper", RefuseName},
    {"hadamard", RefuseLoneNotList},
    {"ichinrem", RefuseNameModulus},
    {"ichrem", RefuseNameModulus},
    {"identify_graph", RefuseNoArguments},
    {"ilaplace", RefuseString, RunDroppingDeadAssumptions},
    {"invlaplace", RefuseString, RunDroppingDeadAssumptions},
    {"isolve", RefuseNoArguments},
    {"jacobi_equation", RefuseNoArguments},
    {"kde", RefuseFirstNotList},
    {"kernel_density", RefuseFirstNotList},
    {"kmeans", RefuseFirstNotMatrix, RunInEngineMode},
    {"lcf_graph", RefuseString | RefuseLoneNotList},
    {"maximize", RefuseFirstEquation},
    {"minimize", RefuseFirstEquation},
    {"moyal", RefuseLoneNotList},
    {"nlpsolve", RefuseFirstEquation, RunInEngineMode},
    {"permu2cycles", RefuseNoArguments | RefuseEmptyList},
    {"permuorder", RefuseNoArguments | RefuseEmptyList},
    {"random_graph", RefuseName},
    // Its bound of the degree fails an assertion of the engine's for every bound that allows a tree.
    {"random_tree", RefuseSeveral},
    {"reverse_rsolve", RefuseFirstNotList | RefuseSecondList},
    {"revert", RefuseList | RefuseSecondNumber},
    {"rur_certify", RefuseDecimal},
    {"rur_gbasis", RefuseDecimal},
    {"set_pixel", RefuseString | RefuseLoneNotList},
    {"sierpinski_graph", RefuseZero},
    {"signature", RefuseNoArguments | RefuseEmptyList},
    {"spread2mathml", RefuseList | RefuseSeveral},
    {"tensor_product", RefuseNoArguments},
    {"triangle_paper", RefuseName},
    {"ztrans", RefuseString, RunDroppingDeadAssumptions},
    {"znprimroot", RefuseNoArguments | RefuseNotWhole | RefuseSeveral},
};

constexpr size_t kRefusalCount = sizeof(kRefusals) / sizeof(kRefusals[0]);

const TRefusal *RefusalOf(const giac::gen &function) {
  if (function.type != giac::_FUNC) return nullptr;
  const char *name = function._FUNCptr->ptr()->s;
  for (const TRefusal &r : kRefusals)
    if (strcmp(r.command, name) == 0) return &r;
  return nullptr;
}

bool IsEmptyList(const giac::gen &g) { return g.type == giac::_VECT && g._VECTptr->empty(); }
bool IsWhole(const giac::gen &g) { return g.type == giac::_INT_ || g.type == giac::_ZINT; }
bool IsDecimal(const giac::gen &g) {
  return g.type == giac::_DOUBLE_ || g.type == giac::_REAL || g.type == giac::_FLOAT_;
}
bool IsNumber(const giac::gen &g) {
  return IsWhole(g) || IsDecimal(g) || g.type == giac::_FRAC || g.type == giac::_CPLX;
}
bool IsMatrix(const giac::gen &g) {
  return g.type == giac::_VECT && std::all_of(g._VECTptr->begin(), g._VECTptr->end(),
                                              [](const giac::gen &row) { return row.type == giac::_VECT; });
}

bool IsNestedList(const giac::gen &g) {
  return g.type == giac::_VECT &&
         std::any_of(g._VECTptr->begin(), g._VECTptr->end(), [](const giac::gen &e) { return e.type == giac::_VECT; });
}

// Whether the shapes refuse the argument, wherever it stands.
bool RefusedArgument(uint32_t shapes, const giac::gen &v) {
  const bool nameModulus = v.type == giac::_VECT && v._VECTptr->size() > 1 && (*v._VECTptr)[1].type == giac::_IDNT;
  return ((shapes & RefuseString) && v.type == giac::_STRNG) || ((shapes & RefuseEmptyList) && IsEmptyList(v)) ||
         ((shapes & RefuseNotList) && v.type != giac::_VECT) || ((shapes & RefuseList) && v.type == giac::_VECT) ||
         ((shapes & RefuseNotWhole) && !IsWhole(v)) || ((shapes & RefuseDecimal) && IsDecimal(v)) ||
         ((shapes & RefuseZero) && IsNumber(v) && giac::is_zero(v)) ||
         ((shapes & RefuseName) && v.type == giac::_IDNT) || ((shapes & RefuseNameModulus) && nameModulus) ||
         ((shapes & RefuseNestedList) && IsNestedList(v));
}

// Whether the shapes refuse the first argument, and the second (null when there is none).
bool RefusedFirstAndSecond(uint32_t shapes, const giac::gen &first, const giac::gen *second) {
  return ((shapes & RefuseFirstEquation) && first.is_symb_of_sommet(giac::at_equal)) ||
         ((shapes & RefuseFirstNotMatrix) && first.type == giac::_VECT && !IsMatrix(first)) ||
         ((shapes & RefuseFirstNotList) && first.type != giac::_VECT) ||
         ((shapes & RefuseListThenNumber) && first.type == giac::_VECT && second != nullptr && IsNumber(*second)) ||
         ((shapes & RefuseSecondNumber) && second != nullptr && IsNumber(*second)) ||
         ((shapes & RefuseSecondList) && second != nullptr && second->type == giac::_VECT) ||
         ((shapes & RefuseSecondNotMatrix) && second != nullptr && second->type == giac::_VECT && !IsMatrix(*second));
}

Errors Refused(const TRefusal &r, const giac::vecteur &values) {
  if (values.empty()) return (r.shapes & RefuseNoArguments) ? ERBadArguementCount : ERNone;
  if ((r.shapes & RefuseSeveral) && values.size() > 1) return ERBadArguementCount;
  const bool lone = values.size() == 1 && values[0].type != giac::_VECT;
  if (((r.shapes & RefuseLoneNotList) && lone) ||
      RefusedFirstAndSecond(r.shapes, values[0], values.size() > 1 ? &values[1] : nullptr))
    return ERBadArguementType;
  for (const giac::gen &v : values)
    if (RefusedArgument(r.shapes, v)) return ERBadArguementType;
  return ERNone;
}

// The engine's inverse Laplace transform (and its z transform of a matrix) assumes a variable of
// its own an integer, stores the assumption in the context's table under the variable's name and
// frees the name on return with the entry still there: every later lookup of a name in the table
// would compare with freed memory. The entries a call added that hold an assumption are taken out
// again, by position, without reading their names.
class TDeadAssumptions {
 public:
  explicit TDeadAssumptions(const giac::context *ctx) : ctx_(ctx) {
    for (const giac::context *c = ctx_; c != nullptr; c = c->previous)
      if (c->tabptr != nullptr)
        for (const auto &entry : *c->tabptr) before_.insert(entry.first);
  }
  ~TDeadAssumptions() {
    for (const giac::context *c = ctx_; c != nullptr; c = c->previous) {
      if (c->tabptr == nullptr) continue;
      for (auto it = c->tabptr->begin(); it != c->tabptr->end();) {
        const bool added = before_.count(it->first) == 0;
        const bool assumption = it->second.type == giac::_VECT && it->second.subtype == giac::_ASSUME__VECT;
        it = added && assumption ? c->tabptr->erase(it) : std::next(it);
      }
    }
  }

 private:
  const giac::context *ctx_;
  std::set<const char *> before_;
};

// The calculator's mode of the context, set to the engine's own while it lives.
class TEngineMode {
 public:
  explicit TEngineMode(const giac::context *ctx) : mode_(giac::calc_mode(ctx)), saved_(mode_) { mode_ = 0; }
  ~TEngineMode() { mode_ = saved_; }

 private:
  int &mode_;
  const int saved_;
};

// The guards of the engine's entries: row I's guard refuses as the row says and otherwise calls
// the entry's own implementation, kept in kOwn[I].
using TEngineOp = giac::gen_op_context;
TEngineOp kOwn[kRefusalCount];

template <size_t I>
giac::gen Guarded(const giac::gen &args, const giac::context *ctx) {
  // f() and f(a, b) give the arguments as a sequence, f(a) gives a itself.
  const bool sequence = args.type == giac::_VECT && args.subtype == giac::_SEQ__VECT;
  const giac::vecteur values = sequence ? *args._VECTptr : giac::vecteur(1, args);
  switch (Refused(kRefusals[I], values)) {
    case ERBadArguementCount:
      return values.empty() ? giac::gentoofewargs(kRefusals[I].command, ctx)
                            : giac::gentoomanyargs(kRefusals[I].command, ctx);
    case ERBadArguementType:
      return giac::gentypeerr(ctx);
    default:
      break;
  }
  switch (kRefusals[I].run) {
    case RunInEngineMode: {
      const TEngineMode engineMode(ctx);
      return kOwn[I](args, ctx);
    }
    case RunDroppingDeadAssumptions: {
      const TDeadAssumptions dropped(ctx);
      return kOwn[I](args, ctx);
    }
    default:
      return kOwn[I](args, ctx);
  }
}

template <size_t... I>
constexpr std::array<TEngineOp, kRefusalCount> GuardsOf(std::index_sequence<I...>) {
  return {&Guarded<I>...};
}
constexpr std::array<TEngineOp, kRefusalCount> kGuards = GuardsOf(std::make_index_sequence<kRefusalCount>());

}  // namespace

namespace zqcas {

Errors RefusedCall(const giac::gen &function, const giac::vecteur &values) {
  const TRefusal *r = RefusalOf(function);
  return r != nullptr ? Refused(*r, values) : ERNone;
}

void GuardRefusedCommands() {
  for (giac::charptr_gen *p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p) {
    if (p->second.type != giac::_FUNC) continue;
    for (size_t i = 0; i < kRefusalCount; ++i) {
      if (strcmp(p->first, kRefusals[i].command) != 0) continue;
      if (auto *f = dynamic_cast<const giac::unary_function_eval *>(p->second._FUNCptr->ptr())) {
        kOwn[i] = f->op;
        const_cast<giac::unary_function_eval *>(f)->op = kGuards[i];
      }
    }
  }
}

}  // namespace zqcas
