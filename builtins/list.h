// Handlers of the list commands, the sort behind SORT, and the insertion into a growable wide
// string that INSERT and the menus use.
//
// The handlers work on evaluated arguments, never change them and never release them: every
// result is a new object, a shared static or one of the arguments.
#pragma once

#include "objects/core/vardef.h"
#include "runtime/filestore_string.h"

// CONCAT(a1, ..., an): the elements of every list argument and every other argument, in order.
TZQObj *CallCONCAT(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ΔLIST(list or matrix): first differences, later minus earlier.
TZQObj *CallDeltaLIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ΠLIST(list or matrix): the product of the elements.
TZQObj *CallPiLIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ΣLIST(list or matrix): the sum of the elements; a list is summed through evaluation requests
// of the + row, so mixed and symbolic elements add as the evaluator adds them.
TZQObj *CallSigmaLIST(const TZQVarFuncDef *row, const TZQObj **args, long n);
// POS(list, x): the 1-based position of the first element equal to x, or 0.
TZQObj *CallPOS(const TZQVarFuncDef *row, const TZQObj **args, long n);
// REVERSE(list): the elements in reverse order.
TZQObj *CallREVERSE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// SIZE(x) and DIM(x): the length of a string or list, {rows, columns} of a matrix, {length} of
// a vector, an error unchanged, 1 for anything else.
TZQObj *CallSIZE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// SORT(list [, keys]): a sorted copy; elements that cannot be compared give error 24.
TZQObj *CallSORT(const TZQVarFuncDef *row, const TZQObj **args, long n);
// INTERSECT, DIFFERENCE (elements found in one argument only) and UNION of lists.
TZQObj *CallINTERSECT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDIFFERENCE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallUNION(const TZQVarFuncDef *row, const TZQObj **args, long n);
// SUPPRESS(x, i [, j]), SUPPRESS(x, {indexes}), SUPPRESS(string, characters): removal from a
// string, a real vector or a list.
TZQObj *CallSUPPRESS(const TZQVarFuncDef *row, const TZQObj **args, long n);
// INSERT(x, position, value): a string, vector or list with one more element at position.
TZQObj *CallINSERT(const TZQVarFuncDef *row, const TZQObj **args, long n);

// The element pointers that SortObjects rearranges.
struct TSortArray {
  TZQObj **items;
  long count;
};

// Compares the objects *a and *b (through keys, when not null) for sorting: negative, zero or
// positive; sets *error when the two cannot be compared.
using TSortCompare = long (*)(TZQObj *const *a, TZQObj *const *b, const TZQObj *keys, bool *error);

// Sorts items lo..hi in place (hi -1 or past the end: the last element; a negative lo: 0) by a
// quicksort on the middle element. True when the comparator reported an error; the array is then
// partly sorted.
bool SortObjects(TSortArray array, TSortCompare compare, const TZQObj *keys, long lo, long hi);
// The order of SORT: reals by value, integers by their signedness, strings by character codes,
// units in SI units, any real values by value. With keys, the elements at those indexes (a key
// list compares key by key; a key that is a list is a multiple index).
long CompareObjectsForSort(TZQObj *const *a, TZQObj *const *b, const TZQObj *keys, bool *error);
// The difference of two character codes, for qsort.
int CompareCharCodes(const void *a, const void *b);

// Inserts text into s before the 0-based position pos (appended at or past the end). False, with
// s unchanged, when memory is short.
bool ListStringInsert(CZQListString &s, const wchar_t *text, long pos);
