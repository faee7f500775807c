// The calculator's modes inside the CAS: what the bridge pushes into the engine's contexts after a
// mode change, and what the engine's Home setting commands (HFormat, HDigits, HAngle, HComplex,
// HLanguage) ask of the calculator.
#pragma once

// What the setting commands ask of the calculator after a change; the calculator lies above the
// bridge and publishes it. A null field is skipped.
struct TCasModeHost {
  void (*updateModes)();          // the calculator's modes brought up to date (and pushed back here)
  void (*invalidateHomeStack)();  // the Home history laid out again
  // The CAS simplification setting, which the calculator owns: 0 none, 1 the engine's "regroup",
  // 2 its "simplify". The CAS view's evaluations ask it each time.
  long (*simplification)();
};
// Null until the calculator installs it.
extern const TCasModeHost *CasModeHost;

// The engine's mode number of this calculator family; the calculator's contexts hold its negative.
inline constexpr int CasCalculatorMode = 38;
// The engine's own language in the calculator's contexts; the messages the user reads follow the
// calculator's language through the message table all the same.
inline constexpr int CasEngineLanguage = 2;

// Pushes the effective angle mode (0 radians, 1 degrees, 2 grads), the calculator mode and the
// engine's language into the calculator's context and the engine's global one; with a plot window
// (x minimum, x maximum, y minimum, y maximum) also the engine's plot and window ranges.
void CasPushModes(long angleMode, const double *plotWindow);

// The x range over which the engine samples function plots, and its change.
void CasPlotXRange(double *xmin, double *xmax);
void CasSetPlotXRange(double xmin, double xmax);
