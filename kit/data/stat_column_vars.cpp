/*
 * Lets formulas read and write data columns as variables. NameHook matches a column name at the
 * start of a text and makes a row for it; Get and Set later turn that row back into a column
 * through ColumnOf, then treat no argument as the whole list, -1 as the name and other indices as
 * values. A store that succeeds ends by marking the app and calling the host's written hook.
 */
#include "kit/data/stat_column_vars.h"

#include <cwchar>
#include <cwctype>
#include <list>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_vars.h"
#include "kit/core/name_rules.h"
#include "decimal/packed.h"

namespace StatColumnVars {

namespace {

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// The names of the rows made for named columns: a row keeps its name for as long as it lives, so
// each name is kept once for the program's life.
const wchar_t *Interned(const std::wstring &name) {
  // A list keeps its strings where they are as it grows, so the pointers handed out earlier stay
  // valid; a vector could move them.
  static std::list<std::wstring> names;
  for (const std::wstring &n : names)
    if (n == name) return n.c_str();
  return names.emplace_back(name).c_str();
}

// Callers test the returned pointer, as error holds ERInvalidInput even on success. A row with
// param -1 whose column has since been renamed finds index -1, for which Column gives null, and so
// ends in ERInvalidObject.
TStatColumn *ColumnOf(const TStatColumnHost &host, const TZQVarFuncDef *row, CApp **appOut, Errors *error) {
  CApp *app = AppOfRow(row);
  *appOut = app;
  TStatDat *d = app != nullptr ? host.dataSet(app) : nullptr;
  *error = ERInvalidInput;
  if (d == nullptr) return nullptr;
  const long index = row->param >= 0 ? long(row->param) : d->FindColumn(row->name);
  TStatColumn *c = d->Column(index);
  if (c == nullptr) *error = ERInvalidObject;
  return c;
}

// The integer argument, or an error: 47 for a value that is not an integer.
TZQObj *IndexOf(const TZQObj *arg, long long *k) {
  if (arg == nullptr || !arg->IsAnInteger() || !arg->GetInteger(k, true)) return Fail(ERBadArguementType);
  return nullptr;
}

// Gives 4 for "AB_1+2" and 0 for "1A", as a name may not start with a digit.
long IdentifierLength(const wchar_t *text) {
  long n = 0;
  while (text[n] != 0 && (iswalnum(wint_t(text[n])) || text[n] == L'_')) ++n;
  return n > 0 && !iswdigit(wint_t(text[0])) ? n : 0;
}

}  // namespace

bool IsUsableColumnName(const wchar_t *text) { return text != nullptr && IsValidIdentifier(text); }

TZQObj *ListOf(const TStatColumn &column) {
  TZQObj *list = TZQObj::NewList(long(column.count));
  if (list == nullptr || list->IsError()) return list;
  for (int64_t i = 0; i < column.count; ++i) list->List()->setVerify(long(i), TZQObj::NewRealP(column.nums[i]));
  return list;
}

Errors StoreList(TStatColumn &column, const TZQObj *list) {
  if (list == nullptr || list->Kind() != ZQObjList) return ERInvalidInput;
  const TZQObj::SList *l = list->List();
  const long n = l->Length();
  if (n > StatMaxRows) return ERInvalidInput;
  // The values are gathered apart first, so a wrong item at the end of the list leaves the column
  // as it was. An empty list passes null and 0 to SetValues, which drops the values and keeps the
  // name.
  uint64_t *values = n > 0 ? static_cast<uint64_t *>(malloc(size_t(n) * sizeof(uint64_t))) : nullptr;
  if (n > 0 && values == nullptr) return ERInsufisantMemory;
  for (long i = 0; i < n; ++i) {
    const TZQObj *item = l->Item(i);
    unsigned long long packed = 0;
    if ((item->Kind() != ZQObjReal && item->Kind() != ZQObjInt) || !item->GetReal(&packed)) {
      free(values);
      return ERInvalidInput;
    }
    values[i] = packed;
  }
  const Errors e = column.SetValues(values, n);
  free(values);
  return e;
}

TZQObj *Get(const TStatColumnHost &host, const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = nullptr;
  Errors error;
  TStatColumn *c = ColumnOf(host, row, &app, &error);
  if (c == nullptr) return Fail(error);
  if (n == 0) return ListOf(*c);
  long long k = 0;
  if (TZQObj *e = IndexOf(args[0], &k)) return e;
  if (k == -1) {
    const TStatDat *d = host.dataSet(app);
    // The position is looked up again because ColumnOf returns just the column, and a default name
    // is built from the position.
    const long index = row->param >= 0 ? long(row->param) : d->FindColumn(row->name);
    const wchar_t *name = d->ColumnName(index);
    return TZQObj::NewString(name, long(wcslen(name)));
  }
  // With three values, index 0 and index 3 both read nums[2]. An empty column has no value to
  // give, so 0 fails there too.
  if (k == 0 && c->count > 0) return TZQObj::NewRealP(c->nums[c->count - 1]);
  if (k >= 1 && k <= c->count) return TZQObj::NewRealP(c->nums[k - 1]);
  return Fail(ERInvalidInput);
}

TZQObj *Set(const TStatColumnHost &host, const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app = nullptr;
  Errors error;
  TStatColumn *c = ColumnOf(host, row, &app, &error);
  if (c == nullptr) return Fail(error);
  if (value == nullptr) return Fail(ERInvalidInput);
  if (n == 0) {
    if (const Errors e = StoreList(*c, value); e != ERNone) return Fail(e);
  } else {
    long long k = 0;
    if (TZQObj *e = IndexOf(args[0], &k)) return e;
    if (k == -1) {
      // A name is stored as it is, never run: it must be an identifier (an empty one removes it).
      if (value->Kind() != ZQObjString) return Fail(ERInvalidInput);
      const wchar_t *text = value->String()->Text();
      if (text[0] != 0 && !IsUsableColumnName(text)) return Fail(ERInvalidInput);
      if (!c->SetName(text)) return Fail(ERInsufisantMemory);
    } else {
      unsigned long long packed = 0;
      // With three values, 0 to 3 are accepted, 0 appending. An empty column can accept 0 alone,
      // and that just when the host allows it.
      if (k < 0 || k > c->count || (c->count == 0 && !host.emptyTakesIndex)) return Fail(ERInvalidInput);
      if ((value->Kind() != ZQObjReal && value->Kind() != ZQObjInt) || !value->GetReal(&packed))
        return Fail(ERInvalidInput);
      zqreal x;
      fUnpack(packed, &x);
      if (const Errors e = c->SetFromReal(k, &x); e != ERNone) return Fail(e);
    }
  }
  // Each failure has returned before this point, so a refused write neither marks the app nor
  // drops what depends on the data.
  app->state |= AppStateSave | AppStatePlot;
  if (host.written != nullptr) host.written(app);
  return value;
}

long NameHook(const TStatColumnHost &host, const wchar_t *text, const TZQVarFuncDef **row, CApp *app, wchar_t letter,
              TZQEvaluate get, TZQStore set) {
  if (text == nullptr || app == nullptr) return 0;
  const long n = IdentifierLength(text);
  if (n == 0 || n > 31) return 0;
  // With the letter D, "D5" is left to its fixed row, while "D10" goes on to the search.
  if (n == 2 && text[0] == letter && iswdigit(wint_t(text[1]))) return 0;
  TStatDat *d = host.dataSet(app);
  if (d == nullptr) return 0;
  // The whole identifier must match: a column named "AB" is not found at the start of "ABC".
  const std::wstring name(text, size_t(n));
  // A name the user could not give a column (one an older file holds, such as L1) stays the
  // variable it names elsewhere.
  if (!IsUsableColumnName(name.c_str()) || d->FindColumn(name.c_str()) < 0) return 0;
  if (row != nullptr) {
    TZQVarFuncDef *made = VarFuncDefMalloc();
    if (made == nullptr) return 0;
    made->flags = VarFuncRunTime | VarFuncVariable | VarFuncCaseSensitive;
    // The row outlives the text being read, so it needs a name that stays in memory.
    made->name = Interned(name);
    made->evaluate = get;
    made->store = set;
    made->minArgs = 0;
    made->maxArgs = 1;
    made->evalMask = 0xFFFF;
    // The column is looked up by name at each use, so the row still finds it after deletions have
    // shifted its position.
    made->param = -1;
    made->owner = app;
    *row = made;
  }
  return n;
}

}  // namespace StatColumnVars
