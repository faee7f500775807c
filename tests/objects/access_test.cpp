// Element access and store in lists, matrices, strings and integers.
#include "objects/eval/access.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "decimal/convert.h"
#include "objects/core/object.h"
#include "tests/objects/object_test_util.h"

namespace {

using objtest::K;
using objtest::KeptScope;
using objtest::N;
using objtest::R;

TZQObj *Str(const wchar_t *text) { return K(TZQObj::NewString(text, -1)); }

TZQObj *List(std::initializer_list<TZQObj *> items) {
  std::vector<TZQObj *> v(items);
  return TZQObj::NewList(v.data(), long(v.size()), -1);
}

// The elements are real objects, not integer ones, so they have no bits to index.
TZQObj *Ints(std::initializer_list<int> values) {
  std::vector<TZQObj *> v;
  for (int x : values) v.push_back(TZQObj::NewReal(x));
  return TZQObj::NewList(v.data(), long(v.size()), -1);
}

// A matrix of rows x cols whose element (r, c) is 10 r + c (1-based).
TZQObj *Matrix(long rows, long cols, long dims = 2) {
  TZQMatrice *m = MatNew(dims, rows, cols, 1, false);
  for (long r = 0; r < m->rows; ++r)
    for (long c = 0; c < m->cols; ++c) {
      ZQ_Complex z{ZQ_0, ZQ_0};
      // The loop counts from 0 and the value from 1: r = 1, c = 2 stores 23. As the value names
      // its place, a swapped row and column shows up at once, 32 instead of 23.
      fi32ToZQ(int32_t(10 * (r + 1) + (c + 1)), &z.re);
      m->put(r, c, &z);
    }
  return TZQObj::FromMatrix(m);
}

// Compares two objects, either of which may be fresh.
bool Equal(TZQObj *a, TZQObj *b) { return TZQObj::CompareObjects(K(a), K(b)) == 0; }

// A variable: a slot holding one reference.
struct Var {
  // Stores get the address of this slot and may put another object into it, so tests read obj
  // again after a store, and the destructor releases whatever it holds by then.
  TZQObj *obj;
  explicit Var(TZQObj *o) : obj(o) { obj->IncRef(); }
  // A copy would release the same reference a second time.
  Var(const Var &) = delete;
  ~Var() { TZQObj::Release(obj); }
};

TZQObj *const NoFallback = ZQStaticError(ERInvalidInput);

}  // namespace

TEST(AccessRecallList, LastElementFallbackAndRanges) {
  KeptScope scope;
  Var l(Ints({11, 12, 13}));
  TZQObj *marker = Str(L"none");
  const TZQObj *zero[] = {N(0)};
  // The fallback decides what index 0 means. Without one it is the last element, here Item(2)
  // counted from 0; with one, 0 is just out of range and the fallback itself comes back.
  EXPECT_EQ(DoRclOnObj(l.obj, zero, 1, NoFallback), l.obj->List()->Item(2));
  EXPECT_EQ(DoRclOnObj(l.obj, zero, 1, marker), marker);
  // A range is cut at the end of the list: {2, 4} on three elements gives 2 to 3. One that starts
  // past the end, {5, 7}, gives an empty list, while a reversed one or one starting at 0 gives the
  // fallback.
  struct Case {
    TZQObj *index;
    int expected;  // the element's value; 0: the fallback; -1: the list {12, 13}; -2 empty list
  } cases[] = {
      {N(2), 12},
      {N(4), 0},
      {N(-1), 0},
      {K(Ints({2, 4})), -1},
      {K(Ints({3, 2})), 0},
      {K(Ints({0, 2})), 0},
      {K(Ints({5, 7})), -2},
  };
  for (const Case &c : cases) {
    const TZQObj *idx[] = {c.index};
    TZQObj *r = DoRclOnObj(l.obj, idx, 1, marker);
    if (c.expected > 0) {
      EXPECT_TRUE(Equal(r, N(c.expected)));
    } else if (c.expected == 0) {
      EXPECT_EQ(r, marker);
    } else {
      EXPECT_TRUE(Equal(r, c.expected == -1 ? Ints({12, 13}) : TZQObj::NewList()));
    }
  }
  // Non-integral indexes and ranges before the last level are malformed.
  const TZQObj *half[] = {R("1.5")};
  EXPECT_EQ(DoRclOnObj(l.obj, half, 1, marker), &ZQErrors[ERBadArguementType]);
  const TZQObj *rangeFirst[] = {K(Ints({1, 2})), N(1)};
  EXPECT_EQ(DoRclOnObj(l.obj, rangeFirst, 2, marker), &ZQErrors[ERBadArguementType]);
  Var empty(TZQObj::NewList());
  // An empty list has no last element, so index 0 fails here.
  EXPECT_EQ(DoRclOnObj(empty.obj, zero, 1, NoFallback), &ZQErrors[ERInvalidInput]);
  marker->Delete();
}

