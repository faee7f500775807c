// The calculator's engine context and the print settings kept per context.
#include <map>

#include "cas/bridge.h"

namespace zqcas {

giac::context *CalculatorContext() {
  static giac::context *ctx = [] {
    giac::context *c = new giac::context;
    CasArchiveContext = c;
    return c;
  }();
  return ctx;
}

giac::gen ParseEngineText(const std::string &text, giac::context *ctx, bool *ok) {
  giac::gen parsed(text, ctx);
  *ok = giac::first_error_line(ctx) <= 0;
  giac::currently_scanned(ctx) = "";
  return parsed;
}

TCasPrintSettings &PrintSettingsOf(const giac::context *ctx) {
  static TCasPrintSettings process;
  static std::map<const giac::context *, TCasPrintSettings> perContext;
  if (ctx == nullptr) return process;
  return perContext[ctx];
}

}  // namespace zqcas
