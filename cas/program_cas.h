// The evaluation of a program's CAS section.
#pragma once

#include "cas/value/casvalue.h"

struct TZQObj;

// Evaluates a program's CAS section (a CAS object) once, at level 1, in the calculator's CAS
// context, behind the bridge's refused commands, its output in the terminal; the value is
// dropped. False when the object holds no CAS value or the evaluation gave the engine's error.
bool CasEvaluateSection(const TZQObj *section);
