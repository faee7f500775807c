// Printing of values: numbers, strings, containers, names, units, functions and blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "decimal/complex.h"
#include "objects/core/buildins.h"
#include "objects/print/print.h"
#include "runtime/calc_services.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/print_test_util.h"

namespace {

using zqtest::Z;

using printtest::Print;

TEST(PrintValues, RealsGoThroughTheNumberFormatter) {
  struct Case {
    const char *value;
    const wchar_t *text;
  } cases[] = {
      {"1.5", L"1.5"},       {"0", L"0"},         {"-2.25", L"\u22122.25"},
      {"123456", L"123456"}, {"0.001", L"0.001"}, {"1E20", L"1\u1D0720"},
  };
  for (const Case &c : cases) {
    const zqreal v = Z(c.value);
    EXPECT_EQ(Print(TZQObj::NewReal(&v, 0, true)), c.text) << c.value;
  }
}

// A negative bits value makes the word signed. The minus of the value prints as U+2212, while the
// minus of the size is an ASCII hyphen: the value -5 with bits -8 ends in 5:-8d. The unsigned
// 64-bit cases print no size at all.
TEST(PrintValues, IntegersCarryTheirBaseWordSizeAndSign) {
  struct Case {
    long long value;
    long bits;
    long base;
    const wchar_t *text;
  } cases[] = {
      {255, 64, ZQBaseHex, L"#FFh"},
      {255, 8, ZQBaseHex, L"#FF:8h"},
      {-5, -8, ZQBaseDecimal, L"#\u22125:-8d"},
      {5, 64, ZQBaseBinary, L"#101b"},
      {8, 64, ZQBaseOctal, L"#10o"},
      {0, 64, ZQBaseHex, L"#0h"},
      // Reduced to the word size: 0x1FF in 8 bits is FF.
      {0x1FF, 8, ZQBaseHex, L"#FF:8h"},
      // Unsigned 64-bit word with every bit set.
      {-1, 64, ZQBaseHex, L"#FFFFFFFFFFFFFFFFh"},
      {-1, -63, ZQBaseDecimal, L"#\u22121:-63d"},
      // Signed size, positive value: no sign.
      {100, -16, ZQBaseDecimal, L"#100:-16d"},
  };
  for (const Case &c : cases) EXPECT_EQ(Print(TZQObj::NewInt(c.value, c.bits, c.base)), c.text) << c.value;
}

// The size suffix is left out when it equals the word size in the services: with 16 set there, 255
// in 16 bits prints #FFh, but in 64 bits #FF:64h. A base given with the number wins over the
// default, so 3 in binary stays #11b.
TEST(PrintValues, IntegerWithoutBaseTakesTheCalculatorDefault) {
  TCalcServices services{};
  services.integerBase = 3;  // hexadecimal
  services.integerWordSize = 16;
  TCalcServices *saved = CalcServices;
  // CalcServices is a global pointer and now refers to a local of this test, so it must be put
  // back before the test returns. The checks in between are EXPECT, not ASSERT, so a failed one
  // still reaches the restore.
  CalcServices = &services;
  EXPECT_EQ(Print(TZQObj::NewInt(255, 16, ZQBaseDefault)), L"#FFh");
  EXPECT_EQ(Print(TZQObj::NewInt(255, 64, ZQBaseDefault)), L"#FF:64h");
  EXPECT_EQ(Print(TZQObj::NewInt(3, 16, ZQBaseBinary)), L"#11b");
  CalcServices = saved;
}

TEST(PrintValues, StringsEscapeWhatTheParserReadsBack) {
  const wchar_t raw[] = {L'a', L'"', L'\\', L'\n', L'\t', L'\r', 0, L'z'};
  // The length is passed because the array holds a zero character in the middle and has no
  // terminator; all 8 characters belong to the string.
  TZQObj *s = TZQObj::NewString(raw, 8);
  // The reference keeps s alive for the comparison with the string that is parsed back; Release
  // drops it at the end.
  s->IncRef();
  const std::wstring text = printtest::Take(s->print(nullptr));
  EXPECT_EQ(text, L"\"a\"\"\\\\\\n\\t\\r\\0z\"");
  TZQObj *back = printtest::ParseOne(text.c_str());
  ASSERT_EQ(back->Kind(), ZQObjString);
  EXPECT_EQ(TZQObj::CompareObjects(back, s), 0);
  back->Delete();
  TZQObj::Release(s);
  EXPECT_EQ(Print(TZQObj::NewString(L"", 0L)), L"\"\"");
}

// An imaginary part of 1 or -1 prints without its factor, and a zero imaginary part leaves a plain
// real. The minus differs by role: between the parts, or before the bare unit, it is an ASCII
// hyphen, but in 0-2i it belongs to the number 2 and prints as U+2212.
TEST(PrintValues, ComplexNumbersInSumPairAndPolarForms) {
  struct Case {
    const char *re;
    const char *im;
    const wchar_t *text;
  } cases[] = {
      {"3", "4", L"3+4*\uE003"},      {"3", "-4", L"3-4*\uE003"}, {"0", "1", L"\uE003"},
      {"0", "-1", L"-\uE003"},        {"2", "1", L"2+\uE003"},    {"2", "-1", L"2-\uE003"},
      {"0", "-2", L"\u22122*\uE003"}, {"1.5", "0", L"1.5"},       {"0", "0", L"0"},
  };
  for (const Case &c : cases) {
    const zqreal re = Z(c.re), im = Z(c.im);
    EXPECT_EQ(Print(TZQObj::NewComplex(&re, &im)), c.text) << c.re << " " << c.im;
  }
}

TEST(PrintValues, ComplexPairsUseTheArgumentSeparator) {
  const zqreal re = Z("3"), im = Z("4");
  TZQObj *z = TZQObj::NewComplex(&re, &im);
  CCalcPrintData s = printtest::Standard();
  s.argumentSeparator = L';';
  // SubPrint appends to this structure instead of returning a text, which gives access to flags
  // that print() does not take. The buffer at out.begin belongs to the caller and is released with
  // free.
  TPrintStruct out;
  out.flags = PrintComplexPairs;
  out.printData = &s;
  ASSERT_TRUE(SubPrint(z, &out));
  EXPECT_EQ(std::wstring(out.begin), L"(3;4)");
  free(out.begin);
  z->Delete();
}

TEST(PrintValues, PolarComplexShowsModulusAndAngle) {
  TCalcServices services{};
  services.angleMode = 1;  // degrees
  TCalcServices *saved = CalcServices;
  CalcServices = &services;
  // 0+2i has modulus 2 and lies on the positive imaginary axis, so in degrees its angle is 90.
  ZQ_Complex z{Z("0"), Z("2")};
  EXPECT_EQ(Print(TZQObj::NewComplex(&z, 4)), L"2\u222190");
  // A zero angle shows the modulus alone.
  ZQ_Complex r{Z("5"), Z("0")};
  EXPECT_EQ(Print(TZQObj::NewComplex(&r, 4)), L"5");
  // 2∡π in radians lies on the negative real axis and shows its angle as pi.
  services.angleMode = 0;
  // The angle prints in the current angle mode, so the mode is switched to radians first; in
  // degrees this number would show 180. Pi is given with 12 significant digits, and the same 12
  // are expected back after the conversion to real and imaginary parts.
  ZQ_Complex half;
  const zqreal two = Z("2"), pi = Z("3.14159265359");
  cRealToComplexPolar(&two, &pi, &half, AngleRadians);
  EXPECT_EQ(Print(TZQObj::NewComplex(&half, 4)), L"2\u22213.14159265359");
  CalcServices = saved;
}

TEST(PrintValues, ListsAndMatrices) {
  EXPECT_EQ(Print(TZQObj::NewList()), L"{}");
  EXPECT_EQ(Print(TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewString(L"x", 1), TZQObj::NewList(TZQObj::NewReal(2)))),
            L"{1,\"x\",{2}}");
  CCalcPrintData blank = printtest::Standard();
  // The setting is a pointer, and here the address of the settings object itself serves as the
  // non-null value that turns the blank on; Standard() leaves it null.
  blank.blankAfterSeparator = &blank;
  EXPECT_EQ(Print(TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2)), &blank), L"{1, 2}");

  TZQObj *v = TZQObj::NewVector(3);
  EXPECT_EQ(Print(v), L"[0,0,0]");
  TZQObj *m = printtest::ParseOne(L"[[1,2],[3,4.5]]");
  ASSERT_EQ(m->Kind(), ZQObjMatrix);
  EXPECT_EQ(Print(m), L"[[1,2],[3,4.5]]");
  TZQObj *m2 = printtest::ParseOne(L"[[1,2],[3,4]]");
  // The blank follows the separators inside a row, but not the one between two rows.
  EXPECT_EQ(Print(m2, &blank), L"[[1, 2],[3, 4]]");
}

