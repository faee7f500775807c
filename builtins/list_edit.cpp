// SUPPRESS, INSERT and the wide-string insertion they share with the menus.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "builtins/list_internal.h"

namespace {

// Which elements of a sequence SUPPRESS removes, by 0-based position.
using TRemoval = std::vector<bool>;

// Marks one 1-based index given as an object; false when it is not an index of the sequence.
bool MarkIndex(TRemoval &r, const TZQObj *index) {
  long long k;
  // GetInteger is tested first because k has no value until it succeeds. The upper bound comes
  // from the size of r, so r must already have one entry per element.
  if (!index->GetInteger(&k) || k < 1 || k > static_cast<long long>(r.size())) return false;
  r[size_t(k - 1)] = true;
  return true;
}

// The removal asked for by the arguments after the first, over length elements. indexes is the
// sorted index list without repeats when the second argument was a list, else null.
Errors Removal(const TZQObj **args, long n, const TZQObj *indexes, long length, TRemoval &r) {
  r.assign(size_t(length), false);
  if (indexes != nullptr) {
    const TZQObj::SList *list = indexes->List();
    // An empty index list is accepted only for an empty sequence, where there is nothing to
    // remove.
    if (list->Length() == 0 && length != 0) return ERInvalidInput;
    for (long k = 0; k < list->Length(); ++k) {
      if (!MarkIndex(r, list->Item(k))) return ERInvalidInput;
    }
    return ERNone;
  }
  long long i, j;
  if (!args[1]->GetInteger(&i)) return ERBadArguementType;
  if (n > 2 && !args[2]->GetInteger(&j)) return ERBadArguementType;
  // A single index is handled as the range i..i. j is set here or by the GetInteger call above, so
  // it has a value before the range check in either case.
  if (n <= 2) j = i;
  // With five elements, the indexes 2 and 4 mark positions 1, 2 and 3. An empty sequence fails for
  // every i, since j >= i >= 1 is already beyond length 0.
  if (i < 1 || j < i || j > length) return ERInvalidInput;
  for (long long k = i; k <= j; ++k) r[size_t(k - 1)] = true;
  return ERNone;
}

// The index list sorted and without repeats, through the SORT and UNION handlers.
TZQObj *SortedIndexes(const TZQObj *list) {
  const TZQObj *sortArgs[] = {list, nullptr};
  TZQObj *sorted = CallSORT(nullptr, sortArgs, 1);
  if (sorted->IsError()) return sorted;
  // The sorted list is a temporary that this function must keep alive while CallUNION reads it.
  // The union is referenced in turn before the sorted list is released, and at the end loses that
  // reference without being freed, so the caller receives it unowned. The list {3, 1, 3} becomes
  // {1, 3}.
  sorted->IncRef();
  const TZQObj *unionArgs[] = {sorted, nullptr};
  TZQObj *unique = CallUNION(nullptr, unionArgs, 1);
  unique->IncRef();
  TZQObj::Release(sorted);
  unique->DecRef();
  if (!unique->IsError() && unique->Kind() != ZQObjList) {
    unique->Delete();
    return ZQStaticError(ERInvalidInput);
  }
  return unique;
}

// The string without every character that occurs in the second string.
TZQObj *RemoveCharacters(const TZQObj *x, const TZQObj *set) {
  const long setLength = long(set->length);
  // With nothing to remove the argument itself is the result, not a copy.
  if (setLength == 0) return const_cast<TZQObj *>(x);
  // The characters are copied because qsort reorders them in place and the argument must keep its
  // text.
  std::vector<wchar_t> chars(set->String()->Text(), set->String()->Text() + setLength);
  qsort(chars.data(), chars.size(), sizeof(wchar_t), CompareCharCodes);
  long unique = 0;
  for (long k = 0; k < setLength; ++k) {
    // Packs the distinct characters at the front; sorting has put equal ones side by side, so
    // comparing with the last one kept is enough. "nan" sorts to a, n, n and leaves unique at 2.
    if (unique == 0 || chars[size_t(unique - 1)] != chars[size_t(k)]) chars[size_t(unique++)] = chars[size_t(k)];
  }
  std::vector<wchar_t> out;
  const wchar_t *text = x->String()->Text();
  for (long k = 0; k < long(x->length); ++k) {
    // The search relies on the order made by qsort, so both must use the same comparator. "banana"
    // without the characters "an" leaves "b".
    if (bsearch(&text[k], chars.data(), size_t(unique), sizeof(wchar_t), CompareCharCodes) == nullptr) {
      out.push_back(text[k]);
    }
  }
  return TZQObj::NewString(out.data(), long(out.size()));
}

// Builds a new object from the unmarked elements in their old order. r must hold exactly one entry
// per element of x, as its size drives the loops, and x must have passed SequenceLength: whatever
// is neither string nor list is read as a real vector, whose packed words are copied unchanged.
TZQObj *SuppressIn(const TZQObj *x, const TRemoval &r) {
  if (x->Kind() == ZQObjString) {
    std::vector<wchar_t> out;
    const wchar_t *text = x->String()->Text();
    for (size_t k = 0; k < r.size(); ++k) {
      if (!r[k]) out.push_back(text[k]);
    }
    return TZQObj::NewString(out.data(), long(out.size()));
  }
  if (x->Kind() == ZQObjList) {
    std::vector<TZQObj *> out;
    for (size_t k = 0; k < r.size(); ++k) {
      if (!r[k]) out.push_back(x->List()->Item(long(k)));
    }
    return ListOf(out.data(), long(out.size()));
  }
  const TZQMatrice *m = x->Matrix();
  std::vector<unsigned long long> out;
  for (size_t k = 0; k < r.size(); ++k) {
    if (!r[k]) out.push_back(m->Words()[k]);
  }
  return TZQObj::NewVector(out.data(), long(out.size()));
}

// The element count of a sequence SUPPRESS works on, or a negative error code.
long SequenceLength(const TZQObj *x) {
  // Errors are returned negated so that 0 remains a valid length for an empty string or list;
  // CallSUPPRESS turns the code back.
  switch (x->Kind()) {
    case ZQObjString:
      return long(x->length);
    case ZQObjList:
      return x->List()->Length();
    case ZQObjMatrix:
      if (x->Matrix()->dims != 1) return -long(ERInvalidInput);
      // A complex vector holds two packed words an element: its elements are not reals.
      if (x->Matrix()->IsComplex()) return -long(ERBadArguementType);
      return x->Matrix()->cols;
    default:
      return -long(ERBadArguementType);
  }
}

}  // namespace

