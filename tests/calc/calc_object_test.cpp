// The calculator object: its defaults, its publication to the layers below, and the modes that
// the parser and the printer follow.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "objects/core/object.h"
#include "tests/builtins/lang_test_util.h"

namespace {

// The constructor sets the two globals Calc and CalcServices and the destructor sets them back to
// null, so the inner block's end is what the last two checks depend on. The checks before the
// block also need no other CCalc to be alive when the test starts.
TEST(CalcObject, DefaultsAndPublication) {
  EXPECT_EQ(Calc, nullptr);
  {
    CCalc calc;
    EXPECT_EQ(Calc, &calc);
    EXPECT_EQ(CalcServices, &calc.services);
    EXPECT_EQ(calc.GetAngleMode(), AngleRadians);
    EXPECT_FALSE(calc.GetComplexMode());
    EXPECT_FALSE(calc.IsRPN());
    EXPECT_EQ(calc.GetDisplayPrecision(), 11u);
    EXPECT_EQ(calc.calcData.AutoPowerOffTime, 300000);
    EXPECT_EQ(calc.services.integerWordSize, 32);
    EXPECT_EQ(calc.services.integerBase, 3);
    EXPECT_EQ(calc.services.themeFlags, 0x08);
    EXPECT_EQ(calc.services.themeColors[0], 0x000000u);
    EXPECT_EQ(calc.services.themeColors[2], 0xFFFFFFu);
    // The real variables and Ans are compared by pointer: they hold the one object ZQObjZero()
    // returns, not separate zeros. The complex variables have objects of their own kind, which are
    // not on the heap either.
    for (TZQObj *v : calc.RARZT) EXPECT_EQ(v, ZQObjZero());
    for (TZQObj *z : calc.Z0Z9) {
      ASSERT_EQ(z->Kind(), ZQObjComplex);
      EXPECT_FALSE(z->IsHeap());
    }
    EXPECT_EQ(calc.Ans, ZQObjZero());
  }
  EXPECT_EQ(Calc, nullptr);
  EXPECT_EQ(CalcServices, nullptr);
}

// The getters return the address of the slot, not the object, so a second call gives the same
// pointer. A new list has a reference count of 1, and a new matrix is 1 by 1. An index outside the
// range, 10 or -1 here, gives null and no object.
TEST(CalcObject, ListsAndMatricesAreMadeOnFirstUse) {
  CCalc calc;
  EXPECT_EQ(calc.lists[3], nullptr);
  TZQObj **list = calc.ListsGetList(3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ((*list)->Kind(), ZQObjList);
  EXPECT_EQ((*list)->refCount, 1);
  EXPECT_EQ(calc.ListsGetList(3), list);
  TZQMatrice **m = calc.MatriceGetData(9);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ((*m)->rows, 1);
  EXPECT_EQ((*m)->cols, 1);
  EXPECT_EQ(calc.ListsGetList(10), nullptr);
  EXPECT_EQ(calc.MatriceGetData(-1), nullptr);
}

TEST(CalcObject, EntryModeAndRpn) {
  CCalc calc;
  calc.SetEntryMode(CalcEntryRPN);
  EXPECT_EQ(calc.GetEntryMode(), CalcEntryRPN);
  // Only the bits under CalcEntryMask may change; the others must still match the start value
  // 0x0A1C.
  EXPECT_EQ(calc.calcData.VariousFlagsBitField & ~CalcEntryMask, 0x0A1Cu & ~CalcEntryMask);
  EXPECT_TRUE(calc.IsRPN());
  // An open CAS view makes IsRPN false although the stored entry mode is still RPN.
  calc.flags |= CalcFlagCasViewOpen;
  EXPECT_FALSE(calc.IsRPN());
  calc.calcData.VariousFlagsBitField |= CalcEntryMask;
  EXPECT_EQ(langtest::Run(L"Entry"), L"2") << "a stored 3 reads as RPN";
}

struct TextCase {
  const wchar_t *text;
  const wchar_t *printed;
};

// Number format, digits and separators set through their rows change what the printer writes and
// which decimal mark the parser reads.
TEST(CalcObject, PrinterAndParserFollowTheNumberSettings) {
  // The printer and parser take their settings from this object, so it must outlive the rows,
  // though the loop never names it.
  CCalc calc;
  const TextCase cases[] = {
      {L"1234.5", L"1\uFE50234.5"},
      {L"HSeparator:=3", L"3"},
      {L"1234.5", L"1234.5"},
      {L"HFormat:=1", L"1.00000000"},  // fixed, 8 digits by default
      {L"HDigits:=2", L"2.00"},
      {L"2/3", L"0.67"},
      {L"HFormat:=2", L"2.00\u1D070"},
      {L"1234.5", L"1.23\u1D073"},
      {L"HFormat:=0", L"0"},
      {L"2/3", L"0.666666666667"},
      {L"HSeparator:=4", L"4"},
      {L"3/2", L"1,5"},
      {L"1,5*2", L"3"},
      {L"{1;2}", L"{1;2}"},
      {L"HSeparator:=3", L"3"},
      {L"Base:=2", L"2"},
      {L"TOff", L"#300000:30d"},
      {L"Base:=0", L"0"},
      {L"TOff", L"#1001001001111100000:30b"},
      {L"Bits:=30", L"30"},
      {L"TOff", L"#1001001001111100000b"},
  };
  // Rows run in order on one calculator, so each setting holds for the rows after it, and a
  // setting's own result is already printed in the new format: HFormat:=1 prints 1.00000000.
  // Integers carry their size only when it differs from the current one: 300000 ends in :30b at 32
  // bits and in plain b after Bits:=30.
  for (const TextCase &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

// No CCalc is made here. 1234.5 therefore prints without the group separator that a new calculator
// uses, angles are radians, and the root of a negative number is an error.
TEST(CalcObject, WithoutCalculatorTheStartUpModesApply) {
  EXPECT_EQ(langtest::Run(L"1234.5"), L"1234.5");
  EXPECT_EQ(langtest::Run(L"SIN(π/6)"), L"0.5");
  EXPECT_EQ(langtest::Run(L"√(-4)"), L"ERInvalidInput");
}

TEST(CalcObject, AngleModeReachesTheHandlersAndThePrinter) {
  CCalc calc;
  const TextCase cases[] = {
      {L"SIN(π/6)+1▶A", L"1.5"}, {L"A", L"1.5"},       {L"HAngle:=1", L"1"},      {L"SIN(30)", L"0.5"},
      {L"ASIN(1)", L"90"},       {L"HAngle:=2", L"2"}, {L"COS(200)", L"\u22121"},
  };
  // The order matters here too: 30 is read as degrees after HAngle:=1, and 200 as grads after
  // HAngle:=2, where 200 grads is half a turn and the cosine is -1.
  for (const TextCase &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
  EXPECT_EQ(calc.services.angleMode, AngleGrads);
}

}  // namespace
