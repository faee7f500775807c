// Calculator objects as engine values: a walk over the object tree that builds the value bottom up.
#include <cstring>
#include <cwchar>

#include <gmp.h>

#include "cas/bridge.h"
#include "cas/decimal_entry.h"
#include "cas/decimal_value.h"
#include "cas/bridge_objects.h"
#include "decimal/convert.h"
#include "objects/core/buildins.h"
#include "objects/units/unit.h"
#include "runtime/resfile.h"
#include "runtime/textconv.h"

namespace zqcas {

namespace {

// Rows looked up once by name, so that the conversion compares row pointers instead of texts. The
// arrays less and greater each gather the spellings of one direction, strict and non-strict
// together.
struct TRows {
  const TZQVarFuncDef *e = RowNamed(L"e");
  const TZQVarFuncDef *i = RowNamed(L"i");
  const TZQVarFuncDef *iChar = RowNamed(L"\uE003");
  const TZQVarFuncDef *pi = RowNamed(L"π");
  const TZQVarFuncDef *less[3] = {RowNamed(L"<"), RowNamed(L"<="), RowNamed(L"≤")};
  const TZQVarFuncDef *greater[3] = {RowNamed(L">"), RowNamed(L">="), RowNamed(L"≥")};
};
// Built on the first call rather than at program start, then shared by every later conversion.
const TRows &Rows() {
  static const TRows rows;
  return rows;
}

// 0 when the row is no ordering comparison, 1 for the less-than rows, 2 for the greater-than ones.
int ComparisonFamily(const TZQVarFuncDef *row) {
  // A call made through an identifier has no row, and must not match a looked-up entry that is
  // null.
  if (row == nullptr) return 0;
  for (const TZQVarFuncDef *r : Rows().less)
    if (r == row) return 1;
  for (const TZQVarFuncDef *r : Rows().greater)
    if (r == row) return 2;
  return 0;
}

// The names that the engine writes differently.
struct TRename {
  const wchar_t *calculator;
  const char *engine;
};
// "NEG" becomes "-", the same name that a subtraction carries; CallToGen tells the two apart by
// the number of arguments.
const TRename Renames[] = {
    {L"√", "sqrt"}, {L"\uE004", "inv"}, {L"²", "sq"}, {L"AND", "and"}, {L"NEG", "-"},
};

// Relies on the order of the engine's type numbers: integers, doubles, big integers, reals and
// complex numbers come up to _CPLX, while fractions and short floats lie beyond it and are named
// one by one.
bool IsNumberType(const giac::gen &g) {
  return g.type <= giac::_CPLX || g.type == giac::_FRAC || g.type == giac::_FLOAT_;
}

bool SameFunction(const giac::gen &g, const giac::unary_function_ptr *f) {
  return g.type == giac::_FUNC && *g._FUNCptr == *f;
}

// The engine functions of the operator names, which the engine's command table does not hold.
struct TOperator {
  const char *name;
  // The address of the engine's pointer, not its value: it is read at lookup time, so the table
  // does not depend on the order in which static objects are initialised.
  const giac::unary_function_ptr *const *function;
};
const TOperator Operators[] = {
    {"+", &giac::at_plus},
    {"-", &giac::at_neg},
    {"*", &giac::at_prod},
    {"/", &giac::at_rdiv},
    {"^", &giac::at_pow},
    {"<", &giac::at_inferieur_strict},
    {"<=", &giac::at_inferieur_egal},
    {"≤", &giac::at_inferieur_egal},
    {">", &giac::at_superieur_strict},
    {">=", &giac::at_superieur_egal},
    {"≥", &giac::at_superieur_egal},
    {"=", &giac::at_equal},
    {"==", &giac::at_same},
    {"≠", &giac::at_different},
    {"!", &giac::at_factorial},
};

const giac::unary_function_ptr *OperatorFunction(const std::string &name) {
  for (const TOperator &op : Operators)
    if (name == op.name) return *op.function;
  return nullptr;
}

// A single argument goes bare, because a sequence of one would be a different value to the engine;
// more are wrapped as a sequence.
giac::gen Arguments(const giac::vecteur &args) {
  if (args.size() == 1) return args.front();
  return giac::gen(args, giac::_SEQ__VECT);
}

}  // namespace

// In integer mode a finite whole number becomes an engine integer. The finite and exponent tests
// run before the whole-number test and the 64-bit conversion, so infinities and larger numbers
// never reach the cast and take the decimal path instead.
giac::gen CObjConverterTogen::RealToGen(const zqreal *x) const {
  if (giac::integer_mode(ctx_) && zqIsFinite(x) && x->exp <= 13 && fiInteger(x))
    return giac::gen(static_cast<long long>(fZQToi64(x)));
  // Inside an entry evaluated with its decimals exact, a real enters as its exact decimal.
  giac::gen exact;
  if (ExactCalculatorReal(x, exact)) return exact;
  return DecimalValue(*x);
}

giac::gen CObjConverterTogen::PackedComplexToGen(uint64_t re, uint64_t im) const {
  zqreal r, i;
  return giac::gen(RealToGen(fUnpack(re, &r)), RealToGen(fUnpack(im, &i)));
}

// Recursive: containers and calls convert their parts through this method, and one part without an
// engine form makes the whole conversion fail. The value in out counts only when the result is
// true.
bool CObjConverterTogen::ZQObjToGen(giac::gen &out, const TZQObj *obj) {
  if (obj == nullptr) return false;
  switch (obj->Kind()) {
    case ZQObjReal: {
      const zqreal *x = obj->Real()->Value();
      if (x->kind == ZQKindNInf) {
        // The engine's signed infinities are its unsigned infinity under a sign function, so the
        // sign has to be applied symbolically.
        out = giac::symbolic(giac::at_neg, giac::unsigned_inf);
      } else if (x->kind == ZQKindPInf) {
        out = giac::symbolic(giac::at_plus, giac::unsigned_inf);
      } else {
        out = RealToGen(x);
      }
      return true;
    }
    case ZQObjInt: {
      const TZQObj::SInt *n = obj->Int();
      // With the top bit set, the cast below would turn the word negative: 18446744073709551615
      // would arrive as -1. Such words go through a big integer, which reads them as unsigned.
      if (n->Bits() == 64 && (n->word >> 63) != 0) {
        mpz_t big;
        mpz_init(big);
        mpz_import(big, 1, 1, sizeof(uint64_t), 0, 0, &n->word);
        out = giac::gen(big);
        mpz_clear(big);
      } else {
        out = giac::gen(static_cast<long long>(n->word));
      }
      return true;
    }
    case ZQObjString: {
      const wchar_t *text = obj->String()->Text();
      out = giac::string2gen(obj->length == 0 || text[0] == 0 ? "" : Utf8(text, long(obj->length)), false);
      return true;
    }
    case ZQObjComplex: {
      const ZQ_Complex *z = obj->Complex()->Value();
      out = giac::gen(RealToGen(&z->re), RealToGen(&z->im));
      return true;
    }
    case ZQObjMatrix: {
      const TZQMatrice *m = obj->Matrix();
      // Elements lie row after row. A complex matrix uses two words for each, real part first, so
      // element 5 is read from words 10 and 11.
      auto element = [&](long index) {
        zqreal x;
        if (m->IsComplex()) return PackedComplexToGen(m->Words()[2 * index], m->Words()[2 * index + 1]);
        return RealToGen(fUnpack(m->Words()[index], &x));
      };
      giac::vecteur rows;
      // A one-dimensional matrix becomes a flat vector of its columns; otherwise each row is a
      // vector of its own, even when there is just one.
      if (m->dims == 1) {
        for (long i = 0; i < m->cols; ++i) rows.push_back(element(i));
      } else {
        for (long r = 0; r < m->rows; ++r) {
          giac::vecteur row;
          for (long c = 0; c < m->cols; ++c) row.push_back(element(r * m->cols + c));
          rows.push_back(giac::gen(row, 0));
        }
      }
      out = giac::gen(rows, 0);
      return true;
    }
    case ZQObjError: {
      const wchar_t *message = CResourceFile::StringFromID(ErrorMessageBaseId + obj->Error()->Code(), 0);
      out = ErrorValue(message != nullptr ? Utf8(message) : std::string());
      return true;
    }
    case ZQObjList: {
      giac::vecteur items;
      const TZQObj::SList *list = obj->List();
      items.reserve(size_t(list->Length()));
      for (long i = 0; i < list->Length(); ++i) {
        giac::gen item;
        if (!ZQObjToGen(item, list->Item(i))) return false;
        items.push_back(item);
      }
      out = giac::gen(items, giac::_LIST__VECT);
      return true;
    }
    case ZQObjIdnt: {
      const TZQObj::SIdnt *id = obj->Idnt();
      if (id->NameLength() == 0) return false;
      out = giac::identificateur(Utf8(id->Name(), id->NameLength()));
      return true;
    }
    case ZQObjCall:
      return CallToGen(out, obj);
    case ZQObjUnit:
      return UnitToGen(out, obj);
    // A CAS object holds its value already.
    case ZQObjGen:
      out = AsGen(obj->Gen()->Gen());
      return true;
    default:
      return false;  // statement blocks, user functions and evaluator-only kinds
  }
}

// handled separates the two meanings of false: left false, the call is no chain and CallToGen goes
// on with it; set true, it is a chain whose conversion failed, and CallToGen must fail too.
bool CObjConverterTogen::ChainedComparison(giac::gen &out, const TZQObj *call, bool *handled) {
  const TZQObj::SFunction *f = call->Function();
  *handled = false;
  const int family = ComparisonFamily(f->row);
  if (family == 0 || f->ArgCount() != 2) return false;
  const TZQObj *inner = f->Arg(0);
  if (inner->Kind() != ZQObjCall || ComparisonFamily(inner->Function()->row) != family ||
      inner->Function()->ArgCount() != 2)
    return false;
  // (a op1 b) op2 c is (a op1 b) AND (b op2 c).
  *handled = true;
  // The middle operand is used twice: 1<x<=5 arrives as (1<x)<=5, and this builds x<=5 with the
  // outer row.
  TZQObj *second = TZQObj::NewFuncVar(f->row, inner->Function()->Arg(1), f->Arg(1));
  if (second == nullptr || second->IsError()) return false;
  TZQObj *both = TZQObj::NewFuncVar(&BuildIns[BuildInsAnd], const_cast<TZQObj *>(inner), second);
  if (both == nullptr || both->IsError()) {
    second->Delete();
    return false;
  }
  // The AND is no comparison, so it converts as a plain call. Longer chains unwind here: a<b<c<d
  // gives (a<b<c) AND (c<d), whose left side is again a chain.
  const bool converted = ZQObjToGen(out, both);
  both->Delete();
  return converted;
}

bool CObjConverterTogen::CallToGen(giac::gen &out, const TZQObj *call) {
  const TZQObj::SFunction *f = call->Function();
  const TZQVarFuncDef *row = f->row;
  const TRows &rows = Rows();
  if (row == &BuildIns[BuildInsParenthesis]) return f->ArgCount() == 1 && ZQObjToGen(out, f->Arg(0));
  // The null test keeps a call without a row from matching a constant whose lookup gave null. The
  // constant stays symbolic as exp(1), not a rounded number.
  if (row != nullptr && row == rows.e) {
    out = giac::symbolic(giac::at_exp, giac::gen(1));
    return true;
  }
  if (row != nullptr && (row == rows.i || row == rows.iChar)) {
    out = giac::cst_i;
    return true;
  }
  if (row != nullptr && row == rows.pi) {
    out = giac::cst_pi;
    return true;
  }
  if (row == &BuildIns[BuildInsExpPower]) {
    giac::gen a;
    if (f->ArgCount() != 1 || !ZQObjToGen(a, f->Arg(0))) return false;
    out = giac::symbolic(giac::at_exp, a);
    return true;
  }
  // Must come before the general path, which would compare the truth value of the inner comparison
  // with the last operand.
  bool handled;
  const bool chained = ChainedComparison(out, call, &handled);
  if (handled) return chained;

  giac::vecteur args;
  for (long i = 0; i < f->ArgCount(); ++i) {
    giac::gen a;
    if (!ZQObjToGen(a, f->Arg(i))) return false;
    args.push_back(a);
  }
  std::string name;
  if (row != nullptr) {
    name = Utf8(row->name);
    for (const TRename &r : Renames)
      if (wcscmp(row->name, r.calculator) == 0) name = r.engine;
    // With equality_ set, "=" selects the engine's equality test instead of its equation.
    if (name == "=" && equality_) name = "==";
  } else {
    const TZQObj *callee = f->callee;
    if (callee == nullptr || callee->Kind() != ZQObjIdnt) return false;
    const TZQObj::SIdnt *id = callee->Idnt();
    if (id->NameLength() == 0) return false;
    if (id->QualifierLength() > 0) {
      // A qualified name is joined with the decimal mark of the current modes, so the mark is
      // fetched for each call.
      const CCalcPrintData modes(true);
      const wchar_t separator[2] = {modes.decimalMark, 0};
      name = Utf8(id->Qualifier(), id->QualifierLength()) + Utf8(separator);
    }
    name += Utf8(id->Name(), id->NameLength());
  }

  giac::gen g;
  if (const giac::unary_function_ptr *op = OperatorFunction(name)) {
    g = giac::gen(*op);
  } else if (!zqcas::CasIsBuildInFunction(name.c_str(), g)) {
    // Clears whatever the failed lookup left, so that the name is taken for an identifier below.
    g = giac::gen();
  }
  if (g.type == giac::_FUNC) {
    // a-b is written as a sum. A number that is not positive is negated at once, so 7-(-3) becomes
    // 7+3; otherwise the minus stays symbolic, and 7-3 becomes 7+(-(3)).
    if (SameFunction(g, giac::at_neg) && args.size() == 2) {
      const giac::gen &b = args[1];
      const giac::gen negated = IsNumberType(b) && !giac::is_strictly_positive(b, ctx_)
                                    ? giac::gen(-b)
                                    : giac::gen(giac::symbolic(giac::at_neg, b));
      out = giac::symbolic(giac::at_plus, giac::makesequence(args[0], negated));
      return true;
    }
    // Whole numbers divide at once: 6/4 gives 3/2 and 6/3 gives 2. Other operands stay an
    // unevaluated quotient.
    if (SameFunction(g, giac::at_rdiv) && args.size() == 2 &&
        (args[0].type == giac::_INT_ || args[0].type == giac::_ZINT) &&
        (args[1].type == giac::_INT_ || args[1].type == giac::_ZINT)) {
      // The engine's division: a reduced fraction, an integer, or infinity for a zero divisor.
      out = giac::rdiv(args[0], args[1], ctx_);
      return true;
    }
    if (SameFunction(g, giac::at_rdiv) && args.size() == 2) {
      // The engine writes a quotient as the product with the inverse.
      out = giac::symbolic(giac::at_prod, giac::makesequence(args[0], giac::symbolic(giac::at_inv, args[1])));
      return true;
    }
    out = giac::symbolic(*g._FUNCptr, args.size() == 1 ? args.front() : giac::gen(args, giac::_SEQ__VECT));
    return true;
  }
  // No engine function has this name: f(2) becomes the application of identifier f to 2, and a
  // call without arguments the bare identifier.
  const giac::gen id = giac::identificateur(name);
  if (args.empty()) {
    out = id;
  } else {
    out = giac::symbolic(giac::at_of, giac::makesequence(id, Arguments(args)));
  }
  return true;
}

bool CObjConverterTogen::UnitToGen(giac::gen &out, const TZQObj *unit) {
  const TZQObj::SUnit *u = unit->Unit();
  giac::gen value;
  if (!ZQObjToGen(value, u->value)) return false;
  giac::gen product(0);
  const signed char *factors = u->Factors();
  // Three bytes make one factor: prefix, unit index, power. The index is read unsigned to reach
  // entries above 127, and a prefix outside the table means none. Factors m with power 1 and s
  // with power -2 give _m*_s^(-2).
  for (long i = 0; i + 3 <= long(u->factorBytes); i += 3) {
    const int prefix = factors[i];
    const int index = static_cast<unsigned char>(factors[i + 1]);
    const int power = factors[i + 2];
    if (index >= UnitDefsCount) return false;
    std::wstring name = L"_";
    if (prefix >= 0 && prefix < UnitModifiersCount) name += UnitModifiers[prefix];
    name += UnitDefs[index].name;
    giac::gen factor = giac::identificateur(Utf8(name.c_str()));
    if (power != 1) factor = giac::symbolic(giac::at_pow, giac::makesequence(factor, giac::gen(power)));
    product = i == 0 ? factor : giac::gen(giac::symbolic(giac::at_prod, giac::makesequence(product, factor)));
  }
  out = giac::symbolic(giac::at_unit, giac::makesequence(value, product));
  return true;
}

bool ZQObjTogen(const TZQObj *obj, bool equality, giac::gen &out) {
  out = giac::gen(0);
  CObjConverterTogen converter(equality, CalculatorContext());
  // Converted into a local, so that a failure leaves out at 0 and not half-built.
  giac::gen value;
  if (!converter.ZQObjToGen(value, obj)) return false;
  out = value;
  return true;
}

}  // namespace zqcas
