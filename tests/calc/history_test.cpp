// The Home history and the Home variables of the calculator.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"

namespace {

TEST(History, FullHistoryDropsTheOldestWithItsProperty) {
  CCalc calc;
  TZQObj *first = EvalText(L"{0}");
  first->IncRef();  // watched
  calc.AddToStack(first, {1, 0}, false);
  EXPECT_EQ(first->refCount, 2);
  for (uint32_t i = 2; i <= CalcHistorySize + 1; ++i) calc.AddToStack(EvalText(L"{1}"), {8 * i, 0}, false);
  EXPECT_EQ(calc.calcData.stackSize, CalcHistorySize);
  EXPECT_EQ(first->refCount, 1) << "the 129th push released the oldest";
  EXPECT_EQ(calc.calcData.stackProperty[0].tag, 8u * (CalcHistorySize + 1));
  EXPECT_EQ(calc.calcData.stackProperty[CalcHistorySize - 1].tag, 16u) << "each property moved with its entry";
  EXPECT_EQ(calc.calcData.RPNstackSize, 0);
  TZQObj::Release(first);
}

TEST(HomeVariables, ExistingNameKeepsItsPlace) {
  CCalc calc;
  TZQObj *old = EvalText(L"{1,2}");
  old->IncRef();  // watched
  ASSERT_EQ(calc.AddVar(L"First", old), 0);
  ASSERT_EQ(calc.AddVar(L"Second", EvalText(L"2")), 1);
  EXPECT_EQ(old->refCount, 2);
  EXPECT_EQ(calc.AddVar(L"First", EvalText(L"3")), 0);
  EXPECT_EQ(old->refCount, 1);
  EXPECT_EQ(calc.services.homeVarCount, 2);
  TZQObj *refused = EvalText(L"4");
  EXPECT_EQ(calc.AddVar(L"", refused), -1);
  refused->Delete();
  calc.DeleteVar(0);
  ASSERT_EQ(calc.services.homeVarCount, 1);
  EXPECT_STREQ(calc.services.homeVars[0].name, L"Second");
  calc.ResizeVars(0);
  EXPECT_EQ(calc.services.homeVarCount, 0);
  TZQObj::Release(old);
}

}  // namespace
