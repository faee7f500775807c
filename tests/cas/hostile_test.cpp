// CAS values from outside the calculator: images carry their CAS text, which is parsed and never
// evaluated, and damaged images never reach outside their bytes. Compiled as C++17 with the
// engine's headers.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "cas/cas.h"
#include "cas/value/casvalue.h"
#include "cas/value/giac_include.h"
#include "objects/persist/image.h"
#include "tests/support/cas_values.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ImageOf(const TZQObj *obj) {
  long size = 0;
  void *buffer = nullptr;
  EXPECT_EQ(SaveToMem(obj, &size, &buffer), ERNone);
  Bytes bytes(static_cast<unsigned char *>(buffer), static_cast<unsigned char *>(buffer) + size);
  free(buffer);
  return bytes;
}

// Reads from a copy of exactly the image's bytes, so that the address checker sees any read past
// them.
TZQObj *Read(const Bytes &image, long &remaining) {
  std::vector<unsigned char> copy(image);
  remaining = long(copy.size());
  const unsigned char *p = copy.data();
  return NewFromMem2(remaining, p);
}

// The object read back from the image of a CAS value, which image receives.
TZQObj *ReadBack(const TCasValue *value, Bytes &image) {
  ObjPtr held(TZQObj::NewGen(value));
  image = ImageOf(held.p);
  long remaining;
  return Read(image, remaining);
}

// The engine's text of the CAS value an object read back holds.
std::string TextOf(const TZQObj *obj) {
  CasVal value;
  CasValueCopy(obj->Gen()->Gen(), value.Out());
  return EngineText(value);
}

TEST(CasHostile, ImagesRoundTripAndAreNotEvaluated) {
  CasVal program;
  Parsed("zqhostile:=42", program);
  ObjPtr held(TZQObj::NewGen(program.Get()));
  const Bytes image = ImageOf(held.p);
  long remaining;
  ObjPtr back(Read(image, remaining));
  ASSERT_EQ(back->Kind(), ZQObjGen);
  EXPECT_EQ(remaining, 0);
  EXPECT_TRUE(CasSameValue(back->Gen()->Gen(), program.Get()));
  CasVal name;
  Evaluated("zqhostile", name);
  EXPECT_EQ(EngineText(name), "zqhostile");  // reading the image stored nothing
}

