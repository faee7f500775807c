// The engine context's settings by number: one row of getter and setter per setting.
#include "cas/settings.h"

#include "cas/bridge.h"

namespace {

using zqcas::CalculatorContext;

// Reads and writes settings as doubles through a table of function pointers indexed by
// TCasSetting. The templates take the engine's accessor as a template argument, so their lambdas
// capture nothing and convert to plain pointers. CasSetting and SetCasSetting check the number,
// then call the row, which reaches the calculator's context or an engine global.
struct TRow {
  double (*get)();
  void (*set)(double);
};

template <bool &(*Flag)(const giac::context *), void (*Set)(bool, const giac::context *)>
constexpr TRow FlagRow() {
  return {[] { return Flag(CalculatorContext()) ? 1.0 : 0.0; }, [](double v) { Set(v != 0, CalculatorContext()); }};
}
template <int &(*Number)(const giac::context *)>
constexpr TRow IntRow() {
  // The int cast drops the fraction, so 2.9 is stored as 2.
  return {[] { return double(Number(CalculatorContext())); }, [](double v) { Number(CalculatorContext()) = int(v); }};
}
template <double &(*Number)(const giac::context *)>
constexpr TRow RealRow() {
  return {[] { return Number(CalculatorContext()); }, [](double v) { Number(CalculatorContext()) = v; }};
}
template <int *Global>
constexpr TRow GlobalRow() {
  return {[] { return double(*Global); }, [](double v) { *Global = int(v); }};
}

// Rows must stand in the order of TCasSetting, since the enum value is the index; a row left out
// would shift the later ones and leave null pointers at the end.
const TRow kRows[kCasSettingCount] = {
    IntRow<giac::angle_mode>(),
    IntRow<giac::scientific_format>(),
    {[] { return double(giac::decimal_digits(CalculatorContext())); },
     [](double v) { giac::decimal_digits(int(v), CalculatorContext()); }},
    IntRow<giac::integer_format>(),
    FlagRow<giac::integer_mode, giac::integer_mode>(),
    FlagRow<giac::approx_mode, giac::approx_mode>(),
    FlagRow<giac::complex_variables, giac::complex_variables>(),
    FlagRow<giac::withsqrt, giac::withsqrt>(),
    FlagRow<giac::complex_mode, giac::complex_mode>(),
    FlagRow<giac::all_trig_sol, giac::all_trig_sol>(),
    FlagRow<giac::increasing_power, giac::increasing_power>(),
    {[] { return double(giac::eval_level(CalculatorContext())); },
     [](double v) {
       // The getter reads the context's level alone, while a write changes the engine's default
       // too.
       giac::eval_level(CalculatorContext()) = int(v);
       giac::DEFAULT_EVAL_LEVEL = int(v);
     }},
    IntRow<giac::prog_eval_level_val>(),
    GlobalRow<&giac::MAX_RECURSION_LEVEL>(),
    RealRow<giac::epsilon>(),
    RealRow<giac::proba_epsilon>(),
    GlobalRow<&giac::NEWTON_DEFAULT_ITERATION>(),
};

}  // namespace

double CasSetting(TCasSetting setting) { return setting >= 0 && setting < kCasSettingCount ? kRows[setting].get() : 0; }

void SetCasSetting(TCasSetting setting, double value) {
  if (setting >= 0 && setting < kCasSettingCount) kRows[setting].set(value);
}
