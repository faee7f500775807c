// The evaluation of a program's CAS section.
#include "cas/program_cas.h"

#include <new>

#include "cas/bridge.h"
#include "cas/cas.h"
#include "cas/log_eval.h"

bool CasEvaluateSection(const TZQObj *section) {
  if (section == nullptr || section->Kind() != ZQObjGen) return false;
  try {
    // Lives until the function is left, so the previous print context comes back on every return
    // and when an exception unwinds.
    const CCasPrintScope printing(CasPrintProgram);
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen value;
    if (!zqcas::ZQObjTogen(section, false, value)) return false;
    return !zqcas::IsErrorValue(giac::log_protecteval(value, 1, ctx));
  } catch (...) {
    // A throw while converting or evaluating becomes false here and does not reach the caller.
    return false;
  }
}
