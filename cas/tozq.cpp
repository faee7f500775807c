// Engine values as calculator objects: numbers, vectors, names, strings, units. Symbolic values
// are converted in tozq_symbolic.cpp.
#include <cstdlib>
#include <cwchar>

#include "cas/bridge.h"
#include "cas/decimal_value.h"
#include "cas/bridge_objects.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/core/buildins.h"
#include "objects/units/unit.h"
#include "runtime/textconv.h"
#include <giac/plot.h>

namespace zqcas {

namespace {

// Values whose size exceeds this have no calculator text (their text is shown as "Done").
constexpr unsigned TextSizeLimit = 400;
// Bytes of the factor buffer of a unit: 85 factors of 3 bytes.
constexpr int UnitFactorBytes = 256;
// The last accepted start is 252, whose factor fills bytes 252 to 254. Starts run 0, 3, ... 252,
// which makes the 85 factors.
constexpr int UnitFactorLimit = 253;

// The code of an object made by a constructor: 1 for the size-limit error, 2 for any other error.
int ObjectCode(const TZQObj *o) {
  // A null object counts as lack of memory too, so callers may pass a constructor's result here
  // unchecked.
  if (o == nullptr || o == ZQStaticError(ERInsufisantMemory)) return ConvertNoMemory;
  return o->IsError() ? ConvertImpossible : ConvertDone;
}

bool IsVectorArgument(const giac::gen &g) { return g.type == giac::_VECT; }

// Whether an integer's magnitude reaches 10^500, beyond the calculator's largest number (the
// count of digits is exact or one too many).
constexpr size_t CalculatorRangeDigits = 500;
bool BeyondCalculatorRange(const giac::gen &n) {
  // A report of 502 digits means at least 501 real ones, so the number is 10^500 or more. A report
  // of 501 may belong to a number of 500 digits and is let through.
  return n.type == giac::_ZINT && mpz_sizeinbase(*n._ZINTptr, 10) > CalculatorRangeDigits + 1;
}

}  // namespace

// Last resort for values without a calculator form. The result is a CAS object or, without
// keepCas_ and for a small enough value, a string of the printed text. kept is set in both cases,
// so the caller reports ConvertPartsKept even for the string.
int CObjConverterToTZQObj::Kept(TZQObj *&out, const giac::gen &g, bool &kept) {
  kept = true;
  // A value too large to print stays a CAS object: its text would only say "Done".
  if (keepCas_ || giac::taille(g, TextSizeLimit) > TextSizeLimit) {
    out = TZQObj::NewGen(reinterpret_cast<const TCasValue *>(&g));
    return ObjectCode(out);
  }
  wchar_t *text = GenToString(g, ctx_, true, -1);
  out = text != nullptr ? TZQObj::NewString(text, -1) : TZQObj::NewString();
  free(text);
  return ObjectCode(out);
}

// Entry point for one value and, through recursion, for its parts. On ConvertDone or
// ConvertPartsKept the caller owns out; on the two failure codes out is null and there is nothing
// to free.
int CObjConverterToTZQObj::GenToZQObj(TZQObj *&out, const giac::gen &g, long mode) {
  out = nullptr;
  bool kept = false;
  int code = Convert(out, g, mode, kept);
  // A qualifier that this value did not use up must not reach the name of the next value
  // converted.
  qualifier_.clear();
  // Convert returns ConvertDone without looking at the object it made, so a null or error object
  // is turned into a failure code here.
  if (code == ConvertDone) code = ObjectCode(out);
  if (code == ConvertNoMemory || code == ConvertImpossible) {
    if (out != nullptr) out->Delete();
    out = nullptr;
    return code;
  }
  return kept ? ConvertPartsKept : ConvertDone;
}

// Converts the elements of a non-empty vector into a new array. On success the caller frees the
// array with free and remains responsible for the objects in it; on failure out stays null.
int CObjConverterToTZQObj::ConvertArgs(TZQObj **&out, const giac::gen &v) {
  out = nullptr;
  if (v.type != giac::_VECT || v._VECTptr->empty()) return ConvertNoMemory;
  const giac::vecteur &items = *v._VECTptr;
  TZQObj **array = static_cast<TZQObj **>(calloc(items.size(), sizeof(TZQObj *)));
  if (array == nullptr) return ConvertNoMemory;
  bool kept = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const int code = GenToZQObj(array[i], items[i], ConvertTopLevel);
    if (code == ConvertNoMemory || code == ConvertImpossible) {
      // Slots 0 to i - 1 hold objects. Slot i was already cleared by the GenToZQObj call that
      // failed.
      DeleteObjects(array, long(i));
      free(array);
      return code;
    }
    kept = kept || code == ConvertPartsKept;
  }
  out = array;
  return kept ? ConvertPartsKept : ConvertDone;
}

