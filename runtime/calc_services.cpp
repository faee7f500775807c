#include "runtime/calc_services.h"

TCalcServices *CalcServices = nullptr;
