// The print settings of decimal floats of each context the calculator's CAS prints for, and the
// context in force. These records are the settings: the engine's accessors and the printer read
// them here and keep no copy.
#include "cas/bridge.h"
#include "cas/cas.h"

namespace {

zqcas::TCasPrintSettings Settings[CasPrintContextCount];
TCasPrintContext Current = CasPrintConversion;

}  // namespace

CCasPrintScope::CCasPrintScope(TCasPrintContext context) : saved_(Current) {
  if (context >= 0 && context < CasPrintContextCount) Current = context;
}

CCasPrintScope::~CCasPrintScope() { Current = saved_; }

namespace zqcas {

TCasPrintSettings &CalculatorPrintSettings() { return Settings[Current]; }

}  // namespace zqcas