// Splits g into two separately owned objects. A failure of either part, lack of memory included,
// comes back as ConvertImpossible with both pointers null, so callers need to test for that code
// only.
int CObjConverterToTZQObj::GetComplex(TZQObj *&re, TZQObj *&im, const giac::gen &g, long mode) {
  re = im = nullptr;
  const int a = GenToZQObj(re, giac::re(g, ctx_), mode);
  if (a == ConvertNoMemory || a == ConvertImpossible) return ConvertImpossible;
  const int b = GenToZQObj(im, giac::im(g, ctx_), mode);
  if (b == ConvertNoMemory || b == ConvertImpossible) {
    re->Delete();
    re = nullptr;
    return ConvertImpossible;
  }
  return a == ConvertPartsKept || b == ConvertPartsKept ? ConvertPartsKept : ConvertDone;
}

int CObjConverterToTZQObj::Convert(TZQObj *&out, const giac::gen &g, long mode, bool &kept) {
  // Exact integers stay CAS objects under keepCas_ unless the caller needs a calculator real, as
  // the parts of a complex number and the cells of a numeric matrix do.
  const bool exactKept = keepCas_ && (mode & ConvertRealRequired) == 0;
  switch (g.type) {
    case giac::_INT_:
      if (exactKept) {
        kept = true;
        out = TZQObj::NewGen(reinterpret_cast<const TCasValue *>(&g));
      } else {
        out = TZQObj::NewReal(static_cast<long long>(g.val));
      }
      return ConvertDone;
    case giac::_DOUBLE_:
    case giac::_REAL: {
      // A decimal at rest: its 12-digit real, long floats beyond a double's range included.
      zqreal x = FLOAT_val(g);
      out = TZQObj::NewReal(&x);
      return ConvertDone;
    }
    case giac::_FLOAT_: {
      // The engine's own float type is a binary single in this build.
      zqreal x;
      fDoubleToZQ(double(g._FLOAT_val), &x);
      out = TZQObj::NewReal(&x);
      return ConvertDone;
    }
    case giac::_ZINT: {
      if (exactKept) {
        kept = true;
        out = TZQObj::NewGen(reinterpret_cast<const TCasValue *>(&g));
        return ConvertDone;
      }
      zqreal x;
      fMpzToZQ(*g._ZINTptr, &x);
      out = TZQObj::NewReal(&x);
      return ConvertDone;
    }
    case giac::_CPLX: {
      TZQObj *re, *im;
      // With the real flag, the integer parts of 3+4i become reals even under keepCas_. As CAS
      // objects they would fail the Kind test below and could not be packed into one complex
      // number.
      const int code = GetComplex(re, im, g, mode | ConvertRealRequired);
      if (code == ConvertImpossible) return code;
      if (code == ConvertPartsKept) kept = true;
      if (re->Kind() == ZQObjReal && im->Kind() == ZQObjReal) {
        out = TZQObj::NewComplex(fPack(re->Real()->Value()), fPack(im->Real()->Value()));
        re->Delete();
        im->Delete();
        return ConvertDone;
      }
      // A part such as the 1/2 in 1/2+i/3 becomes a division call, not a real. Both objects are
      // dropped and the value is converted again as the sum re + im*i.
      re->Delete();
      im->Delete();
      // The sum is only built, not evaluated. Evaluation would fold it back into a complex value,
      // and the conversion would return to this case without end.
      const giac::gen sum = giac::symbolic(
          giac::at_plus,
          giac::makesequence(giac::re(g, ctx_),
                             giac::symbolic(giac::at_prod, giac::makesequence(giac::im(g, ctx_), giac::cst_i))));
      return SymbolicToZQObj(out, sum, ConvertTopLevel, kept);
    }
    case giac::_IDNT:
      return IdentifierToZQObj(out, g);
    case giac::_VECT:
      return VectorToZQObj(out, g, mode, kept);
    case giac::_SYMB:
      return SymbolicToZQObj(out, g, mode, kept);
    case giac::_FRAC: {
      // A numerator or denominator beyond the calculator's range would make a division of clamped
      // numbers ((3/2)^4000 gave 1): such a quotient is the real of its own value.
      giac::gen working;
      // One oversized part is enough. 3^4000 has 1909 digits and 2^4000 has 1205, so (3/2)^4000
      // takes this path, while 3/2 becomes a division call. If WorkingOfExact fails, the division
      // is built after all.
      if ((BeyondCalculatorRange(g._FRACptr->num) || BeyondCalculatorRange(g._FRACptr->den)) &&
          WorkingOfExact(g, working)) {
        zqreal x = FLOAT_val(working);
        out = TZQObj::NewReal(&x);
        return ConvertDone;
      }
      TZQObj *num, *den;
      const int a = GenToZQObj(num, g._FRACptr->num, ConvertTopLevel);
      if (a == ConvertNoMemory || a == ConvertImpossible) return a;
      const int b = GenToZQObj(den, g._FRACptr->den, ConvertTopLevel);
      if (b == ConvertNoMemory || b == ConvertImpossible) {
        num->Delete();
        // GenToZQObj left den null, so only the numerator has to be released.
        return b;
      }
      if (a == ConvertPartsKept || b == ConvertPartsKept) kept = true;
      out = NewCall(&BuildIns[BuildInsDivide], num, den);
      return ConvertDone;
    }
    case giac::_STRNG: {
      wchar_t *text = Utf8ToUnicode(g._STRNGptr->c_str());
      out = text != nullptr ? TZQObj::NewString(text, -1) : TZQObj::NewString();
      free(text);
      return ConvertDone;
    }
    case giac::_FUNC: {
      wchar_t *text = GenToString(g, ctx_, true, -1);
      out = text != nullptr ? TZQObj::NewIdnt(text) : nullptr;
      free(text);
      return out == nullptr ? ConvertImpossible : ConvertDone;
    }
    default:
      return Kept(out, g, kept);
  }
}