// Trees the engine prints as text its parser reads back as another tree (a call whose head is a
// number, or whose arguments hold its head, as a product; an index that is a list as a call; an
// assignment to "i" as one to "i_i_", and a function of a parameter "i" as one of "i_i_"; the "."
// operator, whose right operand loses its parentheses and which the calculator's mode reads as a
// scoped name; in the engine's mode the imaginary unit in a function of a parameter "i") or not at
// all (a unit that is a list, with the mark of its kind too, or a function; functions taken as
// values on both sides of an operator's sign; in the calculator's mode a call whose head is a
// string, a list, a function, a truth value or the undefined value, the remainder operator's
// "a % b" and the imaginary unit; a quoted function, "''dot''"; a function whose body is a list or
// a sequence, printed as a block; the number after an "@", printed as a scoped name; a name that is
// no plain name, "::", printed bare; the "." operator taken as a value, printed "'.'"; an empty
// table, printed "{//}", a brace before a comment), or as a unit (NOT before a unit, read as the
// unit of NOT of the value; a unit's name outside a unit, as a prefix makes it, "_fo" as 1E-15*_o,
// printed "_o", also within a unit's index), or whose parentheses they drop (a range in a sum or a
// product, an assignment by an operator in a sum, a product or an equation, or an operand of it
// that is an expression, a function's body of lower precedence, ":" or ":=", an assignment before
// the last argument of a call), or whose brackets they double (a definition whose body is a list),
// or whose list mark they take for the imaginary unit ("i[1]").
// Images are read in the engine's own mode until the calculator has made its context, and in the
// calculator's mode after: the values read back the same in both.
TEST(CasHostile, ImagesOfValuesTheEnginePrintsAmbiguouslyReadBackTheSame) {
  const char *texts[] = {"(2)[[k]]",
                         "(-2.5)[[k,m]]",
                         "(12345678901234567890)[[[1]]]",
                         "a[([1])]",
                         "(a+b)[([2,3])]",
                         "1_([m])",
                         "(x+1)_([m,s])",
                         "2_sin",
                         "(x+1)_max",
                         "1_(1_add)",
                         "[(2)[[k]],a[([1])],3_([m])]",
                         "(a)[[a]]",
                         "(f)[[x,f+1]]",
                         "(a+1)[[2*(a+1)]]",
                         "(e)[[e]]",
                         "[[[e:=(a)[[[a]]]]]]",
                         "(\"s\")[[x]]",
                         "([1,2])[[x]]",
                         "('sin')[[x]]",
                         "(undef)[[x]]",
                         "i:=2",
                         "[[i:=(a)[[a]]]]",
                         "2=>i",
                         "pi:=3",
                         "[[e:=2,infinity:=1]]",
                         "`.`(a,b+1)",
                         "`.`(a,1_m)",
                         "(`.`(a,b))^2",
                         "dot-op",
                         "sin*cos",
                         "x-sin/cos+[tan]",
                         "(a..b)*c",
                         "c+(a..b)",
                         "a mod b",
                         "[a*b mod c,(a+1) mod b^2,a mod b*c]",
                         "[1+i,-i,x^i,(2+3*i)*x]",
                         "(x)->x+i",
                         "(i)->i+%i",
                         "(i,x)->i*x+sqrt(-1)",
                         "f(i):=i-%i",
                         "quote(dot)",
                         "[quote(sin)+1,quote(quote(x)),quote(quote(dot)),quote(x+quote(cos))]",
                         "(x)->[x,2*x]",
                         "(i)->[i,x]",
                         "(x,y)->{x,y}",
                         "[(x)->[x],(x)->[],(x)->[[x]]]",
                         "f(x):=[x,x^2]",
                         "f(x,y):=[x,y]",
                         "f(x):={x,2}",
                         "g:=f(x):=[x]",
                         "(x)->f(x):=[]",
                         "f(i):=[i]",
                         "f(x):=(y)->[y]",
                         "f(x):=(y)->y+x",
                         "@9",
                         "[4*@9,2^@9,-@0,f(@9)]",
                         "@007",
                         "@1234567",
                         "@123456789012",
                         "@12345678901234567890",
                         "@020000000000",
                         "@99999999999999999999999",
                         "@1234567012345670123",
                         "@1234567012345670123456",
                         "`::`",
                         "[`::`+1,sin(`a.b`),`_`,`1a`,`@`,`a b`]",
                         "`.`",
                         "`.`+`.`",
                         "x[_fo]",
                         "[`_o`,2*`_m`,x_(m*`_o`)]",
                         "[.nty?pe_fo,`a.b`::c,x::`$`,`$`::`?`]",
                         "def _\\xxai[_class",
                         "[2_(m/s^2),1_(m^2*kg),3_(m*s^-1)]",
                         "i_clty_e[!_psanfo",
                         "[NOT(2_m),NOT(x_(m/s))]",
                         "[i[1],i[[1]],x[[i[[1]]]],(i)[[1]]]",
                         "x::`.`",
                         "[`i?m`,`a.i`,2*`_i`]",
                         "[(x:y)-1,(x=y)*(a=b),(x=y)=1,(x and y)*2,(x or y)+1,(x!=y)+1,(x<=y)+1,(x:=y)+1]",
                         "W[(x=y):a[1]]",
                         "(x:=1):=2",
                         "[n@(0),f@g@(1.5),n@@(2),1_(n@(0))]",
                         "[L[1,2,3],tny[L[a,b,c]],L[a,b,c,d+1]]",
                         "[W[(x)->x],W[sin],2*((x)->x),((x)->x)+1,-((x)->x)]",
                         "[-(5*x),-(x*5),a-(2*b),1_(-(5*Oct)),NOT NOT (1_(-5*Oct))]",
                         "[-(x/y),-(1/x),-(2/y),a-b/c,-((x/y)/z)]",
                         "[1_`_x`,1_(2*`_x`),1_(1_`__x`),1_(m/`_s`),1_(`__x`^2)]",
                         "(from2_+('betad'))",
                         "(from2_:=yc*('betad'):=c)",
                         "[(x++)+2,(x+=2)+1,(x--)-1,(x++)=1,(x*=2)*3,((x++)++)+2]",
                         "[(2*x)++,(1/2)--,x+=2+1,(2*x)+=3]",
                         "1_(i[[x]])",
                         "[1_(i[x]),2_(i[[m,s]])]",
                         "copy((a:=k@E-1),E)",
                         "[max((x:=1),(y:=2),z:=3),f((a:=b),c)]",
                         "(x)->(a,b)",
                         "[(x)->(a:b),(x)->(a:=b),(y)->(y=>z),(x)->(x:=2:x+1)]",
                         "[(x)->(k@E,o=r),(y)->(y,1,y^2)]",
                         "f({/ /})",
                         "[{/ /},x+{/ /},g@@({/ /})]"};
  CasVal first;
  Parsed("0", first);  // the calculator's context, made by its first parse
  const void *calculator = CasArchiveContext;
  giac::context engine;
  // The calculator's context is put back however the test ends.
  const std::unique_ptr<const void, void (*)(const void *)> restore(calculator,
                                                                    [](const void *c) { CasArchiveContext = c; });
  for (const void *mode : {calculator, static_cast<const void *>(&engine)}) {
    CasArchiveContext = mode;
    for (const char *text : texts) {
      CasVal value;
      ASSERT_TRUE(CasParseText(text, value.Out())) << text;
      ObjPtr held(TZQObj::NewGen(value.Get()));
      const Bytes image = ImageOf(held.p);
      long remaining;
      ObjPtr back(Read(image, remaining));
      const char *where = mode == calculator ? " in the calculator's mode" : " in the engine's mode";
      if (back->Kind() != ZQObjGen) {
        ADD_FAILURE() << text << " did not read back" << where;
        continue;
      }
      EXPECT_EQ(remaining, 0) << text;
      EXPECT_TRUE(CasSameValue(back->Gen()->Gen(), value.Get())) << text << " read back as another value" << where;
      EXPECT_EQ(ImageOf(back.p), image) << text << " was written otherwise the second time" << where;
    }
  }
}

