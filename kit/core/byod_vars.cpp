/*
 * Reads and replaces an array of packed reals that an app's data block holds as a pointer followed
 * by a 64-bit count. Getters and setters both find that 16-byte slot through Table, which also
 * hands back the owning app. Getters build a fresh list from the words; setters check the whole
 * list first, then resize the array, write pointer and count back, and flag the app. The pair
 * versions use the same layout with two words per element, so their stored count is twice the
 * list's length.
 */
#include "kit/core/byod_vars.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_reels.h"
#include "kit/core/app_vars.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"

namespace {

// The table's array pointer and count in the row's app, or null.
unsigned char *Table(const TZQVarFuncDef *row, CApp **app) {
  *app = AppOfRow(row);
  unsigned char *data = *app != nullptr ? AppDataOf(*app) : nullptr;
  // A param of 10 gives byte 40, and the block must then be at least 56 bytes long to hold pointer
  // and count.
  const size_t offset = size_t(row->param) * 4;
  if (data == nullptr || (*app)->record.base == nullptr || offset + 16 > (*app)->record.base->dataSize) return nullptr;
  return data + offset;
}

// Replaces the table's values by n packed words; false without memory (the table then stays).
bool StoreWords(unsigned char *table, const uint64_t *words, int64_t n) {
  uint64_t *values;
  // The slot is raw bytes of the block, so pointer and count are copied with memcpy rather than
  // read through a cast.
  memcpy(&values, table, sizeof values);
  uint64_t *grown = nullptr;
  if (n > 0) {
    grown = static_cast<uint64_t *>(realloc(values, sizeof(uint64_t) * size_t(n)));
    // A failed realloc leaves the old array valid, and the block still points to it.
    if (grown == nullptr) return false;
    memcpy(grown, words, sizeof(uint64_t) * size_t(n));
  } else {
    // With n 0 the array goes and grown stays null, so the block ends with a null pointer and
    // count 0.
    free(values);
  }
  memcpy(table, &grown, sizeof grown);
  memcpy(table + 8, &n, sizeof n);
  return true;
}

// The two packed words of a real vector of exactly two elements.
bool PairOf(const TZQObj *item, uint64_t out[2]) {
  if (item == nullptr || item->Kind() != ZQObjMatrix) return false;
  const TZQMatrice *m = item->Matrix();
  if (m->IsComplex() || m->dims != 1 || m->Count() != 2) return false;
  out[0] = m->Words()[0];
  out[1] = m->Words()[1];
  return true;
}

}  // namespace

TZQObj *VariableGetBYOPairList(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  unsigned char *table = Table(row, &app);
  if (table == nullptr) return ZQStaticError(ERInvalidInput);
  uint64_t *values;
  int64_t count;
  memcpy(&values, table, sizeof values);
  memcpy(&count, table + 8, sizeof count);
  // A null array or a negative count reads as an empty list.
  if (values == nullptr || count < 0) count = 0;
  TZQObj *list = TZQObj::NewList(long(count / 2));
  if (list->IsError()) return list;
  // Whole pairs only: a count of 5 gives two vectors and leaves out the fifth word.
  for (int64_t i = 0; i < count / 2; ++i) {
    TZQObj *v = TZQObj::NewVector(reinterpret_cast<const unsigned long long *>(values + 2 * i), 2);
    v->IncRef();
    list->List()->Items()[i] = v;
  }
  return list;
}

TZQObj *VariableSetBYOPairList(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  if (value == nullptr || value->Kind() != ZQObjList) return ZQStaticError(ERInvalidInput);
  const long n = long(value->List()->Length());
  std::vector<uint64_t> words(size_t(2 * n));
  // Pairs are gathered in a buffer before the block is touched: {[1,2],[3,4]} becomes 1, 2, 3, 4
  // with count 4.
  for (long i = 0; i < n; ++i)
    if (!PairOf(value->List()->Item(i), &words[size_t(2 * i)])) return ZQStaticError(ERInvalidInput);
  CApp *app;
  unsigned char *table = Table(row, &app);
  if (table == nullptr) return ZQStaticError(ERInvalidInput);
  if (!StoreWords(table, words.data(), 2 * int64_t(n))) return ZQStaticError(ERInsufisantMemory);
  app->state |= AppStateSave | AppStatePlot;
  return value;
}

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
  // This pass only tests that each element converts; the values are stored after the resize.
  for (long i = 0; i < n; ++i)
    if (!value->List()->Item(i)->GetReal(&packed)) return ZQStaticError(ERInvalidInput);
  CApp *app;
  unsigned char *table = Table(row, &app);
  if (table == nullptr) return ZQStaticError(ERInvalidInput);
  uint64_t *values;
  memcpy(&values, table, sizeof values);
  uint64_t *grown = nullptr;
  if (n > 0) {
    grown = static_cast<uint64_t *>(realloc(values, sizeof(uint64_t) * size_t(n)));
    if (grown == nullptr) return ZQStaticError(ERInsufisantMemory);
  } else {
    free(values);
  }
  for (long i = 0; i < n; ++i) {
    value->List()->Item(i)->GetReal(&packed);
    grown[i] = packed;
  }
  const int64_t count = n;
  // Realloc may have moved the array, so the new address must replace the old one in the block.
  memcpy(table, &grown, sizeof grown);
  memcpy(table + 8, &count, sizeof count);
  app->state |= AppStateSave | AppStatePlot;
  return value;
}
