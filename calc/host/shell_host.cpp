// The shell's calls on the calculator, each the calculator's own.
#include "calc/host/shell_host.h"

#include "calc/core/calc.h"

// Forwards the shell's calls to the calculator so that the shell can work with CCalc as an
// incomplete type; the object HostMakeCalc returns is the caller's until HostEndCalc deletes it.
CCalc *HostMakeCalc() { return new CCalc; }

void HostRunCalc(CCalc *calc) { calc->run(); }

void HostEndCalc(CCalc *calc) { delete calc; }

CCalc *HostCalc() { return Calc; }

void HostUpkeep(CCalc *calc) { calc->upKeep(); }

// Other bits of the plan word don't affect the answer.
bool HostLedPlanActive(const CCalc *calc) { return (calc->ledPlan.load() & CCalc::kLedPlanActive) != 0; }

bool HostSaveThenStop(CCalc *calc, unsigned timeoutMs) { return calc->SaveThenStop(timeoutMs); }

bool HostSetPendingCallback(CCalc *calc, THostCallback callback, uintptr_t argument) {
  return calc->SetPendingCallback(callback, argument);
}

void HostClearPendingCallback(CCalc *calc, THostCallback callback) { calc->ClearPendingCallback(callback); }

wchar_t *HostCurrentText(CCalc *calc, long mode) { return calc->GetCurrentText(mode); }