// AND and OR of more than two operands, as a chain of comparisons parses to and evaluation
// makes of nested ones, are printed without parentheses, which read as the operator of two: the
// image holds the nested pairs, which read back as themselves, are written the same the second time
// and have the truth of the value stored.
void ExpectStoredAsPairs(const CasVal &value, const std::string &label, const char *readBack) {
  Bytes image;
  ObjPtr back(ReadBack(value.Get(), image));
  ASSERT_EQ(back->Kind(), ZQObjGen) << label << " did not read back";
  EXPECT_EQ(TextOf(back.p), readBack) << label;
  EXPECT_EQ(ImageOf(back.p), image) << label << " was written otherwise the second time";
  CasVal truth, backTruth;
  CasApply("eval", value.Get(), truth.Out());
  CasApply("eval", back->Gen()->Gen(), backTruth.Out());
  EXPECT_EQ(EngineText(backTruth), EngineText(truth)) << label;
}

TEST(CasHostile, ImagesOfConnectivesOfSeveralOperandsReadBackAsPairs) {
  struct Case {
    const char *text;
    bool evaluate;
    const char *readBack;
  };
  const Case cases[] = {
      {"a>b>c>d", false, "((a>b) AND (b>c)) AND (c>d)"},
      {"qrq>qqqqx>qqqq\xce\xa3LI>Tqqqq", false, "((qrq>qqqqx) AND (qqqqx>qqqq\xce\xa3LI)) AND (qqqq\xce\xa3LI>Tqqqq)"},
      {"a>b>c>d", true, "((a>b) AND (b>c)) AND (c>d)"},
      {"(a OR b) OR c", true, "(a OR b) OR c"},
      {"(a AND b) AND (c AND d)", true, "((a AND b) AND c) AND d"},
  };
  for (const Case &c : cases) {
    CasVal value;
    if (c.evaluate)
      Evaluated(c.text, value);
    else
      Parsed(c.text, value);
    ExpectStoredAsPairs(value, std::string(c.evaluate ? "evaluated " : "parsed ") + c.text, c.readBack);
  }
}

