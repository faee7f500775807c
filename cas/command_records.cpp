// The calculator's commands in the engine's table of built-in commands. Every name is already a
// row of that table, whose records the engine builds at start-up and keeps writable; where the
// engine's own command differs from the calculator's, or where the calculator reaches the same
// value by a shorter road, the row's evaluator (and, where given, its argument quoting and
// printers) is pointed at the calculator's. Rows not listed keep the
// engine's commands: their answers are the calculator's (the tests hold them to it).
#include <cstring>

#include "cas/calc_commands.h"
#include <giac/input_lexer.h>
#include <giac/intg.h>
#include <giac/rpn.h>
#include <giac/ti89.h>

namespace zqcas {

namespace {

struct TCommandRow {
  const char *name;
  giac::gen (*evaluate)(const giac::gen &, const giac::context *);  // null keeps the engine's
  bool quoted;                                                      // arguments arrive unevaluated
  giac::printfunction print;                                        // null keeps the engine's
  giac::printfunction texPrint;
};

constexpr TCommandRow kCommands[] = {
    {"CHOOSE", Choose, true, nullptr, nullptr},
    {"EDITMAT", EditMat, true, nullptr, nullptr},
    {"RECT", Rect, false, nullptr, nullptr},
    {"PIXON", PixOn, false, nullptr, nullptr},
    {"PIXOFF", PixOff, false, nullptr, nullptr},
    // Quoted, so that N and U0-U9 reach the preparation as names and not as the calculator's
    // home variable N.
    {"tests", SequenceTests, true, nullptr, nullptr},
    {"∡", PolarComplex, false, nullptr, nullptr},
    {"ggb_ang", PolarComplex, false, nullptr, nullptr},
    {"NTHROOT", nullptr, false, PrintNthRoot, TexNthRoot},
    // The engine's commands, save for a polynomial between rational bounds in an entry with
    // decimals: its exact value straight from its coefficients.
    {"int", (WithDecimals<PolynomialIntegral, giac::_int>), false, nullptr, nullptr},
    {"integrate", (WithDecimals<PolynomialIntegral, giac::_integrate>), false, nullptr, nullptr},
    {"sum", (WithDecimals<PolynomialSum, giac::_sum>), false, nullptr, nullptr},
};

constexpr unsigned kQuotedBit = 1;

giac::unary_function_eval *Record(const giac::gen &g) {
  if (g.type != giac::_FUNC) return nullptr;
  return const_cast<giac::unary_function_eval *>(dynamic_cast<const giac::unary_function_eval *>(g._FUNCptr->ptr()));
}

void Apply(const TCommandRow &row, giac::unary_function_eval &record) {
  if (row.evaluate != nullptr) record.op = row.evaluate;
  if (row.quoted) record.index_quoted_function |= kQuotedBit;
  if (row.print != nullptr) record.printsommet = row.print;
  if (row.texPrint != nullptr) record.texprint = row.texPrint;
}

}  // namespace

void InstallCalculatorCommands() {
  for (giac::charptr_gen *p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p) {
    for (const TCommandRow &row : kCommands) {
      if (strcmp(p->first, row.name) != 0) continue;
      if (giac::unary_function_eval *record = Record(p->second)) Apply(row, *record);
    }
  }
}

}  // namespace zqcas
