// The Solve app's struct record: the window, the equations' checks and the current variable are
// stored; the Numeric view's memory is not (its record has no members).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "kit/core/app_record.h"
#include "apps/solve/solve_app.h"
#include "decimal/constants.h"
#include "objects/persist/persist.h"

namespace {

// Copies the defaults byte for byte into a malloc block, so the block must go back through free,
// as Free does, and not through delete.
TSolveData *Fresh() {
  auto *d = static_cast<TSolveData *>(malloc(sizeof(TSolveData)));
  memcpy(static_cast<void *>(d), &TSolveData::defaults, sizeof(TSolveData));
  return d;
}

// Releases what the block holds before the block itself, since the pointers to it live inside.
// Null data is skipped, and clearing the pointer makes a second call harmless.
void Free(TApp &record) {
  if (auto *d = static_cast<TSolveData *>(record.data)) {
    d->symb.FreeFormulas();
    d->numb.Clear();
    free(d);
  }
  record.data = nullptr;
}

TEST(SolveStoredForm, TheCurrentVariableIsStoredAndTheViewMemoryIsNot) {
  SolveAppInstall();
  TApp record = AppSolve;
  TSolveData *d = Fresh();
  record.data = d;
  ASSERT_TRUE(d->plot.Pick(L"RATE"));
  // Marks, page and field all get values other than the 0 and null expected after loading, so a
  // stored view memory would show up.
  const unsigned char marks[] = {1, 0};
  ASSERT_TRUE(d->numb.TakeMarks(marks, 2));
  d->numb.page = 2;
  d->numb.field = 5;
  d->grdata.r.xX.lower = ZQLit("-3");
  d->symb.group[4].flags |= FormulaChecked;
  CPersistenceMemoryStream out;
  ASSERT_EQ(SaveStruct(out, AppRecordType(AppSolve.base, false), &record, nullptr), 0);
  Free(record);

  TApp back = AppSolve;
  // Starts from null, so a block found here afterwards came from LoadStruct.
  back.data = nullptr;
  void *object = &back;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  ASSERT_EQ(LoadStruct(in, AppRecordType(AppSolve.base, false), object, nullptr), 0);
  const auto *loaded = static_cast<const TSolveData *>(back.data);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->plot.cCurrVar, L"RATE");
  const zqreal xmin = ZQLit("-3");
  EXPECT_TRUE(fEQ(&loaded->grdata.r.xX.lower, &xmin));
  // Compares the whole mask: group 4 alone gives 16, so any other checked equation fails too.
  EXPECT_EQ(loaded->symb.CheckedMask(), 1u << 4);
  EXPECT_EQ(loaded->numb.markCount, 0);
  EXPECT_EQ(loaded->numb.marks, nullptr);
  EXPECT_EQ(loaded->numb.page, 0);
  EXPECT_EQ(loaded->numb.field, 0);
  Free(back);
}

}  // namespace