TEST(AccessRecallList, NestedLevelsContinueIntoStringsAndMatrices) {
  KeptScope scope;
  Var l(List({Ints({1, 2}), Str(L"xyz"), Matrix(2, 2)}));
  const TZQObj *inner[] = {N(1), N(2)};
  EXPECT_TRUE(Equal(DoRclOnObj(l.obj, inner, 2, NoFallback), N(2)));
  // A character comes back as its code, a number, not as a string of length one.
  const TZQObj *character[] = {N(2), N(3)};
  EXPECT_TRUE(Equal(DoRclOnObj(l.obj, character, 2, NoFallback), N(int('z'))));
  // The first index picks the matrix, which then takes the remaining two together as row 2, column
  // 1.
  const TZQObj *element[] = {N(3), N(2), N(1)};
  EXPECT_TRUE(Equal(DoRclOnObj(l.obj, element, 3, NoFallback), N(21)));
  // The third index meets a real number, which has nothing inside to index.
  const TZQObj *tooDeep[] = {N(1), N(1), N(1)};
  EXPECT_EQ(DoRclOnObj(l.obj, tooDeep, 3, NoFallback), &ZQErrors[ERBadArguementType]);
}

TEST(AccessRecallMatrix, RowsColumnsElementsAndBlocks) {
  KeptScope scope;
  Var m(Matrix(3, 4));
  TZQObj *marker = Str(L"none");
  // A negative index picks a column: -2 is column 2, returned as a vector of 12, 22, 32 with one
  // element per row. A positive index picks a row.
  const TZQObj *col[] = {N(-2)};
  TZQObj *c2 = DoRclOnObj(m.obj, col, 1, marker);
  ASSERT_EQ(c2->Kind(), ZQObjMatrix);
  EXPECT_EQ(c2->Matrix()->dims, 1);
  EXPECT_EQ(c2->Matrix()->cols, 3);
  const TZQObj *third[] = {N(3)};
  EXPECT_TRUE(Equal(DoRclOnObj(c2, third, 1, marker), N(32)));
  c2->Delete();
  const TZQObj *row[] = {N(2)};
  TZQObj *r2 = DoRclOnObj(m.obj, row, 1, marker);
  EXPECT_EQ(r2->Matrix()->cols, 4);
  const TZQObj *fourth[] = {N(4)};
  EXPECT_TRUE(Equal(DoRclOnObj(r2, fourth, 1, marker), N(24)));
  r2->Delete();
  const TZQObj *zero[] = {N(0)};
  EXPECT_EQ(DoRclOnObj(m.obj, zero, 1, marker), marker);
  // The matrix has four columns, so column 5 doesn't exist and the fallback is returned.
  const TZQObj *beyond[] = {N(-5)};
  EXPECT_EQ(DoRclOnObj(m.obj, beyond, 1, marker), marker);
  const TZQObj *e23[] = {N(2), N(3)};
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, e23, 2, marker), N(23)));
  const TZQObj *e45[] = {N(4), N(5)};
  EXPECT_EQ(DoRclOnObj(m.obj, e45, 2, marker), marker);
  // Two pairs name opposite corners. The end row 9 is cut to 3, which leaves rows 2 to 3 and
  // columns 2 to 3, so element (1, 1) of the block is 22.
  const TZQObj *block[] = {K(List({Ints({2, 2}), Ints({9, 3})}))};
  TZQObj *b = DoRclOnObj(m.obj, block, 1, marker);
  ASSERT_EQ(b->Kind(), ZQObjMatrix);
  EXPECT_EQ(b->Matrix()->rows, 2);
  EXPECT_EQ(b->Matrix()->cols, 2);
  const TZQObj *at11[] = {N(1), N(1)};
  EXPECT_TRUE(Equal(DoRclOnObj(b, at11, 2, marker), N(22)));
  b->Delete();
  // A single pair of numbers takes whole rows of a matrix, but elements of a vector, as with {4,
  // 9} below, which is cut to elements 4 and 5.
  const TZQObj *rows[] = {K(Ints({2, 3}))};
  TZQObj *lower = DoRclOnObj(m.obj, rows, 1, marker);
  EXPECT_EQ(lower->Matrix()->rows, 2);
  EXPECT_EQ(lower->Matrix()->cols, 4);
  lower->Delete();
  const TZQObj *three[] = {N(1), N(1), N(1)};
  EXPECT_EQ(DoRclOnObj(m.obj, three, 3, marker), &ZQErrors[ERBadArguementCount]);
  Var v(Matrix(1, 5, 1));
  const TZQObj *range[] = {K(Ints({4, 9}))};
  TZQObj *tail = DoRclOnObj(v.obj, range, 1, marker);
  EXPECT_EQ(tail->Matrix()->cols, 2);
  EXPECT_TRUE(Equal(DoRclOnObj(tail, third, 1, marker), marker));
  tail->Delete();
  marker->Delete();
}

