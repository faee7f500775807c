// Matrix operands of the arithmetic and element-wise handlers.
#include "tests/builtins/arith_test_util.h"

#include "decimal/constants.h"

using namespace arithtest;

namespace {

// A scalar beside a matrix acts on each element, so 2 - a starts with 2-1 = 1 and 2-2 = 0.
// Multiplying two matrices is the row by column product: 1*5 + 2*7 = 19.
TEST(ArithMatrix, PlainOperators) {
  Obj a(M({{"1", "2"}, {"3", "4"}})), b(M({{"5", "6"}, {"7", "8"}})), two(R("2"));
  Obj wide(M({{"1", "2", "3"}}));
  Obj sum(Call(CallAdd, a, b));
  Obj difference(Call(CallSubtract, b, a));
  Obj product(Call(CallMultiply, a, b));
  Obj scaled(Call(CallMultiply, two, a));
  Obj halved(Call(CallDivide, a, two));
  Obj shifted(Call(CallAdd, a, two));
  Obj fromScalar(Call(CallSubtract, two, a));
  // The square is a times a, not the squares of the elements: 1*1 + 2*3 = 7. The cube goes on from
  // it, 7*1 + 10*3 = 37.
  Obj square(Call(CallSquare, a));
  Obj neg(Call(CallNEG, a));
  Obj inverse(Call(CallInverse, a));
  // Plain addition refuses a 2 by 2 with a 1 by 3 matrix, unlike the element-wise product, which
  // fills up the smaller operand.
  Obj mismatch(Call(CallAdd, a, wide));
  EXPECT_TRUE(IsMatrix(sum, {{"6", "8"}, {"10", "12"}}));
  EXPECT_TRUE(IsMatrix(difference, {{"4", "4"}, {"4", "4"}}));
  EXPECT_TRUE(IsMatrix(product, {{"19", "22"}, {"43", "50"}}));
  EXPECT_TRUE(IsMatrix(scaled, {{"2", "4"}, {"6", "8"}}));
  EXPECT_TRUE(IsMatrix(halved, {{"0.5", "1"}, {"1.5", "2"}}));
  EXPECT_TRUE(IsMatrix(shifted, {{"3", "4"}, {"5", "6"}}));
  EXPECT_TRUE(IsMatrix(fromScalar, {{"1", "0"}, {"-1", "-2"}}));
  EXPECT_TRUE(IsMatrix(square, {{"7", "10"}, {"15", "22"}}));
  Obj three(R("3"));
  Obj cube(Call(CallPower, a, three));
  EXPECT_TRUE(IsMatrix(cube, {{"37", "54"}, {"81", "118"}}));
  EXPECT_TRUE(IsMatrix(neg, {{"-1", "-2"}, {"-3", "-4"}}));
  EXPECT_TRUE(IsMatrix(inverse, {{"-2", "1"}, {"1.5", "-0.5"}}));
  EXPECT_TRUE(mismatch->IsError());
}

TEST(ArithMatrix, DivisionByMatrixUsesTheInverse) {
  // The third matrix has determinant 1*4 - 2*2 = 0 and so has no inverse, which must surface as an
  // error from the division.
  Obj a(M({{"1", "2"}, {"3", "4"}})), two(R("2")), singular(M({{"1", "2"}, {"2", "4"}}));
  Obj over(Call(CallDivide, two, a));
  Obj self(Call(CallDivide, a, a));
  Obj bad(Call(CallDivide, two, singular));
  EXPECT_TRUE(IsMatrix(over, {{"-4", "2"}, {"3", "-1"}}));
  EXPECT_TRUE(IsMatrix(self, {{"1", "0"}, {"0", "1"}}));
  EXPECT_TRUE(bad->IsError());
}

TEST(ArithMatrix, ElementWiseShapesAndErrors) {
  Obj a(M({{"1", "2"}, {"3", "4"}})), five(M({{"5"}})), row(M({{"1", "2"}}));
  Obj zeroOne(M({{"0", "1"}})), two(R("2"));
  // Elements missing from the smaller operand count as 0.
  Obj padded(Call(CallDotMultiply, a, five));
  // The 1 by 1 operand acts as 5 followed by zeros, so only 1*5 survives.
  EXPECT_TRUE(IsMatrix(padded, {{"5", "0"}, {"0", "0"}}));
  Obj byZero(Call(CallDotDivide, row, zeroOne));
  // One bad element, 1/0, makes the whole result an error, although 2/1 would be fine. The scalar
  // cases below also check the operand order.
  EXPECT_TRUE(IsError(byZero, ERDivZ));
  Obj scalarFirst(Call(CallDotDivide, two, row));
  EXPECT_TRUE(IsMatrix(scalarFirst, {{"2", "1"}}));
  Obj squares(Call(CallDotPower, a, two));
  EXPECT_TRUE(IsMatrix(squares, {{"1", "4"}, {"9", "16"}}));
  Obj powers(Call(CallDotPower, two, row));
  EXPECT_TRUE(IsMatrix(powers, {{"2", "4"}}));
  Obj dotAdd(Call(CallDotAdd, row, two));
  EXPECT_TRUE(IsMatrix(dotAdd, {{"3", "4"}}));
  Obj dotSub(Call(CallDotSubtract, two, row));
  EXPECT_TRUE(IsMatrix(dotSub, {{"1", "0"}}));
  // Without a matrix the element-wise rows act as their plain twins.
  Obj three(R("3"));
  Obj plain(Call(CallDotPower, two, three));
  EXPECT_TRUE(IsReal(plain, "8"));
}

// An element-wise product reports an element error instead of packing a bad value.
TEST(ArithMatrix, ElementWiseProductReportsElementErrors) {
  TZQMatrice *m = MatNew(2, 1, 2, 1, false);
  const ZQ_Complex inf{ZQ_PInf, zqtest::Z("0")};
  m->put(0, 1, &inf);
  ZQ_Complex check;
  // Reading the element back shows that the infinity survived storage; without it the product with
  // 0 would test nothing. Indexes count from 0, so it meets the second element of zeros.
  m->get(0, 1, &check);
  ASSERT_TRUE(zqIsInf(&check.re));
  Obj a(TZQObj::FromMatrix(m)), zeros(M({{"1", "0"}})), ones(M({{"1", "1"}}));
  Obj r(Call(CallDotMultiply, a, zeros));
  EXPECT_TRUE(IsError(r, ERInfMulZero));
  Obj fine(Call(CallDotMultiply, zeros, ones));
  EXPECT_TRUE(IsMatrix(fine, {{"1", "0"}}));
  // The elements are 1^1 and 0^0, and the latter counts as 1, not as an error.
  Obj zeroZero(Call(CallDotPower, zeros, zeros));
  EXPECT_TRUE(IsMatrix(zeroZero, {{"1", "1"}}));
}

TEST(ArithMatrix, ElementLimit) {
  // A matrix of 200 * 100 = 20000 elements can be created, but the product, which takes the larger
  // operand's shape, is refused.
  TZQMatrice *big = MatNew(2, 200, 100, 1, false);
  ASSERT_NE(big, nullptr);
  Obj a(TZQObj::FromMatrix(big)), b(M({{"1"}}));
  Obj r(Call(CallDotMultiply, a, b));
  EXPECT_TRUE(IsError(r, ERInsufisantMemory));
}

}  // namespace
