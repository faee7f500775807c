// Unit operands of the arithmetic handlers.
#include "tests/builtins/arith_test_util.h"

#include "objects/core/buildins.h"

using namespace arithtest;

namespace {

::testing::AssertionResult IsUnit(const TZQObj *o, const char *value, std::vector<Factor> want) {
  // U serves as the builder, so the expected rows are found in the same way as those of the
  // operands.
  return IsUnitMadeBy(U, o, value, want);
}

TEST(ArithUnit, SumsTakeTheFirstOperandsUnit) {
  Obj m5(U(R("5"), {{0, L"m", 1}})), cm3(U(R("3"), {{L'c', L"m", 1}}));
  Obj m1(U(R("1"), {{0, L"m", 1}})), cm50(U(R("50"), {{L'c', L"m", 1}}));
  Obj s1(U(R("1"), {{0, L"s", 1}}));
  // The second operand is converted to the first one's unit: 3 cm is 0.03 m, which gives 5.03 m.
  Obj sum(Call(CallAdd, m5, cm3));
  // With centimetres first, 1 m becomes 100 cm and the sum is 150 cm.
  Obj reversed(Call(CallAdd, cm50, m1));
  Obj difference(Call(CallSubtract, m1, cm50));
  // Metres and seconds cannot be converted into each other, so the sum is refused and not kept as
  // a call.
  Obj mixed(Call(CallAdd, m1, s1));
  Obj mixedDifference(Call(CallSubtract, m1, s1));
  EXPECT_TRUE(IsUnit(sum, "5.03", {{0, L"m", 1}}));
  EXPECT_TRUE(IsUnit(reversed, "150", {{L'c', L"m", 1}}));
  EXPECT_TRUE(IsUnit(difference, "0.5", {{0, L"m", 1}}));
  EXPECT_TRUE(IsError(mixed, ERInconsistentUnits));
  EXPECT_TRUE(IsError(mixedDifference, ERInconsistentUnits));
}

TEST(ArithUnit, ProductsMergeFactors) {
  Obj m2(U(R("2"), {{0, L"m", 1}})), s3(U(R("3"), {{0, L"s", 1}}));
  Obj m3(U(R("3"), {{0, L"m", 1}})), cm50(U(R("50"), {{L'c', L"m", 1}}));
  // Different units stay separate factors, in the order of the operands: m first, then s.
  Obj product(Call(CallMultiply, m2, s3));
  Obj square(Call(CallMultiply, m2, m3));
  // 50 cm in the first operand's metres: 2 m * 50 cm = 1 m².
  Obj prefixed(Call(CallMultiply, m2, cm50));
  // Dividing negates the powers of the second operand, so s enters with power -1.
  Obj speed(Call(CallDivide, m3, s3));
  EXPECT_TRUE(IsUnit(product, "6", {{0, L"m", 1}, {0, L"s", 1}}));
  EXPECT_TRUE(IsUnit(square, "6", {{0, L"m", 2}}));
  EXPECT_TRUE(IsUnit(prefixed, "1", {{0, L"m", 2}}));
  EXPECT_TRUE(IsUnit(speed, "1", {{0, L"m", 1}, {0, L"s", -1}}));
  // A quotient of the same unit cancels to the plain value.
  Obj ratio(Call(CallDivide, m3, m2));
  EXPECT_TRUE(IsReal(ratio, "1.5"));
}

TEST(ArithUnit, ScalarsAndInverses) {
  Obj s2(U(R("2"), {{0, L"s", 1}})), six(R("6")), m4(U(R("4"), {{0, L"m", 1}}));
  // A plain number divided by a unit inverts the unit: 6 / (2 s) = 3 s^-1.
  Obj quotient(Call(CallDivide, six, s2));
  Obj scaled(Call(CallMultiply, six, m4));
  // The divisor is 6, so the expected value is 4/6, rounded to twelve digits.
  Obj halved(Call(CallDivide, m4, six));
  Obj inverse(Call(CallInverse, s2));
  Obj neg(Call(CallNEG, m4));
  EXPECT_TRUE(IsUnit(quotient, "3", {{0, L"s", -1}}));
  EXPECT_TRUE(IsUnit(scaled, "24", {{0, L"m", 1}}));
  EXPECT_TRUE(IsUnit(inverse, "0.5", {{0, L"s", -1}}));
  EXPECT_TRUE(IsUnit(neg, "-4", {{0, L"m", 1}}));
  EXPECT_TRUE(IsUnit(halved, "0.666666666667", {{0, L"m", 1}}));
}

TEST(ArithUnit, Powers) {
  Obj area(U(R("4"), {{0, L"m", 2}})), half(R("0.5")), m2(U(R("2"), {{0, L"m", 1}}));
  Obj eight(R("8")), three(R("3")), integerTwo(I(2, 64));
  // The root acts on both parts: 4 becomes 2 and the power of m goes from 2 to 1.
  Obj root(Call(CallSQRT, area));
  Obj powerHalf(Call(CallPower, area, half));
  Obj square(Call(CallSquare, m2));
  Obj cube(Call(CallPower, m2, three));
  // A unit power has a limit: the real exponent 3 is accepted for m, while 8 is refused.
  Obj tooBig(Call(CallPower, m2, eight));
  // The exponent 2 is refused because it is an integer object, although the real exponent 3 works.
  Obj integerExponent(Call(CallPower, m2, integerTwo));
  // Half of the power 1 is not a whole number and m has no simpler base units to go through, so
  // this is an error.
  Obj irreducible(Call(CallPower, m2, half));
  EXPECT_TRUE(IsUnit(root, "2", {{0, L"m", 1}}));
  EXPECT_TRUE(IsUnit(powerHalf, "2", {{0, L"m", 1}}));
  EXPECT_TRUE(IsUnit(square, "4", {{0, L"m", 2}}));
  EXPECT_TRUE(IsUnit(cube, "8", {{0, L"m", 3}}));
  EXPECT_TRUE(IsError(tooBig, ERBadArguementType));
  EXPECT_TRUE(IsError(integerExponent, ERBadArguementType));
  EXPECT_TRUE(IsError(irreducible, ERInvalidInput));
}

// A power that does not divide the unit's powers goes through the base units: the cube root of
// 8 litres is 0.2 m.
TEST(ArithUnit, FractionalPowerReducesToBaseUnits) {
  // 8 litres are 0.008 m³, and the cube root of 0.008 is 0.2. The exponent has only twelve digits,
  // so 3 * 0.333333333333 = 0.999999999999 must still be taken as the power 1.
  Obj litres(U(R("8"), {{0, L"l", 1}})), third(R("0.333333333333"));
  Obj root(Call(CallPower, litres, third));
  ASSERT_EQ(root->Kind(), ZQObjUnit);
  ASSERT_EQ(root->Unit()->value->Kind(), ZQObjReal);
  // The shortened exponent makes the value inexact too, hence a tolerance instead of IsUnit.
  EXPECT_NEAR(ZQRealToDouble(root->Unit()->value->Real()->Value()), 0.2, 1e-9);
  Obj metre(U(R("1"), {{0, L"m", 1}}));
  // Three bytes are a single factor; the checks below take its row, power and prefix in turn.
  ASSERT_EQ(root->Unit()->factorBytes, 3);
  EXPECT_EQ(root->Unit()->Factors()[1], metre->Unit()->Factors()[1]);
  EXPECT_EQ(root->Unit()->Factors()[2], 1);
  EXPECT_EQ(root->Unit()->Factors()[0], UnitNoPrefix);
}

TEST(ArithUnit, TemperaturesRefuseArithmeticButNegation) {
  Obj t(U(R("10"), {{0, L"\u00B0C", 1}})), two(R("2"));
  Obj product(Call(CallMultiply, t, two));
  Obj sum(Call(CallAdd, t, t));
  // Negation changes only the number and leaves the unit alone, so it is allowed where sums and
  // products are not.
  Obj neg(Call(CallNEG, t));
  EXPECT_TRUE(IsError(product, ERInvalidInput));
  EXPECT_TRUE(IsError(sum, ERInvalidInput));
  EXPECT_TRUE(IsUnit(neg, "-10", {{0, L"\u00B0C", 1}}));
}

// A symbolic value part gives the unevaluated operator call inside the unit.
TEST(ArithUnit, SymbolicValueStaysACall) {
  TZQObj *x = TZQObj::NewIdnt(L"X");  // held by the unit
  Obj mx(U(x, {{0, L"m", 1}})), two(R("2"));
  Obj product(Call(CallMultiply, mx, two));
  ASSERT_EQ(product->Kind(), ZQObjUnit);
  const TZQObj *value = product->Unit()->value;
  ASSERT_EQ(value->Kind(), ZQObjCall);
  EXPECT_EQ(value->Function()->row, &BuildIns[BuildInsMultiply]);
  // The argument is compared by address: the call must refer to the same object that the unit
  // holds, not to a copy.
  EXPECT_EQ(value->Function()->Arg(0), x);
}

TEST(ArithUnit, ListsAndOtherKindsAreRefused) {
  Obj list(TZQObj::NewList(ZQObjZero(), ZQObjZero())), one(R("1"));
  Obj sum(Call(CallAdd, list, one));
  EXPECT_TRUE(IsError(sum, ERBadArguementType));
}

}  // namespace
