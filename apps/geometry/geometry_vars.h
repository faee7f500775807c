// The Geometry app's variables: its own group (Instruction, DelInstruction, the plot window and
// its switches, the background image) with the shared mode variables, and the recognition of a
// construction object's name as a variable of its own.
#pragma once

#include "kit/core/app_types.h"
#include "cas/value/casvalue.h"

// The app's group of 19 rows, then the shared mode variables; the name resolution reads their rows.
extern const TVarGroup GeometryVarGroups[2];

// The length of the identifier at the start of text when an instruction of the app has that name
// (0 otherwise); with out given, a row made at run time that reads the object's value (its
// definition while the value is undefined) and stores into it.
long GeometryNameHook(const wchar_t *text, const TZQVarFuncDef **out, CApp *app);

// The value of the newest object of the row's name (its definition while the value is undefined),
// recalled with the call's arguments; the error of code 24 when no object has the name.
TZQObj *GetGeoObjectVar(const TZQVarFuncDef *row, const TZQObj **args, long n);

// The kind of object a value is for the Vars menu's groups: 0 a point, 1 a straight object, 3 a
// curve (a circle, an open polyline, a list of objects), 5 a closed polygon, -1 none of them.
long GetGenGeometricType(const TCasValue *value);
// The app type's data callback: the Vars menu's and the app-function menu's listings, the names
// they recall, and that the app's names are global.
long GeometryAppDataCallback(CApp *app, TBaseApp::TCallBackType type, void **out, long n, void **row);