TEST(PrintValues, ComplexMatrixElementsPrintAsComplex) {
  TZQObj *m = printtest::ParseOne(L"[(1,2),3]");
  ASSERT_EQ(m->Kind(), ZQObjMatrix);
  EXPECT_EQ(Print(m), L"[1+2*\uE003,3]");
}

TEST(PrintValues, IdentifiersWithAndWithoutQualifier) {
  EXPECT_EQ(Print(TZQObj::NewIdnt(L"abc")), L"abc");
  EXPECT_EQ(Print(TZQObj::NewIdnt(L"Prog.fn")), L"Prog.fn");
  // The dot between qualifier and name prints as the decimal mark of the settings, so a comma
  // there changes the text of the name too.
  CCalcPrintData comma = printtest::Standard();
  comma.decimalMark = L',';
  EXPECT_EQ(Print(TZQObj::NewIdnt(L"Prog.fn"), &comma), L"Prog,fn");
}

TEST(PrintValues, UnitsWithStoredAndGeneratedText) {
  TZQObj *u = printtest::ParseOne(L"5_m");
  ASSERT_EQ(u->Kind(), ZQObjUnit);
  EXPECT_EQ(Print(u), L"5_m");
  // The same factors without stored text: the text comes from the factor list.
  TZQObj *parsed = printtest::ParseOne(L"2_(m/s)");
  ASSERT_EQ(parsed->Kind(), ZQObjUnit);
  // pu points into parsed, and its factors are used again for the complex unit below, so parsed
  // may be deleted only after that.
  const TZQObj::SUnit *pu = parsed->Unit();
  TZQObj *bare = TZQObj::NewUnit(nullptr, 0, pu->Factors(), pu->factorBytes, TZQObj::NewReal(2));
  ASSERT_EQ(bare->Kind(), ZQObjUnit);
  const std::wstring text = Print(bare);
  // The spelling of the generated text is left open: the test asks for the value, the underscore
  // and both unit letters, then lets the parse and comparison decide whether it means the same
  // unit.
  EXPECT_EQ(text.substr(0, 2), L"2_");
  EXPECT_NE(text.find(L'm'), std::wstring::npos);
  EXPECT_NE(text.find(L's'), std::wstring::npos);
  TZQObj *back = printtest::ParseOne(text.c_str());
  EXPECT_EQ(TZQObj::CompareObjects(back, parsed), 0) << std::string(text.begin(), text.end());
  back->Delete();
  // A complex value is put in parentheses before the unit.
  const zqreal re = Z("1"), im = Z("2");
  // The stored text m of length 1 is what prints here.
  TZQObj *cu = TZQObj::NewUnit(L"m", 1, pu->Factors(), 3, TZQObj::NewComplex(&re, &im));
  EXPECT_EQ(Print(cu), L"(1+2*\uE003)_m");
  parsed->Delete();
  // A typed text longer than a unit keeps gives way to the factors' text.
  TZQObj *long_ = printtest::ParseOne((L"5_" + std::wstring(300, L' ') + L"m").c_str());
  ASSERT_EQ(long_->Kind(), ZQObjUnit);
  EXPECT_EQ(Print(long_), L"5_m");
}

