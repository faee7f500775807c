// HVars, DelHVars, Notes and Programs: the home variables, notes and programs as settings rows.
// Reading lists the names or gives one object's content; storing creates, replaces or (with an
// empty text) deletes. The home variables live in the calculator's record; the notes and programs
// belong to the calculator core and the app framework and are reached through BuiltinsHooks.storedObjects.
#pragma once

#include "objects/core/vardef.h"

struct TStoredObjectsHost {
  // Whether the name is a usable new variable name (not a built-in name).
  bool (*validIdentifier)(const wchar_t *name);

  long (*noteCount)();
  const wchar_t *(*noteName)(long index);
  // The note's text, loaded from its file when needed; null when it has none.
  const wchar_t *(*noteText)(long index);
  // Appends a note of that name; its index, or -1 on short memory.
  long (*addNote)(const wchar_t *name);
  void (*deleteNote)(long index);
  // Replaces the note's text by a copy of text and marks it changed; false on short memory.
  bool (*setNoteText)(long index, const wchar_t *text);

  long (*programCount)();
  const wchar_t *(*programName)(long index);  // the display name
  // The index of the program of that name, searched from the last; -1 when none.
  long (*findProgram)(const wchar_t *name);
  bool (*programLocked)(long index);
  // The source (loading the program); null when it has none. For a locked program the locked text.
  const wchar_t *(*programSource)(long index);
  // Makes, appends and saves a new program; its index, or -1.
  long (*newProgram)(const wchar_t *name);
  // Compiles and saves a copy of text as the program's source; false on an error, whose two
  // position numbers are put in where.
  bool (*setProgramSource)(long index, const wchar_t *text, long where[2]);
  // Deletes the program's file and removes it from the list.
  void (*deleteProgram)(long index);
};

// A copy of expression in which every call of a row named by one of the count names (packed one
// after the other, each with its terminator) calls a local identifier of that name instead.
TZQObj *MakeParametersLocal(const TZQObj *expression, const wchar_t *names, long count);

TZQObj *CallHVars(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetHVars(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallDelHVars(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallNotes(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetNotes(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *CallPrograms(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *SetPrograms(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
