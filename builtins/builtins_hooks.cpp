/*
 * Defines the single hooks record, zero-initialised so every hook starts null.
 */
#include "builtins/builtins_hooks.h"

TBuiltinsHooks BuiltinsHooks = {};
