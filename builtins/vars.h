// Handlers of the constants, the Home settings, the calculator's built-in variables, the
// information commands and the internal rows of function literals, ranges and conversions.
#pragma once

#include "objects/print/print.h"
#include "objects/core/vardef.h"

// ---- Constants and names that stay symbolic ------------------------------------------------------
// The static real whose address is the row's number.
TZQObj *CallConstant(const TZQVarFuncDef *row, const TZQObj **args, long n);
// A new complex 0+1i.
TZQObj *CallImaginaryUnit(const TZQVarFuncDef *row, const TZQObj **args, long n);
// The call under evaluation itself (∞, ±∞, COLOR, G0-G9).
TZQObj *CallSelf(const TZQVarFuncDef *row, const TZQObj **args, long n);
// 0 whatever the variable.
TZQObj *DeriveConstant(const TZQObj *call, const TZQObj *variable, bool unevaluated);
// 1 when the call and the variable are calls of the same row, else 0.
TZQObj *DeriveVariable(const TZQObj *call, const TZQObj *variable, bool unevaluated);

// ---- Home settings -------------------------------------------------------------------------------
TZQObj *CallHAngle(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetHAngle(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallHDigits(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetHDigits(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallHFormat(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetHFormat(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallHSeparator(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetHSeparator(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallHComplex(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetHComplex(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallEntry(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetEntry(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallBase(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetBase(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallBits(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetBits(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallSigned(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetSigned(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallLanguage(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetLanguage(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallTime(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetTime(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallDate(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetDate(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallTOff(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetTOff(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallTheme(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetTheme(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// ---- Built-in variables --------------------------------------------------------------------------
// A-Z and θ (the row's number is the slot 0-26).
TZQObj *GetRealVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetRealVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// Z0-Z9, M0-M9 and L0-L9 (the row's number is the digit).
TZQObj *GetZVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetZVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *GetMVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetMVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *GetLVar(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetLVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallAns(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetAns(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// ---- Information commands ------------------------------------------------------------------------
TZQObj *CallRGB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTYPE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallSERIAL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallVERSION(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallMEMORY(const TZQVarFuncDef *row, const TZQObj **args, long n);

// ---- Internal rows -------------------------------------------------------------------------------
// (parameters)→body: a function literal, which evaluates to itself.
TZQObj *CallTo(const TZQVarFuncDef *row, const TZQObj **args, long n);
bool PrintTo(const TZQObj *call, TPrintStruct *out);
// a .. b: the list of the integers between a and b, or the call itself.
TZQObj *CallRange(const TZQVarFuncDef *row, const TZQObj **args, long n);
bool PrintRange(const TZQObj *call, TPrintStruct *out);
// NTHROOT with its operands in the opposite order.
TZQObj *CallNTHROOTSwapped(const TZQVarFuncDef *row, const TZQObj **args, long n);
// {shape, rows, columns, values...} to a vector or matrix.
TZQObj *CallListToMat(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Writes a matrix literal kept for evaluation as typed, "[1,(1-2)!]"; another call as a call.
bool PrintListToMat(const TZQObj *call, TPrintStruct *out);
// Element access that answers the special zero for a missing element.
TZQObj *CallGET(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPolarToCartesian(const TZQVarFuncDef *row, const TZQObj **args, long n);
