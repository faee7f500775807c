// The home variables of the calculator.
#include <cstdlib>
#include <cwchar>

#include "objects/eval/names_internal.h"
#include "runtime/calc_services.h"

namespace {
constexpr long HomeVarGrowth = 16;
}

long HomeVarFind(const wchar_t *name) {
  if (CalcServices == nullptr || name == nullptr) return -1;
  for (long i = CalcServices->homeVarCount - 1; i >= 0; --i)
    if (wcscmp(CalcServices->homeVars[i].name, name) == 0) return i;
  return -1;
}

bool HomeVarAdd(const wchar_t *name, TZQObj *value) {
  if (CalcServices == nullptr || name == nullptr || value == nullptr) return false;
  const size_t length = wcslen(name);
  if (length == 0 || length >= 32) return false;
  TCalcServices *calc = CalcServices;
  long i = HomeVarFind(name);
  if (i < 0) {
    if (calc->homeVarCount == calc->homeVarCapacity) {
      const long capacity = calc->homeVarCapacity + HomeVarGrowth;
      void *grown = realloc(calc->homeVars, sizeof(THomeVar) * size_t(capacity));
      if (grown == nullptr) return false;
      calc->homeVars = static_cast<THomeVar *>(grown);
      calc->homeVarCapacity = capacity;
    }
    i = calc->homeVarCount++;
    wmemcpy(calc->homeVars[i].name, name, length + 1);
    calc->homeVars[i].value = nullptr;
  }
  value->IncRef();
  TZQObj::Release(calc->homeVars[i].value);
  calc->homeVars[i].value = value;
  return true;
}

void HomeVarsFree(TCalcServices *calc) {
  for (long i = 0; i < calc->homeVarCount; ++i) TZQObj::Release(calc->homeVars[i].value);
  free(calc->homeVars);
  calc->homeVars = nullptr;
  calc->homeVarCount = 0;
  calc->homeVarCapacity = 0;
}
