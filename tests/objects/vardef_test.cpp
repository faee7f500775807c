// Definition records: the record layout, the guarded evaluate entry with its exam-mode blocking,
// and the allocation and freeing of rows made at run time.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "objects/core/buildins.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/vardef.h"

namespace {

int handlerCalls = 0;
long handlerCount = 0;

TZQObj *CountingHandler(const TZQVarFuncDef *, const TZQObj **, long n) {
  ++handlerCalls;
  handlerCount = n;
  return ZQStaticError(ERNone);
}

class ExamBlocking : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(ExamRestrictions(), 0, sizeof(TExamRestriction) * ExamRestrictionSetCount);
    handlerCalls = 0;
    handlerCount = -100;
  }
  void TearDown() override { memset(ExamRestrictions(), 0, sizeof(TExamRestriction) * ExamRestrictionSetCount); }
  // A copy of a static row whose evaluate handler counts its calls.
  static TZQVarFuncDef CountingCopy(const TZQVarFuncDef *row) {
    TZQVarFuncDef copy = *row;
    copy.evaluate = CountingHandler;
    return copy;
  }
};

}  // namespace

TEST(ExamRestrictionSet, IdsMapToWordAndBitAndOutOfRangeIdsAreIgnored) {
  TExamRestriction set{};
  set.Set(33, true);
  EXPECT_EQ(set.bits[1], 2u);
  EXPECT_TRUE(set.Has(33));
  EXPECT_FALSE(set.Has(32));
  set.Set(ExamRestrictionIds - 1, true);
  EXPECT_EQ(set.bits[ExamRestrictionWords - 1], 0x80000000u);
  // Ids beyond the bitmap neither write past it nor read as set.
  set.Set(ExamRestrictionIds, true);
  set.Set(-1, true);
  EXPECT_FALSE(set.Has(ExamRestrictionIds));
  EXPECT_FALSE(set.Has(-1));
  set.Set(33, false);
  EXPECT_FALSE(set.Has(33));
  EXPECT_TRUE(set.Has(ExamRestrictionIds - 1));
}

TEST_F(ExamBlocking, UnblockedCallReachesTheHandlerWithTheCount) {
  TZQVarFuncDef sin = CountingCopy(FindBuildInAll(L"SIN"));
  const TZQObj *args[2] = {ZQObjZero(), nullptr};
  EXPECT_EQ(evalGet(&sin, args, 1), ZQStaticError(ERNone));
  EXPECT_EQ(handlerCalls, 1);
  EXPECT_EQ(handlerCount, 1);
}

TEST_F(ExamBlocking, BlockedCommandGives67WithoutCallingTheHandler) {
  const TZQVarFuncDef *sinRow = FindBuildInAll(L"SIN");
  ASSERT_NE(sinRow, nullptr);
  ASSERT_EQ(sinRow->commandId, 1077);
  TZQVarFuncDef sin = CountingCopy(sinRow);
  const TZQObj *args[2] = {ZQObjZero(), nullptr};
  struct Case {
    int set;
    bool active;
    long id;
    bool blocked;
  } cases[] = {
      {0, true, 1077, true},    // the first set
      {1, true, 1077, true},    // the second set
      {0, false, 1077, false},  // a bit in an inactive set does nothing
      {1, true, 1076, false},   // another command's bit
  };
  for (const Case &c : cases) {
    SetUp();
    ExamRestrictions()[c.set].active = c.active;
    ExamRestrictions()[c.set].Set(c.id, true);
    TZQObj *r = evalGet(&sin, args, 1);
    if (c.blocked) {
      EXPECT_EQ(r, ZQStaticError(ERDisabledFunction)) << c.set << " " << c.id;
      EXPECT_EQ(handlerCalls, 0) << c.set << " " << c.id;
    } else {
      EXPECT_EQ(r, ZQStaticError(ERNone)) << c.set << " " << c.id;
      EXPECT_EQ(handlerCalls, 1) << c.set << " " << c.id;
    }
  }
}

TEST_F(ExamBlocking, SecondIdAndIdZeroBlockLikeAnyOther) {
  // Programs carries the ids 9 and 13; blocking either refuses it.
  TZQVarFuncDef programs = CountingCopy(&BuildIns[BuildInsPrograms]);
  ASSERT_EQ(programs.commandId, 9);
  ASSERT_EQ(programs.commandId2, 13);
  ExamRestrictions()[1].active = 1;
  ExamRestrictions()[1].Set(13, true);
  EXPECT_EQ(evalGet(&programs, nullptr, 0), ZQStaticError(ERDisabledFunction));
  // A variable row has command id 0, which is looked up like any other id.
  TZQVarFuncDef a = CountingCopy(FindBuildInAll(L"A"));
  ASSERT_EQ(a.commandId, 0);
  EXPECT_EQ(evalGet(&a, nullptr, 0), ZQStaticError(ERNone));
  ExamRestrictions()[0].active = 1;
  ExamRestrictions()[0].Set(0, true);
  EXPECT_EQ(evalGet(&a, nullptr, 0), ZQStaticError(ERDisabledFunction));
  EXPECT_EQ(handlerCalls, 1);
}

TEST_F(ExamBlocking, MissingRowOrHandlerIsAnUndefinedNativeCall) {
  EXPECT_EQ(evalGet(nullptr, nullptr, 0), ZQStaticError(ERUndefinedNativeCall));
  // Keyword rows carry no handler.
  EXPECT_EQ(evalGet(&BuildIns[BuildInsKeywords], nullptr, 0), ZQStaticError(ERUndefinedNativeCall));
  TZQVarFuncDef sin = *FindBuildInAll(L"SIN");
  sin.evaluate = nullptr;
  EXPECT_EQ(evalGet(&sin, nullptr, 0), ZQStaticError(ERUndefinedNativeCall));
  // A blocked row without handler is reported as blocked.
  ExamRestrictions()[0].active = 1;
  ExamRestrictions()[0].Set(sin.commandId, true);
  EXPECT_EQ(evalGet(&sin, nullptr, 0), ZQStaticError(ERDisabledFunction));
}

TEST(VarFuncDefAlloc, NewRowsAreZeroAndOnlyRunTimeRowsAreFreed) {
  TZQVarFuncDef *row = VarFuncDefMalloc();
  ASSERT_NE(row, nullptr);
  static const TZQVarFuncDef zero{};
  EXPECT_EQ(memcmp(row, &zero, sizeof zero), 0);
  // Without the run-time flag the row is not freed (the leak checker would report it otherwise
  // once this test frees it itself).
  VarFuncDefFree(row);
  EXPECT_EQ(row->flags, 0);
  free(row);

  TZQVarFuncDef *runTime = VarFuncDefMalloc();
  ASSERT_NE(runTime, nullptr);
  runTime->flags = VarFuncRunTime;
  runTime->name = L"X";
  VarFuncDefFree(runTime);  // freed here; a leak would fail the run under the sanitizer

  VarFuncDefFree(nullptr);
}

TEST(VarFuncDefAlloc, FreeingAStaticRowLeavesItUntouched) {
  const TZQVarFuncDef *sin = FindBuildInAll(L"SIN");
  TZQVarFuncDef before = *sin;
  VarFuncDefFree(sin);
  EXPECT_EQ(memcmp(&before, sin, sizeof before), 0);
  EXPECT_EQ(FindBuildInAll(L"SIN"), sin);
}
