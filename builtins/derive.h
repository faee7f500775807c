// Derivative handlers of the operator rows and of the elementary functions.
//
// Each handler takes a call of its row, the variable of differentiation and the unevaluated flag,
// differentiates the operands through Derive, and builds the derivative as a new tree of calls of
// the operator and function rows. Unless unevaluated is set the tree is evaluated (which
// simplifies what can be computed) and the value returned. An error from differentiating an
// operand is returned as it is.
#pragma once

#include "objects/core/vardef.h"

// a * b with the obvious simplifications: 0 when either factor is zero, the other factor when one
// is one, else a new call of the * row. Consumes both factors (a factor left out is discarded
// with TZQObj::Delete).
TZQObj *SimplifiedProduct(TZQObj *a, TZQObj *b);

// The derivative of a trigonometric function, scaled from radians to the angle mode: e unchanged
// in radians, e * π/180 in degrees, e * π/200 in grads; ERInvalidInput in any other mode. Consumes e.
TZQObj *TrigDerivativeAngleFactor(TZQObj *e);
// The same for the inverse functions, whose results are angles: e * 180/π, e * 200/π.
TZQObj *InverseTrigDerivativeAngleFactor(TZQObj *e);

// Operator rows.
TZQObj *DeriveSQRT(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveInverse(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveSquare(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveNEG(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveNTHROOT(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveAdd(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveSubtract(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveMultiply(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveDivide(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DerivePower(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveWhere(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveParenthesis(const TZQObj *call, const TZQObj *variable, bool unevaluated);

// Elementary functions.
TZQObj *DeriveSIN(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveCOS(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveTAN(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveCOT(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveCSC(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveSEC(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveASIN(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveACOS(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveATAN(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveACOT(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveACSC(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveASEC(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveSINH(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveCOSH(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveTANH(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveASINH(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveACOSH(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveATANH(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveALOG(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveLOG(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveLN(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveEXP(const TZQObj *call, const TZQObj *variable, bool unevaluated);
