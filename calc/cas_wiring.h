// The hook records through which lower layers reach the CAS bridge, and the bridge the terminal.
#pragma once

// Installs MatrixCas, CasCommands and CasTerminal; part of InstallPublishedHooks.
void InstallCasHooks();
// Installs the CAS's part of programs and expressions: the CAS parse (CasParseLink) and with it
// the parse of program files' CAS sections, their evaluation (AppCore), the CAS derivative of the
// numeric services and the CAS program debugger's host; part of InstallCasHooks.
void InstallCasProgramHooks();