// CAS functions the calculator's language writes, with blocks, local names that start with values,
// loops and cases: in the calculator's mode, in which images are read, the engine prints a block
// between braces (read as a list), a local name without its value, a loop of one statement without
// the space after its "DO" and a RETURN among the cases so that it takes the next one. Read back
// from an image, each function gives what it gave before.
TEST(CasHostile, ImagesOfFunctionsWithBlocksReadBackAndGiveTheSame) {
  const char *texts[] = {"f(x):=BEGIN RETURN [x]; END",
                         "f:=(x)->BEGIN x:=x+1; RETURN x; END",
                         "f(x):=BEGIN x:=x+1; x:=x*2; END",
                         "f(x):=BEGIN LOCAL a,b; a:=x; b:=a^2; RETURN b; END",
                         "f(x):=BEGIN LOCAL L:={1,2}; RETURN L*x; END",
                         "f(n):=BEGIN LOCAL s,k; s:=0; FOR k FROM 1 TO n DO s:=s+k; END; RETURN s; END",
                         "f(n):=BEGIN WHILE n>0 DO n:=n-1; END; RETURN n; END",
                         "f(x):=BEGIN WHILE x<10 DO x:=x*2; IF x==8 THEN BREAK; END; END; RETURN x; END",
                         "f(n):=BEGIN REPEAT n:=n-1; UNTIL n<0; RETURN n; END",
                         "f(x):=BEGIN IF x>0 THEN RETURN 1; ELSE RETURN 2; END; END",
                         "f(x):=BEGIN IFERR x:=1/(x-3); THEN x:=0; END; RETURN x; END",
                         "f(x):=BEGIN CASE IF x>0 THEN RETURN 1; END; DEFAULT RETURN 0; END; END",
                         "f(x):=BEGIN FOR k FROM 1 TO 3 STEP 2 DO x:=x*k; END; RETURN x; END",
                         "f(x):=BEGIN LOCAL k; FOR k FROM 3 DOWNTO 1 DO x:=x+k; END; RETURN x; END"};
  CasVal first;
  Parsed("0", first);  // the calculator's context, made by its first parse
  for (const char *text : texts) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    CasVal defined;
    ASSERT_EQ(CasApply("eval", value.Get(), defined.Out()), ERNone) << text;
    const std::string before = CasResult("f(3)");
    CasResult("purge(f)");
    ObjPtr held(TZQObj::NewGen(value.Get()));
    long remaining;
    ObjPtr back(Read(ImageOf(held.p), remaining));
    if (back->Kind() != ZQObjGen) {
      ADD_FAILURE() << text << " did not read back";
      continue;
    }
    ASSERT_EQ(CasApply("eval", back->Gen()->Gen(), defined.Out()), ERNone) << text;
    EXPECT_EQ(CasResult("f(3)"), before) << text;
    CasResult("purge(f)");
  }
}

