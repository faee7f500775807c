/*
 * Defines the shared hook record, value-initialised so that it starts out empty.
 */
#include "objects/language/language_hooks.h"

TLanguageHooks LanguageHooks = {};
