// Installs the app framework's answers for the name resolution.
#pragma once

// Points NameHost at the app framework's CApp and CProgram, and fills the handlers of the rows made
// for an app's own variables and the program name of error messages.
void AppFrameworkInstallNameHost();
