// The hook records through which lower layers reach the CAS bridge, and the bridge the terminal.
#pragma once

// Installs MatrixCas, CasCommands and CasTerminal; part of InstallPublishedHooks.
void InstallCasHooks();