TEST(AccessRecallScalars, BitFieldsAndCharacters) {
  KeptScope scope;
  Var bits(TZQObj::NewInt(0b1101, 0, ZQBaseBinary));
  // The first index is the lowest bit, counted from 0, and the second the width: 0b1101 shifted
  // right by 1 and cut to two bits is 0b10. The result keeps the binary base.
  const TZQObj *field[] = {N(1), N(2)};
  TZQObj *f = DoRclOnObj(bits.obj, field, 2, NoFallback);
  EXPECT_EQ(f->Int()->word, 2u);
  EXPECT_EQ(f->Int()->Base(), ZQBaseBinary);
  f->Delete();
  const TZQObj *negative[] = {N(-1)};
  EXPECT_EQ(DoRclOnObj(bits.obj, negative, 1, NoFallback), &ZQErrors[ERInvalidInput]);

  Var s(Str(L"hello"));
  const TZQObj *second[] = {N(2)};
  EXPECT_TRUE(Equal(DoRclOnObj(s.obj, second, 1, NoFallback), N(int('e'))));
  // The second index is a length, not an end position: three characters from place 2 are "ell". A
  // length past the end is cut, as the next case shows.
  const TZQObj *slice[] = {N(2), N(3)};
  TZQObj *ell = DoRclOnObj(s.obj, slice, 2, NoFallback);
  EXPECT_EQ(std::wstring(ell->String()->Text()), L"ell");
  ell->Delete();
  const TZQObj *toEnd[] = {N(4), N(10)};
  TZQObj *lo = DoRclOnObj(s.obj, toEnd, 2, NoFallback);
  EXPECT_EQ(std::wstring(lo->String()->Text()), L"lo");
  lo->Delete();
  const TZQObj *outside[] = {N(6)};
  EXPECT_EQ(DoRclOnObj(s.obj, outside, 1, NoFallback), &ZQErrors[ERInvalidInput]);
}

TEST(AccessRecallTemporary, ResultOutlivesTheObject) {
  KeptScope scope;
  TZQObj *list = List({TZQObj::NewString(L"kept", -1), N(3)});
  const TZQObj *first[] = {N(1)};
  TZQObj *kept = DoRclOnTemporaryObj(list, first, 1);
  // A count of 0 means that the list no longer holds the string, so it is the caller's to delete.
  EXPECT_EQ(kept->refCount, 0);
  EXPECT_EQ(std::wstring(kept->String()->Text()), L"kept");
  kept->Delete();
}

