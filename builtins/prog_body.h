// Loop bodies compiled to register code.
//
// A body whose statements all store real arithmetic (+, -, * of locals and real literals) into
// locals is turned into a short code over registers, one register per local it uses, each bound
// to the local's value slot. The registers are loaded from the locals once, when a loop starts
// running the code, and stay in the registers across its iterations: nothing but the code reads
// or writes those locals meanwhile, so they are written back only when the loop stops running
// the code (it ends, fails, hands an iteration to the tree or sees the ON key). An iteration
// changes the registers only when every step gave a value, so anything the code does not model (a
// failed operation) makes the iteration give up before it changed anything: the locals are
// written back and the evaluator runs that iteration from the tree, which gives the very same
// values, errors and error texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decimal/zqreal.h"
#include "objects/eval/eval.h"

// Whether loops run compiled bodies (at start they do); the tree alone runs them when switched
// off (the differential test runs every program both ways).
bool ProgCompiledLoops();
void SetProgCompiledLoops(bool on);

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
  uint32_t readMask;  // registers whose value the code (or the loop, for its variable) reads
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

// The record of the value with a count of 0 and the type byte given, written as two whole words.
// The arithmetic writes its results field by field: reading the fields one by one takes them
// straight from those writes, and the next whole-record read of the copy from the two word
// writes, where a whole-record read of the fields' writes would wait for them to reach memory.
inline zqreal ProgRecord(const zqreal &value, uint8_t type) {
  static_assert(offsetof(zqreal, type) == 2 && offsetof(zqreal, kind) == 3 && offsetof(zqreal, exp) == 4 &&
                    offsetof(zqreal, mant) == 8,
                "the record's first word is the count, type, kind and exponent, the second the mantissa");
  const uint64_t words[2] = {
      uint64_t(type) << 16 | uint64_t(uint8_t(value.kind)) << 24 | uint64_t(uint32_t(value.exp)) << 32, value.mant};
  zqreal record;
  memcpy(&record, words, sizeof record);
  return record;
}

// The value of a real object as arithmetic reads it.
TProgValue ProgValueOf(const TZQObj *real);
void ProgLoad(const TZQObj *real, TProgValue *value);
// a op b as the operator's row computes it for two reals; false when that gives an error.
bool ProgCombine(TProgOp op, const TProgValue &a, const TProgValue &b, TProgValue *out);

// Compiles the block: false when a statement is outside what the code models, or the exam mode
// refuses one of its operations or the reading of locals.
bool ProgBodyCompile(TEvaluationEnvironment *env, const TZQObj *block, TProgBody *body);

// Binds the slot (a loop's variable) to a register the loop reads: its index, or -1 when there is
// no room left.
int ProgBodyBind(TProgBody *body, TZQObj **slot);

// The registers of a body between its iterations.
struct TProgRegisters {
  // A value as read back from the local that would hold it (read is set).
  TProgValue values[TProgBody::MaxRegisters];
  uint32_t written;   // registers the last iteration stored into
  uint32_t unstored;  // registers whose local does not hold the value yet
};

// Loads the registers from their locals: false when a local is one the code does not model (not
// a real where the code reads it, or not a value the tree would read or store by its bare name).
bool ProgBodyLoad(const TProgBody &body, TProgRegisters *registers);

// What one iteration did.
enum TProgRun {
  ProgRunDone,  // the registers hold the new values
  ProgRunTree,  // nothing changed: the tree must run this iteration
};
// Runs one iteration; *last receives the value of the last statement when it stores nothing.
TProgRun ProgBodyRun(const TProgBody &body, TProgRegisters *registers, TProgValue *last);
// Writes the registers their locals do not hold yet into them: null, or the error of a store that
// ran out of memory.
TZQObj *ProgBodyStore(const TProgBody &body, TProgRegisters *registers);
// The register's value as a loop reads its variable (packed and unpacked as a condition value).
void ProgStepOperand(const TProgValue &value, zqreal *out);
// The register takes the real computed (normalised, not NaN, no display bits) as the loop's
// variable.
void ProgRegisterPut(TProgRegisters *registers, int r, const zqreal &value);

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
