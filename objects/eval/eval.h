// The evaluator: one loop over an explicit stack of frames.
//
// Evaluating a call pushes a frame that holds its arguments; they are evaluated one by one into
// the frame, then the row's handler is called with the frame's slots, and the result travels back
// to the frame below. Handlers of loops, conditionals and other program structures do not call the
// evaluator: they return a continuation (kind 13) that designates an object, which the loop
// evaluates while the call's frame stays in place, and call the handler again with the value.
// Deep programs therefore use frame memory, never the host stack; the ON key can stop any step;
// errors unwind frame by frame to the nearest catching row.
#pragma once

#include <cstdint>

#include "objects/core/object.h"
#include "objects/core/vardef.h"

class CProgram;

inline constexpr uint32_t EvalEnvironmentMarker = 0xECF273A8u;
// Frame memory grows in steps of this many 4-byte units.
inline constexpr long EvalStackStep = 512;
// A program function is not entered while the frame memory in use exceeds this many units (2 MB,
// some ten thousand levels of recursion): a runaway recursion ends with ERRecursionLimit instead
// of taking all memory, and no object comes to be held by more frames than its 16-bit count holds.
inline constexpr int64_t EvalProgramFrameLimit = int64_t(1) << 19;
// The argument cursor of a frame has 5 bits: a call may carry at most this many arguments.
inline constexpr long EvalMaxArgs = 31;

// Bits of a call frame's state byte.
enum : uint8_t {
  EvalStateCursor = 0x1F,     // index of the next argument to evaluate
  EvalStateFinishing = 0x20,  // the next value arriving in the frame ends the call
};

// Bits of a call frame's marks.
enum : uint32_t {
  // The handler asked for an evaluation; the value goes to the result slot and the handler is
  // called again.
  EvalMarkRequest = 0x1,
};

// Bits of the environment's flags.
enum : uint8_t {
  EvalFlagDebugStop = 0x01,      // the debugger's Stop was chosen
  EvalFlagDeclarations = 0x02,   // evaluating a program's top-level declarations
  EvalFlagCallerMark = 0x04,     // cleared together with EvalFlagDeclarations
  EvalFlagDebugCompound = 0x08,  // the statement shown by the debugger holds statements of its own
  EvalFlagOnWasDown = 0x10,      // the ON key was already down: ignored until released
  EvalFlagInterrupted = 0x20,    // the ON key interrupted the evaluation
  EvalFlagApproximate = 0x40,    // the apps' numeric evaluator asks CAS calls for approximate answers
  EvalFlagAccelerated = 0x80,    // an app evaluates a formula fast: drawing and waiting commands do nothing
};

// One frame: a 32-byte header and its slots, starting on a 16-byte boundary of the frame memory.
// Call frames have the argument slots, then the environment slot (set while the handler runs),
// then the result slot that receives the value a handler asked for. Unit frames hold the unit's
// value in slot 0, block frames the value of the last statement.
struct TEvalFrame {
  // (this frame's address - previous frame's address) / 2, 0 for the first frame; bit 0 set marks
  // a barrier that a nested evaluation does not unwind past.
  int32_t link;
  uint32_t slotCount;
  TZQObj *object;        // the call, unit, block or list mapping (one reference)
  uint8_t state;         // calls and units: EvalState* bits
  uint8_t handlerState;  // free for the row's handler; 0 when the frame is pushed
  uint16_t counter;      // free for the row's handler
  uint32_t extra;        // calls: EvalMark* bits; blocks: index of the next statement
  union {
    const TZQVarFuncDef *row;  // calls: the row in use
    CProgram *program;         // blocks: the program the block belongs to, or null
  };

  TZQObj **Slots() { return reinterpret_cast<TZQObj **>(this + 1); }
  // Calls: the argument count.
  long ArgCount() const { return long(slotCount) - 2; }
  // The bytes the frame occupies, a multiple of 16.
  long Bytes() const { return long((sizeof(TEvalFrame) + 8 * slotCount + 15) & ~size_t(15)); }
};
static_assert(sizeof(TEvalFrame) == 32, "a frame header is 32 bytes");

struct TEvaluationEnvironment {
  uint32_t marker;
  uint8_t flags;
  uint32_t *stack;   // frame memory, malloc'd
  TEvalFrame *top;   // the newest frame, null when none
  int64_t capacity;  // in 4-byte units
  int64_t used;      // in 4-byte units
  // The continuation a handler returns through EvalTeller (count 1, never heap-owned).
  TZQObj::SContinuation continuation;
  TZQObj *lastError;  // the error most recently handed to a catching row (one reference)
  uint64_t handlerWords[5];
  // Program debugger: while stepFlag is set the debugger stops before the next statement of any
  // block; reaching the statement slot runTo sets it; resume ends the debugger's nested main loop.
  uint8_t stepFlag;
  uint8_t resume;
  TZQObj *const *runTo;
  void *debugWindow;  // the debugger's window while it is shown, owned by the window system
  void *debugState;   // what the debugger keeps from one stop to the next, freed by its release hook
  // Where local names were last found. The locals a name can see change only when a block frame
  // gains or loses a local table or becomes a program's frame, and such changes count up
  // localsEpoch: an entry of an older epoch is stale.
  struct TLocalHit {
    const wchar_t *name;       // the name looked up (the text of an identifier)
    const wchar_t *localName;  // the local's own name, in its table
    TZQObj **slot;             // the local's value slot
    uint32_t epoch;
  };
  static constexpr int LocalHitBits = 5;
  static constexpr int LocalHitCount = 1 << LocalHitBits;
  uint32_t localsEpoch;
  TLocalHit localHits[LocalHitCount];
  // The last run of frames that hold no names (calls, units, list mappings) that a name lookup
  // stepped over: from the frame at skipFrom - 1 outwards to the frame at skipTo - 1, in 4-byte
  // units from the start of the frame memory (0: none; skipTo 0: no frame lies below the run).
  // Every lookup from above crosses the run in one step, so that a deep nest of calls costs each
  // lookup the same. Popping the frame at skipFrom - 1 or a change of the visible locals forgets it.
  int64_t skipFrom;
  int64_t skipTo;