TEST(AccessStoreList, AppendExtendInsertAndNested) {
  KeptScope scope;
  Var l(Ints({1, 2, 3}));
  const TZQObj *zero[] = {N(0)};
  DoStoOnObj(&l.obj, N(5), zero, 1, false);
  EXPECT_TRUE(Equal(l.obj, Ints({1, 2, 3, 5})));

  Var m(Ints({1, 2, 3}));
  // Storing at 5 in a list of three fills the gap at place 4 with the shared zero object, which
  // the pointer comparison below checks.
  const TZQObj *fifth[] = {N(5)};
  TZQObj *result = DoStoOnObj(&m.obj, N(9), fifth, 1, false);
  EXPECT_EQ(result, m.obj);
  ASSERT_EQ(m.obj->length, 5u);
  EXPECT_EQ(m.obj->List()->Item(3), ZQObjZero());
  EXPECT_TRUE(Equal(m.obj, Ints({1, 2, 3, 0, 9})));

  // A negative index inserts before that place instead of replacing: -2 pushes the old second
  // element to third.
  const TZQObj *before2[] = {N(-2)};
  DoStoOnObj(&m.obj, N(7), before2, 1, false);
  EXPECT_TRUE(Equal(m.obj, Ints({1, 7, 2, 3, 0, 9})));
  const TZQObj *pastEnd[] = {N(-7)};
  DoStoOnObj(&m.obj, N(8), pastEnd, 1, false);
  EXPECT_TRUE(Equal(m.obj, Ints({1, 7, 2, 3, 0, 9, 8})));
  // The list now has seven elements, so -8 would be the append position; -9 would leave a gap, and
  // the store is refused with the list unchanged.
  const TZQObj *farPast[] = {N(-9)};
  EXPECT_EQ(DoStoOnObj(&m.obj, N(8), farPast, 1, false), &ZQErrors[ERInvalidInput]);
  EXPECT_EQ(m.obj->length, 7u);

  // A level that is no list yet becomes one.
  const TZQObj *deep[] = {N(2), N(3)};
  // Element 2 held the number 7. It is replaced by a list grown to three places, with zeros ahead
  // of the stored 4.
  DoStoOnObj(&m.obj, N(4), deep, 2, false);
  EXPECT_TRUE(Equal(m.obj->List()->Item(1), Ints({0, 0, 4})));

  // There are two separate limits: 10001 is accepted as an index but refused for the size it
  // needs, while 70000 is already refused as an index.
  const TZQObj *big[] = {N(10001)};
  EXPECT_EQ(DoStoOnObj(&m.obj, N(1), big, 1, false), &ZQErrors[ERInsufisantMemory]);
  const TZQObj *huge[] = {N(70000)};
  EXPECT_EQ(DoStoOnObj(&m.obj, N(1), huge, 1, false), &ZQErrors[ERBadArguementType]);
}

TEST(AccessStoreList, SharedListIsCopiedBeforeTheStore) {
  KeptScope scope;
  TZQObj *shared = List({Ints({1, 2}), N(3)});
  // Two slots hold the same list, so a store through one must not show through the other.
  Var a(shared), b(shared);
  const TZQObj *idx[] = {N(1), N(2)};
  DoStoOnObj(&a.obj, N(8), idx, 2, false);
  EXPECT_NE(a.obj, b.obj);
  EXPECT_EQ(b.obj, shared);
  EXPECT_TRUE(Equal(b.obj, List({Ints({1, 2}), N(3)})));
  // The inner list had to be copied as well, since b still sees its old value 2 there. Copying
  // follows the path of the indexes.
  EXPECT_TRUE(Equal(a.obj, List({Ints({1, 8}), N(3)})));
  // The untouched element is shared by both lists.
  EXPECT_EQ(a.obj->List()->Item(1), b.obj->List()->Item(1));
}

TEST(AccessStoreList, StoringAListIntoItselfMakesNoCycle) {
  KeptScope scope;
  Var l(Ints({1, 2}));
  const TZQObj *first[] = {N(1)};
  TZQObj *self = l.obj;
  // The value and the target are one object. The element must receive the list as it was, giving
  // {{1, 2}, 2}; placing the list in itself would make a cycle that reference counts can't free.
  DoStoOnObj(&l.obj, self, first, 1, false);
  EXPECT_FALSE(l.obj->IsSelfRecursive());
  EXPECT_TRUE(Equal(l.obj->List()->Item(0), Ints({1, 2})));
  const TZQObj *inner[] = {N(1), N(1)};
  // The same one level deeper: the result is {{{{1, 2}, 2}, 2}, 2}.
  DoStoOnObj(&l.obj, l.obj, inner, 2, false);
  EXPECT_FALSE(l.obj->IsSelfRecursive());
}

