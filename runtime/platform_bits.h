// The persistent bits: one integer that survives a crash of the emulator, kept in the shell's
// settings store under "PermanentBits". The calculator's start-up gives it meaning: 3 marks an
// initialisation that did not finish, 4 a run that never reached its first idle pass, 0 a clean run.
#pragma once

// The stored integer. A missing store, a missing key or a value that is no integer (the shell's
// settings lost or damaged) reads as 0: nothing is known to have gone wrong, so the calculator
// loads its own state files, which hold the user's work.
long PermanentBitRead();

// Stores the value as a 32-bit integer.
void PermanentBitWrite(long value);
