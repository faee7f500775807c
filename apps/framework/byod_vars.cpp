/*
 * Exposes a packed array of reals, kept as a pointer and a count inside an app's data block, as a
 * list variable. Both handlers find that 16-byte slot through Table. The getter builds a new list
 * from the array; the setter replaces the array and writes the slot back.
 */
#include "apps/framework/byod_vars.h"

#include <cstdlib>
#include <cstring>

#include "apps/framework/app.h"
#include "apps/framework/app_reels.h"
#include "apps/framework/app_vars.h"
#include "decimal/packed.h"

namespace {

// The table's array pointer and count in the row's app, or null.
unsigned char *Table(const TZQVarFuncDef *row, CApp **app) {
  *app = AppOfRow(row);
  unsigned char *data = *app != nullptr ? AppDataOf(*app) : nullptr;
  // A param of 3 gives byte offset 12, so the data block must hold at least 28 bytes.
  const size_t offset = size_t(row->param) * 4;
  if (data == nullptr || (*app)->record.base == nullptr || offset + 16 > (*app)->record.base->dataSize) return nullptr;
  return data + offset;
}

}  // namespace

TZQObj *VariableGetBYOList(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  unsigned char *table = Table(row, &app);
  if (table == nullptr) return ZQStaticError(ERInvalidInput);
  uint64_t *values;
  int64_t count;
  memcpy(&values, table, sizeof values);
  memcpy(&count, table + 8, sizeof count);
  if (values == nullptr || count < 0) count = 0;
  TZQObj *list = TZQObj::NewList(long(count));
  if (list->IsError()) return list;
  for (int64_t i = 0; i < count; ++i) {
    TZQObj *v = TZQObj::NewRealP(values[i]);
    v->IncRef();
    list->List()->Items()[i] = v;
  }
  return list;
}

TZQObj *VariableSetBYOList(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  if (value == nullptr || value->Kind() != ZQObjList) return ZQStaticError(ERInvalidInput);
  const long n = long(value->List()->Length());
  unsigned long long packed = 0;
  // This first pass refuses a non-real item before the array is touched.
  for (long i = 0; i < n; ++i)
    if (!value->List()->Item(i)->GetReal(&packed)) return ZQStaticError(ERInvalidInput);
  CApp *app;
  unsigned char *table = Table(row, &app);
  if (table == nullptr) return ZQStaticError(ERInvalidInput);
  uint64_t *values;
  memcpy(&values, table, sizeof values);
  uint64_t *grown = nullptr;
  if (n > 0) {
    // On failure the old block survives and the slot still points to it. On success the old
    // pointer is dead, so the slot must be rewritten below.
    grown = static_cast<uint64_t *>(realloc(values, sizeof(uint64_t) * size_t(n)));
    if (grown == nullptr) return ZQStaticError(ERInsufisantMemory);
  } else {
    // An empty list leaves grown null, which is stored with a count of 0.
    free(values);
  }
  for (long i = 0; i < n; ++i) {
    value->List()->Item(i)->GetReal(&packed);
    grown[i] = packed;
  }
  const int64_t count = n;
  memcpy(table, &grown, sizeof grown);
  memcpy(table + 8, &count, sizeof count);
  app->state |= AppStateSave | AppStatePlot;
  return value;
}
