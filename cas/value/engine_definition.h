// The engine's own definition of a symbol whose definition the program takes the place of: the
// engine calls such symbols through the dynamic linker, which finds the program's definition
// first and the engine's after it.
#pragma once

#include <dlfcn.h>

template <typename T>
T EngineDefinition(const char *symbol) {
  return reinterpret_cast<T>(dlsym(RTLD_NEXT, symbol));
}
