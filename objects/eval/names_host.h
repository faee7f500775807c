// What the name resolution reads of apps, programs, running evaluations and the CAS.
//
// Apps and programs are classes of the app framework, which sits above this library; it installs
// NameHost to answer for them. The evaluator installs EvalHooks.frameReader to show its frames. The CAS
// bridge installs EvalHooks.casNameBinder. While a hook is null the part of the search it serves finds
// nothing.
#pragma once

#include <cstdint>

#include "objects/core/object.h"
#include "objects/core/vardef.h"

class CApp;
class CProgram;

// A group of rows of an app type.
struct TAppRowGroup {
  long count;
  const TZQVarFuncDef *rows;
};

// An app type's name hook: the number of characters of an app-specific name at the start of text
// (0 when none); when row is not null it receives a new row (freed with VarFuncDefFree).
using TAppNameHook = long (*)(const wchar_t *text, const TZQVarFuncDef **row, CApp *app);

// What the name resolution reads of an app type.
struct TAppTypeInfo {
  long id;
  const TAppRowGroup *varGroups;
  long varGroupCount;
  const TAppRowGroup *funcGroups;
  long funcGroupCount;
  TAppNameHook nameHook;  // null when the type has none
};

// A variable of a compiled program.
struct TProgramVar {
  wchar_t name[32];
  uint8_t flags;  // ProgramVarExported
  TZQObj *value;  // one reference held
};
inline constexpr uint8_t ProgramVarExported = 0x01;

// A function of a compiled program: its name and the user function object (type bit
// UserFunctionExported marks an exported one, the count byte is the parameter count).
struct TProgramFunc {
  const wchar_t *name;
  TZQObj *function;
};

// The compiled form of a program as the name resolution reads it.
struct TProgramCode {
  TZQObj *compiled;  // the top-level statement block, null when not compiled
  TProgramVar *vars;
  long varCount;
  TProgramFunc *funcs;
  long funcCount;
  bool loaded;
};

// Type-byte bits of a user function made by a program file.
enum : uint8_t {
  UserFunctionKey = 0x20,
  UserFunctionExported = 0x40,
  UserFunctionView = 0x80,
};

// Answers about apps and programs.
struct TNameHost {
  bool (*appIsNameFor)(const CApp *app, const wchar_t *name);
  bool (*appIsBaseApp)(const CApp *app);
  long (*appGetVar)(const CApp *app, const wchar_t *name);  // index or -1
  const TAppTypeInfo *(*appType)(const CApp *app);
  CProgram *(*appProgram)(const CApp *app);  // the app's own program, or null
  bool (*programIsNameFor)(const CProgram *program, const wchar_t *name);
  TProgramCode *(*programCode)(CProgram *program);
  void (*programLoad)(CProgram *program);  // loads the compiled form
};
extern const TNameHost *NameHost;

// Handlers of the rows bound to program and app names; they belong to the evaluator and the app
// framework. A null handler makes a call of the row fail with ERUndefinedNativeCall.
struct TNameRowHandlers {
  TZQEvaluate programVarRecall;
  TZQStore programVarStore;
  TZQEvaluate programFunctionCall;
  TZQEvaluate appVarGet;
  TZQStore appVarSet;
};

// One group of locals declared together in a running block.
struct TNameLocalGroup {
  long count;
  const wchar_t *const *names;
  TZQObj **slots;  // the value slots, one per name
};

// One frame of a running evaluation.
struct TNameFrame {
  uint8_t kind;                   // the frame's object kind: ZQObjCall, ZQObjUnit, ZQObjListMap, ZQObjBlock...
  CProgram *program;              // a block frame of a running program: the program, else null
  const TNameLocalGroup *groups;  // in declaration order
  long groupCount;
  const void *position;  // the reader's own mark of where the frame lies
};

// Writes frame i of the environment (0 the innermost) and returns true; false past the outermost.
// Readers walk outwards: for i > 0, *out holds frame i - 1 as the previous call wrote it, so that
// each step costs the same however deep the frame lies. A reader may leave out frames that hold
// no names (calls, units, list mappings), which every name lookup steps over.
using TNameFrameReader = bool (*)(TEvaluationEnvironment *env, long i, TNameFrame *out);

// Binds a name to the CAS: true with a new row in *out. needValue asks that the name have a value.
using TCasNameBinder = bool (*)(const wchar_t *name, bool needValue, const TZQVarFuncDef **out);