TEST(PrintValues, CallsOfNamedRowsAndUserCalls) {
  EXPECT_EQ(Print(TZQObj::NewFuncVar(L"SIN", TZQObj::NewReal(1), nullptr)), L"SIN(1)");
  TZQObj *args[] = {TZQObj::NewReal(1), TZQObj::NewReal(2), TZQObj::NewReal(3)};
  TZQObj *user = TZQObj::NewFuncVar(TZQObj::NewIdnt(L"f"), args, 3);
  CCalcPrintData blank = printtest::Standard();
  blank.blankAfterSeparator = &blank;
  // Call arguments never take the blank.
  EXPECT_EQ(Print(user, &blank), L"f(1,2,3)");
  // No arguments: the name alone.
  EXPECT_EQ(Print(TZQObj::NewFuncVar(&BuildIns[BuildInsAns], static_cast<TZQObj *const *>(nullptr), 0)), L"Ans");
}

// Handlers write through the same output structure as the printer and return false as soon as one
// step fails, since && skips the rest. SubPrint prints the operand in place between the stars.
bool PrintAsStars(const TZQObj *call, TPrintStruct *out) {
  return out->Add(L"**") && SubPrint(call->Function()->Arg(0), out) && out->Add(L"**");
}

TEST(PrintValues, ARowsPrintHandlerIsCalled) {
  // A copy is changed, so the shared table keeps its own row. Calls refer to their row by pointer,
  // so this local must outlive the call, which Print frees before the test ends.
  TZQVarFuncDef row = BuildIns[BuildInsAdd];
  row.name = L"STAR";
  row.minArgs = row.maxArgs = 1;
  row.print = PrintAsStars;
  TZQObj *arg = TZQObj::NewReal(7);
  EXPECT_EQ(Print(TZQObj::NewFuncVar(&row, &arg, 1)), L"**7**");
}

