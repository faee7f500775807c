// Names and calls in the parser: identifiers, what a name stands for, and argument lists.
//
// A name becomes a call: of a built-in row (the identifier is dropped), or of the identifier
// itself with a null row, resolved again at every evaluation. The parser only fixes the callee and
// the argument limits.
//
// What is resolved here: the name callback of the parse, the globals and locals of a program-file
// parse, the built-in rows, the apps' name hooks, the name resolution of variables and programs,
// the offer to create an unknown name as a home variable, and the implicit product of capital
// letters (AB reads as A*B).
#pragma once

#include "objects/language/parse.h"

// The longest identifier and qualifier.
inline constexpr long ParseMaxNameLength = 31;

// Argument limits and callee of a classified name: row null means the identifier is the callee.
struct TNameClass {
  long minArgs;
  long maxArgs;
  const TZQVarFuncDef *row;
};

// Reads an identifier (with an optional qualifier and the decimal separator) and pushes it; 22
// when there is none or it is too long. consultApps asks the apps about qualified names.
Errors ParseIdentifier(TParseData *pd, bool consultApps);
// Reads a name (or takes the identifier on top of the stack when an app hook gave row), reads its
// argument list and pushes the call.
Errors ParseNameOrCall(TParseData *pd, const TZQVarFuncDef *row);
// Reads the argument list of a name with the given limits and pushes the call (callee row, or the
// identifier id when row is null). The identifier is consumed.
Errors ParseCallArguments(TParseData *pd, TZQObj *id, const TNameClass &cls);

// ---- Hooks of the name resolution ------------------------------------------------------------

// The current app's name hook: the length of an app-specific name at the position (0: none) and
// the row it stands for.
const TZQVarFuncDef *ParseAppName(TParseData *pd, long *length);
// Pushes the identifier of the length an app hook recognised and parses its call with row.
Errors ParseAppNameOrCall(TParseData *pd, long length, const TZQVarFuncDef *row);
// Variables, user functions, program and app names: true and the limits when the name resolves.
bool ParseUserName(TParseData *pd, const TZQObj *id, TNameClass *cls);
// Asks whether an unknown name is to be created as a home variable; true when it was.
bool ParseOfferNewName(const wchar_t *name);

// ---- Declarations ------------------------------------------------------------------------------

// Whether a name may be declared: not a built-in name (parameters may reuse the home variable
// names A to G9), not a keyword, not a name of a base app, and not already among the globals of
// the parse (pd may be null); a name that is only forward-declared passes when declaredAllowed.
bool IsNameAvailable(const TParseData *pd, const wchar_t *name, bool parameter, bool declaredAllowed);

// Asks the user whether to create the name as a home variable of value 0; true when it was created.
// Nothing is asked for the angle sign or a built-in name.
bool OfferNewVariable(const wchar_t *name);
// The question it asks is EvalHooks.language.newVariableQuestion (objects/eval/eval_hooks.h).
// Id of the question text; each "%" in it stands for the name.
inline constexpr TStringID NewVariableQuestionId = 14016;
