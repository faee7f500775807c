// The adaptors for evaluating one bound formula repeatedly: CFormulaForEval binds a formula to a
// variable given by name; CNapierFormula feeds the root finder and stops it on a new press of ON.
#pragma once

#include "kit/formula/bindery.h"
#include "objects/eval/zqobj.h"

class CFormulaForEval : public CFormulaBindery {
 public:
  // A name that does not parse leaves the variable not-a-number.
  CFormulaForEval(const wchar_t *variableName, const zqObj &formula);
  zqObj formula;
};

class CNapierFormula {
 public:
  CNapierFormula(CFormulaBindery &bindery, const zqObj &formula);

  // Writes x into the first cell and evaluates the formula.
  static void EvalCB(const zqreal *x, void *self, zqreal *out);
  // True (stop) when the ON key went down since the last call.
  static bool ZeroFinderUICB(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *self, int);

  // Whether ON is down now, read from the published atomic key mask.
  static bool OnKeyDown();

 private:
  CFormulaBindery &bindery;
  zqObj formula;
  zqObj::CEvalAccel accel;
  uint8_t onWasDown;
};

// A root of f, a formula over the bindery's first cell, from the guesses g0 and g1 (equal for a
// single guess); false when the finder found none or was stopped.
bool FindRoot(CFormulaBindery &bindery, const zqObj &f, const zqreal &g0, const zqreal &g1, zqreal *root);

// Bit helpers of formula masks.
long NumSetBits(uint32_t mask);
// The index of the lowest set bit of the low 16 bits (0 when none).
long LowestSetBitIndex(uint32_t mask);
// The index of the n-th set bit counting from 0, or fallback.
long NthSetBitIndex(uint32_t mask, long n, long fallback);
