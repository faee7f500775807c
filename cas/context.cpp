// The calculator's engine context and the print settings kept per context.
#include <map>

#include "cas/bridge.h"
#include "cas/calc_commands.h"
#include "cas/modes.h"
#include "cas/refusals.h"
#include "cas/storcl.h"
#include "cas/value/casvalue.h"
#include "cas/value/stored_text.h"

namespace zqcas {

namespace {

// The globals record of the calculator's context, once it is made.
const giac::global *CalculatorGlobals = nullptr;

}  // namespace

giac::context *CalculatorContext() {
  static giac::context *ctx = [] {
    giac::secure_run = true;
    // The calculator's commands first: the refusal that follows has the last word on every name.
    InstallCalculatorCommands();
    InstallStoredTextPrinters();
    DenyHostCommands();
    GuardRefusedCommands();
    StaticIdentifiers();
    giac::context *c = new giac::context;
    CalculatorGlobals = c->globalptr;
    // The calculator's mode, in which the engine offers every identifier to the store and recall
    // hook and prints with the calculator's names.
    giac::calc_mode(-CasCalculatorMode, c);
    giac::calc_mode(-CasCalculatorMode, giac::context0);
    giac::language(CasEngineLanguage, c);
    giac::language(CasEngineLanguage, giac::context0);
    InstallStoreRecallHook();
    CasArchiveContext = c;
    // Objects hold, copy and store the engine's values from now on.
    InstallCasValueCalls();
    return c;
  }();
  return ctx;
}

TCasPrintSettings &PrintSettingsOf(const giac::context *ctx) {
  static TCasPrintSettings process;
  static std::map<const giac::global *, TCasPrintSettings> perContext;
  if (ctx == nullptr || ctx->globalptr == nullptr) return process;
  if (ctx->globalptr == CalculatorGlobals) return CalculatorPrintSettings();
  return perContext[ctx->globalptr];
}

}  // namespace zqcas

// The print settings by the names the engine's decimal float code knows them.
namespace giac {

int &bcd_decpoint(const context *ctx) { return zqcas::PrintSettingsOf(ctx).decimalPoint; }
int &bcd_mantissa(const context *ctx) { return zqcas::PrintSettingsOf(ctx).mantissa; }
int &bcd_flags(const context *ctx) { return zqcas::PrintSettingsOf(ctx).flags; }
bool &bcd_printdouble(const context *ctx) { return zqcas::PrintSettingsOf(ctx).printDouble; }

}  // namespace giac
