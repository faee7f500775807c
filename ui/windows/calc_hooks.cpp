#include "ui/windows/calc_hooks.h"

#include "ui/windows/calc_settings.h"

TCalcHooks CalcHooks = {};
