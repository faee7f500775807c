// Publication of the calculator object.
#include "calc/calc.h"

CCalc *Calc = nullptr;

CCalc::CCalc() {
  CalcServices = &services;
  CalcState = this;
  Calc = this;
}

CCalc::~CCalc() {
  if (Calc == this) Calc = nullptr;
  if (CalcState == this) CalcState = nullptr;
  if (CalcServices == &services) CalcServices = nullptr;
}