// Tries the constants first, then the calculator's own variables, and last a plain name without
// arguments.
int CObjConverterToTZQObj::IdentifierToZQObj(TZQObj *&out, const giac::gen &g) {
  if (g == giac::cst_pi) {
    out = TZQObj::NewFuncVar(RowNamed(L"π"));
    return ConvertDone;
  }
  if (g == giac::unsigned_inf) {
    // The unsigned infinity keeps its sign-free name only in exact mode; otherwise it becomes the
    // positive infinite real.
    out = keepCas_ ? CallOfName(L"±∞", nullptr, 0) : ZQStaticReal(&ZQ_PInf_L);
    return ConvertDone;
  }
  wchar_t *name = Utf8ToUnicode(g._IDNTptr->id_name);
  if (name == nullptr) return ConvertImpossible;
  const TZQVarFuncDef *row = FindBuildInAll(name, 0);
  // Only a row with a store function is taken as a variable. A name that matches any other row
  // becomes a call by name without arguments, marked as possibly undefined.
  if (row != nullptr && row->store != nullptr) {
    out = TZQObj::NewFuncVar(row);
  } else {
    out = CallOfName(name, nullptr, 0, ZQObjMayBeUndefined);
  }
  free(name);
  return ConvertDone;
}

// Gives a numeric matrix object when all entries are numbers and exact values are not kept, else a
// list object whose type bits tell vectors and sequences from lists.
int CObjConverterToTZQObj::VectorToZQObj(TZQObj *&out, const giac::gen &g, long mode, bool &kept) {
  const int s = g.subtype;
  const giac::vecteur &v = *g._VECTptr;
  const size_t n = v.size();
  // A sequence of one element stands for the element itself, so it takes the element's form and
  // mode.
  if (s == giac::_SEQ__VECT && n == 1) return Convert(out, v.front(), mode, kept);
  const bool matrix = s != giac::_SEQ__VECT && s != giac::_LIST__VECT && giac::ckmatrix(g);
  const bool numericMatrix = matrix && !keepCas_ && giac::is_numericm(v, 1);
  const bool numericVector = !matrix && n != 0 && s != giac::_LIST__VECT && !keepCas_ && giac::is_numericv(v, 1);
  if (numericMatrix || numericVector) {
    // ckmatrix has accepted the rows as equally long, so the first row gives the width. A plain
    // vector is marked by -1 columns.
    const long cols = numericMatrix ? long(v.front()._VECTptr->size()) : -1;
    const long count = numericMatrix ? long(n) * cols : long(n);
    TZQObj **items = static_cast<TZQObj **>(calloc(size_t(count), sizeof(TZQObj *)));
    if (items == nullptr) return ConvertNoMemory;
    for (long i = 0; i < count; ++i) {
      // Cells are numbered row by row: in a matrix of 2 rows and 3 columns, i = 4 is row 1, column
      // 1, both counted from 0.
      const giac::gen &e = numericMatrix ? (*v[size_t(i / cols)]._VECTptr)[size_t(i % cols)] : v[size_t(i)];
      const int code = GenToZQObj(items[i], e, ConvertRealRequired);
      // A cell that cannot be converted becomes NaN, so one bad entry does not lose the whole
      // matrix.
      if (code == ConvertNoMemory || code == ConvertImpossible) items[i] = ZQStaticReal(&ZQ_NaN);
    }
    out = TZQObj::NewMatrix(items, count, numericMatrix ? long(n) : 1, cols, false);
    free(items);
    return ConvertDone;
  }
  // [1/2, 3] is approximated to [0.5, 3] and then takes the numeric path above. The top-level flag
  // must be removed for the second pass: a vector that still holds a name after evalf would
  // otherwise be approximated again without end.
  if ((mode & ConvertTopLevel) != 0 && !keepCas_ && s != giac::_LIST__VECT) {
    const giac::gen approximated = g.evalf(1, ctx_);
    return Convert(out, approximated, mode & ~ConvertTopLevel, kept);
  }
  // Elements of a list count as top-level values, so a vector inside a list is approximated on its
  // own. Elements of a vector that has already been approximated get mode 0 and are not
  // approximated again.
  const long elementMode = (s == giac::_LIST__VECT || (mode & ConvertTopLevel) != 0) ? long(ConvertTopLevel) : 0L;
  TZQObj **items = n == 0 ? nullptr : static_cast<TZQObj **>(calloc(n, sizeof(TZQObj *)));
  if (n != 0 && items == nullptr) return ConvertNoMemory;
  for (size_t i = 0; i < n; ++i) {
    const int code = GenToZQObj(items[i], v[i], elementMode);
    if (code == ConvertNoMemory || code == ConvertImpossible) {
      DeleteObjects(items, long(i));
      free(items);
      return code;
    }
    if (code == ConvertPartsKept) kept = true;
  }
  out = TZQObj::NewList(items, long(n), long(n));
  // A failed list did not take the elements, so they are deleted here. The array is freed in
  // either case.
  if (out->IsError()) DeleteObjects(items, long(n));
  free(items);
  // Sequences are marked by 0x40 and vectors by 0x20; a list has neither bit. The error object
  // must not be marked.
  if (!out->IsError()) {
    if (s == giac::_SEQ__VECT)
      out->type |= 0x40;
    else if (s != giac::_LIST__VECT)
      out->type |= 0x20;
  }
  return ConvertDone;
}