TEST(PrintValues, BlocksAndUserFunctions) {
  TZQObj *block = printtest::ParseStatements(L"1;2");
  ASSERT_EQ(block->Kind(), ZQObjBlock);
  EXPECT_EQ(Print(block), L"1; 2");

  // The array holds the name, then the parameters, then the body: a count of 2 means four entries,
  // and a count of 0, as for G below, means two.
  TZQObj *idents[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewIdnt(L"a"), TZQObj::NewIdnt(L"b"), TZQObj::NewReal(42)};
  TZQObj *f = TZQObj::NewUserFunction(idents, 2, nullptr);
  ASSERT_EQ(f->Kind(), ZQObjUserFunction);
  // f is printed three times, so a reference is held until the last one.
  f->IncRef();
  EXPECT_EQ(printtest::Take(f->print(nullptr)), L"F(a,b) BEGIN 42 END;");
  // Layout form: the header and the body on their own lines, the statements indented.
  CCalcPrintData s = printtest::Standard();
  TPrintStruct layout;
  layout.flags = PrintLayout;
  layout.printData = &s;
  ASSERT_TRUE(SubPrint(f, &layout));
  EXPECT_EQ(std::wstring(layout.begin), L"\nF(a,b)\nBEGIN \n  42; END;");
  free(layout.begin);
  wchar_t buffer[64];
  const long n = PrintToBuffer(f, buffer, 64);
  EXPECT_EQ(std::wstring(buffer), L"F(a,b) BEGIN 42 END;");
  // The returned length counts the terminator: 20 characters give 21.
  EXPECT_EQ(n, long(wcslen(buffer)) + 1);
  TZQObj::Release(f);

  TZQObj *noParams[] = {TZQObj::NewIdnt(L"G"), TZQObj::NewReal(1)};
  TZQObj *g = TZQObj::NewUserFunction(noParams, 0, L"Title");
  EXPECT_EQ(Print(g), L"VIEWS \"Title\" G BEGIN 1 END;");
}

