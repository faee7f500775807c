// The input and output commands' part of the calculator's wiring (CCalcWiring).
#pragma once

// Fills BuiltinsHooks.programIO (the message queue, sleeping, the stop flag, the terminal, message boxes);
// ClearProgramIORecords empties it.
void InstallProgramIORecords();
void ClearProgramIORecords();