// Expects the pair of value and unit expression. The unit is translated first, so an unknown unit
// is refused before there is any object to free.
int CObjConverterToTZQObj::GenUnitToZQObj(TZQObj *&out, const giac::gen &v) {
  out = nullptr;
  if (v.type != giac::_VECT || v._VECTptr->size() != 2) return ConvertImpossible;
  signed char factors[UnitFactorBytes];
  const int bytes = TransformUnit((*v._VECTptr)[1], factors, 0);
  if (bytes < 0) return ConvertImpossible;
  TZQObj *value;
  const int code = GenToZQObj(value, (*v._VECTptr)[0], ConvertTopLevel);
  if (code != ConvertDone && code != ConvertPartsKept) return code;
  out = TZQObj::NewUnit(nullptr, 0, factors, bytes, value);
  const int made = ObjectCode(out);
  if (made != ConvertDone) {
    if (out != nullptr) out->Delete();
    out = nullptr;
    return made == ConvertNoMemory ? ConvertNoMemory : ConvertImpossible;
  }
  return code;
}

// Appends the factors of a unit expression at pos, three bytes each for prefix, unit and exponent,
// and returns the next free position or -1. For _m*inv(_s^2), _m fills bytes 0 to 2 with exponent
// 1; _s fills bytes 3 to 5, where its exponent goes from 1 to 2 and then to -2, and the result is
// 6.
int CObjConverterToTZQObj::TransformUnit(const giac::gen &g, signed char *factors, int pos) {
  if (g.is_symb_of_sommet(giac::at_prod)) return TransformUnit(g._SYMBptr->feuille, factors, pos);
  if (g.type == giac::_VECT) {
    for (const giac::gen &e : *g._VECTptr) {
      pos = TransformUnit(e, factors, pos);
      if (pos < 0) return -1;
    }
    return pos;
  }
  if (g.is_symb_of_sommet(giac::at_inv)) {
    // Only the factors written from here on belong to the inverse; those before start are earlier
    // factors of the product and keep their exponents.
    const int start = pos;
    pos = TransformUnit(g._SYMBptr->feuille, factors, pos);
    if (pos < 0) return -1;
    for (int i = start; i < pos; i += 3) factors[i + 2] = static_cast<signed char>(-factors[i + 2]);
    return pos;
  }
  if (g.is_symb_of_sommet(giac::at_pow)) {
    const giac::gen &a = g._SYMBptr->feuille;
    if (!IsVectorArgument(a) || a._VECTptr->size() != 2) return -1;
    const giac::gen &exponent = (*a._VECTptr)[1];
    long power;
    if (exponent.type == giac::_INT_)
      power = exponent.val;
    else if (exponent.type == giac::_DOUBLE_ && std::abs(exponent._DOUBLE_val) < 1e9)
      power = long(exponent._DOUBLE_val);
    else
      return -1;
    const int start = pos;
    pos = TransformUnit((*a._VECTptr)[0], factors, pos);
    if (pos < 0) return -1;
    for (int i = start; i < pos; i += 3) {
      // Exponents multiply, so (_m^2)^3 gives 6. The product must fit a signed byte: (_m^100)^2
      // would need 200 and is refused.
      const long p = factors[i + 2] * power;
      if (p < -128 || p > 127) return -1;
      factors[i + 2] = static_cast<signed char>(p);
    }
    return pos;
  }
  if (g.type != giac::_IDNT) return -1;
  const char *name = g._IDNTptr->id_name;
  if (name[0] != '_' || name[1] == 0) return -1;
  wchar_t *wide = Utf8ToUnicode(name + 1);
  if (wide == nullptr) return -1;
  const wchar_t *p = wide;
  long prefix = UnitNoPrefix;
  // The whole name is tried as a unit first. Only if that fails or leaves characters over is it
  // split, as _km into a prefix k and a unit m. Characters left after the split refuse the name.
  long unit = FindUnit(&p);
  if (unit < 0 || *p != 0) {
    p = wide;
    prefix = FindUnitModifier(&p);
    unit = prefix >= 0 ? FindUnit(&p) : -1;
    if (*p != 0) unit = -1;
  }
  // p points into this text, so it is freed only after the last test of *p.
  free(wide);
  if (unit < 0 || pos >= UnitFactorLimit) return -1;
  factors[pos] = static_cast<signed char>(prefix);
  factors[pos + 1] = static_cast<signed char>(unit);
  factors[pos + 2] = 1;
  return pos + 3;
}

// Converts one top-level value with a converter of its own. The result is null on failure, and
// code, if given, tells why, or that parts were kept.
TZQObj *genToZQObj(const giac::gen &g, const giac::context *ctx, bool keepCas, int *code) {
  CObjConverterToTZQObj converter(ctx, keepCas);
  TZQObj *out = nullptr;
  const int result = converter.GenToZQObj(out, g, ConvertTopLevel);
  if (code != nullptr) *code = result;
  return result == ConvertDone || result == ConvertPartsKept ? out : nullptr;
}

}  // namespace zqcas
