// Pieces shared by the program structure handlers.
#pragma once

#include <cstdint>

#include "builtins/compare_internal.h"
#include "builtins/prog.h"
#include "decimal/zqreal.h"
#include "objects/eval/evalteller.h"

// The value of a condition, a loop bound or a step: a real as it is, a complex whose imaginary
// part is a non-negative zero as its real part, an integer by the signedness of its word. False
// for every other object.
bool ProgConditionValue(const TZQObj *o, zqreal *out);

// Loop-control signals: fresh code-66 errors whose length word carries a signed 24-bit level in
// its low 24 bits (negative for BREAK, positive for CONTINUE); the top 8 bits belong to the error.
// Level 0 is a plain stop (KILL, the ON key) that neither a loop nor IFERR absorbs.
TZQObj *ProgNewSignal(long level);
// The level of a code-66 error; 0 for any other object.
long ProgSignalLevel(const TZQObj *error);
// Whether the error is a plain stop: code 66 with level 0.
bool ProgIsStop(const TZQObj *error);

// What a loop does with the error it is re-entered with.
enum TProgAbsorb { ProgPassOn, ProgLoopEnds, ProgLoopContinues };
// Loop-signal absorption: a signal for this loop (level -1 BREAK, 1 CONTINUE) is taken; a signal
// for an outer loop has its level moved one step towards 0 and goes on. Anything else goes on
// unchanged, and so does everything when the error did not come from the loop's body.
TProgAbsorb ProgAbsorb(TZQObj *error, bool insideBody);

// The frame of the running handler (the environment's newest frame), or null without one.
inline TEvalFrame *ProgFrame(const EvalTeller &t) { return t.env != nullptr ? t.env->top : nullptr; }
// Whether RETURN abandoned the frame: it ends with the value that arrives next.
inline bool ProgAbandoned(const TEvalFrame *f) { return (f->state & EvalStateFinishing) != 0; }
// The value in the result slot, handed over to the handler.
inline TZQObj *ProgTakeResult(EvalTeller &t) { return *t.Result(); }
