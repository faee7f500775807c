// MKSA, UFACTOR and USIMPLIFY.
#include "builtins/arith_internal.h"
#include "builtins/unitcmd_internal.h"
#include "decimal/packed.h"
#include "objects/units/unit.h"

namespace {

// A signature packs one signed exponent per base quantity, quantity j in byte j counted from the
// low end. The cast to uint8_t cuts that byte out and the cast to int8_t gives back its sign, so a
// byte of 0xFF reads as -1.
int SignatureByte(unsigned long long signature, int j) {
  return static_cast<int8_t>(static_cast<uint8_t>(signature >> (8 * j)));
}

// The first row that is one unit of quantity j with the multiplier exactly 1; -1 when none.
long BaseUnitRow(int j) {
  for (long r = 0; r < UnitDefsCount; ++r) {
    bool single = true;
    for (int k = 0; k < UnitDimCount; ++k) {
      if (UnitDefs[r].dims[k] != (k == j ? 1 : 0)) single = false;
    }
    // A row with the right exponents but another multiplier is passed over, because CallMKSA uses
    // the row without any further scaling.
    if (single && fCmp(&UnitDefs[r].multiplier, &ZQ_1) == 0) return r;
  }
  return -1;
}

// The inverse of SignatureByte. The cast to uint8_t stops sign extension: an exponent of -2 at k =
// 1 becomes 0xFE00, where a widened -2 would also set the bytes of the higher quantities.
unsigned long long RowSignature(long r) {
  unsigned long long s = 0;
  for (int k = 0; k < UnitDimCount; ++k) {
    s |= static_cast<unsigned long long>(static_cast<uint8_t>(UnitDefs[r].dims[k])) << (8 * k);
  }
  return s;
}

// Factors are triples of prefix, row and signed power. A row already present has its power changed
// in place, so adding the same row twice with power 1 gives one triple with power 2. Otherwise
// three bytes are appended, and the caller's buffer must have room for them.
void AddFactor(unsigned char *factors, long *length, long r, int power) {
  for (long i = 0; i + 2 < *length; i += 3) {
    if (factors[i + 1] == r) {
      factors[i + 2] = static_cast<unsigned char>(static_cast<int8_t>(factors[i + 2]) + power);
      return;
    }
  }
  factors[*length] = 0xFF;
  factors[*length + 1] = static_cast<unsigned char>(r);
  factors[*length + 2] = static_cast<unsigned char>(static_cast<int8_t>(power));
  *length += 3;
}

// CONVERT of u into the unit over factors (the result of UFACTOR and USIMPLIFY).
TZQObj *ConvertToFactors(const TZQObj *u, const unsigned char *factors, long bytes) {
  // The target is a temporary and its value 0 plays no part. The conversion reads its signature,
  // text and factors, so the reference is held until the result exists.
  TZQObj *target = UnitCmdZeroUnit(factors, bytes);
  if (target->IsError()) return target;
  target->IncRef();
  TZQObj *result = UnitCmdConvertGeneral(u, target);
  TZQObj::Release(target);
  return result;
}

}  // namespace

TZQObj *UnitCmdWrapLike(const TZQObj *like, TZQObj *value) {
  if (value->IsError()) return value;
  const TZQObj::SUnit *unit = like->Unit();
  return TZQObj::NewUnit(unit->Text(), unit->TextLength(), unit->Factors(), unit->factorBytes, value);
}

TZQObj *UnitCmdZeroUnit(const unsigned char *factors, long bytes) {
  return TZQObj::NewUnit(nullptr, 0, reinterpret_cast<const signed char *>(factors), bytes, TZQObj::NewReal(0));
}

// The answer is the bare scaled value; putting it into a unit is left to the caller.
TZQObj *UnitCmdScaleValue(const TZQObj *u, const zqreal *m) {
  TZQObj *factor = TZQObj::NewReal(m, 0, true);
  if (factor->IsError()) return factor;
  factor->IncRef();
  TZQObj *result = ArithCall(CallMultiply, u->Unit()->value, factor);
  TZQObj::Release(factor);
  return result;
}

long SignatureWeight(unsigned long long signature) {
  long weight = 0;
  for (int j = 0; j < UnitDimCount; ++j) {
    const int b = SignatureByte(signature, j);
    weight += b < 0 ? -b : b;
  }
  return weight;
}

