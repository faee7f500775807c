// The calculator's engine context and the print settings kept per context.
#include <map>

#include "cas/bridge.h"

namespace zqcas {

giac::context *CalculatorContext() {
  static giac::context *ctx = [] {
    giac::secure_run = true;
    DenyHostCommands();
    giac::context *c = new giac::context;
    CasArchiveContext = c;
    return c;
  }();
  return ctx;
}

TCasPrintSettings &PrintSettingsOf(const giac::context *ctx) {
  static TCasPrintSettings process;
  static std::map<const giac::context *, TCasPrintSettings> perContext;
  if (ctx == nullptr) return process;
  return perContext[ctx];
}

}  // namespace zqcas
