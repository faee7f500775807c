// App variables of formulas and their colours (F0-F9, R0-R9, X0-X9 and Y0-Y9, V0-V9 ...), and the
// plot settings every graphing app shares: the tracing cursor, the plot method and the background
// image's name. A formula row's locator gives, in 4-byte units of the app's data block, where the
// group's flags word (bit 0 checked), brush and TFormula lie; bit 31 marks a variable that takes
// no argument but a colour request (a call of COLOR).
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/core/vardef.h"

struct TBrush;
struct TFormula;

constexpr int64_t FormulaLocator(unsigned flagsWord, unsigned brushWord, unsigned formulaWord, bool noArgument) {
  return int64_t(flagsWord & 0x1FF) | int64_t(brushWord & 0x1FF) << 13 | int64_t(formulaWord & 0x1FF) << 22 |
         (noArgument ? int64_t(1) << 31 : 0);
}

// Calls of F1(X) and the like nest at most this deep (a formula that calls itself through others).
inline constexpr long FormulaNestingLimit = 64;

TZQObj *VariableGetFormula(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableGetFormulaXY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableGetJustFormulaXY(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableGetDefnColor(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetFormula(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableSetJustFormula(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// The derivative handler of the formula rows: d/dvariable of the formula at the call's argument.
TZQObj *VariableDerFormula(const TZQObj *call, const TZQObj *variable, bool unevaluated);

// A colour variable: the row's param is the brush's index in 4-byte units.
TZQObj *BrushVariableGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *BrushVariableSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// Whether an argument asks for the colour: a call of the row COLOR.
bool IsColorRequest(const TZQObj *arg);

// The parts of the formula group a formula row names, in the row's app (loaded first).
struct TFormulaGroupRef {
  uint32_t *flags;
  TBrush *brush;
  TFormula *formula;
};
// False without data or when the row's locator points outside the block.
bool FormulaGroupOf(const TZQVarFuncDef *row, TFormulaGroupRef *group);

// Cursor and PlotMethod: bits 4-5 / 6-7 of the flags word whose index is the row's param.
TZQObj *VariableGetCursor(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetCursor(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableGetGraphingMethod(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetGraphingMethod(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// ImageName: 32 characters at the row's param (4-byte units).
TZQObj *VariableGetImageName(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetImageName(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// Whether a text may name a background image: a plain file name, or an app name, ".zqappdir/" and
// a file name, both valid; never "..", "\" or another "/". The record holds 31 characters; a
// path into an app folder as a picture list holds it may be longer.
bool IsUsableImageName(const wchar_t *name, size_t longest = 31);
