// The CAS Home state: the CAS history (entries and results as CAS values, newest first), the CAS
// answer that the engine's Ans reads, the CAS entry number, and their state file
// "cas.zqsettings", which also keeps the CAS variables.
//
// The state is loaded once, the first time anything needs it (the CAS view, the lists of stored
// objects, the first CAS evaluation), and written when the calculator saves its state. The
// engine's binary archives in the file are read only when the file is the one this calculator
// wrote last (its seal matches); any other file loads as foreign, without its CAS values. A file
// that fails to load leaves the state as it was.
#pragma once

#include <cstdint>

#include "cas/value/casvalue.h"
#include "objects/eval/calc_state.h"

class CPersistenceStream;

inline constexpr const wchar_t *CasStateFileName = L"cas.zqsettings";

// ---- The history ------------------------------------------------------------------------------

// Items in the history; -1 while the state is not loaded.
long CasHistoryCount();
// Item n's value and property (n from 0, the newest); null when out of range.
const TCasValue *CasHistoryValue(long n);
TStackProperty *CasHistoryProperty(long n);
// Pushes a copy of value with the tag and pan 0; at 128 items the oldest is dropped.
void CasHistoryPush(const TCasValue *value, uint32_t tag);
// Removes item n; false when out of range.
bool CasHistoryRemove(long n);
// Empties the history; the entry number and the answer stay.
void CasHistoryClear();
// The entry number: -1 until recomputed from the history's tags (CasEntryNumberRecompute).
long &CasEntryNumber();
void CasEntryNumberRecompute();
// A new entry and its result: the entry number grows, the entry is pushed with number x 8 and the
// result with number x 8 + 1; the result becomes the answer. With a null entry only the result is
// pushed, in the newest group.
void CasPushEntry(const TCasValue *entry, const TCasValue *result);
// The answer the engine's Ans reads (cas/answer.cpp).
const TCasValue *CasAnswer();
// Bytes the history takes for the memory manager: while not loaded the size of the state file,
// else the sum of the archive sizes of its values.
long CasHistoryBytes();

// ---- Loading and saving -----------------------------------------------------------------------

// Marks the state as not loaded, its history emptied and the entry number unset (a new
// calculator, a soft reboot). The next CasStateLoad reads the file.
void CasStateForget();
// Loads the state file once: nothing when the state is loaded or being loaded. A missing or
// failing file leaves an empty history. True when the file was read.
bool CasStateLoad();
// The same from a stream, for the file's reader and its fuzz target: own tells whether the bytes
// are this calculator's own file. False, the state unchanged, when the bytes do not load.
bool CasStateLoadFrom(CPersistenceStream &stream, bool own);
// The file's bytes for the current state (malloc'ed, *size their count); null when nothing is to
// be written: the state was never loaded, or the writer failed.
unsigned char *CasStateImage(long *size);
// The seal of a state file's bytes, keyed by this installation (runtime/platform_seal.h): the
// calculator keeps the seal of the file it wrote last (in its settings file) and reads the
// engine's archives only from a file whose bytes give it. A backup carries both files but not the
// key, so a restored state file loads as foreign. 0 (no key) matches nothing.
uint64_t CasStateSealOf(const unsigned char *bytes, long size);
uint64_t &CasStateSeal();
