// Definition records: the row that describes every name the calculator language can call or
// store into (built-in commands and operators, keywords, system variables, app variables and
// functions, and the rows made at run time for locals, program names, home variables and CAS
// names).
//
// A call object points at its row. Evaluating the call goes through the row's evaluate handler
// (always through evalGet from outside the evaluator), storing into it through its store handler,
// printing through its print handler and differentiation through its derivative handler. A null
// handler means: keyword (evaluate), cannot be stored into (store), plain function form (print),
// cannot be differentiated (derive).
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/core/object.h"

struct TPrintStruct;
class CApp;

// Id of a help item in the language resource files.
using THelpID = uint32_t;

// Evaluate handler. When the evaluator calls it, args[k] (k = n for n >= 0, ~n for n < 0) holds
// the running TEvaluationEnvironment; a negative n is the error re-entry of a catching row
// (VarFuncCatchErrors). Direct callers pass the plain count and no environment.
using TZQEvaluate = TZQObj *(*)(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Store handler: the value to store and the n index arguments. An error object of code 0 or 1
// means stored; anything else is the result of the store.
using TZQStore = TZQObj *(*)(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// Print handler: appends the text of a call of the row; false when the output cannot grow.
using TZQPrint = bool (*)(const TZQObj *call, TPrintStruct *out);
// Derivative handler: the derivative of a call of the row with respect to the variable, evaluated
// unless unevaluated is set, or an error object.
using TZQDerive = TZQObj *(*)(const TZQObj *call, const TZQObj *variable, bool unevaluated);

// Bits of the flags word. The low byte holds the static flags of the tables, the high byte name
// rules and evaluator marks.
enum : uint16_t {
  // The evaluator maps a call over list arguments of equal length.
  VarFuncMapLists = 0x0001,
  // Catching row: after an error the handler is called again with the complement of the count.
  VarFuncCatchErrors = 0x0002,
  // Row of an app table visible to the base-app search seen from outside the app.
  VarFuncAppVisible = 0x0004,
  // Row made at run time; VarFuncDefFree frees only such rows.
  VarFuncRunTime = 0x0008,
  // Hidden from the command catalog (the segment ends carry it too).
  VarFuncHidden = 0x0010,
  // A variable: listed in the variables menu rather than the command catalog.
  VarFuncVariable = 0x0020,
  // With VarFuncVariable: also listed in the catalog.
  VarFuncVariableListed = 0x0040,
  // With exactly one argument a list is passed whole instead of being mapped over.
  VarFuncWholeList = 0x0080,
  // The name is compared case-sensitively.
  VarFuncCaseSensitive = 0x0100,
  // Function form of an infix word operator (skipped by the parser's infix-name check).
  VarFuncFunctionForm = 0x0200,
  // Run-time row owned by an evaluation frame, freed when the frame ends.
  VarFuncFrameOwned = 0x0400,
  // App function that names a formula of the app.
  VarFuncNamedFormula = 0x0800,
  // With VarFuncMapLists: the first argument is a term that the handler evaluates itself with a
  // value in place of its variable, so a list literal there is neither evaluated before the call
  // nor mapped over; the handler takes it whole.
  VarFuncWholeTerm = 0x1000,
  // The store handler takes the target's arguments as written, unevaluated: an argument that
  // names a slot by a variable's name (U1(N):=) is not replaced by the variable's value.
  VarFuncStoreUnevaluated = 0x2000,
  // Run-time row whose help-id word holds a CAS value (a row made for a name known only to the
  // CAS), which VarFuncDefFree gives up.
  VarFuncHoldsCasValue = 0x4000,
};

// Layout codes: how the equation writer shows a call of the row.
enum : uint16_t {
  VarFuncLayoutKeyword = 0,
  VarFuncLayoutInfix = 1,
  VarFuncLayoutFraction = 2,
  VarFuncLayoutNegation = 3,
  VarFuncLayoutSuperscript = 4,
  VarFuncLayoutPostfix = 5,
  VarFuncLayoutFunction = 6,
  VarFuncLayoutRoot = 8,
  VarFuncLayoutParentheses = 9,
  VarFuncLayoutIntegral = 11,
  VarFuncLayoutSum = 12,
  VarFuncLayoutDerivative = 13,
  VarFuncLayoutAbs = 14,
  VarFuncLayoutStatement = 15,
  VarFuncLayoutWhere = 16,
  VarFuncLayoutExp = 17,
  VarFuncLayoutPiecewise = 18,
  VarFuncLayoutWordOperator = 19,
  VarFuncLayoutQuote = 20,
  VarFuncLayoutBackQuote = 21,
};

// Help id of a row that has no help of its own.
inline constexpr THelpID NoHelpId = 1476;

struct TZQVarFuncDef {
  // The name as typed; an empty name (first character 0) ends a segment of a table.
  const wchar_t *name;
  TZQEvaluate evaluate;
  TZQStore store;
  uint8_t minArgs;
  // 16 where any number up to 16 is taken.
  uint8_t maxArgs;
  // Bit i set: argument i is evaluated before the call; 0xFFFF evaluates all.
  uint16_t evalMask;
  // Operators: the precedence (negative: right-associative). Other rows: a parameter of a handler
  // shared by several rows (variable index, variant selector), or the address of the value of a
  // constant row. Rows made at run time keep their binding here.
  union {
    int64_t param;
    const void *paramAddress;
  };
  uint16_t flags;
  TZQPrint print;
  // Static rows: the help id in the low 32 bits. Rows made at run time keep a binding here.
  uint64_t helpId;
  // Two section codes by which the menus and the catalog place the row; the second is 0 unless
  // the row sits in two sections.
  uint8_t menuSections[2];
  uint16_t layout;
  // Ids tested against the exam-mode restriction sets (0: id 0, looked up like any other).
  uint16_t commandId;
  uint16_t commandId2;
  // Rows made at run time for an app: the app that owns the value; null in static rows.
  CApp *owner;
  TZQDerive derive;
  // String id of the menu entry that groups a family of rows, or 0.
  uint32_t menuCaption;
  // Position in that menu, in steps of 10, or 0.
  uint32_t menuOrder;
};
// The record's layout, which the tables of built-in rows and the rows made at run time share.
static_assert(sizeof(TZQVarFuncDef) == 96, "a definition record is 96 bytes");

// A static row of the fields the tables of names fill alike: its name, evaluation and store,
// argument counts and evaluation mask, parameter, flags and help; the rest zero.
constexpr TZQVarFuncDef VarFuncRow(const wchar_t *name, TZQEvaluate evaluate, TZQStore store, uint8_t minArgs,
                                   uint8_t maxArgs, uint16_t evalMask, int64_t param, uint16_t flags, uint32_t help) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = evaluate;
  row.store = store;
  row.minArgs = minArgs;
  row.maxArgs = maxArgs;
  row.evalMask = evalMask;
  row.param = param;
  row.flags = flags;
  row.helpId = help;
  return row;
}
static_assert(offsetof(TZQVarFuncDef, name) == 0);
static_assert(offsetof(TZQVarFuncDef, evaluate) == 8);
static_assert(offsetof(TZQVarFuncDef, store) == 16);
static_assert(offsetof(TZQVarFuncDef, minArgs) == 24);
static_assert(offsetof(TZQVarFuncDef, maxArgs) == 25);
static_assert(offsetof(TZQVarFuncDef, evalMask) == 26);
static_assert(offsetof(TZQVarFuncDef, param) == 32);
static_assert(offsetof(TZQVarFuncDef, paramAddress) == 32);
static_assert(offsetof(TZQVarFuncDef, flags) == 40);
static_assert(offsetof(TZQVarFuncDef, print) == 48);
static_assert(offsetof(TZQVarFuncDef, helpId) == 56);
static_assert(offsetof(TZQVarFuncDef, menuSections) == 64);
static_assert(offsetof(TZQVarFuncDef, layout) == 66);
static_assert(offsetof(TZQVarFuncDef, commandId) == 68);
static_assert(offsetof(TZQVarFuncDef, commandId2) == 70);
static_assert(offsetof(TZQVarFuncDef, owner) == 72);
static_assert(offsetof(TZQVarFuncDef, derive) == 80);
static_assert(offsetof(TZQVarFuncDef, menuCaption) == 88);
static_assert(offsetof(TZQVarFuncDef, menuOrder) == 92);

// Searches rows in table order from table to the next row with an empty name; a row matches when
// its name equals name (case-sensitively when the row has VarFuncCaseSensitive, else ignoring
// case). count > 0 continues past that many further segment ends. The first match, or null.
const TZQVarFuncDef *FindBuildIn(const wchar_t *name, const TZQVarFuncDef *table, long count);
// The first row of BuildIns from first to last (inclusive) whose name is exactly name and whose
// flags have none of the bits of exclude; null when none.
const TZQVarFuncDef *FindBuildInExact(const wchar_t *name, long first, long last, uint16_t exclude);
// FindBuildIn from the first row of BuildIns.
const TZQVarFuncDef *FindBuildInAll(const wchar_t *name, long count = 0);
// The identifier's bare name (after its qualifier) among the rows from the derivative row to the
// end of the first segment of BuildIns; operators and program statements are not considered.
const TZQVarFuncDef *FindBuildIn(const TZQObj::SIdnt *id);

// Calls the row's evaluate handler, unless either of the row's ids is blocked by an active exam
// restriction set: then the shared error object 67. A null row or a row without evaluate handler
// gives the shared error object 48.
TZQObj *evalGet(const TZQVarFuncDef *row, const TZQObj **args, int n);

// A new row with every field zero, or null when memory is exhausted. The caller sets
// VarFuncRunTime in its flags so that VarFuncDefFree frees it.
TZQVarFuncDef *VarFuncDefMalloc();
// Frees a row made at run time (VarFuncRunTime); null and static rows are left alone. A row that
// holds a CAS value (VarFuncHoldsCasValue) first gives up the value in its helpId.
void VarFuncDefFree(const TZQVarFuncDef *row);

// The help id of a command by name: the first segment of BuildIns (with each row's case rule),
// then every row of CasFunctions compared case-sensitively; NoHelpId when neither has it.
THelpID HIDFromString(const wchar_t *name);
