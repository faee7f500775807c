// The one place where the calculator installs the hook records that lower layers publish, so that
// their calls upward reach the layers above them. docs/architecture.md lists every record.
#pragma once

class CCalc;

// Fills every published hook record whose answer is built; run once at start-up, on the firmware
// thread, before the first evaluation.
void InstallPublishedHooks();

// Empties the records InstallPublishedHooks filled that answer through the app framework and the
// calculator's state, when the calculator goes.
void WithdrawPublishedHooks();

// Fills the records that answer through the calculator object itself (CalcHooks, AppCore) when
// the calculator is created, and empties them when it goes.
void InstallCalcHooks(CCalc *calc);
void WithdrawCalcHooks(CCalc *calc);
