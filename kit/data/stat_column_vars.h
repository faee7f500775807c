// The column variables of the statistics apps (D0-D9, C0-C9 and the rows made for columns named
// by the user): read as a list, a value or the name; written as a whole list, a value or a name.
// A row's param is the column index, or -1 for a row that finds its column by its own name.
#pragma once

#include "kit/data/stat_data.h"
#include "objects/core/vardef.h"

class CApp;

// How a statistics app type gives its column variables their data set: the set of the row's app
// (loaded), and what a successful write must forget (the statistics that follow the data).
struct TStatColumnHost {
  TStatDat *(*dataSet)(CApp *app);
  void (*written)(CApp *app);
  // Whether a column that holds no value takes a value at an index (0 appends).
  bool emptyTakesIndex;
};

namespace StatColumnVars {

TZQObj *Get(const TStatColumnHost &host, const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *Set(const TStatColumnHost &host, const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// The name hook of a statistics app: the length of a column's own or default name at the start
// of text (never the two-character fixed names, which their rows take), with a new row for it
// when row is not null.
long NameHook(const TStatColumnHost &host, const wchar_t *text, const TZQVarFuncDef **row, CApp *app, wchar_t letter,
              TZQEvaluate get, TZQStore set);
// Whether the text is a usable column name (a valid identifier).
bool IsUsableColumnName(const wchar_t *text);
// A list object of the column's values.
TZQObj *ListOf(const TStatColumn &column);
// The column's values replaced by a list of at most StatMaxRows reals; ERInvalidInput otherwise.
Errors StoreList(TStatColumn &column, const TZQObj *list);

}  // namespace StatColumnVars

// A write through an app's column variables that forgets nothing.
inline void NothingWritten(CApp *) {}

// The column variables of an app of data (block TData): its rows' handlers over the block's data
// set, `Written` called after each successful write (what the write must forget), and whether a
// column that holds no value takes a value at an index; its name hook makes the rows of the
// columns named by the user, beside the fixed ones of the block's column letter.
template <class TData, void (*Written)(CApp *) = NothingWritten, bool EmptyTakesIndex = false>
struct TDataColumnVars {
  static TStatDat *DataSet(CApp *app) {
    TData *d = TData::Kit::DataOf(app);
    return d != nullptr ? &d->numb.dat : nullptr;
  }
  static constexpr TStatColumnHost Host = {DataSet, Written, EmptyTakesIndex};
  static TZQObj *Get(const TZQVarFuncDef *row, const TZQObj **args, long n) {
    return StatColumnVars::Get(Host, row, args, n);
  }
  static TZQObj *Set(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
    return StatColumnVars::Set(Host, row, value, args, n);
  }
  static long NameHook(const wchar_t *text, const TZQVarFuncDef **row, CApp *app) {
    return StatColumnVars::NameHook(Host, text, row, app, TData::defaults.numb.dat.columnLetter, Get, Set);
  }
};
