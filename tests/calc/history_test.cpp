// The Home history and the Home variables of the calculator.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "decimal/matrix.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"

namespace {

TEST(History, FullHistoryDropsTheOldestWithItsProperty) {
  CCalc calc;
  TZQObj *first = EvalText(L"{0}");
  // The extra reference keeps the object alive after the history lets it go, so its count can
  // still be read: 2 while the history holds it, 1 afterwards.
  first->IncRef();  // watched
  calc.AddToStack(first, {1, 0}, false);
  EXPECT_EQ(first->refCount, 2);
  // Index 0 is the newest entry. The last push carries tag 8 * (CalcHistorySize + 1), and the
  // oldest survivor is the push with i = 2, hence tag 16 at the far end.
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
  // Storing under a known name reuses index 0 and releases the old value, leaving only the test's
  // reference.
  EXPECT_EQ(calc.AddVar(L"First", EvalText(L"3")), 0);
  EXPECT_EQ(old->refCount, 1);
  EXPECT_EQ(calc.services.homeVarCount, 2);
  TZQObj *refused = EvalText(L"4");
  EXPECT_EQ(calc.AddVar(L"", refused), -1);
  // A refused value stays with the caller, which has to free it.
  refused->Delete();
  // Deleting index 0 moves the later variable down, so Second is then found at 0.
  calc.DeleteVar(0);
  ASSERT_EQ(calc.services.homeVarCount, 1);
  EXPECT_STREQ(calc.services.homeVars[0].name, L"Second");
  calc.ResizeVars(0);
  EXPECT_EQ(calc.services.homeVarCount, 0);
  TZQObj::Release(old);
}

}  // namespace

namespace {

TEST(Matrices, GrowReduceAndComplex) {
  CCalc calc;
  // The counts below follow from a start of 1 by 1: 1 + 2 rows and 1 + 1 columns.
  ASSERT_EQ(calc.MatriceGrow(2, 2, 0, 1, 0), 0u);  // two more rows, one more column
  EXPECT_EQ(calc.matrices[2]->rows, 3);
  EXPECT_EQ(calc.matrices[2]->cols, 2);
  EXPECT_EQ(calc.matrices[2]->refCount, 1);
  ASSERT_EQ(calc.MatriceReduce(2, 0, 1, -1, 0), 0u);  // the first row
  EXPECT_EQ(calc.matrices[2]->rows, 2);
  // A vector takes no column arguments: refused, M3 unchanged.
  TZQObj *vector = TZQObj::FromMatrix(MatNew(1, 1, 3, 1, false));
  vector->IncRef();
  // The slot is overwritten directly in the next step, which releases nothing, so the matrix it
  // held is released first.
  TZQObj::Release(reinterpret_cast<TZQObj *>(*calc.MatriceGetData(3)));
  calc.matrices[3] = vector->Matrix();
  EXPECT_EQ(calc.MatriceGrow(3, 1, 0, 2, 0), ERInvalidInput);
  EXPECT_EQ(calc.matrices[3], vector->Matrix());
  ASSERT_EQ(calc.MatriceToComplex(2), 0u);
  EXPECT_TRUE(calc.matrices[2]->IsComplex());
  TZQMatrice *complex = calc.matrices[2];
  EXPECT_EQ(calc.MatriceToComplex(2), 0u);
  EXPECT_EQ(calc.matrices[2], complex) << "already complex: unchanged";
}

}  // namespace