int CompareCharCodes(const void *a, const void *b) {
  return int(int32_t(*static_cast<const wchar_t *>(a)) - int32_t(*static_cast<const wchar_t *>(b)));
}

bool ListStringInsert(CZQListString &s, const wchar_t *text, long pos) {
  if (pos >= s.length) return s.Append(text);
  const long added = long(wcslen(text));
  if (added == 0) return true;
  wchar_t *grown = static_cast<wchar_t *>(realloc(s.buffer, sizeof(wchar_t) * size_t(s.length + added)));
  // s.buffer is replaced only after realloc succeeds; on failure the old block is still valid and
  // s still owns it.
  if (grown == nullptr) return false;
  // The tail moves before the text is written, or it would be overwritten, and memmove is needed
  // because the two ranges can overlap. Inserting "xy" at 1 in "abc" moves "bc" to 3 and then
  // fills 1 and 2, giving "axybc".
  memmove(grown + pos + added, grown + pos, sizeof(wchar_t) * size_t(s.length - pos));
  memcpy(grown + pos, text, sizeof(wchar_t) * size_t(added));
  s.buffer = grown;
  s.length += added;
  return true;
}

TZQObj *CallSUPPRESS(const TZQVarFuncDef *, const TZQObj **args, long n) {
  const TZQObj *x = args[0];
  const bool indexList = args[1]->Kind() == ZQObjList;
  if (n == 3 && indexList) return ZQStaticError(ERInvalidInput);
  const long length = SequenceLength(x);
  if (length < 0) return ZQStaticError(Errors(-length));
  // Two strings select removal by character. This has to be decided before Removal, which reads a
  // second argument that is not a list as a number.
  if (x->Kind() == ZQObjString && args[1]->Kind() == ZQObjString && n == 2) {
    return RemoveCharacters(x, args[1]);
  }
  TZQObj *indexes = nullptr;
  if (indexList) {
    indexes = SortedIndexes(args[1]);
    if (indexes->IsError()) return indexes;
    // The index list is held only until Removal has turned it into marks; SuppressIn needs nothing
    // but the marks.
    indexes->IncRef();
  }
  TRemoval removal;
  const Errors e = Removal(args, n, indexes, length, removal);
  TZQObj::Release(indexes);
  if (e != ERNone) return ZQStaticError(e);
  return SuppressIn(x, removal);
}

