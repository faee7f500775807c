// Real and polar number literals.
#include "decimal/complex.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/language/literal.h"
#include "objects/language/scanreal.h"
#include "objects/units/unit.h"
#include "runtime/calc_services.h"

namespace {

constexpr wchar_t AngleSign = 0x2221;
constexpr wchar_t MinusSign = 0x2212;
constexpr wchar_t ImaginaryChar = 0xE003;
// The packed signature of a plane angle: radian to the first power.
constexpr unsigned long long PlaneAngleSignature = 0x1000000000000ULL;

bool StartsLikeNumber(const TParseData *pd, wchar_t c) {
  return (c >= L'0' && c <= L'9') || c == pd->decimalSeparator || c == L'-' || c == MinusSign;
}

// A real object of a scanned value: not-a-number gives 56.
Errors PushReal(TParseData *pd, zqreal *value, bool dms) {
  if (zqIsNaN(value)) return ERUndefinedResult;
  if (!dms) value->type = ZQTypeNormalised;
  return pd->PushObject(TZQObj::NewReal(value, dms ? 2 : 0));
}

// The polar value of modulus and angle, both parts rounded, with the polar display flag.
Errors PushPolar(TParseData *pd, const zqreal *modulus, const zqreal *angle, bool degrees) {
  ZQ_Complex z{};
  const TAngleMode mode = degrees ? AngleDegrees : TAngleMode(ParseAngleMode());
  Errors e = cRealToComplexPolar(modulus, angle, &z, mode);
  if (e > ERInexact) return e;
  fNorm_L(ERNone, &z.re);
  fNorm_L(ERNone, &z.im);
  return pd->PushObject(TZQObj::NewComplex(&z, 4));
}

// The number value of an angle object (in parentheses or not): a real, an integer or a complex
// with a zero imaginary part; a unit of a plane angle in radians. 24 for a unit of another kind,
// 47 for anything else.
Errors AngleValue(const TZQObj *angle, zqreal *out, bool *radians) {
  *radians = false;
  // Parentheses stand for their content.
  while (angle->Kind() == ZQObjCall && angle->Function()->row == &BuildIns[BuildInsParenthesis])
    angle = angle->Function()->Arg(0);
  unsigned long long packed;
  if (angle->Kind() != ZQObjUnit) {
    if (!angle->GetReal(&packed)) return ERBadArguementType;
    fUnpack(packed, out);
    return ERNone;
  }
  const TZQObj::SUnit *u = angle->Unit();
  if (!u->value->GetReal(&packed)) return ERBadArguementType;
  zqreal multiplier{};
  if (u->GetUBaseMultiplier(&multiplier) != PlaneAngleSignature) return ERInvalidInput;
  zqreal value{};
  fUnpack(packed, &value);
  *radians = true;
  const Errors e = fmul(&value, &multiplier, out);
  return e > ERInexact ? e : ERNone;
}

// The angle as an expression: a number or a plane-angle unit gives the polar value, and outside
// program files so does an expression that evaluates to one; any other expression gives the
// symbolic call PolarToCartesian(modulus, angle).
Errors ParseAngleExpression(TParseData *pd, const zqreal *modulus) {
  Errors e = ParseExpression(pd);
  if (e > ERInexact) return e;
  TZQObj *angle = pd->PopObject();
  zqreal value{};
  bool radians = false;
  e = AngleValue(angle, &value, &radians);
  if (e == ERBadArguementType && !pd->program) {
    // The evaluation releases what it evaluates: hold the angle meanwhile.
    angle->IncRef();
    TZQObj *evaluated = EvalObject(angle);
    e = AngleValue(evaluated, &value, &radians);
    if (evaluated != angle) evaluated->Delete();
    angle->DecRef();
  }
  if (e == ERNone) {
    angle->Delete();
    if (!radians) return PushPolar(pd, modulus, &value, false);
    ZQ_Complex z{};
    e = cRealToComplexPolar(modulus, &value, &z, AngleRadians);
    if (e > ERInexact) return e;
    return pd->PushObject(TZQObj::NewComplex(&z, 4));
  }
  if (e == ERInvalidInput) {
    angle->Delete();
    return e;
  }
  // The call's modulus is a plain real: a degree mark typed on it is not kept, as the pair form
  // (modulus,∡angle) the call prints as, whose modulus is evaluated, does not keep it.
  zqreal plain = *modulus;
  plain.type = ZQTypeNormalised;
  TZQObj *m = TZQObj::NewReal(&plain);
  if (m->IsError()) {
    angle->Delete();
    return m->Error()->Code();
  }
  TZQObj *args[] = {m, angle};
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[BuildInsPolarToCartesian], args, 2);
  if (call->IsError()) {
    m->Delete();
    angle->Delete();
  }
  return pd->PushObject(call);
}

}  // namespace

int ParseAngleMode() {
  const TCalcServices *calc = CalcServices;
  return calc != nullptr ? int(calc->angleMode) : int(AngleRadians);
}

Errors ScanParseReal(TParseData *pd, zqreal *value, bool *dms) {
  // The scanner reads the marks and the minus sign of the settings only.
  CZQPrintData settings;
  settings.decimalMark = pd->decimalSeparator;
  // The ASCII minus sign of an RPN number is read here; the scanner knows the calculator's sign.
  const bool asciiMinus = *pd->pos == L'-';
  const wchar_t *end = pd->pos;
  Errors e = ScanRealLiteral(pd->pos + (asciiMinus ? 1 : 0), value, &end, false, &settings);
  pd->pos = end;
  if (e > ERInexact) return e;
  *dms = (value->type & ZQTypeDegree) != 0;
  if (asciiMinus && !zqIsZero(value)) fichs2(value, value);
  fNorm_L(ERNone, value, true);
  return ERNone;
}

Errors ParseNumber(TParseData *pd) {
  SkipBlanks(pd);
  zqreal value{};
  bool dms = false;
  Errors e = ScanParseReal(pd, &value, &dms);
  if (e != ERNone) return e;
  const wchar_t next = *pd->pos;
  if (pd->rpn && (next == 0 || IsParseBlank(next))) return PushReal(pd, &value, dms);
  SkipBlanks(pd);
  const wchar_t c = *pd->pos;
  if (c == AngleSign) {
    ++pd->pos;
    return ParsePolarAngle(pd, &value);
  }
  if (pd->rpn && (c == L'i' || c == ImaginaryChar)) {
    ++pd->pos;
    if (*pd->pos == 0 || IsParseBlank(*pd->pos)) return ERSyntax;
    ZQ_Complex z{};
    z.re = value;
    bool imDms = false;
    e = ScanParseReal(pd, &z.im, &imDms);
    if (e != ERNone) return e;
    return pd->PushObject(TZQObj::NewComplex(&z, 0));
  }
  return PushReal(pd, &value, dms);
}

Errors ParsePolarAngle(TParseData *pd, const zqreal *modulus) {
  if (pd->rpn && IsParseBlank(*pd->pos)) return ERSyntax;
  SkipBlanks(pd);
  if (StartsLikeNumber(pd, *pd->pos)) {
    const wchar_t *angleStart = pd->pos;
    zqreal angle{};
    bool dms = false;
    Errors e = ScanParseReal(pd, &angle, &dms);
    if (e != ERNone) return e;
    if (*pd->pos != L'_') return PushPolar(pd, modulus, &angle, dms);
    pd->pos = angleStart;
  }
  return ParseAngleExpression(pd, modulus);
}
