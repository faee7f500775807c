// Element access to CAS vectors for the list and matrix editors.
#include "cas/vector_edit.h"

#include <new>

#include "cas/bridge.h"

namespace {

// Reads elements of CAS vectors and builds edited copies for callers that hold only value words.
// Items gives null for a value that is no vector, and InRange turns both that and a bad index into
// one refusal. The editing functions first put the integer 0 in *out, then read their inputs, so
// *out must be separate storage from them.
const giac::vecteur *Items(const TCasValue *value) {
  const giac::gen &g = zqcas::AsGen(value);
  return g.type == giac::_VECT ? g._VECTptr : nullptr;
}

bool InRange(const giac::vecteur *items, long index) {
  return items != nullptr && index >= 0 && size_t(index) < items->size();
}

}  // namespace

long CasVectorLength(const TCasValue *value) {
  const giac::vecteur *items = Items(value);
  return items != nullptr ? long(items->size()) : -1;
}

bool CasVectorItemIsVector(const TCasValue *value, long index) {
  const giac::vecteur *items = Items(value);
  return InRange(items, index) && (*items)[size_t(index)].type == giac::_VECT;
}

bool CasVectorItem(const TCasValue *value, long index, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  const giac::vecteur *items = Items(value);
  if (!InRange(items, index)) return false;
  result = (*items)[size_t(index)];
  return true;
}

bool CasVectorReplace(const TCasValue *value, long index, const TCasValue *item, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  const giac::vecteur *items = Items(value);
  if (!InRange(items, index)) return false;
  // The edit is made on a copy, so the source vector keeps its elements.
  giac::vecteur copy = *items;
  copy[size_t(index)] = zqcas::AsGen(item);
  result = giac::gen(copy, zqcas::AsGen(value).subtype);
  return true;
}

bool CasVectorSwap(const TCasValue *value, long a, long b, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  const giac::vecteur *items = Items(value);
  if (!InRange(items, a) || !InRange(items, b)) return false;
  giac::vecteur copy = *items;
  std::swap(copy[size_t(a)], copy[size_t(b)]);
  // Carrying the subtype over keeps the result the same sort of vector as its source. Equal
  // indices give an unchanged copy.
  result = giac::gen(copy, zqcas::AsGen(value).subtype);
  return true;
}

void CasZeroList(long count, const TCasValue *like, TCasValue *out) {
  const int subtype =
      like != nullptr && Items(like) != nullptr ? int(zqcas::AsGen(like).subtype) : int(giac::_LIST__VECT);
  // A negative count is taken as 0, so -2 gives an empty vector.
  new (out) giac::gen(giac::vecteur(size_t(count > 0 ? count : 0), giac::gen(0)), subtype);
}

void CasInteger(long n, TCasValue *out) { new (out) giac::gen(int(n)); }
