// The CAS answer: the last result of the CAS view, which the engine's Ans command reads.
#pragma once

#include "cas/value/casvalue.h"

// Makes a copy of value the CAS answer; the CAS view calls it after every entry.
void CasSetAnswer(const TCasValue *value);
// The CAS answer as the engine reads it.
const TCasValue *CasAnswer();
