// Prefix, postfix and negation forms of operator calls.
#include "builtins/oprint.h"
#include "builtins/oprint_internal.h"
#include "objects/core/buildins.h"

namespace {

constexpr long NotRow = 1;
constexpr long NegRow = 5;

// A postfix operator after a prefix operator or a sign would read back as applying to the bare
// operand first (√X! is √(X!), -2² is -(2²)): such operands are grouped too.
bool PostfixOperandGrouped(const TZQObj *o, const TPrintStruct *out) {
  if (o == nullptr) return false;
  if (UnaryOperandGrouped(o, out) || TakesInFollowingOperator(o)) return true;
  if (o->Kind() == ZQObjReal) return PrecedenceOf(o, out).unary;
  if (o->Kind() != ZQObjCall) return false;
  const TZQVarFuncDef *row = o->Function()->row;
  return row == &BuildIns[BuildInsSqrtSymbol] || row == &BuildIns[NotRow] || row == &BuildIns[NegRow];
}

}  // namespace

bool PrintPrefix(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  const bool word = f->row == &BuildIns[NotRow];
  if (word && out->Length() > 0) {
    const wchar_t last = out->end[-1];
    const bool opening = last == out->printData->argumentSeparator || last == L'(' || last == L'[' || last == L'{';
    if (!opening && !out->Add(L" ")) return false;
  }
  if (!out->Add(f->row->name) || (word && !out->Add(L" "))) return false;
  const TZQObj *x = f->Arg(0);
  return PrintOperand(x, UnaryOperandGrouped(x, out), true, out);
}

bool PrintPostfix(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  const TZQObj *x = f->Arg(0);
  return PrintOperand(x, PostfixOperandGrouped(x, out), true, out) && out->Add(f->row->name);
}

bool PrintNEG(const TZQObj *call, TPrintStruct *out) {
  const TZQObj *x = call->Function()->Arg(0);
  return out->Add(L'-') && PrintOperand(x, UnaryOperandGrouped(x, out), true, out);
}
