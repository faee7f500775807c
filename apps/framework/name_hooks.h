// Installs the app framework's answers for the name resolution.
#pragma once

// Points NameHost at the app framework's CApp and CProgram.
void AppFrameworkInstallNameHost();
