// Unit objects measure themselves through the units table.
#include <gtest/gtest.h>

#include "objects/core/object.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/unit_test_util.h"

namespace {

using unittest::U;
using zqtest::S;
using zqtest::Z;

// Parses the text into factors and wraps them around the value 1. The added reference belongs to
// the caller, who must release it.
TZQObj *MakeUnit(const wchar_t *text) {
  const unittest::Factors f = U(text);
  TZQObj *u = TZQObj::NewUnit(text, long(wcslen(text)), f.data(), long(f.size()), TZQObj::NewReal(&ZQ_1));
  u->IncRef();
  return u;
}

TEST(UnitObject, MeasuresAgainstBaseUnitsAndOtherUnits) {
  TZQObj *km = MakeUnit(L"km");
  TZQObj *m = MakeUnit(L"m");
  TZQObj *s = MakeUnit(L"s");

  zqreal base;
  const unsigned long long kmSig = km->Unit()->GetUBaseMultiplier(&base);
  EXPECT_EQ(S(base), S(Z("1000")));
  // Kilometre and metre share a signature because a prefix changes only the multiplier; the output
  // pointer may be null.
  EXPECT_EQ(kmSig, m->Unit()->GetUBaseMultiplier(nullptr));

  zqreal size;
  // The size is that of the argument measured in the receiver: one km is 1000 m.
  EXPECT_EQ(m->Unit()->GetMultiplierToUnit(km->Unit(), &size), ERNone);
  EXPECT_EQ(S(size), S(Z("1000")));
  EXPECT_EQ(m->Unit()->GetMultiplierToUnit(s->Unit(), &size), ERInconsistentUnits);

  for (TZQObj *o : {km, m, s}) TZQObj::Release(o);
}

}  // namespace
