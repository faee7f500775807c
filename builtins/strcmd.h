// Handlers of the string commands.
#pragma once

#include "objects/eval/eval.h"
#include "objects/core/vardef.h"

// ASC(s): the list of the character codes of a string.
TZQObj *CallASC(const TZQVarFuncDef *row, const TZQObj **args, long n);
// CHAR(codes): a string of the characters of a list or real vector of codes, or of one code.
TZQObj *CallCHAR(const TZQVarFuncDef *row, const TZQObj **args, long n);
// EXPR(s): the value of the text, parsed with the running program's locals in view.
TZQObj *CallEXPR(const TZQVarFuncDef *row, const TZQObj **args, long n);
// The parser's name callback of EXPR: 512 for a local or a variable of the running program, 257
// times the parameter count for a function of it, -1 for any other name.
long ExprLocalNameKind(const wchar_t *name, long length, TEvaluationEnvironment *env);
// STRING(obj [, format [, digits [, separators [, width]]]]): the text of an object in a chosen
// number format.
TZQObj *CallSTRING(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallINSTRING(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallLEFT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRIGHT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallMID(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ROTATE(s, k) on a string. The graphics forms wait for the drawing commands: error 48.
TZQObj *CallROTATE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// STRINGFROMID(n or name): a text of the language files.
TZQObj *CallSTRINGFROMID(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallLOWER(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallUPPER(const TZQVarFuncDef *row, const TZQObj **args, long n);
