// Handlers of app variables: the app modes and the app-scoped objects (files, variables, note,
// program). The app is the row's owner (set when the name lookup copies the row for an app), else
// the current app.
#pragma once

#include "objects/core/vardef.h"

class CApp;

// A row of an app's variables or functions: a static row of the app's section of the menus with its
// command id and the app's exam id, by which the exam-mode restriction sets find it.
constexpr TZQVarFuncDef AppRow(const wchar_t *name, TZQEvaluate evaluate, TZQStore store, uint8_t minArgs,
                               uint8_t maxArgs, uint16_t evalMask, int64_t param, uint16_t flags, uint32_t help,
                               uint16_t command, uint16_t examId) {
  TZQVarFuncDef row = VarFuncRow(name, evaluate, store, minArgs, maxArgs, evalMask, param, flags, help);
  row.menuSections[1] = 0x4E;
  row.commandId = command;
  row.commandId2 = examId;
  return row;
}

// The app a row of an app variable acts on, or null.
CApp *AppOfRow(const TZQVarFuncDef *row);

TZQObj *ModeVariableGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *ModeVariableSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

TZQObj *VariableGetAFiles(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetAFiles(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableGetAFilesB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetAFilesB(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableDelAFiles(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableGetANote(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetANote(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableGetAProgram(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetAProgram(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableGetAVars(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetAVars(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *VariableDelAVars(const TZQVarFuncDef *row, const TZQObj **args, long n);
