// Publication of the calculator object.
#include "calc/calc.h"

#include "calc/wiring.h"

// Constructing the calculator fills the global pointers with its parts; destroying it clears only
// those that still point at this object.
CCalc *Calc = nullptr;

CCalc::CCalc() {
  InstallPublishedHooks();
  CalcServices = &services;
  CalcState = this;
  RandomState = &randomState;
  Calc = this;
}

CCalc::~CCalc() {
  if (Calc == this) Calc = nullptr;
  if (CalcState == this) CalcState = nullptr;
  if (RandomState == &randomState) RandomState = nullptr;
  if (CalcServices == &services) CalcServices = nullptr;
}