TEST(AccessStoreList, WholeStoreConvertsToAList) {
  KeptScope scope;
  Var l(Ints({1}));
  TZQObj *m = Matrix(2, 3);
  // With the whole flag the slot stays a list: a matrix turns into a list of its rows, a vector
  // into a flat list and a number into a list of one.
  DoStoOnObj(&l.obj, m, nullptr, 0, true);
  EXPECT_TRUE(Equal(l.obj, List({Ints({11, 12, 13}), Ints({21, 22, 23})})));
  m->Delete();
  TZQObj *v = Matrix(1, 2, 1);
  DoStoOnObj(&l.obj, v, nullptr, 0, true);
  EXPECT_TRUE(Equal(l.obj, Ints({11, 12})));
  v->Delete();
  DoStoOnObj(&l.obj, N(6), nullptr, 0, true);
  EXPECT_TRUE(Equal(l.obj, Ints({6})));
  // Without the whole flag the value simply replaces the object.
  TZQObj *s = Str(L"s");
  EXPECT_EQ(DoStoOnObj(&l.obj, s, nullptr, 0, false), s);
  EXPECT_EQ(l.obj, s);
}

TEST(AccessStoreMatrix, ElementsGrowTheMatrix) {
  KeptScope scope;
  Var m(Matrix(2, 2));
  const TZQObj *at41[] = {N(4), N(1)};
  // Only the rows grow, since column 1 already exists. New elements are 0 and the old ones keep
  // their row and column.
  TZQObj *r = DoStoOnObj(&m.obj, N(7), at41, 2, false);
  ASSERT_EQ(r, m.obj);
  EXPECT_EQ(m.obj->Matrix()->rows, 4);
  EXPECT_EQ(m.obj->Matrix()->cols, 2);
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at41, 2, NoFallback), N(7)));
  const TZQObj *at32[] = {N(3), N(2)};
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at32, 2, NoFallback), N(0)));
  const TZQObj *at22[] = {N(2), N(2)};
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at22, 2, NoFallback), N(22)));

  // This would need 34 * 22 = 748 elements and is refused before anything changes. The 40 rows of
  // 2 columns below need 80 and pass, so the row count alone isn't what is limited.
  const TZQObj *far[] = {N(34), N(22)};
  EXPECT_EQ(DoStoOnObj(&m.obj, N(1), far, 2, false), &ZQErrors[ERInsufisantMemory]);
  EXPECT_EQ(m.obj->Matrix()->rows, 4);
  const TZQObj *rowsOnly[] = {N(40), N(2)};
  EXPECT_FALSE(DoStoOnObj(&m.obj, N(1), rowsOnly, 2, false)->IsError());
  EXPECT_EQ(m.obj->Matrix()->rows, 40);

  const zqreal re = ZQ_1, im = ZQ_2;
  TZQObj *z = TZQObj::NewComplex(&re, &im);
  // One complex value makes the whole matrix complex.
  DoStoOnObj(&m.obj, z, at22, 2, false);
  EXPECT_TRUE(m.obj->Matrix()->IsComplex());
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at22, 2, NoFallback), z));
  z->Delete();
  EXPECT_EQ(DoStoOnObj(&m.obj, Str(L"x"), at22, 2, false), &ZQErrors[ERBadArguementType]);
  const TZQObj *zeroRow[] = {N(0), N(1)};
  EXPECT_EQ(DoStoOnObj(&m.obj, N(1), zeroRow, 2, false), &ZQErrors[ERInvalidInput]);
}

TEST(AccessStoreMatrix, SharedMatrixIsCopied) {
  KeptScope scope;
  TZQObj *shared = Matrix(2, 2);
  Var a(shared), b(shared);
  const TZQObj *at11[] = {N(1), N(1)};
  DoStoOnObj(&a.obj, N(5), at11, 2, false);
  // The store gave a its own matrix, so b still reads 11.
  EXPECT_NE(a.obj, b.obj);
  EXPECT_TRUE(Equal(DoRclOnObj(b.obj, at11, 2, NoFallback), N(11)));
  EXPECT_TRUE(Equal(DoRclOnObj(a.obj, at11, 2, NoFallback), N(5)));
}