// The engine's mode reads the digits after an "@" as octal, decimal, a double or a real by their
// digits and length; an image read in that mode writes text that reads back as the same text.
TEST(CasHostile, ImagesReadInTheEnginesModeWriteTextThatReadsTheSame) {
  CasVal first;
  Parsed("0", first);
  const void *calculator = CasArchiveContext;
  giac::context engine;
  const std::unique_ptr<const void, void (*)(const void *)> restore(calculator,
                                                                    [](const void *c) { CasArchiveContext = c; });
  for (const char *text : {"@9", "4*@98", "@1234567", "@123456789012", "@999999999999999", "@12345678901234567890",
                           "@99999999999999999999999", "@777777777777777777777", "@1234567012345670123456"}) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    ObjPtr held(TZQObj::NewGen(value.Get()));
    const Bytes written = ImageOf(held.p);
    CasArchiveContext = &engine;
    long remaining;
    ObjPtr read(Read(written, remaining));
    ASSERT_EQ(read->Kind(), ZQObjGen) << text << " did not read in the engine's mode";
    const Bytes image = ImageOf(read.p);
    ObjPtr back(Read(image, remaining));
    ASSERT_EQ(back->Kind(), ZQObjGen) << text << " did not read back in the engine's mode";
    EXPECT_EQ(ImageOf(back.p), image) << text;
    CasArchiveContext = calculator;
  }
}

// In the calculator's mode, which counts indices from 1, the engine prints an index one more than
// it holds it; to an index that holds a function it added the 1 by the function's arithmetic, which
// changed the function where the value held it, so that printed again the value gave an error.
TEST(CasHostile, AnIndexHoldingAFunctionPrintsTheSameEachTime) {
  for (const char *text : {"W[(x)->f(x)=c/g(x)++]", "W[2,(x)->x=t(x)++]", "W[(x)->x]"}) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    const std::string printed = EngineText(value);
    EXPECT_EQ(EngineText(value), printed) << text;
    Bytes image;
    ObjPtr back(ReadBack(value.Get(), image));
    ASSERT_EQ(back->Kind(), ZQObjGen) << text << " did not read back";
    EXPECT_EQ(ImageOf(back.p), image) << text;
  }
}

// The calculator's mode prints an index one more than it holds it; of an index of more than two
// parts the engine added the 1 to the first two alone, so that L[1,2,3] showed as "L[1,2,2]", and
// to strings among the parts as to numbers, so that L["a","b"] showed as L["a1","b1"] (and was
// stored so, one more "1" at every save).
TEST(CasHostile, AnIndexOfMoreThanTwoPartsPrintsAsTyped) {
  for (const char *text : {"L[1,2,3]", "L[a,b,c,d]", "L[1,2]"}) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    EXPECT_EQ(EngineText(value), text);
  }
  for (const char *text : {"L[\"a\",\"b\"]", "L[1,2,\"a\"]"}) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    EXPECT_EQ(EngineText(value).find("a1"), std::string::npos) << EngineText(value);
    Bytes image;
    ObjPtr back(ReadBack(value.Get(), image));
    ASSERT_EQ(back->Kind(), ZQObjGen) << text;
    EXPECT_EQ(ImageOf(back.p), image) << text;
  }
}

// The engine prints a product over a quotient, (2*x)/c, as "2*x/c", which reads back as 2*(x/c):
// the same value, and the same text when written again. A name between backquotes in it is written
// so too, not in parentheses the second time.
TEST(CasHostile, ImagesOfQuotientsOfNamesBetweenBackquotesAreWrittenTheSameAgain) {
  CasVal first;
  Parsed("0", first);
  for (const char *text : {"(2*`a?b`)/c", "(`1a`*`::`)/(`_`+1)", "[x^2*`a.b`/3]"}) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    Bytes image, again;
    ObjPtr read(ReadBack(value.Get(), image));
    ASSERT_EQ(read->Kind(), ZQObjGen) << text << " did not read back";
    ObjPtr back(ReadBack(read->Gen()->Gen(), again));
    ASSERT_EQ(back->Kind(), ZQObjGen) << text << " did not read back the second time";
    EXPECT_EQ(ImageOf(back.p), again) << text;
    EXPECT_EQ(again, image) << text;
  }
}