TEST(PrintBuffer, FixedBufferIsNeverOverrun) {
  TZQObj *list = TZQObj::NewList(40);
  list->IncRef();
  const std::wstring full = printtest::Take(list->print(nullptr));
  // With one-character elements and no blanks the list takes 40 + 39 + 2 = 81 characters, so sizes
  // up to 81 cut the text and 82 is the first to hold it with its terminator.
  for (long size = 1; size < 90; ++size) {
    // Exactly size characters of heap memory, so that ASan sees any write beyond.
    wchar_t *buffer = static_cast<wchar_t *>(malloc(size_t(size) * sizeof(wchar_t)));
    const long n = PrintToBuffer(list, buffer, size);
    ASSERT_LE(n, size);
    // n includes the terminator, so n - 1 characters must be a prefix of the full text. At size 1
    // there is room for the terminator alone, and the text is empty.
    EXPECT_EQ(std::wstring(buffer), full.substr(0, size_t(n - 1)));
    free(buffer);
  }
  // With size 0 there is no room even for a terminator, so the result is 0 and the null buffer is
  // accepted.
  EXPECT_EQ(PrintToBuffer(list, nullptr, 0), 0);
  TZQObj::Release(list);
}

TEST(PrintBuffer, GrowableBufferHoldsLongTexts) {
  // A list of 3000 elements prints far beyond one growth step.
  TZQObj *list = TZQObj::NewList(3000);
  const std::wstring text = Print(list);
  // Two braces, 3000 one-character elements and 2999 separators make 6001 characters.
  ASSERT_EQ(text.size(), 2u + 3000u + 2999u);
  EXPECT_EQ(text.front(), L'{');
  EXPECT_EQ(text.back(), L'}');
  // A long string.
  std::wstring raw(5000, L'\\');
  // Every backslash is doubled, and the two quotes are added: 2 * 5000 + 2 = 10002.
  EXPECT_EQ(Print(TZQObj::NewString(raw.c_str(), 5000)).size(), 10002u);
}

TEST(PrintBuffer, AddDropsALeadingBlankAfterWhiteSpace) {
  // An empty buffer counts like white space: the blank of " a" is dropped at the start, that of "
  // b" stays after a letter, and that of " c" is dropped after the line break. Adding an empty
  // text succeeds and changes nothing.
  TPrintStruct out;
  EXPECT_TRUE(out.Add(L" a"));
  EXPECT_TRUE(out.Add(L" b"));
  EXPECT_TRUE(out.Add(L'\n'));
  EXPECT_TRUE(out.Add(L" c"));
  EXPECT_TRUE(out.Add(L""));
  EXPECT_EQ(std::wstring(out.begin), L"a b\nc");
  free(out.begin);
}

TEST(PrintEditForm, EditTextParsesBackToTheSameValue) {
  const char *values[] = {"0.333333333333", "123456789012", "1.5E-7", "-2.5E300", "7"};
  for (const char *v : values) {
    const zqreal x = Z(v);
    TZQObj *o = TZQObj::NewReal(&x, 0, true);
    const std::wstring edit = printtest::Take(PrintEdit(o));
    TZQObj *back = printtest::ParseOne(edit.c_str());
    if (zqIsNeg(&x)) {
      // A leading minus reads back as a negation of the magnitude.
      ASSERT_EQ(back->Kind(), ZQObjCall) << v;
      // The parser yields a call of the negation row, not a negative real, so the operand is
      // compared with the magnitude.
      EXPECT_EQ(back->Function()->row, &BuildIns[5]);
      zqreal magnitude = x;
      // Changing the kind alone turns the copy positive and leaves its digits and exponent as they
      // are: -2.5E300 becomes 2.5E300.
      magnitude.kind = ZQKindPos;
      TZQObj *m = TZQObj::NewReal(&magnitude, 0, true);
      EXPECT_EQ(TZQObj::CompareObjects(back->Function()->Arg(0), m), 0) << v;
      m->Delete();
    } else {
      EXPECT_EQ(TZQObj::CompareObjects(back, o), 0) << v;
    }
    back->Delete();
    o->Delete();
  }
}

}  // namespace
