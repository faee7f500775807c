// The interval interpreter: runs a compiled relation (compiled.h) over a cell, x and y each an
// interval, and tells whether the relation holds nowhere (0), may hold (1) or holds everywhere (2)
// in it. A register holds a set of pieces: the value at any point of the cell lies in one of them.
// Operations outside their domain give no piece, or pieces marked partial when they are defined on
// part of the cell only. A piece also records the branches it rests on (which side of a jump of a
// floor, a sign, a gcd or a division by an interval holding 0, one bit per branch-making
// instruction, the first eight tracked): pieces of different branches of one instruction are never
// combined, so that a value used twice takes the same branch in both uses. Bounds are rounded
// outward: the evaluation runs with the rounding mode downward, upper bounds formed through
// negation; library functions are called at round-to-nearest and their results stepped outward
// past the library's documented error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/interval.h"

struct TEvalInterval {
  // The piece is defined on part of the cell only.
  static constexpr uint8_t Partial = 1;
  // The piece encloses a jump (pieces were merged past the cap).
  static constexpr uint8_t Discontinuous = 2;

  double lower;
  double upper;
  uint8_t flags;
  uint8_t circumstances;
  uint8_t circumstanceMask;

  // |piece|, with the bytes kept.
  void Absolute(TEvalInterval &out) const;
  static void SortToAscendingLower(TEvalInterval *pieces, size_t n);
  // Sorts by lower bound and merges each run of overlapping pieces into its first; the count left.
  static size_t MergeOverlappingSameCirc(TEvalInterval *pieces, size_t n);
};

// One register: the pieces it holds now, in contiguous storage whose capacity doubles when a piece
// is appended to a full register and is kept between evaluations.
using TRegister = std::vector<TEvalInterval>;

// The registers of a program, by number.
class CRegisterBank {
 public:
  explicit CRegisterBank(uint16_t count) : registers(count) {}
  // Registers 0 to n - 1 hold one point piece each, values[i] (the constants of a program: the
  // compiler numbers them by their registers), with no flags and no branches.
  void Assign(uint16_t n, const double *values);
  uint16_t Count() const { return uint16_t(registers.size()); }
  TRegister &operator[](uint16_t r) { return registers[r]; }
  const TRegister &operator[](uint16_t r) const { return registers[r]; }

 private:
  std::vector<TRegister> registers;
};

// n / d over whole pieces, rounded outward: the pieces of the quotient appended to out (two for a
// divisor whose interior holds 0).
void DoDivide(const TEvalInterval &n, const TEvalInterval &d, TRegister &out);

class CCrest {
 public:
  // At most this many pieces per register; past it one enclosing piece stands for them all.
  static constexpr size_t kMaxPieces = 64;
  enum TResult : int { Nowhere = 0, Maybe = 1, Everywhere = 2 };

  // Instructions a caller takes over: an opcode k below 32 whose bit k is set in mask is not
  // evaluated but handed to handler with the user data, its operand count and the words after the
  // opcode (after the count word of a counted operator).
  struct TInterrupts {
    uint32_t mask;
    void (*handler)(CCrest &crest, void *userData, uint16_t opcode, uint16_t operands, const uint16_t *words);
    void *userData;
  };
  // Nothing taken over: every crest starts with it.
  static const TInterrupts no_interrupts;
  // What the load and store instructions do: load (words: opcode, a, n) answers whether the n words
  // after it are skipped; store (words: opcode, a). The compiler emits neither.
  struct TLoadStore {
    bool (*load)(const TLoadStore &record, uint16_t a, CRegisterBank &bank);
    void *userData;
    void (*store)(const TLoadStore &record, uint16_t a, CRegisterBank &bank);
  };

  // The crest reads the compiled relation, which must outlive it.
  explicit CCrest(const CCompiled &compiled);

  // The interrupt record in force (no_interrupts unless a caller sets its own) and the load and
  // store handlers (none: a load skips nothing, a store does nothing).
  const TInterrupts *interrupts = &no_interrupts;
  const TLoadStore *loadStore = nullptr;

  bool HasProgram() const { return compiled.HasProgram(); }
  bool UsesX() const { return compiled.xRegister != CCompiled::kNoRegister; }
  bool UsesY() const { return compiled.yRegister != CCompiled::kNoRegister; }
  void SetX(const TInterval &x) {
    cellX = x;
    Set(compiled.xRegister, x);
  }
  void SetY(const TInterval &y) {
    cellY = y;
    Set(compiled.yRegister, y);
  }
  // SetY when isY, else SetX.
  void SetVar(bool isY, const TInterval &v) { isY ? SetY(v) : SetX(v); }
  // Runs the program over the cell set last; a crest without a program answers Nowhere.
  TResult Evaluate();
  // The pieces of the result register after Evaluate.
  const TRegister &Result() const;
  // The pieces of any register after Evaluate.
  const TRegister &Register(uint16_t r) const { return bank[r]; }
  size_t RegisterCount() const { return bank.Count(); }
  // Replaces the bounds of register r's first piece (its other pieces and its bytes kept); false
  // when there is no such register or it holds no piece.
  bool SetFirstPiece(uint16_t r, double lower, double upper);
  const CCompiled &Compiled() const { return compiled; }

 private:
  // For an equation L = R with smooth sides, over the cell set last: Nowhere when the mean value
  // form of L - R (its value at the cell's centre plus its gradient over the cell times the
  // offsets) excludes 0; Everywhere when L - R surely has opposite signs at two points of the cell
  // where it is smooth, so that it vanishes between them (the relation holds at a point of the
  // cell, not necessarily all over it); Maybe otherwise, and for every other relation. Far tighter
  // than Evaluate where the two sides nearly cancel, as where two branches of a curve cross.
 public:
  TResult EvaluateSlopes();

 private:
  struct TSlopeCrests;
  void Set(uint16_t r, const TInterval &v);

  const CCompiled &compiled;
  // The cell set last.
  TInterval cellX, cellY;
  std::shared_ptr<TSlopeCrests> slopes;
  CRegisterBank bank;
  // Registers holding truth values (0 false, 1 true, [0, 1] either), by register.
  std::vector<uint8_t> boolean;
};
