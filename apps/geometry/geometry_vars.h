// The Geometry app's variables: its own group (Instruction, DelInstruction, the plot window and
// its switches, the background image) with the shared mode variables, and the recognition of a
// construction object's name as a variable of its own.
#pragma once

#include "apps/framework/app_types.h"

// The app's group of 19 rows, then the shared mode variables.
extern const TVarGroup GeometryVarGroups[2];
// The same rows as the name resolution reads them.
extern const TAppRowGroup GeometryNameGroups[2];

// The length of the identifier at the start of text when an instruction of the app has that name
// (0 otherwise); with out given, a row made at run time that reads the object's value (its
// definition while the value is undefined) and stores into it.
long GeometryNameHook(const wchar_t *text, const TZQVarFuncDef **out, CApp *app);
