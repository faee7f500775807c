// The calculator's wiring: every record a lower layer publishes for the calculator, filled when the
// calculator is built and cleared when it goes. docs/architecture.md lists the same fields.
#pragma once

class CCalc;

class CCalcWiring {
 public:
  // Publishes calc (Calc, CalcState, CalcServices, its soft-key bar and command line)
  // and fills every hook record, walking the table; on the firmware thread, before the first
  // evaluation.
  explicit CCalcWiring(CCalc &calc);
  // Empties every row the constructor filled, unless a calculator built later has taken them over.
  ~CCalcWiring();
  // Ends the windows of the views above the core that belong to this calculator's run (the
  // first-start wizard), first thing when the calculator goes.
  void EndViews();
  CCalcWiring(const CCalcWiring &) = delete;
  CCalcWiring &operator=(const CCalcWiring &) = delete;

  // One row per record (or part of one) the wiring fills: its name as docs/architecture.md gives
  // it, how it is filled for a calculator and how it is emptied (null: the record stays filled for
  // the program's life). The constructor fills the rows in order, the destructor empties them in
  // the reverse order.
  struct TRow {
    const char *name;
    void (*install)(CCalc &calc);
    void (*clear)(CCalc &calc);
  };
  static const TRow *const Table;
  static const long TableSize;
  // Walks rows as the constructor and the destructor do (the tests walk tables of their own).
  static void Install(const TRow *rows, long count, CCalc &calc);
  static void Clear(const TRow *rows, long count, CCalc &calc);

 private:
  CCalc &calc;
};