TEST(AccessStoreMatrix, RowsColumnsAndVectors) {
  KeptScope scope;
  Var m(Matrix(2, 2));
  TZQObj *row = Matrix(1, 3, 1);  // 11 12 13
  const TZQObj *row3[] = {N(3)};
  // The row lies one below the matrix and is one element wider, so both sizes grow, from 2 x 2 to
  // 3 x 3.
  DoStoOnObj(&m.obj, row, row3, 1, false);
  EXPECT_EQ(m.obj->Matrix()->rows, 3);
  EXPECT_EQ(m.obj->Matrix()->cols, 3);
  const TZQObj *at33[] = {N(3), N(3)};
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at33, 2, NoFallback), N(13)));
  TZQObj *shortCol = Matrix(1, 1, 1);  // 11
  const TZQObj *col2[] = {N(-2)};
  // The column value has a single element. Places it doesn't reach are set to 0, so the 22 at (2,
  // 2) is lost rather than kept.
  DoStoOnObj(&m.obj, shortCol, col2, 1, false);
  const TZQObj *at22[] = {N(2), N(2)};
  const TZQObj *at12[] = {N(1), N(2)};
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at12, 2, NoFallback), N(11)));
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at22, 2, NoFallback), N(0)));
  // A plain number can't stand for a whole column, unlike in a store to one element.
  EXPECT_EQ(DoStoOnObj(&m.obj, N(1), col2, 1, false), &ZQErrors[ERBadArguementType]);
  row->Delete();
  shortCol->Delete();

  Var v(Matrix(1, 2, 1));
  const TZQObj *fifth[] = {N(5)};
  DoStoOnObj(&v.obj, N(9), fifth, 1, false);
  EXPECT_EQ(v.obj->Matrix()->cols, 5);
  EXPECT_TRUE(Equal(DoRclOnObj(v.obj, fifth, 1, NoFallback), N(9)));
  const TZQObj *minus[] = {N(-1)};
  EXPECT_EQ(DoStoOnObj(&v.obj, N(9), minus, 1, false), &ZQErrors[ERInvalidInput]);
  // A vector takes one index. Naming row 1 explicitly is refused even though element 2 exists.
  const TZQObj *vecCol2[] = {N(1), N(2)};
  EXPECT_EQ(DoStoOnObj(&v.obj, N(9), vecCol2, 2, false), &ZQErrors[ERInvalidInput]);
}

TEST(AccessStoreMatrix, WholeStoreFromListsAndNumbers) {
  KeptScope scope;
  Var m(Matrix(1, 1));
  // The shape of the list decides the result: a list of lists gives a matrix, a flat list a
  // vector, and a lone number a single element.
  DoStoOnObj(&m.obj, K(List({Ints({1, 2}), Ints({3, 4})})), nullptr, 0, true);
  ASSERT_EQ(m.obj->Kind(), ZQObjMatrix);
  EXPECT_EQ(m.obj->Matrix()->rows, 2);
  const TZQObj *at21[] = {N(2), N(1)};
  EXPECT_TRUE(Equal(DoRclOnObj(m.obj, at21, 2, NoFallback), N(3)));
  DoStoOnObj(&m.obj, K(Ints({5, 6, 7})), nullptr, 0, true);
  EXPECT_EQ(m.obj->Matrix()->dims, 1);
  EXPECT_EQ(m.obj->Matrix()->cols, 3);
  DoStoOnObj(&m.obj, N(4), nullptr, 0, true);
  EXPECT_EQ(m.obj->Matrix()->Count(), 1);
  // Rows must have equal lengths, lists and numbers can't be mixed, and a string is accepted
  // neither as an element nor as the whole value.
  struct Bad {
    TZQObj *value;
    Errors code;
  } bad[] = {
      {List({Ints({1, 2}), Ints({3})}), ERBadArguementType},
      {List({N(1), Ints({2})}), ERBadArguementType},
      {List({Str(L"a")}), ERBadArguementType},
      {Str(L"a"), ERBadArguementType},
      {TZQObj::NewList(200L), ERInsufisantMemory},  // filled below: 200 rows of 100
  };
  // The last case is refused for its size, 200 * 100 = 20,000 elements.
  for (long r = 0; r < 200; ++r) bad[4].value->List()->setVerify(r, TZQObj::NewList(100L));
  for (const Bad &b : bad) {
    EXPECT_EQ(DoStoOnObj(&m.obj, b.value, nullptr, 0, true), &ZQErrors[b.code]);
    b.value->Delete();
  }
  // The refused stores left the matrix as the number 4 had made it, with one element.
  EXPECT_EQ(m.obj->Matrix()->Count(), 1);
}