TZQObj *CallINSERT(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  const TZQObj *value = args[2];
  long long position;
  if (!args[1]->GetInteger(&position)) return ZQStaticError(ERBadArguementType);
  if (position <= 0) return ZQStaticError(ERInvalidInput);
  if (x->Kind() == ZQObjString) {
    // Position length + 1 is allowed and appends. The same limit holds for vectors and lists
    // below.
    if (position > static_cast<long long>(x->length) + 1) return ZQStaticError(ERInvalidInput);
    if (value->Kind() != ZQObjString || value->length != 1) return ZQStaticError(ERInvalidInput);
    CZQListString s;
    if (!s.Append(x->String()->Text()) || !ListStringInsert(s, value->String()->Text(), long(position - 1))) {
      free(s.buffer);
      return ZQStaticError(ERInsufisantMemory);
    }
    TZQObj *r = TZQObj::NewString(s.buffer, long(x->length) + 1);
    free(s.buffer);
    return r;
  }
  if (x->Kind() == ZQObjMatrix) {
    const TZQMatrice *m = x->Matrix();
    if (m->dims != 1 || position > static_cast<long long>(m->cols) + 1) return ZQStaticError(ERInvalidInput);
    if (value->Kind() != ZQObjReal && value->Kind() != ZQObjComplex) {
      return ZQStaticError(ERInvalidInput);
    }
    ZQ_Complex z;
    value->GetComplex(&z);
    // One complex value makes the whole result complex, while a complex value with zero imaginary
    // part leaves a real vector real.
    const bool complex = m->IsComplex() || !zqIsZero(&z.im);
    TZQMatrice *grown = MatNew(1, 1, long(m->cols) + 1, 1, complex);
    if (grown == nullptr) return ZQStaticError(ERInsufisantMemory);
    const long at = long(position - 1);
    // Elements before the new position keep their index and the rest shift by one, leaving a gap
    // for put. For position 2 in a vector of three, 0 stays, 1 goes to 2, 2 goes to 3, and the
    // value lands at 1.
    for (long k = 0; k < m->cols; ++k) grown->Move(k < at ? k : k + 1, m, k);
    grown->put(at, &z);
    return TZQObj::FromMatrix(grown);
  }
  if (x->Kind() == ZQObjList) {
    const long length = x->List()->Length();
    if (position > length + 1) return ZQStaticError(ERInvalidInput);
    TZQObj *r = x->List()->Grow(long(position - 1), long(position));
    if (r->IsError()) return r;
    // The grown list needs its own reference, as the value still belongs to the caller's
    // arguments. The slot is overwritten without releasing anything, so it must come from Grow
    // without an object in it.
    value->IncRef();
    r->List()->Items()[position - 1] = const_cast<TZQObj *>(value);
    return r;
  }
  return ZQStaticError(ERBadArguementType);
}
