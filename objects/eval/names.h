// Name resolution: the row that stands for a name that is not built in.
//
// An identifier is bound, at every evaluation, by a row made at run time (VarFuncRunTime) whose
// handlers and binding fields lead to where the value lives. An unqualified name is looked up in
// this order, the first hit winning: the locals of the running blocks, the running program, the
// current app, the exported names of all programs, the base apps' visible variables, the home
// variables, and last the CAS. A qualified name (APP.NAME, PROG.NAME, CAS.NAME) is looked up in
// what its qualifier names. The caller frees the row with VarFuncDefFree.
//
// The apps, the programs and the frames of a running evaluation live above this library; they
// are reached through the records and hooks declared in names_host.h.
#pragma once

#include "objects/eval/names_host.h"

struct TCalcServices;

// Lookup modes of apps and programs.
enum : long {
  NameModeAny = 0,       // every name of the app or program
  NameModeBaseApp = 1,   // base apps seen from outside: only static rows marked VarFuncAppVisible
  NameModeExported = 2,  // programs seen from outside: only exported names; apps: every name
};

// Resolves the identifier; true with the new row in *out, else false with *out null.
// variablesOnly keeps program functions out; noCas skips the CAS step of an unqualified name.
bool GetUserObject(TEvaluationEnvironment *env, const TZQObj::SIdnt *id, const TZQVarFuncDef **out, bool variablesOnly,
                   bool noCas);
// The value slot of a local of the running blocks, with the local's own name in *localName (may
// be null); null when no local has the name.
TZQObj **FindLocalSlot(TEvaluationEnvironment *env, const wchar_t *name, const wchar_t **localName);
// The value slot of the local that call reads or stores into when it is a call of a bare name
// without arguments, and that local's row would be a plain variable (its value no function, its
// command id 0 not refused by an exam restriction); null otherwise. Reading or writing the slot
// then does what that row's handlers would, without making the row.
TZQObj **FindBareLocal(TEvaluationEnvironment *env, const TZQObj *call);
// The locals of the running blocks alone.
bool FindLocal(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out);
// The running program alone.
bool FindInCurrentProgram(TEvaluationEnvironment *env, const wchar_t *name, const TZQVarFuncDef **out,
                          bool variablesOnly);
// One program; a null out only answers whether the name is there.
bool FindInProgram(CProgram *program, const wchar_t *name, const TZQVarFuncDef **out, long mode, bool variablesOnly);
// One app; false for a null app.
bool FindInApp(CApp *app, const wchar_t *name, const TZQVarFuncDef **out, long mode, bool variablesOnly);
// The static row of the app's type that has this name (mode NameModeBaseApp: only visible rows).
const TZQVarFuncDef *IsNameDefinedInApp(const CApp *app, const wchar_t *name, long mode);
// Whether the name is a visible variable of a base app that neither the current app nor any
// program has.
bool GetUserObjectLimited(const wchar_t *name);

// The home variables: the index of the entry of that name (exact comparison), or -1.
long HomeVarFind(const wchar_t *name);
// Adds a home variable or replaces the value of the one of that name (one reference taken on the
// value). False for a name of 32 characters or more, or when no memory is left.
bool HomeVarAdd(const wchar_t *name, TZQObj *value);
// Releases every home variable of the record and frees its table.
void HomeVarsFree(TCalcServices *calc);

// Evaluate handler of local and home variable rows: a user function in the slot called with as
// many arguments as it has parameters is a call of that function; otherwise the value is recalled
// with the arguments as indices.
TZQObj *LocalVarEvaluate(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Stores value into the target written as text ("A", "L1(2)"): false when the text is not a name
// or an element of one, or when the store gives an error; the name is then left unchanged.
bool UserStore(TZQObj *value, const wchar_t *target);
// The same for a target the caller already has (a call of the name).
bool UserStore(TZQObj *value, TZQObj *target);
// The first store in the tree whose target cannot be stored into (not a variable reference, or a
// built-in row without store handler), or null when every store is sound.
const TZQObj *ProgramLookForBadSto(const TZQObj *program);
