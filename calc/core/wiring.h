// The calculator's wiring: every record a lower layer publishes for the calculator, filled when the
// calculator is built and cleared when it goes. docs/architecture.md lists the same fields.
#pragma once

class CCalc;

class CCalcWiring {
 public:
  // Publishes calc (Calc, CalcState, CalcServices, RandomState, its soft-key bar and command line)
  // and fills every hook record; on the firmware thread, before the first evaluation.
  explicit CCalcWiring(CCalc &calc);
  // Clears every field the constructor filled, unless a calculator built later has taken them over.
  ~CCalcWiring();
  // Ends the windows of the views above the core that belong to this calculator's run (the
  // first-start wizard), first thing when the calculator goes.
  void EndViews();
  CCalcWiring(const CCalcWiring &) = delete;
  CCalcWiring &operator=(const CCalcWiring &) = delete;

  // One row per field the wiring fills: its name as docs/architecture.md gives it, and whether
  // it is filled now.
  struct TField {
    const char *name;
    bool (*filled)();
  };
  static const TField Fields[];
  static const long FieldCount;

 private:
  CCalc &calc;
};
