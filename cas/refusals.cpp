// The engine's commands that crash the process (a bad memory access inside the engine, or an
// abort) when they are given no argument, a string or an empty list, or that then leave a freed
// name in the context's table of variables for a later call to read: such calls are refused by
// name and argument shape before they reach the engine. The rows were found by calling every
// command the engine offers in those three ways, each alone and all in one run.
#include "cas/refusals.h"

#include <cstdint>
#include <cstring>

namespace {

// Argument shapes a command crashes on.
enum : uint8_t {
  RefuseNoArguments = 1,
  RefuseString = 2,     // an argument that is a string
  RefuseEmptyList = 4,  // an argument that is an empty list
};

struct TRefusal {
  const char *command;
  uint8_t shapes;
};

constexpr TRefusal kRefusals[] = {
    {"DROP", RefuseString},
    {"DUP", RefuseString},
    {"OVER", RefuseString},
    {"PICK", RefuseString},
    {"SWAP", RefuseString},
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

const TRefusal *RefusalOf(const giac::gen &function) {
  if (function.type != giac::_FUNC) return nullptr;
  const char *name = function._FUNCptr->ptr()->s;
  for (const TRefusal &r : kRefusals)
    if (strcmp(r.command, name) == 0) return &r;
  return nullptr;
}

bool IsEmptyList(const giac::gen &g) { return g.type == giac::_VECT && g._VECTptr->empty(); }

}  // namespace

namespace zqcas {

Errors RefusedCall(const giac::gen &function, const giac::vecteur &values) {
  const TRefusal *r = RefusalOf(function);
  if (r == nullptr) return ERNone;
  if (values.empty()) return (r->shapes & RefuseNoArguments) ? ERBadArguementCount : ERNone;
  for (const giac::gen &v : values) {
    if ((r->shapes & RefuseString) && v.type == giac::_STRNG) return ERBadArguementType;
    if ((r->shapes & RefuseEmptyList) && IsEmptyList(v)) return ERBadArguementType;
  }
  return ERNone;
}

}  // namespace zqcas
