// Notes and Programs: the notes and programs by name or position. Names are checked by the
// stored-name rule before they reach the file store.
#include <cwchar>

#include "builtins/backups.h"
#include "builtins/builtins_hooks.h"
#include "builtins/stored_objects.h"
#include "objects/core/object.h"

namespace {

// Reads, stores, lists and deletes notes and programs through the callbacks in
// BuiltinsHooks.storedObjects. An argument, a name or a position from 1, is first resolved to an
// index from 0, with a negative index meaning not found, and the callbacks then work on that
// index. The setters share one pattern: an unknown valid name creates an item, and an empty text
// deletes an existing one.
constexpr long kMostListed = 10000;

// The host functions a row needs; without them the row has nothing to list.
using TCount = long (*)();
using TName = const wchar_t *(*)(long);

// A missing count callback reads as 0, which also keeps NameList from calling name and makes
// Position refuse every number.
long CountOf(TCount count) { return count != nullptr ? count() : 0; }

TZQObj *NameList(TCount count, TName name) {
  const long n = CountOf(count);
  // Checked before the list is allocated, so an oversized store costs no memory.
  if (n > kMostListed) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(n);
  if (list->IsError()) return list;
  for (long i = 0; i < n; ++i) {
    const wchar_t *text = name(i);
    // A null name still takes its place as an empty string, so list places keep matching stored
    // positions.
    TZQObj *s = TZQObj::NewString(text != nullptr ? text : L"", text != nullptr ? long(wcslen(text)) : 0);
    if (s->IsError()) {
      list->Delete();
      return s;
    }
    list->List()->Items()[i] = s;
    // The list's own reference to the new string.
    s->IncRef();
  }
  return list;
}

TZQObj *TextObject(const wchar_t *text) {
  if (text == nullptr) text = L"";
  TZQObj *s = TZQObj::NewString(text, long(wcslen(text)));
  return s->IsError() ? TZQObj::NewError(ERInsufisantMemory) : s;
}

// A position from 1 as an index, or -1.
long Position(const TZQObj *arg, long count) {
  long long k;
  // With 3 items, 1 to 3 become 0 to 2, while 0 and 4 give -1.
  if (!arg->GetInteger(&k, false) || k < 1 || k > count) return -1;
  return long(k - 1);
}

bool NameValid(const wchar_t *name) {
  // Without the hook no name passes, so storing by name is refused; reading by name does not come
  // through here.
  return BuiltinsHooks.storedNameInvalid != nullptr && !BuiltinsHooks.storedNameInvalid(name);
}

long FindNote(const wchar_t *name) {
  const TStoredObjectsHost &h = BuiltinsHooks.storedObjects;
  // Searches from the last note down, so of two equal names the later one is found. The comparison
  // is exact, including case.
  for (long i = CountOf(h.noteCount) - 1; i >= 0; --i)
    if (wcscmp(h.noteName(i), name) == 0) return i;
  return -1;
}

long FindProgram(const wchar_t *name) {
  return BuiltinsHooks.storedObjects.findProgram != nullptr ? BuiltinsHooks.storedObjects.findProgram(name) : -1;
}

bool IsText(const TZQObj *o) { return o->Kind() == ZQObjString; }
bool IsEmptyText(const TZQObj *o) { return o->String()->Text()[0] == 0; }

TZQObj *Result(bool one) { return TZQObj::NewReal(one ? 1 : 0); }

}  // namespace

TZQObj *CallNotes(const TZQVarFuncDef *, const TZQObj **args, long n) {
  const TStoredObjectsHost &h = BuiltinsHooks.storedObjects;
  if (n == 0) return NameList(h.noteCount, h.noteName);
  const long i = IsText(args[0]) ? FindNote(args[0]->String()->Text()) : Position(args[0], CountOf(h.noteCount));
  if (i < 0) return TZQObj::NewError(ERInvalidInput);
  return TextObject(h.noteText(i));
}

TZQObj *SetNotes(const TZQVarFuncDef *, TZQObj *value, const TZQObj **args, long n) {
  const TStoredObjectsHost &h = BuiltinsHooks.storedObjects;
  // The count callback stands for the host here: without it the store is refused before any other
  // callback is used.
  if (n == 0 || !IsText(value) || h.noteCount == nullptr) return TZQObj::NewError(ERInvalidInput);
  long i;
  if (IsText(args[0])) {
    const wchar_t *name = args[0]->String()->Text();
    if (!NameValid(name)) return TZQObj::NewError(ERInvalidInput);
    i = FindNote(name);
    if (i < 0) {
      // Tested before addNote; otherwise storing an empty text under an unknown name would create
      // a note only to delete it.
      if (IsEmptyText(value)) return Result(false);
      if ((i = h.addNote(name)) < 0) return Result(false);
    }
  } else if ((i = Position(args[0], CountOf(h.noteCount))) < 0) {
    return TZQObj::NewError(ERInvalidInput);
  }
  if (IsEmptyText(value)) {
    // An empty text removes the note instead of leaving it blank, so the notes after it may be
    // found at new positions.
    h.deleteNote(i);
    return Result(true);
  }
  return Result(h.setNoteText(i, value->String()->Text()));
}

TZQObj *CallPrograms(const TZQVarFuncDef *, const TZQObj **args, long n) {
  const TStoredObjectsHost &h = BuiltinsHooks.storedObjects;
  if (n == 0) return NameList(h.programCount, h.programName);
  if (IsText(args[0])) {
    const long i = FindProgram(args[0]->String()->Text());
    // A locked program asked for by name gives the same error as an unknown one.
    if (i < 0 || h.programLocked(i)) return TZQObj::NewError(ERInvalidInput);
    return TextObject(h.programSource(i));
  }
  const long i = Position(args[0], CountOf(h.programCount));
  if (i < 0) return TZQObj::NewError(ERInvalidInput);
  return TextObject(h.programSource(i));
}

TZQObj *SetPrograms(const TZQVarFuncDef *, TZQObj *value, const TZQObj **args, long n) {
  const TStoredObjectsHost &h = BuiltinsHooks.storedObjects;
  if (n == 0 || !IsText(value) || h.programCount == nullptr) return TZQObj::NewError(ERInvalidInput);
  const bool empty = IsEmptyText(value);
  long i;
  if (IsText(args[0])) {
    const wchar_t *name = args[0]->String()->Text();
    // A program name has to pass both the stored-name rule and the identifier rule; a note name
    // needs only the first.
    if (!NameValid(name) || h.validIdentifier == nullptr || !h.validIdentifier(name)) {
      return TZQObj::NewError(ERInvalidInput);
    }
    i = FindProgram(name);
    if (i < 0) {
      // As with notes, nothing is created just to be emptied.
      if (empty) return Result(false);
      if ((i = h.newProgram(name)) < 0) return Result(false);
    }
  } else if ((i = Position(args[0], CountOf(h.programCount))) < 0) {
    return TZQObj::NewError(ERInvalidInput);
  }
  if (empty) {
    h.deleteProgram(i);
    return Result(true);
  }
  // The source of a locked program is not replaced, and the store gives 0.
  if (h.programLocked(i)) return Result(false);
  long where[2] = {0, 0};
  if (h.setProgramSource(i, value->String()->Text(), where)) return Result(true);
  // A refused source gives a list of the two numbers in where, so a program can tell it from the
  // plain 0 of the other failures above.
  return TZQObj::NewList(TZQObj::NewReal(where[0]), TZQObj::NewReal(where[1]));
}
