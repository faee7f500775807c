// The boundary of the CAS bridge: each entry runs the engine inside one try block.
#include "cas/cas.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "cas/bridge.h"

using namespace zqcas;

namespace {

// Constructs the value in raw storage without releasing what was there, so a reference already
// held in *out would be lost. The 0 is what the early failure returns leave behind.
giac::gen &Fresh(TCasValue *out) { return *new (out) giac::gen(0); }

}  // namespace

Errors CasFromObject(const TZQObj *obj, bool equality, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    return ZQObjTogen(obj, equality, result) ? ERNone : ERInvalidInput;
  } catch (...) {
    // The conversion may have stopped halfway, so whatever it had stored is replaced by the
    // promised 0.
    result = giac::gen(0);
    return ERInvalidInput;
  }
}

TZQObj *CasToObject(const TCasValue *value, bool keepCas, int *code) {
  try {
    return genToZQObj(AsGen(value), CalculatorContext(), keepCas, code);
  } catch (...) {
    if (code != nullptr) *code = CasNotConvertible;
    return nullptr;
  }
}

wchar_t *CasToText(const TCasValue *value, bool decimalDoubles, long separatorMode) {
  return GenToString(AsGen(value), CalculatorContext(), decimalDoubles, separatorMode);
}

bool CasIsBuiltinName(const char *name, TCasValue *out) {
  try {
    // The lookup fills a local, so an unknown name or an exception leaves *out as it was.
    giac::gen found;
    if (!zqcas::CasIsBuildInFunction(name, found)) return false;
    AsGen(out) = found;
    return true;
  } catch (...) {
    return false;
  }
}

Errors CasApproximate(const TCasValue *value, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    result = zqcas::evalf2bcd(AsGen(value), 1, CalculatorContext());
    return ERNone;
  } catch (...) {
    result = giac::gen(0);
    return ERInvalidInput;
  }
}

Errors CasApply(const char *command, const TCasValue *argument, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    giac::gen f;
    // The lookup also succeeds for named integer constants, which hold no function to call; the
    // type test turns them away.
    if (!zqcas::CasIsBuildInFunction(command, f) || f.type != giac::_FUNC) return ERInvalidInput;
    result = (*f._FUNCptr)(AsGen(argument), CalculatorContext());
    // An error value falls through to the same exit as an exception. There the result is reset to
    // 0, so the caller gets the code but not the engine's message.
    if (!IsErrorValue(result)) return ERNone;
  } catch (...) {
  }
  result = giac::gen(0);
  return ERInvalidInput;
}

bool CasParseText(const char *utf8, TCasValue *out) {
  giac::gen &result = Fresh(out);
  try {
    giac::context *ctx = CalculatorContext();
    bool ok;
    // Parsed into a local, so that after a syntax error *out still holds the 0 from Fresh.
    const giac::gen parsed = ParseEngineText(utf8, ctx, &ok);
    if (!ok) return false;
    result = parsed;
    return true;
  } catch (...) {
    result = giac::gen(0);
    return false;
  }
}

bool CasSameValue(const TCasValue *a, const TCasValue *b) {
  try {
    return AsGen(a) == AsGen(b);
  } catch (...) {
    return false;
  }
}

bool CasIsError(const TCasValue *value, char **message) {
  const giac::gen &g = AsGen(value);
  if (!IsErrorValue(g)) return false;
  // The copy belongs to the caller, who frees it. For a value that is no error, *message is not
  // written.
  if (message != nullptr) *message = strdup(g._STRNGptr->c_str());
  return true;
}

long CasValueType(const TCasValue *value) { return long(AsGen(value).type); }
