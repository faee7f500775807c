// The calculator object: the one owner of the calculator's state.
//
// Exactly one instance exists while the firmware runs; it is published in Calc, its state in
// CalcState (for the language), its random state in RandomState and its services record in
// CalcServices (for the platform layer).
#pragma once

#include "builtins/random.h"
#include "objects/eval/calc_state.h"

class CCalc : public CCalcState {
 public:
  // A calculator with the default settings and variables, published in Calc, CalcState and
  // CalcServices, with every published hook record installed.
  CCalc();
  // Withdraws the publications; the state then releases every variable.
  ~CCalc();

  // The state of the random commands, published in RandomState.
  TRandomState randomState{};
};

// The calculator, or null while none exists.
extern CCalc *Calc;
