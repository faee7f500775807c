#include "runtime/calc_services.h"

#include "runtime/resfile_internal.h"

TCalcServices *CalcServices = nullptr;

void PublishCalcServices(TCalcServices *services) {
  CResourceLockGuard guard;
  CalcServices = services;
}
