// Formula binding: a formula's free variable (or two, for relations and surfaces) replaced by real
// cells the owner writes before each evaluation, everything else expanded once; the way back for
// symbolic work (derivative, integral, solutions); and the notice, a small bit set that tells
// whether a bound formula depends on its cells and where it may jump, blow up or leave the reals.
#pragma once

#include <cstdint>

#include "kit/formula/formula.h"
#include "objects/eval/zqobj.h"

// Bits of a notice.
inline constexpr uint64_t NoticeVaries = 0x01;
inline constexpr uint64_t NoticeJumps = 0x02;
inline constexpr uint64_t NoticeUndefined = 0x04;
inline constexpr uint64_t NoticeComplex = 0x10;
inline constexpr uint64_t NoticeUnknown = 0x1F;
// The arithmetic state: complex mode in bit 8, angle mode from bit 9.
inline constexpr uint64_t NoticeComplexMode = 0x100;
inline constexpr int NoticeAngleShift = 9;

// Solution kinds of SolnOf.
struct TSoln {
  int32_t kind;
  zqreal value;
};

class CFormulaBindery {
 public:
  CFormulaBindery() = default;
  CFormulaBindery(const CFormulaBindery &) = delete;
  CFormulaBindery &operator=(const CFormulaBindery &) = delete;

  class CBike;

  // The formula with the variables replaced by the cells, definitions expanded.
  zqObj Bound(const zqObj &formula) const;
  // The cells replaced by the variables again; the cells read not-a-number afterwards.
  zqObj Rebound(const zqObj &bound);
  zqObj DerivativeOf(const zqObj &bound);
  // With respect to the first variable when cell holds the first cell, the second for the second.
  zqObj PartialDerivativeOf(const zqObj &bound, const zqObj &cell);
  zqreal IntegrateToNumber(const zqObj &bound, const zqreal &low, const zqreal &high);
  // designation 1: an extremum (a zero of the derivative); any other: a root.
  TSoln SolnOf(int designation, const zqObj &bound, const zqreal &guess);

  uint64_t NoticeFor(const TZQObj *obj) const;
  uint64_t NoticeForPiecewiseSmoothUnary(const TZQObj *call, uint64_t notice, uint64_t extra) const;
  // The finite real value of a constant object; not-a-number otherwise.
  static zqreal EvalToFiniteConstant(const TZQObj *obj, uint64_t notice);
  static uint64_t Arith();
  uint64_t ArithNoticeFor(const zqObj &bound) const { return NoticeFor(bound.Get()) | Arith(); }

  // Whether obj is one of the two cells.
  bool IsCell(const TZQObj *obj) const { return obj == cell1.Obj() || obj == cell2.Obj(); }

  zqObj var1;
  COwnedZQReal cell1;
  zqObj var2;
  COwnedZQReal cell2;
};

// Whether a notice has no bit but 2 and 4: a constant expression.
constexpr bool NoticeIsConstant(uint64_t notice) { return (notice & ~uint64_t(0x14) & 0x1F) == 0; }
