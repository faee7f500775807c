// The hook records through which lower layers reach the CAS bridge, and the bridge the terminal.
#pragma once

// Installs MatrixCas, CasCommands and CasTerminal; part of InstallPublishedHooks.
void InstallCasHooks();
// Installs CasModeHost, CalcModesLink, CasParseLink, CasNameBinder and CasNameEvaluate; part of
// InstallPublishedHooks.
void InstallCasModeAndNameHooks();
