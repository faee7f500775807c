// The engine's access to calculator variables. Bridge-internal (names engine types).
//
// Whenever the engine, in the calculator's mode, evaluates, stores into, calls or indexes an
// identifier, it first offers the name to its store-and-recall hook, which the bridge points at
// do_storcl_Tolm when the calculator's context is made. The hook either answers for the name
// (the recalled value, the value left by a store, or an engine error value) and returns true, or
// declines and the engine treats the name as its own variable.
#pragma once

#include "cas/bridge.h"

class CApp;

namespace giac {

// app: the name's qualifier (UTF-8) or null; at: undef for a plain use, the argument(s) of a call
// form, or the whole destination of an indexed or called store; value: the value to store, null
// for a recall; localsOnly: decide only names local to a running calculator program.
bool do_storcl_Tolm(gen &result, const char *app, const char *name, gen at, bool callForm, const context *ctx,
                    const gen *value, bool localsOnly);

}  // namespace giac

namespace zqcas {

// Points the engine's hook at do_storcl_Tolm.
void InstallStoreRecallHook();

// App-variable kinds by a name's first byte (when its second is a digit): 1 F (Function app, X),
// 2 X or Y (Parametric, T), 3 R (Polar, θ), 4 V (Implicit, X and Y), 5 z (ThreeD, X and Y);
// 0 for any other name. For kinds 1-5 variable receives the independent variable(s).
long classify_app_variable(const char *name, giac::gen &variable);
// With a null or empty name the current app when its type is type; else the newest app that the
// name names, when its type is type. Null otherwise.
CApp *find_app_by_name(const char *app, int type);
// Whether the name is an app function of a kind above 0 whose app (named, or current) exists.
bool find_app_for_variable(const char *app, const char *name, giac::gen &variable);

}  // namespace zqcas
