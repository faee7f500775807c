// Real, integer, complex and string operands of the arithmetic handlers.
#include "tests/builtins/arith_test_util.h"

#include "decimal/constants.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

using namespace arithtest;

namespace {

// Runs the arithmetic handlers on hand-built scalar operands and checks the kind, the value and,
// where they matter, the display flags, word size and base of the result. Operands and results are
// held in Obj handles, and Call passes them straight to a handler without the evaluator. The
// integer display-flag test also runs two typed expressions through langtest::Run, so the same
// rule is seen in printed form. The square root test is the one that changes a calculator setting.
struct RealCase {
  TZQEvaluate handler;
  const char *a;
  const char *b;
  const char *want;  // null: an error
  // Compared only when want is null; rows that expect a value carry ERNone here.
  Errors error;
};

TEST(ArithReal, BinaryTable) {
  // The table pins the edges as well as plain sums: 2/0 and 0/0 give different errors, a real 0 to
  // the power 0 is 1, and 9E499 * 10 stops at the largest real instead of failing. NTHROOT takes
  // the degree first, so 3 and 27 give 3.
  const RealCase cases[] = {
      {CallAdd, "2", "3", "5", ERNone},
      {CallAdd, "0.1", "0.2", "0.3", ERNone},
      {CallSubtract, "1", "3", "-2", ERNone},
      {CallMultiply, "1.5", "4", "6", ERNone},
      {CallDivide, "1", "3", "0.333333333333", ERNone},
      {CallDivide, "2", "0", nullptr, ERDivZ},
      {CallDivide, "0", "0", nullptr, ERZDivZ},
      {CallPower, "2", "10", "1024", ERNone},
      {CallPower, "0", "0", "1", ERNone},
      {CallMultiply, "9E499", "10", "9.99999999999E499", ERNone},
      {CallNTHROOT, "3", "27", "3", ERNone},
  };
  for (const RealCase &c : cases) {
    // The trace names the operands but not the handler, so the two rows with 0 and 0 (divide and
    // power) look alike in a failure message.
    SCOPED_TRACE(std::string(c.a) + " op " + c.b);
    Obj a(R(c.a)), b(R(c.b));
    Obj r(Call(c.handler, a, b));
    // A null want must be sorted out first, because IsReal parses its text.
    if (c.want != nullptr) {
      EXPECT_TRUE(IsReal(r, c.want));
    } else {
      EXPECT_TRUE(IsError(r, c.error));
    }
  }
}

// Whether a result is a shared constant depends on its value, not on how it was reached: 2+3 and
// 2.5+2.5 both give the constant 5, while 20+30 gives 50 as a heap object.
TEST(ArithReal, SmallIntegersAreSharedConstants) {
  Obj two(R("2")), three(R("3")), half(R("2.5")), twenty(R("20")), thirty(R("30"));
  Obj five(Call(CallAdd, two, three));
  Obj alsoFive(Call(CallAdd, half, half));
  Obj fifty(Call(CallAdd, twenty, thirty));
  EXPECT_FALSE(five->IsHeap());
  EXPECT_FALSE(alsoFive->IsHeap());
  EXPECT_TRUE(IsReal(five, "5"));
  EXPECT_TRUE(fifty->IsHeap());
  EXPECT_TRUE(IsReal(fifty, "50"));
}

TEST(ArithReal, UnaryTable) {
  Obj four(R("4")), minusFour(R("-4")), three(R("3")), zero(R("0"));
  Obj root(Call(CallSQRT, four)), square(Call(CallSquare, three)), inverse(Call(CallInverse, four));
  Obj neg(Call(CallNEG, three)), negZero(Call(CallNEG, zero)), fact(Call(CallFactorial, three));
  Obj inverseZero(Call(CallInverse, zero));
  EXPECT_TRUE(IsReal(root, "2"));
  EXPECT_TRUE(IsReal(square, "9"));
  EXPECT_TRUE(IsReal(inverse, "0.25"));
  EXPECT_TRUE(IsReal(neg, "-3"));
  EXPECT_TRUE(IsReal(negZero, "0"));
  // The sign is checked apart from the value, so negating 0 must not leave a negative zero.
  EXPECT_FALSE(zqIsNeg(negZero->Real()->Value()));
  EXPECT_TRUE(IsReal(fact, "6"));
  EXPECT_TRUE(IsError(inverseZero, ERDivZ));
}

// The same operands are evaluated under both settings, which shows that the handlers read the
// setting at the time of the call.
TEST(ArithReal, NegativeSquareRootFollowsComplexSetting) {
  CTestCalcState calc;
  Obj minusFour(R("-4")), half(R("0.5"));
  calc.calcData.ComplexBitField = 0;
  Obj off(Call(CallSQRT, minusFour));
  Obj powerOff(Call(CallPower, minusFour, half));
  EXPECT_TRUE(IsError(off, ERInvalidInput));
  // For the power only the fact of an error is fixed, not its code.
  EXPECT_TRUE(powerOff->IsError());
  calc.calcData.ComplexBitField = 1;
  Obj on(Call(CallSQRT, minusFour));
  // -4 to the power 0.5 has to agree with the square root: 0+2i.
  Obj powerOn(Call(CallPower, minusFour, half));
  EXPECT_TRUE(IsComplex(on, "0", "2"));
  EXPECT_TRUE(IsComplex(powerOn, "0", "2"));
}

TEST(ArithReal, DmsFlagIsInheritedFromTheRealOperand) {
  const zqreal x = zqtest::Z("1.5");
  // The second argument of NewReal carries the display flags; 2 sets the one tested below as
  // ZQObjDMS.
  Obj dms(TZQObj::NewReal(&x, 2)), one(R("1")), integer(I(2, 64));
  Obj sum(Call(CallAdd, dms, one));
  // The integer comes first here, yet the flag must still come from the real operand: 2 + 1.5 =
  // 3.5, shown as DMS.
  Obj mixed(Call(CallAdd, integer, dms));
  ASSERT_TRUE(IsReal(sum, "2.5"));
  EXPECT_TRUE(sum->type & ZQObjDMS);
  ASSERT_TRUE(IsReal(mixed, "3.5"));
  EXPECT_TRUE(mixed->type & ZQObjDMS);
}

TEST(ArithInteger, WordSizeAndBaseOfFirstOperand) {
  // 255 in an unsigned 8-bit word plus 1 wraps to 0, keeping the word and the base.
  Obj byte(I(255, 8, ZQBaseBinary)), one(I(1, 64, ZQBaseDecimal));
  Obj wrapped(Call(CallAdd, byte, one));
  EXPECT_TRUE(IsInt(wrapped, 0, 8, ZQBaseBinary));
  // The operand 3 has a 64-bit word on purpose: as second operand it must not widen the 32-bit
  // results below.
  Obj seven(I(7, 32)), two(I(2, 32)), three(I(3, 64)), zero(I(0, 32));
  // Integer division drops the remainder: 7 / 2 = 3.
  Obj quotient(Call(CallDivide, seven, two));
  Obj power(Call(CallPower, two, three));
  Obj byZero(Call(CallDivide, seven, zero));
  Obj product(Call(CallMultiply, seven, three));
  Obj difference(Call(CallSubtract, seven, two));
  EXPECT_TRUE(IsInt(quotient, 3, 32, ZQBaseHex));
  EXPECT_TRUE(IsInt(power, 8, 32, ZQBaseHex));
  EXPECT_TRUE(IsError(byZero, ERDivZ));
  EXPECT_TRUE(IsInt(product, 21, 32, ZQBaseHex));
  EXPECT_TRUE(IsInt(difference, 5, 32, ZQBaseHex));
  Obj byte250(I(250, 8, ZQBaseOctal)), ten(I(10, 8));
  // 250 + 10 = 260, and 260 - 256 = 4. The octal base comes from the first operand, although the
  // second is hexadecimal.
  Obj carried(Call(CallAdd, byte250, ten));
  Obj squaredWrap(Call(CallMultiply, byte250, byte250));
  EXPECT_TRUE(IsInt(carried, 4, 8, ZQBaseOctal));
  // 250 * 250 = 62500, whose low 8 bits are 36.
  EXPECT_TRUE(IsInt(squaredWrap, (250 * 250) & 0xFF, 8, ZQBaseOctal));
  // Below zero an unsigned word wraps to its top values and stays unsigned.
  Obj zeroByte(I(0, 8)), oneByte(I(1, 8));
  Obj under(Call(CallSubtract, zeroByte, oneByte));
  EXPECT_TRUE(IsInt(under, 0xFF, 8, ZQBaseHex));
}

TEST(ArithInteger, SignedDivisionAndPowers) {
  Obj minusSeven(I(-7, -32)), two(I(2, -32)), minusOne(I(-1, -32)), zero(I(0, -32));
  Obj three(I(3, -32)), unsignedMinusSeven(I(-7, 64));
  // Signed division truncates toward zero: -7 / 2 is -3, where rounding down would give -4. The
  // expected word is -3 extended to 64 bits, so a negative value in a 32-bit word is held
  // sign-extended.
  Obj quotient(Call(CallDivide, minusSeven, two));
  EXPECT_TRUE(IsInt(quotient, uint64_t(-3), -32, ZQBaseHex));
  // The same word read as unsigned divides as unsigned.
  Obj unsignedTwo(I(2, 64));
  // Read as unsigned, -7 is 2^64 - 7, so the quotient is a large positive number and not -3.
  Obj unsignedQuotient(Call(CallDivide, unsignedMinusSeven, unsignedTwo));
  EXPECT_TRUE(IsInt(unsignedQuotient, uint64_t(-7) / 2, 64, ZQBaseHex));
  // A negative exponent can leave the integers: 2 to the power -1 is the real 0.5.
  Obj half(Call(CallPower, two, minusOne));
  EXPECT_TRUE(IsReal(half, "0.5"));
  // Integers differ from reals here: 0 to the power 0 is an error, while the real table expects 1.
  Obj zeroZero(Call(CallPower, zero, zero));
  EXPECT_TRUE(IsError(zeroZero, ERUndefinedResult));
  Obj minusThree(I(-3, -32));
  // With base 0 a negative exponent gives the integer 0, neither a real nor a division error.
  Obj zeroNegative(Call(CallPower, zero, minusThree));
  EXPECT_TRUE(IsInt(zeroNegative, 0, -32, ZQBaseHex));
  Obj cube(Call(CallPower, minusOne, three));
  EXPECT_TRUE(IsInt(cube, uint64_t(-1), -32, ZQBaseHex));
  Obj neg(Call(CallNEG, three));
  EXPECT_TRUE(IsInt(neg, uint64_t(-3), -32, ZQBaseHex));
}

// One real operand is enough to make the result real, in either order, and it stays real when it
// is whole: -2 * 0.5 is the real -1. The square root of an integer is real too, even for the
// perfect square 9.
TEST(ArithInteger, JoinsRealArithmetic) {
  Obj i(I(3, 64)), r(R("0.5")), negative(I(-2, -64));
  Obj sum(Call(CallAdd, i, r)), sumReversed(Call(CallAdd, r, i));
  Obj product(Call(CallMultiply, negative, r));
  Obj nine(I(9, 64));
  Obj root(Call(CallSQRT, nine));
  EXPECT_TRUE(IsReal(sum, "3.5"));
  EXPECT_TRUE(IsReal(sumReversed, "3.5"));
  EXPECT_TRUE(IsReal(product, "-1"));
  EXPECT_TRUE(IsReal(root, "3"));
}

TEST(ArithComplex, MixedOperands) {
  Obj z(C("1", "2")), w(C("3", "-1")), two(R("2")), i3(I(3, 64));
  Obj sum(Call(CallAdd, z, two));
  Obj difference(Call(CallSubtract, two, z));
  // (1+2i)(3-i) = 3 - i + 6i - 2i² = 5+5i.
  Obj product(Call(CallMultiply, z, w));
  Obj scaled(Call(CallMultiply, i3, z));
  Obj quotient(Call(CallDivide, z, two));
  // (1+2i)² = 1 - 4 + 4i = -3+4i.
  Obj square(Call(CallSquare, z));
  Obj neg(Call(CallNEG, z));
  EXPECT_TRUE(IsComplex(sum, "3", "2"));
  EXPECT_TRUE(IsComplex(difference, "1", "-2"));
  EXPECT_TRUE(IsComplex(product, "5", "5"));
  EXPECT_TRUE(IsComplex(scaled, "3", "6"));
  EXPECT_TRUE(IsComplex(quotient, "0.5", "1"));
  EXPECT_TRUE(IsComplex(square, "-3", "4"));
  EXPECT_TRUE(IsComplex(neg, "-1", "-2"));
}

TEST(ArithComplex, DisplayFlagsComeFromTheFirstOperand) {
  const ZQ_Complex value{zqtest::Z("1"), zqtest::Z("1")};
  // The flag argument 4 marks the number as polar.
  Obj polar(TZQObj::NewComplex(&value, 4)), two(R("2")), plain(C("1", "1"));
  Obj first(Call(CallMultiply, polar, two));
  // The polar operand is second here, so its flag must be lost; in the product above it is first
  // and the flag is kept.
  Obj second(Call(CallAdd, plain, polar));
  ASSERT_TRUE(IsComplex(first, "2", "2"));
  EXPECT_TRUE(first->type & ZQObjPolar);
  ASSERT_TRUE(IsComplex(second, "2", "2"));
  EXPECT_FALSE(second->type & ZQObjPolar);
}

// The bits that mark a real or complex as degrees-minutes-seconds or polar hold an integer's base.
TEST(ArithComplex, IntegersLendNoDisplayFlags) {
  Obj z(C("1", "2"));
  for (int base : {ZQBaseBinary, ZQBaseOctal, ZQBaseDecimal, ZQBaseHex}) {
    // The integer is the first operand, the place from which display flags are otherwise taken, so
    // base bits copied by mistake would show in the result.
    Obj n(I(4, 64, base));
    for (TZQEvaluate handler : {CallAdd, CallSubtract, CallMultiply, CallDivide, CallPower}) {
      Obj r(Call(handler, n, z));
      ASSERT_EQ(r->Kind(), ZQObjComplex) << base;
      EXPECT_EQ(r->type & (ZQObjDMS | ZQObjPolar), 0) << base;
    }
  }
  // #13d is 13 and 13 * (1+2i) = 13+26i. In the next line #1101b is also 13, and adding 1+2i gives
  // 14+2i. A stray polar or DMS flag would change the printed form.
  EXPECT_EQ(langtest::Run(L"#13d*(1,2)"), L"13+26*\uE003");
  EXPECT_EQ(langtest::Run(L"#1101b+(1,2)"), L"14+2*\uE003");
}

TEST(ArithComplex, RootsAndPowers) {
  Obj i(C("0", "1")), two(R("2")), nine(I(9, 64)), minusEight(R("-8")), three(R("3"));
  // i² is -1, but the result stays complex with imaginary part 0 and does not turn into a real.
  Obj square(Call(CallPower, i, two));
  Obj integerRoot(Call(CallNTHROOT, two, nine));
  // An odd root of a negative real stays real: the third root of -8 is -2.
  Obj oddRoot(Call(CallNTHROOT, three, minusEight));
  EXPECT_TRUE(IsComplex(square, "-1", "0"));
  EXPECT_TRUE(IsReal(integerRoot, "3"));
  EXPECT_TRUE(IsReal(oddRoot, "-2"));
}

// A complex number times a real reports the error of its products instead of dropping it.
TEST(ArithComplex, ProductByRealReportsErrors) {
  Obj z(C("1", "2"));
  const zqreal inf = ZQ_PInf;
  // The complex operand is 0+1i, so only its real part meets infinity as a zero.
  Obj infinity(TZQObj::NewReal(&inf, 0, true)), zeroComplex(C("0", "1"));
  // The real part 0 times infinity fails with the code of that product.
  Obj zeroTimesInf(Call(CallMultiply, zeroComplex, infinity));
  EXPECT_TRUE(IsError(zeroTimesInf, ERInfMulZero));
  Obj reversed(Call(CallMultiply, infinity, zeroComplex));
  EXPECT_TRUE(IsError(reversed, ERInfMulZero));
}

TEST(ArithString, Concatenation) {
  Obj ab(Str(L"AB")), cd(Str(L"CD")), one(R("1")), big(R("1234567"));
  Obj joined(Call(CallAdd, ab, cd));
  Obj right(Call(CallAdd, ab, one));
  Obj left(Call(CallAdd, one, ab));
  // The number is joined without digit grouping: AB1234567.
  Obj noGrouping(Call(CallAdd, ab, big));
  // Addition is the only one of these operators that takes strings; subtraction and multiplication
  // refuse them as a wrong type.
  Obj minus(Call(CallSubtract, ab, cd));
  Obj times(Call(CallMultiply, ab, one));
  ASSERT_EQ(joined->Kind(), ZQObjString);
  EXPECT_STREQ(joined->String()->Text(), L"ABCD");
  EXPECT_STREQ(right->String()->Text(), L"AB1");
  EXPECT_STREQ(left->String()->Text(), L"1AB");
  EXPECT_STREQ(noGrouping->String()->Text(), L"AB1234567");
  EXPECT_TRUE(IsError(minus, ERBadArguementType));
  EXPECT_TRUE(IsError(times, ERBadArguementType));
}

TEST(ArithString, TooLongJoinIsRefused) {
  // The text is accepted as an operand at 40000 characters; joined with itself it would need
  // 80000, and that is refused.
  std::wstring text(40000, L'x');
  Obj a(Str(text.c_str()));
  Obj r(Call(CallAdd, a, a));
  EXPECT_TRUE(IsError(r, ERInsufisantMemory));
}

// Identifiers and calls are refused with ERBadArguementType, which the evaluator turns into the call.
TEST(ArithSymbolic, SymbolicOperandsAreWrongKind) {
  Obj x(TZQObj::NewIdnt(L"X")), one(R("1"));
  // The element-wise handlers and NTHROOT are listed too, since each must give this same code. The
  // symbol is the first operand throughout.
  const TZQEvaluate binary[] = {CallAdd,    CallSubtract,    CallMultiply,  CallDivide,   CallPower,
                                CallDotAdd, CallDotMultiply, CallDotDivide, CallDotPower, CallNTHROOT};
  for (TZQEvaluate h : binary) {
    Obj r(Call(h, x, one));
    EXPECT_TRUE(IsError(r, ERBadArguementType));
  }
  const TZQEvaluate unary[] = {CallSQRT, CallNEG, CallInverse, CallSquare, CallFactorial};
  for (TZQEvaluate h : unary) {
    Obj r(Call(h, x));
    EXPECT_TRUE(IsError(r, ERBadArguementType));
  }
}

}  // namespace
