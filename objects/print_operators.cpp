// Operator calls without a print handler of their own: infix, word, prefix, postfix, negation and
// parenthesis forms, with parentheses wherever the parser would otherwise group the text
// differently. Precedence is the magnitude of the row's param (smaller binds tighter); a negative
// param marks a right-associative operator.
#include "objects/buildins.h"
#include "objects/print_internal.h"

namespace {

enum class Form { None, Transparent, Prefix, Sqrt, Postfix, Negation, Infix, Word, Parentheses };

constexpr long NotRow = 1;
constexpr long NegRow = 5;
constexpr long NegationPrecedence = 3;
constexpr long SumPrecedence = 4;

long RowIndex(const TZQVarFuncDef *row) {
  if (row < BuildIns || row >= BuildIns + BuildInsCount) return -1;
  return long(row - BuildIns);
}

Form FormOf(const TZQVarFuncDef *row) {
  const long i = RowIndex(row);
  switch (i) {
    case BuildInsSqrtSymbol: return Form::Sqrt;
    case NotRow: return Form::Prefix;
    case 2: case 3: case 4: return Form::Postfix;
    case NegRow: return Form::Negation;
    case BuildInsNthRoot: case 8: case 10: case 13: case 15:
    case BuildInsAnd: case BuildInsOr: case BuildInsXor: case 33:
      return Form::Word;
    case BuildInsParenthesis: return Form::Parentheses;
    // The parser's wrapper around list literals: the list alone.
    case BuildInsEvalList: return Form::Transparent;
    case BuildInsAssignQuoted: return Form::Infix;
    default: return i >= BuildInsAdd && i <= BuildInsWhere ? Form::Infix : Form::None;
  }
}

long Magnitude(int64_t p) { return long(p < 0 ? -p : p); }

// How loosely the printed text of an operand binds (0: an atom), and whether it begins with a
// prefix operator or a sign.
long Looseness(const TZQObj *o, const TPrintStruct *out, bool *prefix) {
  *prefix = false;
  if (o == nullptr) return 0;
  switch (o->Kind()) {
    case ZQObjReal:
      *prefix = zqIsNeg(o->Real()->Value()) && !zqIsZero(o->Real()->Value());
      return *prefix ? NegationPrecedence : 0;
    case ZQObjComplex: {
      const ZQ_Complex *z = o->Complex()->Value();
      const uint8_t flags = uint8_t(o->type & (ZQObjDMS | ZQObjPolar));
      if ((flags & ZQObjPolar) != 0) return zqIsZero(&z->im) && zqIsZero(&z->re) ? 0 : SumPrecedence;
      if ((out->flags & PrintComplexPairs) != 0) return 0;
      if (ComplexPrintsAsSum(z, flags, out)) return SumPrecedence;
      const zqreal *shown = zqIsZero(&z->im) ? &z->re : &z->im;
      *prefix = zqIsNeg(shown);
      return zqIsZero(&z->im) && !*prefix ? 0 : NegationPrecedence;
    }
    case ZQObjCall: {
      const TZQVarFuncDef *row = o->Function()->row;
      if (row == nullptr || row->print != nullptr) return 0;
      switch (FormOf(row)) {
        case Form::Prefix:
        case Form::Negation:
          *prefix = true;
          return Magnitude(row->param);
        case Form::Infix:
          return Magnitude(row->param);
        case Form::Word:
          return o->Function()->ArgCount() == 2 ? Magnitude(row->param) : 0;
        default:
          return 0;
      }
    }
    default:
      return 0;
  }
}

bool PrintMaybeParenthesized(const TZQObj *o, bool parens, TPrintStruct *out) {
  if (!parens) return SubPrint(o, out);
  return out->Add(L'(') && SubPrint(o, out) && out->Add(L')');
}

bool IsSqrtCall(const TZQObj *o) {
  return o != nullptr && o->Kind() == ZQObjCall && o->Function()->row == &BuildIns[0] &&
         BuildIns[0].print == nullptr;
}

bool PrintBinary(const TZQObj *call, Form form, TPrintStruct *out) {
  const TZQVarFuncDef *row = call->Function()->row;
  const long p = Magnitude(row->param);
  const bool rightAssoc = row->param < 0;
  const TZQObj *left = call->Function()->Arg(0);
  const TZQObj *right = call->Function()->Arg(1);
  bool prefix = false;
  const long ql = Looseness(left, out, &prefix);
  const bool leftParens = ql > 0 && (ql > p || (ql == p && rightAssoc));
  const long qr = Looseness(right, out, &prefix);
  // A prefix operator takes what follows it up to the next operator binding more loosely than
  // itself; not looser than this one, it ends where this call ends.
  const bool rightParens = qr > 0 && (qr > p || (qr == p && !rightAssoc && !prefix));
  if (!PrintMaybeParenthesized(left, leftParens, out)) return false;
  if (form == Form::Word) {
    if (!out->Add(L' ') || !out->Add(row->name) || !out->Add(L' ')) return false;
  } else if (!out->Add(row->name)) {
    return false;
  }
  return PrintMaybeParenthesized(right, rightParens, out);
}

}  // namespace

bool IsPrintedOperator(const TZQVarFuncDef *row) { return FormOf(row) != Form::None; }

bool PrintOperatorCall(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  const TZQVarFuncDef *row = f->row;
  const Form form = FormOf(row);
  const long n = f->ArgCount();
  bool prefix = false;
  if (n == 2 && (form == Form::Infix || form == Form::Word)) return PrintBinary(call, form, out);
  if (n == 1) {
    const TZQObj *arg = f->Arg(0);
    const long q = Looseness(arg, out, &prefix);
    switch (form) {
      case Form::Transparent:
        return SubPrint(arg, out);
      case Form::Parentheses:
        return PrintMaybeParenthesized(arg, true, out);
      case Form::Sqrt:
        return out->Add(row->name) && PrintMaybeParenthesized(arg, q > 0, out);
      case Form::Postfix:
        return PrintMaybeParenthesized(arg, q > 0 || IsSqrtCall(arg), out) && out->Add(row->name);
      case Form::Negation:
        return out->Add(L'-') && PrintMaybeParenthesized(arg, q >= Magnitude(row->param), out);
      case Form::Prefix:
        return out->Add(row->name) && out->Add(L' ') &&
               PrintMaybeParenthesized(arg, q >= Magnitude(row->param), out);
      default:
        break;
    }
  }
  if (!out->Add(row->name)) return false;
  if (n == 0) return true;
  if (!out->Add(L'(')) return false;
  for (long i = 0; i < n; ++i) {
    if (i > 0 && !out->Add(out->printData->argumentSeparator)) return false;
    if (!SubPrint(f->Arg(i), out)) return false;
  }
  return out->Add(L')');
}
