// The notes and programs behind the HVars, Notes and Programs rows.
#pragma once

void InstallStoredObjectsRecords();
void ClearStoredObjectsRecords();
