// The engine's commands that crash the process (a bad memory access inside the engine, or an
// abort) when they are given no argument, a string or an empty list, or that then leave a freed
// name in the context's table of variables for a later call to read: such calls are refused by
// name and argument shape before they reach the engine. The rows were found by calling every
// command the engine offers in those three ways, each alone and all in one run; the stack words
// (DROP, DUP, OVER, PICK, SWAP), which take the stack as a list, also wrote past the engine's
// memory given a number.
//
// The same rows guard the engine's own entries of those commands, so that engine text (the CAS
// view, CAS programs) is refused with the engine's error instead of crashing.
#include "cas/refusals.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include <giac/input_lexer.h>

namespace {

// Argument shapes a command crashes on.
enum : uint8_t {
  RefuseNoArguments = 1,
  RefuseString = 2,     // an argument that is a string
  RefuseEmptyList = 4,  // an argument that is an empty list
  RefuseNotList = 8,    // an argument that is no list (the stack words' stack)
};

struct TRefusal {
  const char *command;
  uint8_t shapes;
};

constexpr TRefusal kRefusals[] = {
    {"DROP", RefuseNotList},
    {"DUP", RefuseNotList},
    {"OVER", RefuseNotList},
    {"PICK", RefuseNotList},
    {"SWAP", RefuseNotList},
    {"cartesian_product", RefuseNoArguments},
    {"cycle2perm", RefuseNoArguments | RefuseEmptyList},
    {"cycles2permu", RefuseNoArguments | RefuseEmptyList},
    {"draw_pixel", RefuseString},
    {"frobenius_norm", RefuseString},
    {"galoisconj", RefuseNoArguments | RefuseEmptyList},
    {"identify_graph", RefuseNoArguments},
    {"ilaplace", RefuseString},
    {"invlaplace", RefuseString},
    {"isolve", RefuseNoArguments},
    {"jacobi_equation", RefuseNoArguments},
    {"lcf_graph", RefuseString},
    {"permu2cycles", RefuseNoArguments | RefuseEmptyList},
    {"permuorder", RefuseNoArguments | RefuseEmptyList},
    {"set_pixel", RefuseString},
    {"signature", RefuseNoArguments | RefuseEmptyList},
    {"tensor_product", RefuseNoArguments},
    {"ztrans", RefuseString},
    {"znprimroot", RefuseNoArguments | RefuseString | RefuseEmptyList},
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

Errors Refused(const TRefusal &r, const giac::vecteur &values) {
  if (values.empty()) return (r.shapes & RefuseNoArguments) ? ERBadArguementCount : ERNone;
  for (const giac::gen &v : values) {
    if ((r.shapes & RefuseString) && v.type == giac::_STRNG) return ERBadArguementType;
    if ((r.shapes & RefuseEmptyList) && IsEmptyList(v)) return ERBadArguementType;
    if ((r.shapes & RefuseNotList) && v.type != giac::_VECT) return ERBadArguementType;
  }
  return ERNone;
}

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
      return giac::gentoofewargs(kRefusals[I].command, ctx);
    case ERBadArguementType:
      return giac::gentypeerr(ctx);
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