// Complex and modular numbers the engine computes are written with the engine's imaginary unit and
// remainder sign, which the calculator's mode (in which the calculator reads images) does not
// read; they read back as the sums and remainders they are written as, which evaluate to them.
TEST(CasHostile, ImagesOfComputedNumbersReadBack) {
  for (const char *text : {"(2-3*i)/5", "sqrt(-4)", "[1+i,2.5*i,-i]", "3 mod 5", "x mod 5", "(x^2+1) mod 3",
                           "[2 mod 7,-3 mod 7,(x-1)^2 mod 5]"}) {
    CasVal value;
    Evaluated(text, value);
    ObjPtr held(TZQObj::NewGen(value.Get()));
    long remaining;
    ObjPtr back(Read(ImageOf(held.p), remaining));
    ASSERT_EQ(back->Kind(), ZQObjGen) << text << " did not read back";
    CasVal evaluated;
    ASSERT_EQ(CasApply("eval", back->Gen()->Gen(), evaluated.Out()), ERNone) << text;
    EXPECT_TRUE(CasSameValue(evaluated.Get(), value.Get())) << text << " read back as " << EngineText(evaluated);
  }
}

// An uncertain number, read from digits before a "?", was written as its bounds, which read back
// as a list holding a range; it is written as the digits it is read from.
TEST(CasHostile, ImagesOfUncertainNumbersReadBackAsThem) {
  CasVal first;
  Parsed("0", first);
  for (const char *text : {"1.5?", "0.001?", "[1.50?,-5?,x^0.25?,(2*123456.789?)/c]", "1.5?_m"}) {
    CasVal value;
    ASSERT_TRUE(CasParseText(text, value.Out())) << text;
    Bytes image;
    ObjPtr back(ReadBack(value.Get(), image));
    ASSERT_EQ(back->Kind(), ZQObjGen) << text << " did not read back";
    EXPECT_EQ(TextOf(back.p), EngineText(value)) << text;
    EXPECT_EQ(ImageOf(back.p), image) << text;
  }
  CasVal typed;
  Evaluated("1.5?", typed);
  Bytes image;
  ObjPtr back(ReadBack(typed.Get(), image));
  ASSERT_EQ(back->Kind(), ZQObjGen);
  EXPECT_EQ(TextOf(back.p), EngineText(typed));
}

// An image of a CAS value holding the text, with the header of the image of another value.
Bytes ImageOfText(const std::string &text) {
  CasVal value;
  Parsed("0", value);
  ObjPtr held(TZQObj::NewGen(value.Get()));
  Bytes image = ImageOf(held.p);
  image.resize(8);
  for (int k = 0; k < 8; ++k) image.push_back(static_cast<unsigned char>(text.size() >> (8 * k)));
  image.insert(image.end(), text.begin(), text.end());
  return image;
}

// Texts a reader refuses: text that is not UTF-8, which the engine reads only, or holds a control
// character outside a string (other bytes would stand in its names and strings and print as text
// that reads as another value), and text whose value holds a
// name no text writes (the engine's name of an operator section's parameter, with backquotes in
// it) or an uncertain number no digits before a "?" read as (read from more digits than its
// bounds print with, or zero, whose upper bound the engine prints as "0.-000000000000000") or a
// function whose body is a sequence, whose next save would not read back as it; and any text whose
// value's stored text reads as a value of another stored text, or not at all.
TEST(CasHostile, ImagesWhoseTextCannotBeWrittenBackAreRefused) {
  long remaining;
  for (const char *text : {"comL:LLL", "[\"a\tb\",x+\n1,\"\x7F\"]", "1.5?", "`tx?`::lO"}) {
    ObjPtr good(Read(ImageOfText(text), remaining));
    EXPECT_EQ(good->Kind(), ZQObjGen) << text;
  }
  for (const char *text : {"comL:\xEC:LL", "comL:L\x80L", "\xC0\x80", "a+\xFF", "import[+ 2_\x7F=cOxD", "x+\x01y",
                           "(0_=cOxla0[+_type", "12345678901234.5?", "[x,0?=c]",
                           // A scoped name applied to an argument: "f(x)::g(x)", which does not parse.
                           "_1[betad<c/tx?.lO+e_",
                           // The engine's parameter "` x`" within a unit, "1_(abs(` x`))": the parser
                           // reads the text within a unit as a name of more backquotes.
                           "u[_+abs-f=i]",
                           // Names holding signs the parser spaces out of a name, between
                           // backquotes too: "`a ±b`" reads as "`a  ±b`", and the name "_±∞" the
                           // parser makes of "_type^inf" as "`_ ± ∞ `".
                           "`a\u00B1b`", "`_\u00B1\u221E`", "i_cla[s,_type^inf",
                           // A function whose body is a sequence, printed as a block.
                           "a,b=%f(x)", "k@ESEkk,o=rISkkME=%kkkkk(kk:k",
                           // Values whose stored text reads as a value of another text at each
                           // save: a scoped number in a quotient, an assignment in a sum, names in
                           // a quotient within a unit that is a list.
                           "+33333@3333333333333/3%kk", "k@E+(E=%kkkrIkkM%=kSEkkkk(k:k", "i@U[[E[[[_[2Tkpoi/t_t/ria"}) {
    TZQObj *read = Read(ImageOfText(text), remaining);
    EXPECT_EQ(read, ZQStaticError(ERInvalidObject)) << text;
    read->Delete();
  }
}

