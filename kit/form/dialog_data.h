// Installs the app framework's answers for the dialogs' value porters.
#pragma once

// Points DialogHooks.appData at the current app: its data record (loaded on demand), its type's default
// data, its changed marks and its display name.
void AppFrameworkInstallDialogData();
