// Literal operands: numbers, "#" integers, strings, lists, matrices, pairs, polar numbers, units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../decimal/zq_test_util.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/units/unit.h"
#include "parse_test_printer.h"
#include "runtime/calc_services.h"

using parsetest::Shape;
using zqtest::Z;

namespace {

// The tree of text (the caller deletes it), asserting nothing about success.
TZQObj *Tree(const wchar_t *text, bool rpn = false) {
  return TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, rpn, false);
}

// Parses text and returns the printed tree; for an error it appends "@" and the offset at which
// parsing stopped. "1.2.3" gives "ERR20@4", so a case pins down both the error and the character
// it was noticed at. The string is built before the tree is deleted.
std::string Parsed(const wchar_t *text) {
  const wchar_t *end = nullptr;
  TZQObj *o = TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, false, false);
  std::string s = Shape(o);
  if (o->IsError()) s += "@" + std::to_string(end - text);
  o->Delete();
  return s;
}

// One text and the printout Parsed should give for it. The unit test compares only the beginning,
// so a shape there may be cut short.
struct LiteralCase {
  const wchar_t *text;
  const char *shape;
};

// Publishes calculator modes for the duration of a test.
class ModesScope {
 public:
  // saved_ takes the old global pointer in the initializer list, before the body points
  // CalcServices at this object. The defaults leave the integer base at 2 and the word size at 0
  // for tests that only care about angles.
  explicit ModesScope(int angleMode, int base = 2, int wordSize = 0) : saved_(CalcServices) {
    services_.angleMode = uint8_t(angleMode);
    services_.integerBase = uint8_t(base);
    services_.integerWordSize = int8_t(wordSize);
    CalcServices = &services_;
  }
  // The global points into this object, so it has to be put back before the object's storage goes
  // away; otherwise later tests would read a dead stack frame.
  ~ModesScope() { CalcServices = saved_; }

 private:
  // Value-initialized, so the modes the constructor doesn't set are zero rather than random.
  TCalcServices services_{};
  TCalcServices *saved_;
};