// The engine takes a text holding "def" for a program of another language and stayed in that
// language's mode, in which later texts read otherwise ("x::y" as x:(0:y)).
TEST(CasHostile, AnImageLeavesTheParsersModeAsItWas) {
  CasVal scoped;
  Parsed("x::y", scoped);
  long remaining;
  for (const char *text : {"def f(x):", "(def)_x", "def"}) {
    ObjPtr read(Read(ImageOfText(text), remaining));
    ObjPtr again(Read(ImageOfText("x::y"), remaining));
    ASSERT_EQ(again->Kind(), ZQObjGen) << text;
    EXPECT_TRUE(CasSameValue(again->Gen()->Gen(), scoped.Get())) << text;
  }
}

// The engine's error messages show the argument it evaluated last; a unit the parser refuses
// reports an error while an earlier evaluation's argument may have been freed since.
TEST(CasHostile, ParseErrorsShowNoArgumentFreedSince) {
  CasVal first;
  Parsed("0", first);
  giac::context *ctx = const_cast<giac::context *>(static_cast<const giac::context *>(CasArchiveContext));
  auto *argument = new giac::gen(giac::makevecteur(giac::identificateur("x"), 2));
  giac::last_evaled_function_name(ctx) = "sin";
  giac::last_evaled_argptr(ctx) = argument;
  delete argument;
  long remaining;
  ObjPtr read(Read(ImageOfText("_molpkint(1,2i"), remaining));
  EXPECT_NE(read.p, nullptr);
}

TEST(CasHostile, MutatedImagesNeverCrash) {
  const char *values[] = {"x^2+sin(y)/3", "[[1,2.5],[x,3/4]]", "2^200+1", "\"str\\\"ing\"",
                          "(x)->x+1",     "[1,[2,3]]",         "1.5e-7",  "point(1+i)"};
  std::vector<Bytes> images;
  for (const char *text : values) {
    CasVal v;
    Evaluated(text, v);
    ObjPtr held(TZQObj::NewGen(v.Get()));
    images.push_back(ImageOf(held.p));
  }
  std::mt19937 random(20261217);
  long read = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes image = images[size_t(round) % images.size()];
    const int changes = 1 + int(random() % 4);
    for (int k = 0; k < changes; ++k) {
      // Mutations of the CAS text, and now and then of the header and count.
      const size_t at = random() % 8 == 0 ? random() % image.size() : 16 + random() % (image.size() - 16);
      image[at] = uint8_t(random());
    }
    long remaining;
    TZQObj *o = Read(image, remaining);
    ASSERT_NE(o, nullptr);
    ASSERT_GE(remaining, 0);
    ASSERT_LE(remaining, long(image.size()));
    if (o == ZQStaticError(ERInvalidObject)) {
      ++refused;
    } else {
      ++read;
    }
    o->Delete();
  }
  // Both outcomes occur: the loop reaches the parser and the refusals of damaged text.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