TEST(AccessStoreScalars, CharactersAndBitFields) {
  KeptScope scope;
  Var s(Str(L"hello"));
  TZQObj *original = s.obj;
  // A second holder makes the string shared, so the store has to change a copy and leave "hello"
  // alone.
  Var other(original);
  const TZQObj *second[] = {N(2)};
  DoStoOnObj(&s.obj, N(int('a')), second, 1, false);
  EXPECT_EQ(std::wstring(s.obj->String()->Text()), L"hallo");
  EXPECT_EQ(std::wstring(other.obj->String()->Text()), L"hello");
  const TZQObj *fourth[] = {N(4)};
  TZQObj *tail = Str(L"pful");
  // A string value overwrites from place 4 onward, but the target keeps its length of five, so
  // only "pf" of "pful" fits.
  DoStoOnObj(&s.obj, tail, fourth, 1, false);
  EXPECT_EQ(std::wstring(s.obj->String()->Text()), L"halpf");
  tail->Delete();
  // Place 6 is one past the end; unlike a list, a string isn't extended.
  const TZQObj *sixth[] = {N(6)};
  EXPECT_EQ(DoStoOnObj(&s.obj, N(65), sixth, 1, false), &ZQErrors[ERInvalidInput]);

  struct Case {
    long long value;
    // A negative count marks a signed integer of that many bits.
    long bits;
    // Lowest bit, width and new value of the field. Clearing bits 4 to 7 of 0xFF leaves 0x0F; 0xF
    // moved to bit 6 is 0x3C0, which eight bits cut to 0xC0. In a signed word, setting bit 7 fills
    // the bits above it, and clearing it zeroes them.
    int p, w, v;
    uint64_t word;
  } cases[] = {
      {0, 8, 1, 2, 3, 0b110},
      {0xFF, 8, 4, 4, 0, 0x0F},
      {0, 8, 6, 4, 0xF, 0xC0},                  // bits beyond the word size are dropped
      {0, -8, 7, 1, 1, 0xFFFFFFFFFFFFFF80ULL},  // a set sign bit extends
      {-1, -8, 7, 1, 0, 0x7F},
  };
  for (const Case &c : cases) {
    Var n(TZQObj::NewInt(c.value, c.bits, 0));
    const TZQObj *idx[] = {N(c.p), N(c.w)};
    TZQObj *r = DoStoOnObj(&n.obj, N(c.v), idx, 2, false);
    ASSERT_EQ(r->Kind(), ZQObjInt);
    EXPECT_EQ(n.obj->Int()->word, c.word) << c.value << " " << c.p;
  }
  Var n(TZQObj::NewInt(0, 8, 0));
  const TZQObj *neg[] = {N(-1)};
  EXPECT_EQ(DoStoOnObj(&n.obj, N(1), neg, 1, false), &ZQErrors[ERInvalidInput]);
  Var real(N(12));
  EXPECT_EQ(DoStoOnObj(&real.obj, N(1), neg, 1, false), &ZQErrors[ERInvalidInput]);
}

TEST(AccessStoreSlot, RunTimeRowStoresThroughItsSlot) {
  KeptScope scope;
  TZQObj *local = Ints({1, 2});
  // The slot owns a reference of its own, which the Release at the end gives back.
  local->IncRef();
  TZQVarFuncDef row{};
  // The row holds the address of the variable, not the object, so a store that swaps the object is
  // seen in local.
  row.param = reinterpret_cast<int64_t>(&local);
  const TZQObj *second[] = {N(2)};
  EXPECT_EQ(StoreIntoSlot(&row, N(12), second, 1), local);
  EXPECT_TRUE(Equal(local, Ints({1, 12})));
  // Without indexes the value replaces the object as it is (no conversion to a list).
  TZQObj *text = Str(L"t");
  EXPECT_EQ(StoreIntoSlot(&row, text, nullptr, 0), text);
  EXPECT_EQ(local, text);
  // By now the slot holds the string, so the release goes through local and not through the list
  // it began with.
  TZQObj::Release(local);
}
