// The hook records the CAS bridge fills by itself, needing no part above it: the matrix and
// evaluation commands, the names the CAS binds and calls, and symbolic derivatives. The
// calculator's wiring installs them with the records that reach the calculator (calc/cas_wiring.h);
// the tests of the bridge install them over a plain calculator state.
#pragma once

// Fills MatrixCas, CasCommands, EvalHooks.casNameBinder and EvalHooks.numserv.casDerivative;
// ClearCasBridgeRecords empties the same fields.
void InstallCasBridgeRecords();
void ClearCasBridgeRecords();