  // Prepares an empty environment of EvalStackStep units; false when memory runs out.
  bool init();
  // Pushes a frame for obj with n argument slots (plus the environment and result slots), the
  // first n copied from slots when it is given (one reference each), the rest the static 0.
  // False, after Delete, when memory runs out.
  bool NewFrame(TZQObj *obj, long n, TZQObj *const *slots);
  // Pops the top frame, releasing what it holds but keeping keep alive. True when a frame remains
  // and it is not a barrier; a barrier itself is never popped.
  bool DelFrame(const TZQObj *keep);
  // Reserves units more at the end of the used area; false when memory runs out.
  bool GainMem(long units);
  // Pops every frame, clears the declaration bits and releases lastError; the memory stays.
  void Clean();
  // Clean, then frees the frame memory.
  void Delete();
  // The frame below f, or null.
  static TEvalFrame *Previous(TEvalFrame *f);
  // Forgets where local names were found: the local tables of a frame changed.
  void LocalsChanged() {
    ++localsEpoch;
    skipFrom = 0;
  }
  // The entry of localHits for name.
  TLocalHit &LocalHit(const wchar_t *name) {
    // Identifiers lie at multiples of 16 bytes: a multiplicative hash spreads them over the entries.
    const uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(name)) * 0x9E3779B97F4A7C15ull;
    return localHits[h >> (64 - LocalHitBits)];
  }
};

// Evaluates obj in env and returns the result (its count unchanged: the caller takes its own
// reference).
TZQObj *SubEval(const TZQObj *obj, TEvaluationEnvironment *env);
// Evaluates obj in a fresh environment: null gives ERInvalidInput; objects other than calls, units and
// blocks are returned as they are. With debug the debugger stops before the first statement.
TZQObj *EvalObject(const TZQObj *obj, bool debug = false);
// Runs a user function of a program on n argument values in a fresh evaluation (ERNone for a
// null function); the calculator's pending error texts are cleared first. With debug the call runs
// under DEBUG, so that the debugger opens before the function's first statement.
TZQObj *EvalUserFnc(const TZQObj *function, CProgram *program, TZQObj *const *args, long n, bool debug = false);
// Evaluates the top-level declarations of a compiled program (its statements that are calls),
// each with the program's block frame below it; the first statement that gave an error, or null.
const TZQObj *EvalProgramDeclarations(CProgram *program);
// Evaluate handler of the rows that stand for program functions: param is the program, helpId
// the user function. The call's frame becomes the function's block frame with the arguments as
// its first local table; 24 when the argument count differs from the parameter count.
TZQObj *ProgramFunctionEval(const TZQVarFuncDef *row, const TZQObj **args, long n);

// The display name of a program for the same message; installed by the app framework.
using TEvalProgramName = const wchar_t *(*)(CProgram *program);

// ---- Program debugger ------------------------------------------------------------------------

// The statement before which the debugger stops.
struct TEvalDebugPoint {
  long index;  // its index in its block
  const TZQObj *block;
  const TZQObj *statement;
  const wchar_t *statementText;  // the statement printed
  const wchar_t *functionText;   // "program.function" when the block is a function body, or null
  CProgram *program;             // that function's program, or null
};

// Shows the debugger for the point and runs the calculator's main loop until env->resume is set
// (by one of the actions below). Installed by the window system; while null the debugger shows
// nothing and the statements run on.
using TEvalDebugSession = void (*)(TEvaluationEnvironment *env, const TEvalDebugPoint *point);

// The debugger's actions. Step stops again before the next statement, inside compound statements
// too; Skip stops again when the current block moves on (inside the statement only when it is
// compound); Cont runs to the end (or to runTo); Stop ends the evaluation with ERUserBreak.
void EvalDebugStep(TEvaluationEnvironment *env);
void EvalDebugSkip(TEvaluationEnvironment *env);
void EvalDebugCont(TEvaluationEnvironment *env);
void EvalDebugStop(TEvaluationEnvironment *env);

// Frees an environment's debugState when the environment is deleted; installed with the session.
using TEvalDebugRelease = void (*)(void *state);

// What the program debugger installs: its session and the release of its watch state.
struct TEvalDebugHooks {
  TEvalDebugSession session;
  TEvalDebugRelease release;
};

// Evaluates obj while the debugger holds env paused, seeing the paused program's local names, and
// returns the result (its count unchanged). The paused frames stay as they were, and no
// statement of obj stops in the debugger.
TZQObj *EvalDebugEvaluate(TEvaluationEnvironment *env, const TZQObj *obj);

// Evaluates obj in env on top of the frames of an evaluation that waits in a nested main loop,
// seeing the waiting program's local names, and returns the result (its count unchanged). The
// evaluation ends at a barrier above the waiting frames, which stay as they were, whatever obj
// does (an error, RETURN or KILL included). Without a block frame in env, a fresh evaluation.
TZQObj *EvalOnPausedFrames(TEvaluationEnvironment *env, const TZQObj *obj);
