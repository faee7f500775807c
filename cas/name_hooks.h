// How the CAS reaches the names that the calculator holds and the engine does not: the objects of
// a Geometry app's construction, and the calculator's other known names. The calculator's wiring
// fills the record while a calculator exists and empties it when the calculator goes; a null field
// finds no name.
#pragma once

#include "objects/core/cas_word.h"

class CApp;

struct TCasNameHooks {
  // The value of the newest object of that UTF-8 name in a Geometry app (its definition while the
  // value is undefined), which a store from the CAS replaces in place; null when there is none.
  TCasValue *(*geometryVar)(CApp *app, const char *name, bool);
  // (name space or null, name) -> nonzero for a name the calculator knows beyond the home
  // variables. Not filled in this system; a test may point it somewhere.
  int (*knownName)(const char *nameSpace, const char *name);
};
extern TCasNameHooks CasNameHooks;
