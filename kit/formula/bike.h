// The compiled form of a bound formula: a flat program of 16-bit words over a register file of
// reals. Registers 0..k-1 hold the formula's distinct constants; the code runs in stages by what
// it depends on (nothing, the first variable, the second, both), the constant stage once at
// compilation. A formula outside the compilable set (anything but reals, the arithmetic operators
// and the common elementary functions) leaves the bike empty and its users evaluate the object.
//
// Instructions: unary [op, dst, src] (op 0-37), binary [op, dst, a, b] (op 38-53), 54 ends a
// stage, [55, dst] draws a random number.
#pragma once

#include <cstdint>

#include "kit/formula/bindery.h"

enum : uint16_t {
  BikeOpNone = 0,
  BikeOpFirstBinary = 38,
  BikeOpEndStage = 54,
  BikeOpRandom = 55,
};

// Register numbers, word-tree references and variable marks share 16-bit words: a formula needing
// more registers or tree words than this is not compiled.
inline constexpr long BikeMaxWords = 0x3FFF;

class CFormulaBindery::CBike {
 public:
  struct TStage {
    int64_t registers;
    int64_t code;
  };
  static constexpr int64_t NoRegister = 0xFFFFFFFF;

  CBike() = default;
  ~CBike() { Free(); }
  CBike(const CBike &) = delete;
  CBike &operator=(const CBike &) = delete;

  // Compiles formula with the cells that stand for the variables (null when unused); false leaves
  // the bike empty.
  bool Compile(const TZQObj *formula, const TZQObj *cell1, const TZQObj *cell2);
  void Free();
  bool Empty() const { return code == nullptr; }

  // Runs the instructions of a stage.
  void Execute(int stage);
  // For a bike compiled with the first cell / with both.
  zqreal Eval(const zqreal &x);
  zqreal Eval(const zqreal &x, const zqreal &y);
  // Eval of each of two distinct bikes compiled with the first cell at the same x, the same values:
  // the two run side by side, and where both come to a sine, cosine or tangent the two are
  // computed together, each filling the other's waits. Neither may draw random numbers (their
  // draws would change order).
  static void EvalTwo(CBike &a, CBike &b, const zqreal &x, zqreal &ra, zqreal &rb);
  // Eval(x) for a bike compiled with the first cell, with the sine and cosine of x in the angle mode
  // given as fisincos gives them: its first sine, cosine or tangent is computed together with them.
  zqreal EvalBesideSinCos(const zqreal &x, TAngleMode mode, zqreal *sine, zqreal *cosine);
  // Whether a stage draws random numbers.
  bool DrawsRandom(int stage) const;
  // The value of a bike compiled without cells.
  const zqreal &Result() const { return registers[result]; }

  static int NumArgs(uint16_t op) { return op < BikeOpFirstBinary ? 1 : op < BikeOpEndStage ? 2 : 0; }
  // Instructions of a stage (for inspection).
  long InstructionCount(int stage) const;

  zqreal *registers = nullptr;
  uint16_t *code = nullptr;
  TStage stages[4] = {};
  int64_t var1Register = NoRegister;
  int64_t var2Register = NoRegister;
  int64_t result = 0;

  class CRip;
};
