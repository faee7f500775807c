// The calculator's state as the language sees it, for the tests of the language: the settings,
// modes and variables of a fresh calculator with the random state, published while the object
// lives in CalcState and CalcServices as the calculator object publishes its own.
// Nothing above the language (views, apps, the CAS, the windows) takes part.
#pragma once

#include "objects/eval/calc_state.h"
#include "runtime/calc_services.h"

class CTestCalcState : public CCalcState {
 public:
  CTestCalcState() {
    CalcState = this;
    CalcServices = &services;
  }
  ~CTestCalcState() override {
    if (CalcServices == &services) CalcServices = nullptr;
    if (CalcState == this) CalcState = nullptr;
  }
};
