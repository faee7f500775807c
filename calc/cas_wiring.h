// The CAS bridge's part of the calculator's wiring (CCalcWiring).
#pragma once

// Fills MatrixCas, CasCommands, CasTerminal, CasModeHost, EvalHooks.casNameBinder,
// EvalHooks.language.casSectionParser, AppCore.evalCasSection, EvalHooks.numserv.casDerivative and CasDebugHost;
// ClearCasRecords empties the same fields.
void InstallCasRecords();
void ClearCasRecords();
