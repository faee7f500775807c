// Handlers of the matrix commands (CROSS DET DOT IDENMAT MAKEMAT RANDMAT RANK RREF TRACE TRN) and
// of the matrix editing commands (ADDCOL ADDROW DELCOL DELROW EDITMAT REDIM REPLACE SCALE SCALEADD
// SUB SWAPCOL SWAPROW), and the hooks through which RANK, RREF and RANDMAT reach what lies outside
// this library.
#pragma once

#include "objects/core/vardef.h"

// ---- Matrix commands ---------------------------------------------------------------------------
TZQObj *CallCROSS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDET(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallIDENMAT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTRACE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTRN(const TZQVarFuncDef *row, const TZQObj **args, long n);
// MAKEMAT(expression, n) or MAKEMAT(expression, rows, cols): the expression, with I and J standing
// for the element's row and column, evaluated once per element through evaluation requests.
TZQObj *CallMAKEMAT(const TZQVarFuncDef *row, const TZQObj **args, long n);
// RANDMAT([target,] size [, size [, range...]]): a vector or matrix of random numbers, stored back
// into the target variable when one is named.
TZQObj *CallRANDMAT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRANK(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRREF(const TZQVarFuncDef *row, const TZQObj **args, long n);

// ---- Matrix editing commands -------------------------------------------------------------------
// Each builds a new matrix; when the first argument as written is a variable reference the new
// matrix is stored back into that variable and the store's result is the value.
TZQObj *CallADDCOL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallADDROW(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDELCOL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDELROW(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallREDIM(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSCALE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSCALEADD(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSWAPCOL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSWAPROW(const TZQVarFuncDef *row, const TZQObj **args, long n);
// SUB and REPLACE take vectors, matrices and lists (REPLACE also strings) and never store back.
TZQObj *CallSUB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallREPLACE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// EDITMAT(matrix [, title or {title, row headers, column headers} [, restricted]]): the matrix
// editor, opened through DataEditors.
TZQObj *CallEDITMAT(const TZQVarFuncDef *row, const TZQObj **args, long n);

// ---- The CAS round trip of RANK and RREF ------------------------------------------------------
// Published by the CAS bridge, which lies above this library. Each function converts the matrix
// object to a CAS value, applies the CAS command in the calculator's CAS context and converts the
// value back: a new object (count 0), or null when the value does not convert back.
struct TMatrixCas {
  TZQObj *(*rank)(const TZQObj *matrix);
  TZQObj *(*rref)(const TZQObj *matrix);
};
// Null until the bridge installs it; RANK and RREF then give error 48.
extern const TMatrixCas *MatrixCas;
