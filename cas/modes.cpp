// The engine's Home setting commands read and change the calculator's settings. The engine's own
// implementations of HFormat, HDigits, HAngle, HComplex and HLanguage are interposed here (the
// engine reaches its exported functions through the dynamic linker); each converts its argument to
// an integer, checks it against the command's own range and then asks the matching mode hook,
// which checks the setting's range. A value either refuses gets the engine's argument error and
// changes nothing.
#include "cas/modes.h"

#include <climits>
#include <cmath>

#include "cas/bridge.h"
#include "objects/eval/calc_state.h"
#include "runtime/platform_language.h"
#include <giac/plot.h>

#define ZQ_ENGINE_EXPORT __attribute__((visibility("default")))

const TCasModeHost *CasModeHost = nullptr;

namespace {

// The largest display format and digit count the Home settings take.
constexpr long kLastFormat = 5;
constexpr long kLastDigits = 11;
constexpr long kLastAngle = AngleGrads;
constexpr uint32_t kComplexResults = 0x1;

void UpdateModes() {
  if (CasModeHost != nullptr && CasModeHost->updateModes != nullptr) CasModeHost->updateModes();
}

void InvalidateHomeStack() {
  if (CasModeHost != nullptr && CasModeHost->invalidateHomeStack != nullptr) CasModeHost->invalidateHomeStack();
}

bool InRange(int v, long low, long high) { return v >= low && v <= high; }

// One numeric setting of the calculator's settings record: -1 reads it, a value in range stores it
// and runs after; anything else is refused.
template <typename Field, typename After>
giac::gen NumericSetting(int v, Field field, long high, After after) {
  if (CalcState == nullptr) return giac::gensizeerr(giac::context0);
  uint32_t &setting = field(*CalcState);
  if (v == -1) return giac::gen(int(setting));
  if (!InRange(v, 0, high)) return giac::gensizeerr(giac::context0);
  setting = uint32_t(v);
  after();
  return giac::gen(v);
}

// What each setting command itself takes; the hook then applies the setting's own range too.
struct TCommandRange {
  unsigned first, last;
};
constexpr TCommandRange kDigitsCommand = {0, 12};
constexpr TCommandRange kFormatCommand = {0, 4};
constexpr TCommandRange kAngleCommand = {1, 2};
constexpr TCommandRange kComplexCommand = {0, 1};
constexpr TCommandRange kLanguageCommand = {0, 2};

// A float is truncated toward zero, an empty argument list (the bare name) reads the setting,
// anything else but an integer is a type error; an integer outside the command's range (compared
// unsigned, so negative values are outside) is a size error.
giac::gen SettingCommand(const giac::gen &g, const giac::context *ctx, TCommandRange range, giac::gen (*hook)(int)) {
  giac::gen value = g;
  // A decimal of an entry reaches the command as its exact fraction.
  if (value.type == giac::_FRAC) value = giac::evalf_double(value, 1, ctx);
  if (value.type == giac::_DOUBLE_) {
    const double truncated = std::trunc(value._DOUBLE_val);
    if (!(std::fabs(truncated) <= double(INT_MAX))) return giac::gensizeerr(ctx);
    value = giac::gen(int(truncated));
  } else if (value.type == giac::_VECT && value._VECTptr->empty()) {
    return hook(-1);
  }
  if (value.type != giac::_INT_) return giac::gentypeerr(ctx);
  const unsigned v = unsigned(value.val);
  if (v < range.first || v > range.last) return giac::gensizeerr(ctx);
  return hook(value.val);
}

}  // namespace

namespace giac {

ZQ_ENGINE_EXPORT gen marro_HFormat(int v) {
  return NumericSetting(
      v, [](CCalcState &c) -> uint32_t & { return c.calcData.displayMode; }, kLastFormat,
      [] {
        UpdateModes();
        InvalidateHomeStack();
      });
}

ZQ_ENGINE_EXPORT gen marro_HDigits(int v) {
  return NumericSetting(
      v, [](CCalcState &c) -> uint32_t & { return c.calcData.displayPrecision; }, kLastDigits,
      [] {
        InvalidateHomeStack();
        UpdateModes();
      });
}

ZQ_ENGINE_EXPORT gen marro_HAngle(int v) {
  return NumericSetting(
      v, [](CCalcState &c) -> uint32_t & { return c.calcData.angleMode; }, kLastAngle, UpdateModes);
}

// Any value other than -1 is taken: 1 allows complex results, everything else forbids them.
ZQ_ENGINE_EXPORT gen marro_HComplex(int v) {
  if (CalcState == nullptr) return gensizeerr(context0);
  uint32_t &bits = CalcState->calcData.ComplexBitField;
  if (v == -1) return gen(int(bits & kComplexResults));
  bits = v == 1 ? bits | kComplexResults : bits & ~kComplexResults;
  UpdateModes();
  return gen(v);
}

ZQ_ENGINE_EXPORT gen marro_HLanguage(int v) {
  if (v == -1) return gen(int(GetCurrentLanguage()));
  if (!InRange(v, kFirstLanguage, kLastLanguage)) return gensizeerr(context0);
  SetCurrentLanguage(TLanguageId(v));
  return gen(v);
}

ZQ_ENGINE_EXPORT gen _HFormat(const gen &g, const context *ctx) {
  return SettingCommand(g, ctx, kFormatCommand, marro_HFormat);
}
ZQ_ENGINE_EXPORT gen _HDigits(const gen &g, const context *ctx) {
  return SettingCommand(g, ctx, kDigitsCommand, marro_HDigits);
}
ZQ_ENGINE_EXPORT gen _HAngle(const gen &g, const context *ctx) {
  return SettingCommand(g, ctx, kAngleCommand, marro_HAngle);
}
ZQ_ENGINE_EXPORT gen _HComplex(const gen &g, const context *ctx) {
  return SettingCommand(g, ctx, kComplexCommand, marro_HComplex);
}
ZQ_ENGINE_EXPORT gen _HLanguage(const gen &g, const context *ctx) {
  return SettingCommand(g, ctx, kLanguageCommand, marro_HLanguage);
}

}  // namespace giac

void CasPushModes(long angleMode, const double *plotWindow) {
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    for (const giac::context *c : {static_cast<const giac::context *>(ctx), giac::context0}) {
      giac::angle_mode(int(angleMode), c);
      giac::calc_mode(-CasCalculatorMode, c);
      giac::language(CasEngineLanguage, c);
    }
    if (plotWindow == nullptr) return;
    giac::gnuplot_xmin = giac::global_window_xmin = plotWindow[0];
    giac::gnuplot_xmax = giac::global_window_xmax = plotWindow[1];
    giac::gnuplot_ymin = giac::global_window_ymin = plotWindow[2];
    giac::gnuplot_ymax = giac::global_window_ymax = plotWindow[3];
  } catch (...) {
  }
}

void CasPlotXRange(double *xmin, double *xmax) {
  *xmin = giac::gnuplot_xmin;
  *xmax = giac::gnuplot_xmax;
}

void CasSetPlotXRange(double xmin, double xmax) {
  giac::gnuplot_xmin = xmin;
  giac::gnuplot_xmax = xmax;
}
