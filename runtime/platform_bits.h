// The persistent bits: one integer that survives a crash of the emulator, kept in the shell's
// settings store under "PermanentBits". The calculator's start-up gives it meaning: 4 asks for a
// factory reset, 3 marks an initialisation that did not finish, 0 a clean run.
#pragma once

// The stored integer; 4 when the key is missing or does not hold an integer.
long PermanentBitRead();

// Stores the value as a 32-bit integer.
void PermanentBitWrite(long value);
