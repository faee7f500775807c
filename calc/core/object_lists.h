// The lists of stored objects that the list catalog, the matrix catalog and the memory manager
// show: the calculator's variables and the CAS variables, each with its name, where it lives and
// its size; resetting or deleting a listed object; and the text of a memory size.
#pragma once

#include <cstdint>

struct TZQObj;
struct TCasValue;

// One filter entry: a calculator object kind and a CAS kind (cas/variables.h), -1 for none.
struct TListTypes {
  int8_t objectKind;
  int8_t casKind;
};

// Groups of listed objects.
enum : int64_t {
  ListGroupOther = -1,
  ListGroupReal = 0,
  ListGroupComplex = 3,
  ListGroupMatrix = 4,
  ListGroupList = 6,
};

struct TListEntry {
  wchar_t *name;        // owned for CAS entries (converted from UTF-8), else the variable's own
  bool cas;             // a CAS variable
  TZQObj **holder;      // where the calculator object lives; null for CAS entries
  TCasValue *casValue;  // the CAS variable's value, for CAS entries
  int64_t size;         // bytes: the object's memory image, or the CAS value's archive
  int64_t group;        // ListGroup*
  bool homeVariable;    // a user's Home variable: deleting it removes the variable
};

struct TListStruct {
  int64_t count, total;
  int64_t filterCount;
  bool exclude;  // the filter lists kinds to leave out
  const TListTypes *filter;
  bool withCas, withObjects, noProgramVariables;
  TListEntry *entries;  // malloc'ed, count of them
  int64_t capacity;

  // Frees the owned names, the entries and the list itself.
  void Free();
  // Removes entry n from the list only.
  void Remove(long n);
  // The text of entry n's value, malloc'ed; null when out of range.
  wchar_t *PrintNth(long n);
};

// A new list of the stored objects the filter takes (exclude: leaves out); the CAS state is
// loaded first. Null when memory runs out.
TListStruct *ListAllVars(long filterCount, bool exclude, const TListTypes *filter, bool withCas, bool withObjects,
                         bool noProgramVariables);
// Lists and the CAS lists; matrices and the other CAS vectors.
TListStruct *ListAllLists(bool noProgramVariables);
TListStruct *ListAllMatrices(bool noProgramVariables);
// A new list with the same settings; the old one is freed.
TListStruct *ListAllVarsRecreate(TListStruct *list);

// Entry n reset (a system variable: an empty list, a 1 x 1 zero matrix, the complex or real zero
// by group) or deleted (a Home variable or a CAS variable; the list is then built again).
void DeleteListObject(TListStruct *&list, long n);
void DeleteMatrixObject(TListStruct *&list, long n);
void DeleteListedObject(TListStruct *&list, long n);

// Room for any size's text with its mark.
inline constexpr long SizeTextCapacity = 32;
// The text of a byte count in KB, MB, GB or TB as the number formatter writes it with the current
// separators ("0KB" below 0.005 KB); mark appends "*". At most capacity - 1 characters; returns out.
wchar_t *SizeInBytesToString(wchar_t *out, long capacity, unsigned long long bytes, bool mark);
