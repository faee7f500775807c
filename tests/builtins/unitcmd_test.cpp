// The unit commands on unit values and the non-unit forms of CONVERT.
#include "builtins/unitcmd.h"

#include "decimal/packed.h"
#include "tests/builtins/arith_test_util.h"

using namespace arithtest;

namespace {

// A unit over the factors, the rows found by their exact names (kg included, which names a
// compound row that the parser reaches through its prefix).
TZQObj *UN(TZQObj *value, const std::vector<Factor> &factors) {
  return UnitOver(value, factors, [](const wchar_t *symbol) {
    long row = 0;
    while (row < UnitDefsCount && std::wstring(UnitDefs[row].name) != symbol) ++row;
    return row;
  });
}

::testing::AssertionResult IsUnit(const TZQObj *o, const char *value, std::vector<Factor> want) {
  return IsUnitMadeBy(UN, o, value, want);
}

TZQObj *Convert(const TZQObj *a, const TZQObj *b, const TZQObj *c) {
  const TZQObj *args[] = {a, b, c};
  return CallCONVERT(nullptr, args, 3);
}

// The elements of a real vector, as text.
std::vector<std::string> VectorDigits(const TZQObj *o) {
  std::vector<std::string> out;
  if (o->Kind() != ZQObjMatrix) return {"kind " + std::to_string(o->Kind())};
  const TZQMatrice *m = o->Matrix();
  for (long i = 0; i < m->Count(); ++i) {
    zqreal z;
    fUnpack(m->Words()[i], &z);
    out.push_back(zqtest::S(z));
  }
  return out;
}

// The spelling of each digit, as VectorDigits gives it.
std::vector<std::string> Spelled(const std::vector<std::string> &digits) {
  std::vector<std::string> out;
  for (const std::string &d : digits) out.push_back(zqtest::S(zqtest::Z(d.c_str())));
  return out;
}

struct UnitCase {
  const char *value;
  std::vector<Factor> from;
  std::vector<Factor> to;
  const char *want;  // the converted value, or null for an error
  Errors error;
};

TEST(UnitCmdConvert, UnitsOfOneQuantityAndTemperatureScales) {
  const std::vector<UnitCase> cases = {
      {"1", {{L'k', L"m", 1}}, {{0, L"m", 1}}, "1000", ERNone},
      {"2500", {{0, L"m", 1}}, {{L'k', L"m", 1}}, "2.5", ERNone},
      {"1", {{0, L"h", 1}}, {{0, L"s", 1}}, "3600", ERNone},
      {"100", {{0, L"°C", 1}}, {{0, L"°F", 1}}, "212", ERNone},
      {"0", {{0, L"°C", 1}}, {{0, L"K", 1}}, "273.15", ERNone},
      {"32", {{0, L"°F", 1}}, {{0, L"°C", 1}}, "0", ERNone},
      {"-40", {{0, L"°C", 1}}, {{0, L"°F", 1}}, "-40", ERNone},
      {"300", {{0, L"K", 1}}, {{0, L"°F", 1}}, "80.33", ERNone},
      {"491.67", {{0, L"Rankine", 1}}, {{0, L"°C", 1}}, "0", ERNone},
      {"0", {{0, L"°F", 1}}, {{0, L"Rankine", 1}}, "459.67", ERNone},
      {"1", {{0, L"K", 1}}, {{0, L"Rankine", 1}}, "1.8", ERNone},
      {"1", {{0, L"m", 1}}, {{0, L"s", 1}}, nullptr, ERInconsistentUnits},
      {"1", {{0, L"°C", 1}}, {{0, L"m", 1}}, nullptr, ERInvalidInput},
      {"1", {{0, L"°C", 2}}, {{0, L"K", 2}}, nullptr, ERInconsistentUnits},
      {"1", {{L'm', L"°C", 1}}, {{0, L"K", 1}}, nullptr, ERInconsistentUnits},
  };
  for (const UnitCase &c : cases) {
    Obj from(U(R(c.value), c.from)), to(U(R("1"), c.to));
    Obj r(Call(CallCONVERT, from, to));
    if (c.want != nullptr) {
      EXPECT_TRUE(IsUnit(r, c.want, c.to)) << c.value;
    } else {
      EXPECT_TRUE(IsError(r, c.error)) << c.value;
    }
  }
}

TEST(UnitCmdConvert, SameScaleNumbersAndNonUnits) {
  Obj c1(U(R("1"), {{0, L"°C", 1}})), c5(U(R("5"), {{0, L"°C", 1}}));
  Obj same(Call(CallCONVERT, c5, c1));
  EXPECT_EQ(same.Get(), c5.Get());
  Obj m1(U(R("1"), {{0, L"m", 1}})), two(R("2"));
  EXPECT_TRUE(IsError(Obj(Call(CallCONVERT, m1, two)), ERBadArguementType));
  EXPECT_TRUE(IsError(Obj(Call(CallCONVERT, two, m1)), ERBadArguementType));
  Obj ratio(U(R("3"), {{0, L"m", 1}, {L'c', L"m", -1}}));
  EXPECT_TRUE(IsReal(Obj(Call(CallCONVERT, ratio, two)), "3"));
}

struct BaseCase {
  const char *x;
  const char *base;
  std::vector<std::string> digits;  // empty: ERInvalidInput
};

TEST(UnitCmdConvert, DigitsInABaseAndRefusedBases) {
  const std::vector<BaseCase> cases = {
      {"10", "2", {"1", "0", "1", "0"}},
      {"255", "16", {"15", "15"}},
      {"0", "2", {"0"}},
      {"7", "10", {"7"}},
      {"10", "-2", {"-1", "0", "-1", "0"}},
      {"10", "0", {}},
      {"10", "1", {}},
      {"10", "-1", {}},
      {"10", "0.5", {}},
      {"-5", "2", {}},
  };
  Obj form(Str(L"BASE"));
  for (const BaseCase &c : cases) {
    Obj x(R(c.x)), b(R(c.base));
    Obj r(Convert(x, form, b));
    if (c.digits.empty()) {
      EXPECT_TRUE(IsError(r, ERInvalidInput)) << c.x << " base " << c.base;
    } else {
      EXPECT_EQ(VectorDigits(r), Spelled(c.digits)) << c.x << " base " << c.base;
    }
  }
}

TEST(UnitCmdConvert, BaseFromDigitsAndBadOperands) {
  Obj form(Str(L"base")), two(R("2")), sixteen(R("16"));
  Obj digits(M({{"1", "0", "1", "0"}}));
  EXPECT_TRUE(IsReal(Obj(Convert(digits, form, two)), "10"));
  EXPECT_TRUE(IsReal(Obj(Convert(digits, form, sixteen)), "4112"));
  Obj square(M({{"1", "0"}, {"1", "0"}}));
  EXPECT_TRUE(IsError(Obj(Convert(square, form, two)), ERInvalidInput));
  Obj text(Str(L"x")), imaginary(C("2", "1"));
  EXPECT_TRUE(IsError(Obj(Convert(text, form, two)), ERInvalidInput));
  EXPECT_TRUE(IsError(Obj(Convert(digits, form, imaginary)), ERInvalidInput));
  Obj word(I(10, 16)), realComplex(C("2", "0"));
  EXPECT_EQ(VectorDigits(Obj(Convert(word, form, realComplex))), Spelled({"1", "0", "1", "0"}));
}

TEST(UnitCmdConvert, MatrixAsListAndListOfLists) {
  Obj m(M({{"1", "2"}, {"3", "4"}}));
  Obj list(Str(L"list")), listlist(Str(L"listlist"));
  Obj flat(Call(CallCONVERT, m, list));
  ASSERT_EQ(flat->Kind(), ZQObjList);
  ASSERT_EQ(flat->List()->Length(), 4);
  for (long i = 0; i < 4; ++i) {
    EXPECT_TRUE(IsReal(flat->List()->Item(i), std::to_string(i + 1).c_str()));
  }
  Obj nested(Call(CallCONVERT, m, listlist));
  ASSERT_EQ(nested->Kind(), ZQObjList);
  ASSERT_EQ(nested->List()->Length(), 2);
  const TZQObj *second = nested->List()->Item(1);
  ASSERT_EQ(second->Kind(), ZQObjList);
  ASSERT_EQ(second->List()->Length(), 2);
  EXPECT_TRUE(IsReal(second->List()->Item(0), "3"));
  EXPECT_TRUE(IsReal(second->List()->Item(1), "4"));
  Obj five(R("5"));
  EXPECT_TRUE(IsError(Obj(Call(CallCONVERT, five, list)), ERInvalidInput));
  EXPECT_TRUE(IsError(Obj(Call(CallCONVERT, five, listlist)), ERInvalidInput));
}

TEST(UnitCmdOthers, MksaUfactorUsimplify) {
  Obj newton(U(R("1"), {{0, L"N", 1}}));
  EXPECT_TRUE(IsUnit(Obj(Call(CallMKSA, newton)), "1", {{0, L"m", 1}, {0, L"s", -2}, {0, L"kg", 1}}));
  Obj km(U(R("2"), {{L'k', L"m", 1}}));
  EXPECT_TRUE(IsUnit(Obj(Call(CallMKSA, km)), "2000", {{0, L"m", 1}}));
  Obj celsius(U(R("1"), {{0, L"°C", 1}})), plain(R("1"));
  EXPECT_TRUE(IsError(Obj(Call(CallMKSA, celsius)), ERInvalidInput));
  EXPECT_TRUE(IsError(Obj(Call(CallMKSA, plain)), ERBadArguementType));

  Obj watt(U(R("1"), {{0, L"W", 1}})), joule(U(R("1"), {{0, L"J", 1}}));
  EXPECT_TRUE(IsUnit(Obj(Call(CallUFACTOR, watt, joule)), "1", {{0, L"J", 1}, {0, L"s", -1}}));
  EXPECT_TRUE(IsError(Obj(Call(CallUFACTOR, watt, celsius)), ERInvalidInput));
  EXPECT_TRUE(IsError(Obj(Call(CallUFACTOR, watt, plain)), ERBadArguementType));

  Obj energy(UN(R("1"), {{0, L"kg", 1}, {0, L"m", 2}, {0, L"s", -2}}));
  EXPECT_TRUE(IsUnit(Obj(Call(CallUSIMPLIFY, energy)), "1", {{0, L"J", 1}}));
  Obj ratio(U(R("3"), {{L'k', L"m", 1}, {0, L"m", -1}}));
  EXPECT_TRUE(IsReal(Obj(Call(CallUSIMPLIFY, ratio)), "3000"));
  EXPECT_TRUE(IsError(Obj(Call(CallUSIMPLIFY, celsius)), ERInvalidInput));
}

TEST(UnitCmdOthers, CompareUnitsAndSignatureWeight) {
  Obj m1(U(R("1"), {{0, L"m", 1}})), m2(U(R("2"), {{0, L"m", 1}}));
  Obj cm100(U(R("100"), {{L'c', L"m", 1}})), s1(U(R("1"), {{0, L"s", 1}}));
  Obj c1(U(R("1"), {{0, L"°C", 1}})), k1(U(R("1"), {{0, L"K", 1}}));
  EXPECT_EQ(CompareUnits(m1, cm100), -1);
  EXPECT_EQ(CompareUnits(m1, s1), 65);
  EXPECT_EQ(CompareUnits(c1, k1), 24);
  EXPECT_EQ(CompareUnits(m2, m1), 0);
  EXPECT_EQ(CompareUnits(m1, m2), -2);
  EXPECT_EQ(SignatureWeight(0x00000000000000FEULL | 0x0300ULL), 5);
}

}  // namespace
