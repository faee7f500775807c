// Evaluators: a formula turned into a function from one real to a point, as the plotter samples
// it. The formula set hands them out; they point at its cells and bytecode and must not outlive it.
#pragma once

#include "kit/formula/bike.h"
#include "decimal/transcendental.h"
#include "objects/eval/zqobj.h"

struct TPix_ZQ_Real {
  zqreal x;
  zqreal y;
};

class ABCEvaluator {
 public:
  virtual ~ABCEvaluator() = default;
  virtual TPix_ZQ_Real Evaluate(const zqreal &t) = 0;
  // Whether the curve may be joined everywhere at the finest subdivision.
  virtual bool IsRancor() const { return false; }
};

class ABCAccelEvaluator : public ABCEvaluator {
 protected:
  zqObj::CEvalAccel accel;
};

class ABCOwnedZQEvaluator : public ABCAccelEvaluator {
 public:
  explicit ABCOwnedZQEvaluator(COwnedZQReal &cell) : cell(cell) {}

 protected:
  COwnedZQReal &cell;
};

class CFunctionEvaluator : public ABCOwnedZQEvaluator {
 public:
  CFunctionEvaluator(COwnedZQReal &cell, const zqObj &y) : ABCOwnedZQEvaluator(cell), y(y) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override;

 private:
  zqObj y;
};

// The point of a polar curve at the angle theta (in the angle mode given) and the radius there.
TPix_ZQ_Real PolarPoint(const zqreal &radius, const zqreal &theta, TAngleMode mode);
// The same point from the sine and cosine of the angle.
TPix_ZQ_Real PolarPointOf(const zqreal &radius, const zqreal &sine, const zqreal &cosine);

class CPolarEvaluator : public ABCOwnedZQEvaluator {
 public:
  CPolarEvaluator(COwnedZQReal &cell, const zqObj &r);
  TPix_ZQ_Real Evaluate(const zqreal &theta) override;

 private:
  zqObj r;
  TAngleMode mode;
};

class CParametricEvaluator : public ABCOwnedZQEvaluator {
 public:
  CParametricEvaluator(COwnedZQReal &cell, const zqObj &x, const zqObj &y) : ABCOwnedZQEvaluator(cell), x(x), y(y) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override;

 private:
  zqObj x;
  zqObj y;
};

class CBikeFunctionEvaluator : public ABCEvaluator {
 public:
  CBikeFunctionEvaluator(CFormulaBindery::CBike &bike, bool rancor) : bike(bike), rancor(rancor) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override { return {t, bike.Eval(t)}; }
  bool IsRancor() const override { return rancor; }
  CFormulaBindery::CBike &Bike() const { return bike; }

 private:
  CFormulaBindery::CBike &bike;
  bool rancor;
};
