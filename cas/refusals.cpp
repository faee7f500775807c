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

// Argument shapes a command crashes on.
enum : uint16_t {
  RefuseNoArguments = 1,
  RefuseString = 2,             // an argument that is a string
  RefuseEmptyList = 4,          // an argument that is an empty list
  RefuseNotList = 8,            // an argument that is no list (the stack words' stack)
  RefuseList = 16,              // an argument that is a list
  RefuseNotWhole = 32,          // an argument that is no whole number
  RefuseDecimal = 64,           // an argument that is a decimal number
  RefuseZero = 128,             // an argument that is zero
  RefuseName = 256,             // an argument that is a name
  RefuseSeveral = 512,          // more than one argument
  RefuseLoneNotList = 1024,     // one argument alone that is no list (taken for the list of arguments)
  RefuseSecondNumber = 2048,    // a second argument that is a number (where a name is taken)
  RefuseFirstEquation = 4096,   // a first argument that is an equation (where a function is taken)
  RefuseFirstNotMatrix = 8192,  // a first argument that is a list of other than lists (a matrix is taken)
  RefuseFirstNotList = 16384,   // a first argument that is no list (data are taken)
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
  uint16_t shapes;
  TRun run = RunAsIs;
};

constexpr TRefusal kRefusals[] = {
    {"DROP", RefuseNotList},
    {"DUP", RefuseNotList},
    {"OVER", RefuseNotList},
    {"PICK", RefuseNotList},
    {"RPN_CASE", RefuseList | RefuseSeveral},
    {"SWAP", RefuseNotList},
    {"berlekamp_massey", RefuseFirstNotList},
    {"cartesian_product", RefuseNoArguments},
    {"convexhull", RefuseName},
    {"cycle2perm", RefuseNoArguments | RefuseEmptyList | RefuseFirstNotList},
    {"cycles2permu", RefuseNoArguments | RefuseEmptyList},
    // The papers loop for ever on a step or a bound that is a name.
    {"dot_paper", RefuseName},
    {"draw_pixel", RefuseString | RefuseLoneNotList},
    {"extrema", RefuseFirstEquation},
    {"frobenius_norm", RefuseString | RefuseLoneNotList},
    {"galoisconj", RefuseNoArguments | RefuseList | RefuseSeveral},
    {"grid_paper", RefuseName},
    {"hadamard", RefuseLoneNotList},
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
    {"nlpsolve", 0, RunInEngineMode},
    {"permu2cycles", RefuseNoArguments | RefuseEmptyList},
    {"permuorder", RefuseNoArguments | RefuseEmptyList},
    // Its bound of the degree fails an assertion of the engine's for every bound that allows a tree.
    {"random_tree", RefuseSeveral},
    {"reverse_rsolve", RefuseFirstNotList},
    {"revert", RefuseList | RefuseSecondNumber},
    {"rur_certify", RefuseDecimal},
    {"rur_gbasis", RefuseDecimal},
    {"set_pixel", RefuseString | RefuseLoneNotList},
    {"sierpinski_graph", RefuseZero},
    {"signature", RefuseNoArguments | RefuseEmptyList},
    {"spread2mathml", RefuseList | RefuseSeveral},
    {"tensor_product", RefuseNoArguments},
    {"triangle_paper", RefuseName},
    {"ztrans", RefuseString},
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

// Whether the shapes refuse the argument, wherever it stands.
bool RefusedArgument(uint16_t shapes, const giac::gen &v) {
  return ((shapes & RefuseString) && v.type == giac::_STRNG) || ((shapes & RefuseEmptyList) && IsEmptyList(v)) ||
         ((shapes & RefuseNotList) && v.type != giac::_VECT) || ((shapes & RefuseList) && v.type == giac::_VECT) ||
         ((shapes & RefuseNotWhole) && !IsWhole(v)) || ((shapes & RefuseDecimal) && IsDecimal(v)) ||
         ((shapes & RefuseZero) && IsNumber(v) && giac::is_zero(v)) || ((shapes & RefuseName) && v.type == giac::_IDNT);
}

Errors Refused(const TRefusal &r, const giac::vecteur &values) {
  if (values.empty()) return (r.shapes & RefuseNoArguments) ? ERBadArguementCount : ERNone;
  if ((r.shapes & RefuseSeveral) && values.size() > 1) return ERBadArguementCount;
  const bool lone = values.size() == 1 && values[0].type != giac::_VECT;
  const bool secondNumber = values.size() > 1 && IsNumber(values[1]);
  if (((r.shapes & RefuseLoneNotList) && lone) || ((r.shapes & RefuseSecondNumber) && secondNumber) ||
      ((r.shapes & RefuseFirstEquation) && values[0].is_symb_of_sommet(giac::at_equal)) ||
      ((r.shapes & RefuseFirstNotMatrix) && values[0].type == giac::_VECT && !IsMatrix(values[0])) ||
      ((r.shapes & RefuseFirstNotList) && values[0].type != giac::_VECT))
    return ERBadArguementType;
  for (const giac::gen &v : values)
    if (RefusedArgument(r.shapes, v)) return ERBadArguementType;
  return ERNone;
}

// The engine's inverse Laplace transform assumes a variable of its own an integer, stores the
// assumption in the context's table under the variable's name and frees the name on return with
// the entry still there: every later lookup of a name in the table would compare with freed
// memory. The entries a call added that hold an assumption are taken out again, by position,
// without reading their names.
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
