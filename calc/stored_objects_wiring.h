// The notes and programs behind the HVars, Notes and Programs rows.
#pragma once

void InstallStoredObjectsRecords();
void ClearStoredObjectsRecords();
// Destroys the program at index (0-based) and closes the gap in the list; its file stays (callers
// removing a program for good call CProgram::Delete first).
void DeleteProgramAt(long index);
