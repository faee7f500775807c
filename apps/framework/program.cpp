/*
 * Matches names against the program's display name, and keeps the function records that load
 * builds from the compiled block and unload frees.
 */
#include "apps/framework/program.h"

#include <cstdlib>
#include <cwchar>

#include "apps/framework/app.h"

bool CProgram::IsNameFor(const wchar_t *text) const {
  if (text == nullptr) return false;
  if (*text == L'&') ++text;
  return wcscmp(GetDisplayName(), text) == 0;
}

const wchar_t *CProgram::GetDisplayName() const { return app != nullptr ? app->name : name; }

bool CProgram::load() {
  const TZQObj *block = code.compiled;
  if (block == nullptr || block->Kind() != ZQObjBlock) return false;
  // The old records go before the new ones are allocated, so running out of memory leaves the
  // program unloaded. A missing compiled form, or one that is not a block, was caught above and
  // leaves the old records in place.
  unload();
  const long n = block->List()->Length();
  long count = 0;
  for (long i = 0; i < n; ++i)
    if (block->List()->Item(i)->Kind() == ZQObjUserFunction) ++count;
  TProgramFunc *funcs =
      count > 0 ? static_cast<TProgramFunc *>(malloc(sizeof(TProgramFunc) * size_t(count))) : nullptr;
  if (count > 0 && funcs == nullptr) return false;
  long k = 0;
  for (long i = 0; i < n; ++i) {
    TZQObj *item = block->List()->Item(i);
    // This is the same test as in the counting pass, so k ends equal to count.
    if (item->Kind() != ZQObjUserFunction) continue;
    funcs[k++] = {item->UserFunction()->String(0), item};
  }
  code.funcs = funcs;
  code.funcCount = count;
  code.loaded = true;
  return true;
}

void CProgram::unload() {
  free(code.funcs);
  code.funcs = nullptr;
  code.funcCount = 0;
  code.loaded = false;
}
