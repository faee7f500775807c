// The hook records through which lower layers reach the CAS bridge, and the bridge the terminal.
#pragma once

// Installs MatrixCas, CasCommands and CasTerminal; part of InstallPublishedHooks.
void InstallCasHooks();
// Installs CasModeHost, CalcModesLink, CasParseLink, CasNameBinder and CasNameEvaluate; part of
// InstallPublishedHooks.
void InstallCasModeAndNameHooks();
// Installs the CAS's part of programs and expressions: the parse and evaluation of program files'
// CAS sections (CasSectionParser, AppCore), the CAS value of the numeric services and the CAS
// program debugger's host; part of InstallCasHooks.
void InstallCasProgramHooks();
