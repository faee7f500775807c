// The CAS bridge's part of the calculator's wiring (CCalcWiring).
#pragma once

// Fills MatrixCas, CasCommands, CasTerminal, CasModeHost, CasNameBinder, CasNameEvaluate,
// CasSectionParser, AppCore.evalCasSection, NumservHooks.casDerivative and CasDebugHost;
// ClearCasRecords empties the same fields.
void InstallCasRecords();
void ClearCasRecords();
