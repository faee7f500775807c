// Loop bodies compiled to register code.
//
// A body whose statements all store real arithmetic (+, -, * of locals and real literals) into
// locals is turned into a short code over registers, one register per local it uses, each bound
// to the local's value slot once. An iteration loads the registers it reads, runs the code and
// writes the registers back only when every step gave a value, reusing a real the slot alone
// holds. Anything the code does not model (a value that is not a real, a failed operation) makes
// the iteration give up before it changed anything: the evaluator then runs that iteration from
// the tree, which gives the very same values, errors and error texts.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/eval/eval.h"

// Whether loops run compiled bodies; the tree alone runs them when false (the differential test
// runs every program both ways).
extern bool ProgCompiledLoops;

// A value of the code: the result as computed; the next operation reads it as it would be read
// back from the object that would hold it, which is the same value for a value taken from an
// object (read), and is worked out only when needed for a computed one.
struct TProgValue {
  zqreal raw;
  bool dms;
  bool read;
};

// One instruction: push a register or a constant, or combine the two topmost values.
enum TProgOp : uint8_t {
  ProgOpRegister,
  ProgOpConstant,
  ProgOpAdd,
  ProgOpSubtract,
  ProgOpMultiply,
};
struct TProgInstruction {
  TProgOp op;
  uint8_t index;  // register or constant
};

struct TProgBody {
  static constexpr int MaxRegisters = 16;
  static constexpr int MaxConstants = 16;
  static constexpr int MaxCode = 96;
  static constexpr int MaxStatements = 32;
  static constexpr int MaxDepth = 16;
  static constexpr uint8_t NoTarget = 0xFF;

  TZQObj **slots[MaxRegisters];
  uint32_t readMask;  // registers whose value the code reads
  int registerCount;
  TProgValue constants[MaxConstants];
  int constantCount;
  TProgInstruction code[MaxCode];
  int codeCount;
  // Statement i runs code[statementEnd[i - 1] .. statementEnd[i]) and stores into register
  // target[i], or keeps its value only (NoTarget).
  uint16_t statementEnd[MaxStatements];
  uint8_t target[MaxStatements];
  int statementCount;
};

// The value of a real object as arithmetic reads it.
TProgValue ProgValueOf(const TZQObj *real);
void ProgLoad(const TZQObj *real, TProgValue *value);
// a op b as the operator's row computes it for two reals; false when that gives an error.
bool ProgCombine(TProgOp op, const TProgValue &a, const TProgValue &b, TProgValue *out);

// Compiles the block: false when a statement is outside what the code models, or the exam mode
// refuses one of its operations or the reading of locals.
bool ProgBodyCompile(TEvaluationEnvironment *env, const TZQObj *block, TProgBody *body);

// What one iteration did.
enum TProgRun {
  ProgRunDone,    // the locals hold the new values
  ProgRunTree,    // nothing changed: the tree must run this iteration
  ProgRunFailed,  // a store ran out of memory: *failed holds the error
};
// Runs one iteration; *last receives the value of the last statement when it stores nothing.
TProgRun ProgBodyRun(const TProgBody &body, TProgValue *last, TZQObj **failed);
// The local that holds the body's value after an iteration (the last statement stores into it),
// or null.
TZQObj **ProgBodyValueSlot(const TProgBody &body);
// The body's value after an iteration whose last statement gave last: the object in the value
// slot, a new real for a last statement that stores nothing, the static 0 for an empty body.
TZQObj *ProgBodyValue(const TProgBody &body, const TProgValue &last);

// Stores the real (normalised, not NaN) into the slot as storing NewReal(value, dms ? 2 : 0)
// would, writing it into the slot's own real when nothing else holds that one; the stored
// object, or the error when memory runs out.
TZQObj *ProgPutReal(TZQObj **slot, const zqreal *value, bool dms);
