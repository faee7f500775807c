// The engine's side of the CAS value word (objects/core/cas_word.h): its calls on the word, which
// it installs when it starts, and the context in which values are archived and restored.
#pragma once

#include "objects/core/cas_word.h"

// The engine context in which values are archived and restored: the calculator's CAS context,
// set by whoever creates that context. While it is null the engine's default context serves.
extern const void *CasArchiveContext;

// Puts the engine's calls on its value words in CasValueCalls, for the program's life. The engine
// does so when it makes the calculator's context; a program that holds CAS values without that
// context calls it before the first. Calling it again changes nothing.
void InstallCasValueCalls();
