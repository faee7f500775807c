// The integer base and bitwise commands through the language, and the integers they make.
#include <gtest/gtest.h>

#include "builtins/bases.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using Bases = varstest::WithCalc;
using arithtest::Obj;

struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

// The calculator shows integers in hexadecimal with 32-bit words by default.
TEST_F(Bases, CommandsThroughTheTable) {
  const Case cases[] = {
      {L"SETBITS(#FFFh,8)", L"#FF:8h"},
      {L"SETBITS(1,0)", L"ERInvalidInput"},
      {L"SETBITS(1,65)", L"ERInvalidInput"},
      {L"SETBITS(1,-64)", L"ERInvalidInput"},
      {L"SETBITS(1.5,8)", L"ERInvalidInput"},
      {L"GETBITS(#5:-32h)", L"\u221232"},
      {L"GETBITS(5)", L"ERInvalidInput"},
      {L"SETBASE(#10h,5)", L"ERInvalidInput"},
      {L"SETBASE(#10h,1)", L"#10000b"},
      {L"GETBASE(#10b)", L"#1h"},
      {L"GETBASE(2)", L"ERInvalidInput"},
      {L"B\u2192R(#FFh)", L"255"},
      {L"B\u2192R(#FFFFFFFFFFFFFFFF:64h)", L"1.84467440737\u1D0719"},
      {L"R\u2192B(-1,8)", L"#FF:8h"},
      {L"R\u2192B(10,8,0)", L"#A:8h"},
      {L"R\u2192B(10,8,5)", L"ERInvalidInput"},
      {L"BITAND(12,10)", L"8"},
      {L"BITOR(12,10)", L"14"},
      {L"BITXOR(12,10)", L"6"},
      {L"BITAND(12,10,4)", L"0"},
      {L"BITAND({12,5},4)", L"{4,4}"},
      {L"BITOR({1,2},{4,8})", L"{5,10}"},
      {L"BITAND({12,5},{1,2,3})", L"ERBadArguementCount"},
      {L"BITAND({12,10})", L"8"},
      {L"BITAND({})", L"ERBadArguementType"},
      {L"BITAND(-1,3)", L"ERBadArguementType"},
      {L"BITAND(1.5,3)", L"ERBadArguementType"},
      {L"BITAND(#F0h,255)", L"#F0h"},
      {L"BITNOT(0)", L"549755813887"},
      {L"BITNOT(-1)", L"ERBadArguementType"},
      {L"BITSL(1,3)", L"8"},
      {L"BITSR(16)", L"8"},
      {L"BITSR(1,-2)", L"4"},
      {L"BITSL(1,64)", L"0"},
      {L"BITSR(#80000000h,64)", L"#0h"},
      {L"BITSL(1,1.5)", L"ERBadArguementType"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST_F(Bases, SetBitsCutsTheValueAndKeepsTheBase) {
  Obj real(arithtest::R("300"));
  Obj eight(arithtest::R("8"));
  const TZQObj *args[] = {real, eight, nullptr};
  Obj r(CallSETBITS(nullptr, args, 2));
  EXPECT_TRUE(arithtest::IsInt(r, 44, 8, ZQBaseDefault));
  Obj hex(arithtest::I(0x1234, 32, ZQBaseHex));
  const TZQObj *args2[] = {hex, eight, nullptr};
  Obj h(CallSETBITS(nullptr, args2, 2));
  EXPECT_TRUE(arithtest::IsInt(h, 0x34, 8, ZQBaseHex));
  // A signed 63-bit word keeps every bit of a negative value.
  Obj minus(arithtest::R("-5"));
  Obj signed63(arithtest::R("-63"));
  const TZQObj *args3[] = {minus, signed63, nullptr};
  Obj s(CallSETBITS(nullptr, args3, 2));
  EXPECT_TRUE(arithtest::IsInt(s, uint64_t(-5), -63, ZQBaseDefault));
}

TEST_F(Bases, GetBaseGivesAnIntegerAndGetBitsAReal) {
  Obj x(arithtest::I(5, -32, ZQBaseOctal));
  const TZQObj *args[] = {x, nullptr};
  Obj base(CallGETBASE(nullptr, args, 1));
  EXPECT_TRUE(arithtest::IsInt(base, ZQBaseOctal, 32, ZQBaseDefault));
  Obj bits(CallGETBITS(nullptr, args, 1));
  EXPECT_TRUE(arithtest::IsReal(bits, "-32"));
}

TEST_F(Bases, ComplementsAndShiftsKeepTheWord) {
  Obj zero8(arithtest::I(0, 8, ZQBaseBinary));
  const TZQObj *a[] = {zero8, nullptr};
  Obj r(CallBITNOT(nullptr, a, 1));
  EXPECT_TRUE(arithtest::IsInt(r, 255, 8, ZQBaseBinary));
  // A signed word: the complement of a non-negative value is negative, its upper bits all set.
  Obj five(arithtest::I(5, -8, ZQBaseHex));
  const TZQObj *b[] = {five, nullptr};
  Obj notFive(CallBITNOT(nullptr, b, 1));
  EXPECT_TRUE(arithtest::IsInt(notFive, uint64_t(-6), -8, ZQBaseHex));
  // A signed negative value shifts ones in from the left, an unsigned one zeros.
  Obj neg(arithtest::I(-16, -8, ZQBaseHex));
  Obj two(arithtest::R("2"));
  const TZQObj *c[] = {neg, two, nullptr};
  Obj sr(CallBITSR(nullptr, c, 2));
  EXPECT_TRUE(arithtest::IsInt(sr, uint64_t(-4), -8, ZQBaseHex));
  Obj unsignedHigh(arithtest::I(0xF0, 8, ZQBaseHex));
  const TZQObj *d[] = {unsignedHigh, two, nullptr};
  Obj ur(CallBITSR(nullptr, d, 2));
  EXPECT_TRUE(arithtest::IsInt(ur, 0x3C, 8, ZQBaseHex));
  // A left shift out of an 8-bit word loses the bits above it.
  const TZQObj *e[] = {unsignedHigh, two, nullptr};
  Obj ul(CallBITSL(nullptr, e, 2));
  EXPECT_TRUE(arithtest::IsInt(ul, 0xC0, 8, ZQBaseHex));
  // BITSR by -2 is BITSL by 2.
  Obj minusTwo(arithtest::R("-2"));
  Obj three(arithtest::R("3"));
  const TZQObj *f[] = {three, minusTwo, nullptr};
  const TZQObj *g[] = {three, two, nullptr};
  Obj viaRight(CallBITSR(nullptr, f, 2));
  Obj viaLeft(CallBITSL(nullptr, g, 2));
  EXPECT_TRUE(arithtest::IsReal(viaRight, "12"));
  EXPECT_TRUE(arithtest::IsReal(viaLeft, "12"));
}

TEST_F(Bases, StringsCombineCharacterByCharacter) {
  Obj ab(arithtest::Str(L"AB"));
  Obj a(arithtest::Str(L"A"));
  const TZQObj *args[] = {ab, a, nullptr};
  Obj r(CallBITXOR(nullptr, args, 2));
  ASSERT_EQ(r->Kind(), ZQObjString);
  ASSERT_EQ(r->length, 2u);
  EXPECT_EQ(r->String()->Text()[0], L'\0');
  EXPECT_EQ(r->String()->Text()[1], L'B');
  EXPECT_EQ(langtest::Run(L"BITNOT(\"A\")"), langtest::Run(L"NOT(\"A\")"));
}

TEST_F(Bases, MappingNeedsARunningEvaluation) {
  // Called directly, the mapped call cannot be requested: an error, and the call made for the
  // request is freed (the leak checker would see it).
  Obj list(TZQObj::NewList(TZQObj::NewReal(12), TZQObj::NewReal(5)));
  Obj four(arithtest::R("4"));
  const TZQObj *args[] = {list, four, nullptr};
  EXPECT_TRUE(arithtest::IsError(CallBITAND(nullptr, args, 2), ERInvalidInput));
}

}  // namespace
