// Program structure commands: the handlers of the rows IF, WHILE, FOR, UNTIL, IFERR, RETURN,
// BREAK, CONTINUE, KILL, LOCAL, EXPORT and CASE, and their print handlers.
//
// None of these handlers calls the evaluator. Each is a step function over its call's frame: it
// reads the frame's state, returns a request for the next thing to evaluate, and is called again
// with the value in the frame's result slot. The loops and IFERR are catching rows: an error that
// reaches their frame calls them again with the complement of the count.
#pragma once

#include "objects/core/vardef.h"

TZQObj *CallIF(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallIFERR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallWHILE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallUNTIL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCASE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallRETURN(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBREAK(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallCONTINUE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallKILL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallLOCAL(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallEXPORT(const TZQVarFuncDef *row, const TZQObj **args, long n);

// IF and IFERR (the row's name is printed).
bool PrintIF(const TZQObj *call, TPrintStruct *out);
bool PrintWHILE(const TZQObj *call, TPrintStruct *out);
bool PrintUNTIL(const TZQObj *call, TPrintStruct *out);
bool PrintFOR(const TZQObj *call, TPrintStruct *out);
bool PrintCASE(const TZQObj *call, TPrintStruct *out);
bool PrintRETURN(const TZQObj *call, TPrintStruct *out);
bool PrintBREAK(const TZQObj *call, TPrintStruct *out);
bool PrintCONTINUE(const TZQObj *call, TPrintStruct *out);
// LOCAL and EXPORT (the row's name is printed).
bool PrintLOCAL(const TZQObj *call, TPrintStruct *out);
