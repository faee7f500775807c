#include "ui/windows/calc_hooks.h"

TCalcHooks CalcHooks = {0, {0}, {0}, -1, kViewSymb, {nullptr, nullptr, nullptr}, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr};