// Each pass tries coherent rows both as a factor and as a divisor and keeps the step that leaves
// the lowest weight; on a tie the earlier row stays. Exponents 1, 1 and -2 weigh 4, and a row with
// the same exponents leaves 0, which ends the search at once.
void FactorSignature(unsigned char *factors, long *length, unsigned long long signature) {
  unsigned long long b = signature;
  while (b != 0) {
    long best = SignatureWeight(b);
    long chosen = -1;
    int power = 0;
    unsigned long long rest = b;
    for (long r = 0; r < UnitDefsCount; ++r) {
      if ((UnitDefs[r].unitFlags & UnitFlagCoherent) == 0) continue;
      const unsigned long long s = RowSignature(r);
      const unsigned long long d = UnitSignatureSub(b, s);
      if (SignatureWeight(d) < best) {
        chosen = r, power = 1, rest = d, best = SignatureWeight(d);
      }
      if (d == 0) break;
      const unsigned long long o = UnitSignatureAdd(b, s);
      if (SignatureWeight(o) < best) {
        chosen = r, power = -1, rest = o, best = SignatureWeight(o);
      }
      if (o == 0) break;
    }
    // A step must strictly lower the weight, so the loop cannot run forever. When no row does, the
    // factors found so far stand without the remainder.
    if (chosen < 0) return;
    AddFactor(factors, length, chosen, power);
    b = rest;
  }
}

TZQObj *CallMKSA(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *u = args[0];
  if (u->Kind() != ZQObjUnit) return TZQObj::NewError(ERBadArguementType);
  // A single multiplier cannot express the offset of a temperature scale.
  if (UnitHasTemperature(u)) return TZQObj::NewError(ERInvalidInput);
  zqreal m;
  const unsigned long long s = u->Unit()->GetUBaseMultiplier(&m);
  if (s == UnitSignatureInvalid) return TZQObj::NewError(ERInvalidInput);
  signed char factors[3 * UnitDimCount];
  long bytes = 0;
  // Each quantity adds at most one triple, so the array of 3 * UnitDimCount bytes is enough.
  for (int j = 0; j < UnitDimCount; ++j) {
    const int power = SignatureByte(s, j);
    if (power == 0) continue;
    const long r = BaseUnitRow(j);
    if (r < 0) return TZQObj::NewError(ERInvalidInput);
    factors[bytes] = UnitNoPrefix;
    factors[bytes + 1] = static_cast<signed char>(r);
    factors[bytes + 2] = static_cast<signed char>(power);
    bytes += 3;
  }
  // The value is computed last, so the error returns above have no new value to release.
  TZQObj *value = UnitCmdScaleValue(u, &m);
  if (value->IsError()) return value;
  return TZQObj::NewUnit(nullptr, 0, factors, bytes, value);
}

TZQObj *CallUFACTOR(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *u = args[0];
  const TZQObj *f = args[1];
  if (u->Kind() != ZQObjUnit || f->Kind() != ZQObjUnit) {
    return TZQObj::NewError(ERBadArguementType);
  }
  if (UnitHasTemperature(u) || UnitHasTemperature(f)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  const unsigned long long su = u->Unit()->GetUBaseMultiplier(nullptr);
  const unsigned long long sf = f->Unit()->GetUBaseMultiplier(nullptr);
  if (su == UnitSignatureInvalid || sf == UnitSignatureInvalid) {
    return TZQObj::NewError(EROverflow);
  }
  unsigned char rest[3 * UnitDefsCount];
  long restBytes = 0;
  // The difference of the signatures is what f does not cover: energy (1, 2, -2) with force (1, 1,
  // -2) leaves (0, 1, 0), a length.
  FactorSignature(rest, &restBytes, UnitSignatureSub(su, sf));
  const long head = f->Unit()->factorBytes;
  // This must come before the copying, since the buffer holds 255 bytes, or 85 triples.
  if (head + restBytes > UnitCmdMaxFactorBytes) return TZQObj::NewError(ERInvalidInput);
  unsigned char factors[UnitCmdMaxFactorBytes];
  for (long i = 0; i < head; ++i) factors[i] = static_cast<unsigned char>(f->Unit()->Factors()[i]);
  for (long i = 0; i < restBytes; ++i) factors[head + i] = rest[i];
  return ConvertToFactors(u, factors, head + restBytes);
}

TZQObj *CallUSIMPLIFY(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *u = args[0];
  if (u->Kind() != ZQObjUnit) return TZQObj::NewError(ERBadArguementType);
  if (UnitHasTemperature(u)) return TZQObj::NewError(ERInvalidInput);
  zqreal m = ZQ_1;
  const unsigned long long s = u->Unit()->GetUBaseMultiplier(&m);
  if (s == UnitSignatureInvalid) return TZQObj::NewError(EROverflow);
  unsigned char factors[3 * UnitDefsCount];
  long bytes = 0;
  FactorSignature(factors, &bytes, s);
  // A dimensionless unit ends as a plain value: 3 cm/m has the multiplier 0.01 and gives 0.03.
  if (bytes == 0) return UnitCmdScaleValue(u, &m);
  if (bytes > UnitCmdMaxFactorBytes) return TZQObj::NewError(ERInvalidInput);
  return ConvertToFactors(u, factors, bytes);
}
