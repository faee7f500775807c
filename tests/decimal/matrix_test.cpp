// Matrix allocation, element access, row and column exchange, reshaping, comparison, transposition.
#include "decimal/matrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "decimal/packed.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;
using zqtest::S;
using zqtest::Z;

namespace {

// ---- Allocation ------------------------------------------------------------------------------------

struct NewCase {
  const char *name;
  // With init 1 the elements start as zero, and 2 also puts ones on the diagonal. The empty shapes
  // pass 0 and -1 and must read as zero all the same.
  long dims, rows, cols, init;
  bool complex;
  // Kept apart from the requested sizes because MatNew may change them: 0x5 becomes 1x1, and a
  // vector asked for as 3x4 gets one row of four.
  long wantRows, wantCols;
  Rows cells;  // expected contents when init >= 1
};

TEST(MatrixNew, ShapesAndInitialisation) {
  const NewCase cases[] = {
      {"zero rows become 1x1 of zero", 2, 0, 5, 0, false, 1, 1, {{"0"}}},
      {"zero columns become 1x1 of zero", 2, 3, 0, -1, true, 1, 1, {{"0,0"}}},
      {"a vector has one row", 1, 3, 4, 1, false, 1, 4, {{"0", "0", "0", "0"}}},
      {"ones on the diagonal of a wide complex matrix",
       2,
       2,
       3,
       2,
       true,
       2,
       3,
       {{"1,0", "0,0", "0,0"}, {"0,0", "1,0", "0,0"}}},
      {"ones on the diagonal of a tall matrix", 2, 3, 2, 2, false, 3, 2, {{"1", "0"}, {"0", "1"}, {"0", "0"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MatPtr m(MatNew(c.dims, c.rows, c.cols, c.init, c.complex));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->refCount, 0);
    // The two type bytes differ in bit 0x80, which marks a complex matrix.
    EXPECT_EQ(m->type, c.complex ? 0x94 : 0x14);
    // The spare byte goes into saved images with the rest of the header.
    EXPECT_EQ(m->reserved, 0);
    EXPECT_EQ(m->dims, c.dims);
    EXPECT_EQ(m->rows, c.wantRows);
    EXPECT_EQ(m->cols, c.wantCols);
    EXPECT_TRUE(Is(m.get(), c.dims, c.complex, c.cells));
  }
}

TEST(MatrixNew, ShapesNoHeaderCanHoldAreRefused) {
  EXPECT_EQ(MatNew(2, -1, 3, 1, false), nullptr);
  EXPECT_EQ(MatNew(2, 3, -2, 1, false), nullptr);
  // One more row than a signed 32-bit count can hold.
  EXPECT_EQ(MatNew(2, long(INT32_MAX) + 1, 1, 0, false), nullptr);
  // The byte count would overflow.
  EXPECT_EQ(MatNew(2, INT32_MAX, INT32_MAX, 0, true), nullptr);
}

TEST(MatrixNew, CopiesAreIndependentAndWorkingCopiesRoundTrip) {
  MatPtr m = CMat({{"1.5,-2", "3"}, {"-4E-7", "5,6E300"}});
  MatPtr c(MatCopy(m.get()));
  ASSERT_NE(c, nullptr);
  // Compares raw bytes, header and packed words together. WordCount counts words, not elements:
  // this 2x2 complex matrix has eight.
  EXPECT_EQ(memcmp(m.get(), c.get(), sizeof(TZQMatrice) + 8 * m->WordCount()), 0);
  // Clearing the copy and then checking both matrices shows that they share no storage.
  c->init();
  EXPECT_TRUE(IsCMat(c.get(), {{"0,0", "0,0"}, {"0,0", "0,0"}}));
  EXPECT_TRUE(IsCMat(m.get(), {{"1.5,-2", "3"}, {"-4E-7", "5,6E300"}}));

  TZQMatrice_H *h = MatCopy_H(m.get());
  ASSERT_NE(h, nullptr);
  // Just the header can be compared bytewise, because the working copy holds its elements
  // unpacked.
  EXPECT_EQ(memcmp(h, m.get(), sizeof(TZQMatrice_H)), 0);
  ZQ_Complex z;
  h->get(1, 1, &z);
  EXPECT_EQ(S(z.re), "5.00000000000000E0");
  EXPECT_EQ(S(z.im), "6.00000000000000E300");
  // Written back element by element, rounded to 12 digits.
  ZQ_Complex longer = {Z("1.234567890125"), Z("-9.876543210987654")};
  h->put(0, 1, &longer);
  ASSERT_TRUE(c->copy(h));
  EXPECT_TRUE(IsCMat(c.get(), {{"1.5,-2", "1.23456789012,-9.87654321099"}, {"-4E-7", "5,6E300"}}));
  // The working copy is released with free, not with MatOld, so it can't be held in a MatPtr.
  free(h);
}

TEST(MatrixNew, CopyRefusesADifferentWorkingMatrix) {
  MatPtr m = Mat({{"1", "2"}, {"3", "4"}});
  // One target differs from the working matrix in shape, the other just in being complex. In both
  // cases copy must return false before it has written anything.
  MatPtr wide = Mat({{"9", "9", "9"}});
  MatPtr complex = CMat({{"9", "9"}, {"9", "9"}});
  TZQMatrice_H *h = MatCopy_H(m.get());
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(wide->copy(h));
  EXPECT_FALSE(complex->copy(h));
  EXPECT_TRUE(IsMat(wide.get(), {{"9", "9", "9"}}));
  EXPECT_TRUE(IsCMat(complex.get(), {{"9", "9"}, {"9", "9"}}));
  free(h);
}

TEST(MatrixNew, IdentityOfSquareMatrices) {
  // Every element starts non-zero, imaginary parts included, so anything MatIdnt fails to
  // overwrite shows up.
  MatPtr m = CMat({{"5,5", "5"}, {"5", "5,-1"}});
  MatIdnt(m.get());
  EXPECT_TRUE(IsCMat(m.get(), {{"1", "0"}, {"0", "1"}}));
  MatPtr r = Mat({{"7", "7", "7"}, {"7", "7", "7"}, {"7", "7", "7"}});
  MatIdnt(r.get());
  EXPECT_TRUE(IsMat(r.get(), {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}));
}

// ---- Element access ----------------------------------------------------------------------------------

TEST(MatrixAccess, GetMarksComplexAndFillsTheImaginaryPartOfRealElements) {
  MatPtr m = Mat({{"1", "-2.5"}, {"3", "4"}});
  ZQ_Complex z;
  // Fills the record with junk, so that a field get leaves unwritten can't pass as a correct zero.
  memset(&z, 0x5A, sizeof z);
  EXPECT_EQ(m->get(0, 1, &z), ERNone);
  EXPECT_EQ(S(z.re), "-2.50000000000000E0");
  // The low nibble of the type byte must be 3 even though the element comes from a real matrix;
  // the caller receives a complex number with a zero imaginary part.
  EXPECT_EQ(z.re.type & 0x0F, 3);
  EXPECT_TRUE(zqtest::Same(z.im, ZQ_0));
  // The one-index form counts elements row by row: index 3 is row 1, column 1 of this 2x2 matrix.
  m->get(3, &z);
  EXPECT_EQ(S(z.re), "4.00000000000000E0");

  TZQMatrice_H *h = MatCopy_H(m.get());
  ASSERT_NE(h, nullptr);
  memset(&z, 0x5A, sizeof z);
  h->get(1, 0, &z);
  EXPECT_EQ(S(z.re), "3.00000000000000E0");
  EXPECT_EQ(z.re.type & 0x0F, 3);
  EXPECT_TRUE(zqtest::Same(z.im, ZQ_0));
  free(h);
}

TEST(MatrixAccess, PutRoundsAndAddressesTheRightWords) {
  MatPtr m = CMat({{"0", "0"}, {"0", "0"}});
  // 1.234567890135 is a tie after an odd digit, so it rounds up to 1.23456789014.
  ZQ_Complex z = {Z("1.234567890135"), Z("-7")};
  m->put(1, 0, &z);
  EXPECT_TRUE(IsCMat(m.get(), {{"0", "0"}, {"1.23456789014,-7", "0"}}));
  uint64_t words[2];
  m->getpc(2, words);
  // The packed word has a leading nibble for the sign, twelve digits, and three exponent nibbles,
  // zero for both values here. The leading nibble is 0 for the positive number and 9 for the
  // negative one.
  EXPECT_EQ(words[0], 0x0123456789014000ULL);
  EXPECT_EQ(words[1], 0x9700000000000000ULL);
  // Without a source, putpc writes nothing and returns the element's address: element 3 at two
  // words each starts at word 6.
  EXPECT_EQ(m->putpc(1, 1), m->Words() + 6);
  const uint64_t pair[2] = {PZQ_2, PZQ_N1};
  m->putpc(3, pair);
  EXPECT_TRUE(IsCMat(m.get(), {{"0", "0"}, {"1.23456789014,-7", "2,-1"}}));
}

TEST(MatrixAccess, RealMatricesKeepOnlyTheRealPartAndReadAZeroImaginaryWord) {
  MatPtr m = Mat({{"1", "2", "3"}});
  ZQ_Complex z = {Z("8"), Z("9")};
  // The imaginary 9 has to be dropped. Writing it would overwrite element (0, 2), since a real
  // matrix has one word per element.
  m->put(0, 1, &z);
  const uint64_t pair[2] = {PZQ_100, PZQ_3};
  m->putpc(0, 0, pair);
  EXPECT_TRUE(IsMat(m.get(), {{"100", "8", "3"}}));
  // Starts both words non-zero, so getpc must really write the zero imaginary word, which isn't
  // stored in a real matrix.
  uint64_t words[2] = {1, 1};
  m->getpc(0, 2, words);
  EXPECT_EQ(words[0], PZQ_3);
  EXPECT_EQ(words[1], PZQ_0);
  EXPECT_EQ(m->putpc(0, 2), m->Words() + 2);

  TZQMatrice_H *h = MatCopy_H(m.get());
  ASSERT_NE(h, nullptr);
  h->put(2, &z);
  h->putpc(0, pair);
  // The working matrix packs on reading and unpacks in putpc, so callers exchange the same packed
  // words with either matrix type.
  h->getpc(2, words);
  EXPECT_EQ(words[0], fPack(&z.re));
  EXPECT_EQ(words[1], PZQ_0);
  ASSERT_TRUE(m->copy(h));
  EXPECT_TRUE(IsMat(m.get(), {{"100", "8", "8"}}));
  free(h);
}

TEST(MatrixAccess, MoveCopiesPackedElementsBetweenKinds) {
  MatPtr real = Mat({{"1", "2"}, {"3", "4"}});
  MatPtr complex = CMat({{"5,6", "7,-8"}});
  MatPtr into = CMat({{"0,9", "0,9"}});
  // Arguments run destination position, source matrix, source position. Copying a real element
  // into a complex matrix must also clear the old imaginary 9.
  into->Move(0, 1, real.get(), 1, 0);
  into->Move(0, complex.get(), 1);
  EXPECT_TRUE(IsCMat(into.get(), {{"7,-8", "3,0"}}));
  // Going from complex to real keeps the 5 and drops the 6.
  real->Move(0, 0, complex.get(), 0, 0);
  EXPECT_TRUE(IsMat(real.get(), {{"5", "2"}, {"3", "4"}}));
}

TEST(MatrixAccess, LineAndColumnSwaps) {
  MatPtr m = CMat({{"1,1", "2,2", "3,3"}, {"4,4", "5,5", "6,6"}});
  m->LineSwap(0, 1);
  EXPECT_TRUE(IsCMat(m.get(), {{"4,4", "5,5", "6,6"}, {"1,1", "2,2", "3,3"}}));
  m->ColSwap(0, 2);
  EXPECT_TRUE(IsCMat(m.get(), {{"6,6", "5,5", "4,4"}, {"3,3", "2,2", "1,1"}}));
  // Swapping a line with itself must change nothing.
  m->ColSwap(1, 1);
  m->LineSwap(1, 1);
  EXPECT_TRUE(IsCMat(m.get(), {{"6,6", "5,5", "4,4"}, {"3,3", "2,2", "1,1"}}));

  MatPtr r = Mat({{"1", "2"}, {"3", "4"}, {"5", "6"}});
  TZQMatrice_H *h = MatCopy_H(r.get());
  ASSERT_NE(h, nullptr);
  // Rows 0 and 2 change places first, giving 5 6, 3 4, 1 2; the column swap then turns each pair
  // round.
  h->LineSwap(0, 2);
  h->ColSwap(0, 1);
  ASSERT_TRUE(r->copy(h));
  EXPECT_TRUE(IsMat(r.get(), {{"6", "5"}, {"4", "3"}, {"2", "1"}}));
  free(h);
}

// ---- Reshaping ---------------------------------------------------------------------------------------

struct ReshapeCase {
  const char *name;
  Rows in;
  long dims;
  // Row and column pairs, shared by the tests for MatGrow and MatDel, which read them differently.
  long r1, r2, c1, c2;
  Errors code;
  Rows out;
};

TEST(MatrixGrow, InsertsZeroRowsAndColumns) {
  // A second number of 0 appends as many lines as the first says; otherwise zeros are inserted in
  // front of the first index, up to but not including the second. Columns 1, 3 turn 1 2 into 1 0 0
  // 2. A vector takes its elements from the row pair, and its column pair must be zero.
  const ReshapeCase cases[] = {
      {"append a row", {{"1", "2"}, {"3", "4"}}, 2, 1, 0, 0, 0, ERNone, {{"1", "2"}, {"3", "4"}, {"0", "0"}}},
      {"insert a row at the top",
       {{"1", "2"}, {"3", "4"}},
       2,
       0,
       1,
       0,
       0,
       ERNone,
       {{"0", "0"}, {"1", "2"}, {"3", "4"}}},
      {"insert two columns in the middle", {{"1", "2"}}, 2, 0, 0, 1, 3, ERNone, {{"1", "0", "0", "2"}}},
      {"append a column and insert a row", {{"1"}, {"2"}}, 2, 1, 2, 1, 0, ERNone, {{"1", "0"}, {"0", "0"}, {"2", "0"}}},
      {"rows inserted past the end", {{"1"}}, 2, 2, 3, 0, 0, ERNone, {{"1"}, {"0"}}},
      {"vector elements", {{"1", "2", "3"}}, 1, 1, 2, 0, 0, ERNone, {{"1", "0", "2", "3"}}},
      {"vector appended", {{"1"}}, 1, 2, 0, 0, 0, ERNone, {{"1", "0", "0"}}},
      {"vector with a column argument", {{"1"}}, 1, 1, 0, 1, 0, ERInvalidInput, {}},
      {"negative index", {{"1"}}, 2, -1, 0, 0, 0, ERInvalidInput, {}},
      {"range ending before it starts", {{"1"}}, 2, 0, 0, 2, 1, ERInvalidInput, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MatPtr m = Make(c.in, c.dims);
    // Null asks for a new matrix; a refused call must leave it null.
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatGrow(m.get(), c.r1, c.r2, c.c1, c.c2, &out), c.code);
    MatPtr owned(out);
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, c.dims, false, c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
}

TEST(MatrixDel, RemovesRowsAndColumns) {
  const Rows m3 = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}};
  // Each pair is a half-open range, so rows 1, 2 remove row 1 alone. A first index of -1 removes
  // nothing on that side, while -2 is an error. An end past the last line is cut back, and an end
  // before the start removes nothing. Vectors use the row pair.
  const ReshapeCase cases[] = {
      {"middle row", m3, 2, 1, 2, -1, -1, ERNone, {{"1", "2", "3"}, {"7", "8", "9"}}},
      {"first column", m3, 2, -1, -1, 0, 1, ERNone, {{"2", "3"}, {"5", "6"}, {"8", "9"}}},
      {"row and column", m3, 2, 0, 2, 2, 3, ERNone, {{"7", "8"}}},
      {"end beyond the size is clamped", m3, 2, 1, 99, -1, -1, ERNone, {{"1", "2", "3"}}},
      {"every row leaves a 1x1 zero", m3, 2, 0, 3, -1, -1, ERNone, {{"0"}}},
      {"an empty range removes nothing", m3, 2, 2, 1, -1, -1, ERNone, m3},
      {"vector elements", {{"1", "2", "3", "4"}}, 1, 1, 3, -1, 0, ERNone, {{"1", "4"}}},
      {"every vector element", {{"1", "2"}}, 1, 0, 2, 0, 0, ERNone, {{"0"}}},
      {"vector with a column range", {{"1", "2"}}, 1, 0, 1, 0, 1, ERInvalidInput, {}},
      {"negative first index", m3, 2, -2, 1, -1, -1, ERInvalidInput, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MatPtr m = Make(c.in, c.dims);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatDel(m.get(), c.r1, c.r2, c.c1, c.c2, &out), c.code);
    MatPtr owned(out);
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, c.dims, false, c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
}

TEST(MatrixDel, NothingLeftKeepsComplexness) {
  MatPtr m = CMat({{"1,1", "2"}});
  TZQMatrice *out = nullptr;
  // Both columns go, and the 1x1 zero left over must still be complex.
  ASSERT_EQ(MatDel(m.get(), -1, -1, 0, 2, &out), ERNone);
  MatPtr owned(out);
  EXPECT_TRUE(IsCMat(out, {{"0,0"}}));
}

// ---- Comparison and transposition ----------------------------------------------------------------

TEST(MatrixCompare, EqualityAcrossComplexnessAndShape) {
  MatPtr real = Mat({{"1", "2"}});
  struct Case {
    const char *name;
    MatPtr other;
    // Equality is exact, with no tolerance: an imaginary part of 1E-10 or a change in the twelfth
    // digit is enough to differ. Shape and dims count as well, so a vector never equals the row
    // matrix with the same elements.
    bool equal;
  } cases[] = {
      {"same real", Mat({{"1", "2"}}), true},
      {"complex with zero imaginary parts", CMat({{"1,0", "2,0"}}), true},
      {"complex with an imaginary part", CMat({{"1,0", "2,1E-10"}}), false},
      {"different element", Mat({{"1", "2.00000000001"}}), false},
      {"column of the same elements", Mat({{"1"}, {"2"}}), false},
      {"vector of the same elements", Vec({"1", "2"}), false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatEQ(real.get(), c.other.get()), c.equal);
    // The operands are tried in both orders, because the real and the complex matrix take
    // different sides.
    EXPECT_EQ(MatEQ(c.other.get(), real.get()), c.equal);
  }
}

TEST(MatrixTranspose, ShapesAndNoConjugation) {
  MatPtr v = Vec({"1", "2", "3"});
  TZQMatrice *out = nullptr;
  // A vector of three has dims 1; its transpose is an ordinary 3x1 matrix with dims 2.
  ASSERT_EQ(MatTrn(v.get(), &out), ERNone);
  MatPtr column(out);
  EXPECT_TRUE(IsMat(out, {{"1"}, {"2"}, {"3"}}));

  MatPtr c = CMat({{"1,1", "2,-2", "3"}, {"4", "5,5", "6"}});
  // Must be cleared before the next call. Otherwise MatTrn would take the 3x1 real matrix, owned
  // by column, as a supplied result.
  out = nullptr;
  ASSERT_EQ(MatTrn(c.get(), &out), ERNone);
  MatPtr t(out);
  EXPECT_TRUE(IsCMat(out, {{"1,1", "4"}, {"2,-2", "5,5"}, {"3", "6"}}));

  // A supplied result must have the transposed shape and the same complexness.
  MatPtr sameShape(MatNew(2, 3, 2, 1, true));
  TZQMatrice *supplied = sameShape.get();
  EXPECT_EQ(MatTrn(c.get(), &supplied), ERNone);
  EXPECT_TRUE(MatEQ(sameShape.get(), t.get()));
  // Has the shape of the source instead of the transposed one; the next matrix has the right shape
  // but is real.
  MatPtr wrong(MatNew(2, 2, 3, 1, true));
  supplied = wrong.get();
  EXPECT_EQ(MatTrn(c.get(), &supplied), ERInvalidDimention);
  MatPtr real(MatNew(2, 3, 2, 1, false));
  supplied = real.get();
  EXPECT_EQ(MatTrn(c.get(), &supplied), ERInvalidDimention);
}

}  // namespace