TEST(LiteralNumber, SharedStaticsAndNewReals) {
  TZQObj *five = Tree(L"5");
  // The one-digit literal must be the shared table entry itself, hence the comparison of
  // addresses. Nothing is allocated for it, so it isn't deleted, unlike the heap real for 12
  // below.
  EXPECT_EQ(static_cast<const void *>(five), static_cast<const void *>(ZQSmallReals[15]));
  EXPECT_FALSE(five->IsHeap());
  TZQObj *twelve = Tree(L"12");
  ASSERT_EQ(twelve->Kind(), ZQObjReal);
  EXPECT_TRUE(twelve->IsHeap());
  EXPECT_TRUE(zqtest::Same(*twelve->Real()->Value(), Z("12")));
  twelve->Delete();

  const LiteralCase cases[] = {
      {L"1.5\u1D073", "1500"},
      {L"1.5E3", "1500"},
      {L"2.5e-1", "0.25"},
      {L".5", "0.5"},
      {L"1234567890123456", "1.23456789012E15"},
      {L"1E50000", "ERR19@6"},
      {L"1.2.3", "ERR20@4"},
      {L"1E+5", "ERR19@2"},
  };
  for (const LiteralCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

TEST(LiteralNumber, DegreeInputKeepsItsMark) {
  TZQObj *o = Tree(L"30°15′36″");
  ASSERT_EQ(o->Kind(), ZQObjReal);
  EXPECT_TRUE(o->type & ZQObjDMS);
  // 30 + 15/60 + 36/3600 = 30 + 0.25 + 0.01 = 30.26, held as an exact decimal value.
  EXPECT_TRUE(zqtest::Same(*o->Real()->Value(), Z("30.26")));
  o->Delete();
  // A one-digit value with the mark is not the shared static.
  o = Tree(L"5°");
  EXPECT_TRUE(o->IsHeap());
  EXPECT_TRUE(o->type & ZQObjDMS);
  o->Delete();
}

// Checks the stored word, the size and the base of "#" literals. A negative size means a signed
// word, and the base is the one written as a suffix, or ZQBaseDefault when there is none.
TEST(LiteralInteger, BasesSizesAndSigns) {
  struct Case {
    const wchar_t *text;
    Errors code;
    uint64_t word;
    int bits;
    int base;
  };
  // Unsigned values are cut to their size: 1FF in 8 bits keeps FF, or 255, and -1 in 8 bits is 255
  // too. A minus without a size makes the word signed with 63 bits. For -129 in signed 8 bits,
  // -129 + 256 = 127. Sizes 64 and -63 are accepted, while 65, -64 and 0 are syntax errors, as is
  // a digit the base doesn't have.
  const Case cases[] = {
      {L"#FFh", ERNone, 255, 64, ZQBaseHex},
      {L"#101b", ERNone, 5, 64, ZQBaseBinary},
      {L"#17o", ERNone, 15, 64, ZQBaseOctal},
      {L"#19d", ERNone, 19, 64, ZQBaseDecimal},
      {L"#12", ERNone, 12, 64, ZQBaseDefault},
      {L"#FF:8h", ERNone, 255, 8, ZQBaseHex},
      {L"#1FF:8h", ERNone, 255, 8, ZQBaseHex},
      {L"#-1:-8h", ERNone, ~uint64_t(0), -8, ZQBaseHex},
      {L"#FF:-8h", ERNone, 255, -8, ZQBaseHex},
      {L"#-1:8h", ERNone, 255, 8, ZQBaseHex},
      {L"# -5d", ERNone, uint64_t(-5), -63, ZQBaseDecimal},
      // A signed word takes the value its bits hold: minus zero is zero, beyond the word it wraps.
      {L"#-0", ERNone, 0, -63, ZQBaseDefault},
      {L"#-0:-8h", ERNone, 0, -8, ZQBaseHex},
      {L"#-128:-8d", ERNone, uint64_t(-128), -8, ZQBaseDecimal},
      {L"#-129:-8d", ERNone, 127, -8, ZQBaseDecimal},
      {L"#FFFFFFFFFFFFFFFFh", ERNone, ~uint64_t(0), 64, ZQBaseHex},
      {L"#1Db", ERSyntax, 0, 0, 0},
      {L"#8o", ERSyntax, 0, 0, 0},
      {L"#1:65", ERSyntax, 0, 0, 0},
      {L"#1:-64", ERSyntax, 0, 0, 0},
      {L"#1:0", ERSyntax, 0, 0, 0},
      {L"#h", ERSyntax, 0, 0, 0},
      {L"#AB", ERSyntax, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(parsetest::Narrow(c.text));
    TZQObj *o = Tree(c.text);
    if (c.code != ERNone) {
      // Failures return the shared static error, so the pointer itself is compared and nothing is
      // deleted. The word, size and base columns of these rows aren't used.
      EXPECT_EQ(o, ZQStaticError(c.code));
      continue;
    }
    ASSERT_EQ(o->Kind(), ZQObjInt);
    EXPECT_EQ(o->Int()->word, c.word);
    EXPECT_EQ(o->Int()->Bits(), c.bits);
    EXPECT_EQ(o->Int()->Base(), c.base);
    o->Delete();
  }
}

TEST(LiteralInteger, DefaultsComeFromTheModes) {
  // Base mode 3 reads 1F as hexadecimal, 1 * 16 + 15 = 31, and the word size comes from the mode
  // as 16. Base() still reports the default, since the text names no base of its own.
  ModesScope modes(0, 3, 16);
  TZQObj *o = Tree(L"#1F");
  ASSERT_EQ(o->Kind(), ZQObjInt);
  EXPECT_EQ(o->Int()->word, 31u);
  EXPECT_EQ(o->Int()->Bits(), 16);
  EXPECT_EQ(o->Int()->Base(), ZQBaseDefault);
  o->Delete();
}

TEST(LiteralString, QuotesEscapesAndOpenStrings) {
  // A doubled quote stands for one quote and backslash-n for a newline. An unclosed string fails
  // at the end of the text, a control character at its own offset, and a unit after a string at
  // the underscore. Single quotes hold an expression, which is parsed and wrapped in QUOTE.
  const LiteralCase cases[] = {
      {L"\"abc\"", "\"abc\""}, {L"\"a\"\"b\"", "\"a\"b\""}, {L"\"a\\nb\"", "\"a\nb\""},
      {L"\"\"", "\"\""},       {L"\"ab", "ERR22@3"},        {L"\"a\x01\"", "ERR22@2"},
      {L"\"m\"_m", "ERR22@3"}, {L"'X+1'", "QUOTE(+(X,1))"}, {L"'X+1", "ERR22@4"},
  };
  for (const LiteralCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

TEST(LiteralList, ListsAndMatrices) {
  // A list may lack its closing brace at the end of the text, but a wrong bracket there is an
  // error; a vector or matrix must be closed. One complex element makes the others complex, so 3
  // becomes 3+0i. A row whose length differs from the first is refused just after that row: offset
  // 10 in both uneven matrices.
  const LiteralCase cases[] = {
      {L"{}", "EVALLIST({})"},
      {L"{ }", "EVALLIST({})"},
      {L"{1,X+1}", "EVALLIST({1,+(X,1)})"},
      {L"{1,{2}}", "EVALLIST({1,EVALLIST({2})})"},
      {L"{1,2", "EVALLIST({1,2})"},
      {L"{1,2)", "ERR22@4"},
      {L"[1,2,3]", "[1,2,3]"},
      {L"[[1,2],[3,4]]", "[[1,2],[3,4]]"},
      {L"[ [1] , [2] ]", "[[1],[2]]"},
      {L"[(1,2),3]", "[1+2i,3+0i]"},
      // Outside program files elements are evaluated at once: an unknown name is no number.
      {L"[X,2]", "ERR24@5"},
      {L"[[X],[2]]", "ERR24@9"},
      {L"[[1,2],[3]]", "ERR22@10"},
      {L"[[1],[2,3]]", "ERR22@10"},
      {L"[]", "ERR22@1"},
      {L"[1,2", "ERR22@4"},
      {L"[[1,2]", "ERR22@6"},
  };
  for (const LiteralCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

TEST(LiteralList, OverlongListHoldsError38) {
  std::wstring text = L"{";
  // The loop runs up to and including ZQObjMaxListLength, which makes one element too many.
  for (long i = 0; i <= ZQObjMaxListLength; ++i) text += i ? L",1" : L"1";
  text += L"}";
  TZQObj *o = Tree(text.c_str());
  ASSERT_EQ(o->Kind(), ZQObjCall) << Shape(o).substr(0, 40);
  EXPECT_EQ(o->Function()->row, &BuildIns[BuildInsEvalList]);
  // Parsing still yields an EVALLIST call; the error sits in its argument in place of the list.
  EXPECT_EQ(o->Function()->Arg(0), ZQStaticError(ERInsufisantMemory));
  o->Delete();
}

TEST(LiteralParenthesis, GroupsAndPairs) {
  // A plain group stays in the tree as a node named "(", which is why its printout starts with two
  // parentheses. Two plain numbers fold into a complex constant, while a part that is an
  // expression, even -2, leaves the sum with i unevaluated. A third part is refused at its comma,
  // offset 4.
  const LiteralCase cases[] = {
      {L"(1+2)", "((+(1,2))"},          {L"(1+2", "((+(1,2))"},    {L"(1,2)", "(1,2)"},
      {L"(1, -2)", "+(1,*(NEG(2),i))"}, {L"(X,2)", "+(X,*(2,i))"}, {L"(1,2", "(1,2)"},
      {L"(1,2,3)", "ERR22@4"},          {L"(1 2]", "ERR22@4"},     {L"(X,\u2221Y)", "PolarToCartesian(X,Y)"},
  };
  for (const LiteralCase &c : cases) EXPECT_EQ(Parsed(c.text), c.shape) << parsetest::Narrow(c.text);
}

TEST(LiteralPolar, AnglesInTheCurrentMode) {
  ModesScope degrees(AngleDegrees);
  // Four spellings of one number. With radius 2 and 90 degrees the parts are 2cos(90) = 0 and
  // 2sin(90) = 2, so the value is stored as rectangular parts and ZQObjPolar only marks how it was
  // entered.
  for (const wchar_t *text : {L"2\u222190", L"2 \u2221 90", L"(2,\u222190)", L"(2, \u2221 90)"}) {
    TZQObj *o = Tree(text);
    ASSERT_EQ(o->Kind(), ZQObjComplex) << Shape(o);
    EXPECT_TRUE(o->type & ZQObjPolar);
    EXPECT_EQ(Shape(o), "(0,2)");
    o->Delete();
  }
  // An angle given in a plane-angle unit is converted to radians whatever the mode.
  // (The unit's factor to radians is a 15-digit value, so the cosine of a right angle is tiny
  // rather than zero.)
  for (const wchar_t *text : {L"2\u22211.5707963267949_rad", L"2\u222190_deg", L"2\u2221(90_deg)"}) {
    TZQObj *o = Tree(text);
    ASSERT_EQ(o->Kind(), ZQObjComplex) << Shape(o);
    EXPECT_TRUE(o->type & ZQObjPolar);
    const ZQ_Complex *z = o->Complex()->Value();
    EXPECT_LT(std::fabs(ZQRealToDouble(&z->re)), 1e-10) << Shape(o);
    EXPECT_TRUE(zqtest::Same(z->im, Z("2"))) << Shape(o);
    o->Delete();
  }
  // A length can't serve as an angle, and the error is reported at the end of the text. An angle
  // that isn't known yet leaves a PolarToCartesian call to be evaluated later.
  EXPECT_EQ(Parsed(L"2\u22213_m"), "ERR24@5");
  EXPECT_EQ(Parsed(L"2\u2221X"), "PolarToCartesian(2,X)");
}

TEST(LiteralPolar, RadiansWithoutModes) {
  TZQObj *o = Tree(L"2\u22210");
  ASSERT_EQ(o->Kind(), ZQObjComplex);
  EXPECT_EQ(Shape(o), "(2,0)");
  o->Delete();
  // The degree mark of the angle literal chooses degrees.
  o = Tree(L"2\u222190°");
  ASSERT_EQ(o->Kind(), ZQObjComplex);
  EXPECT_EQ(Shape(o), "(0,2)");
  o->Delete();
}

// One expected unit factor, in the order in which the parser stores its three bytes. A prefix of
// -1 means that none was written.
struct Factor {
  int prefix;
  const wchar_t *unit;
  int power;
};

// Compares the packed factors of a parsed unit with the expected ones, in order. It returns void
// because the ASSERT macros leave by a plain return; a failed one ends this helper, not the
// calling test.
void ExpectFactors(const wchar_t *text, std::initializer_list<Factor> expected) {
  SCOPED_TRACE(parsetest::Narrow(text));
  TZQObj *o = Tree(text);
  ASSERT_EQ(o->Kind(), ZQObjUnit) << Shape(o);
  const TZQObj::SUnit *u = o->Unit();
  // Each factor takes three bytes, so two factors must give 6. Checking the size first keeps the
  // loop from reading past the packed data.
  ASSERT_EQ(u->factorBytes, 3 * expected.size());
  long i = 0;
  for (const Factor &f : expected) {
    const signed char *g = u->Factors() + 3 * i++;
    EXPECT_EQ(g[0], f.prefix);
    // The byte is signed but holds a table index; without the cast an index above 127 would turn
    // negative.
    EXPECT_STREQ(UnitDefs[uint8_t(g[1])].name, f.unit);
    EXPECT_EQ(g[2], f.power);
  }
  o->Delete();
}

TEST(LiteralUnit, FactorsPrefixesAndPowers) {
  ExpectFactors(L"5_m", {{-1, L"m", 1}});
  ExpectFactors(L"5_km^2", {{7, L"m", 2}});
  // The kilogram is a prefixed gram, whereas mph is a unit of its own and isn't taken apart.
  ExpectFactors(L"5_kg", {{7, L"g", 1}});
  ExpectFactors(L"5_mph", {{-1, L"mph", 1}});
  ExpectFactors(L"5_Gm", {{5, L"m", 1}});
  ExpectFactors(L"5_mm\u00B2", {{12, L"m", 2}});
  // A power outside the parentheses multiplies the powers inside: 1 * 2 for m and -1 * 2 for s.
  // Division negates instead, so in the next case s^(-2) ends up with power 2.
  ExpectFactors(L"5_(m/s)^2", {{-1, L"m", 2}, {-1, L"s", -2}});
  ExpectFactors(L"5_(m/s^(-2))", {{-1, L"m", 1}, {-1, L"s", 2}});
  ExpectFactors(L"5_(1/(m*s))", {{-1, L"m", -1}, {-1, L"s", -1}});
  ExpectFactors(L"5 _s\uE004", {{-1, L"s", -1}});
  ExpectFactors(L"(2)_m", {{-1, L"m", 1}});

  TZQObj *o = Tree(L"5_km^2");
  // The prefix lives in the factors only; the number stays 5 and isn't scaled by a thousand.
  EXPECT_EQ(Shape(o->Unit()->value), "5");
  o->Delete();

  // Without parentheses the unit ends at the slash, so S is an ordinary variable. The power 99
  // passes by itself but 99 * 2 = 198 doesn't fit a signed byte. Parentheses nest sixteen deep:
  // the stop at 18 is the seventeenth one, the first being at offset 2. A unit without a number
  // prints with the value 0.
  const LiteralCase cases[] = {
      {L"5_m/S", "/(5_m,S)"},
      {L"5_(m/s", "ERR22@6"},
      {L"5_qq", "ERR22@2"},
      {L"5_m^123", "ERR22@7"},
      {L"5_m^(-12345678901234567890123)", "ERR22@"},
      {L"5_m^", "ERR22@4"},
      {L"5_(m^99)^2", "ERR22@10"},
      {L"5_(((((((((((((((((m)))))))))))))))))", "ERR22@18"},
      {L"5_((((((((((((((((m))))))))))))))))", "5_"},
      {L"X\u25B6_m", "CONVERT(X,0_m)"},
  };
  for (const LiteralCase &c : cases) {
    const std::string s = Parsed(c.text);
    // Only as many characters as the expected shape has are compared, so "ERR22@" accepts any stop
    // position and "5_" any factors.
    EXPECT_EQ(s.substr(0, std::string(c.shape).size()), c.shape) << parsetest::Narrow(c.text);
  }
}

}  // namespace
