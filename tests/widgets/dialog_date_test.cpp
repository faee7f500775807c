// Dates in dialogs and in the expression services: a date field shows its date and picks a new
// one with the date picker, and GetDate reads a user's date through the picker's check.
#include <gtest/gtest.h>

#include "objects/eval/eval_hooks.h"
#include "objects/eval/numserv.h"
#include "tests/widgets/dialog_test_util.h"
#include "widgets/date/date_picker.h"

namespace {

const TDialogEdit kDates[1] = {
    {.x = 100, .y = 40, .width = 100, .initialValue = ZQLit("2017.0305"), .flags = kEditReal | kEditDate}};
// No focus index is given, so the date field, index 0, has the focus from the start and the first
// tap already opens the picker.
const TDialogDef kDatePage = {.flags = kDialogModal, .editCount = 1, .edits = kDates, .focusKind = kFieldEdit};

using DialogDates = DialogFixture;

TEST_F(DialogDates, TappingAFocusedDateFieldPicksADate) {
  Cdialog* d = Open(kDatePage);
  d->Draw();
  // The point (120, 44) lies inside the field, which starts at (100, 40) and is 100 wide.
  TMouseEvent tap{msgTap, 120, 44, 0, 0, 0, nullptr};
  EXPECT_TRUE(d->MouseEvent(&tap, false));
  auto* picker = dynamic_cast<CDatePicker*>(Desktop->keyTarget);
  ASSERT_NE(picker, nullptr);
  // The field stores 2017.0305, year first. Day 5 and month 3 show that it reached the picker as
  // the same date and not with day and month swapped.
  EXPECT_EQ(picker->day, 5);
  EXPECT_EQ(picker->month, 3);
  // Both keys go to the picker, which has the keys now: Right moves from the 5th to the 6th, and
  // Enter accepts and returns the keys to the dialog.
  EXPECT_TRUE(Key(K_Right));
  EXPECT_TRUE(Key(K_Enter));
  EXPECT_EQ(Desktop->keyTarget, d);
  zqreal date{};
  ASSERT_TRUE(d->GetRealValue(0, &date));
  // The picked date is written back in the field's own year-first form.
  zqreal expected = ZQLit("2017.0306");
  EXPECT_TRUE(fEQ(&date, &expected));
}

TEST(NumservDate, GetDateReadsAUserDateThroughThePickersCheck) {
  // GetDate relies on this hook for the check. With no hook set it must fail, even for a date that
  // is valid.
  EvalHooks.numserv.checkUserDate = nullptr;
  const zqreal given = ZQLit("2017.1105"), wrong = ZQLit("2017.0005");
  TZQObj* date = TZQObj::NewReal(&given, 0, true);
  // The test holds its own reference to each object, matched by a Release at the end.
  date->IncRef();
  zqreal out{};
  EXPECT_FALSE(GetDate(date, &out)) << "no picker, no check";
  EvalHooks.numserv.checkUserDate = [](zqreal* d) { return CDatePicker::CheckDateValidFromUser(*d); };
  ASSERT_TRUE(GetDate(date, &out));
  // The result is the rewritten month-first form, 11.052017, and not the 2017.1105 that was given.
  zqreal mdy = ZQLit("11.052017");
  EXPECT_TRUE(fEQ(&out, &mdy));
  TZQObj* bad = TZQObj::NewReal(&wrong, 0, true);
  bad->IncRef();
  EXPECT_FALSE(GetDate(bad, &out));
  // A null object is refused with false, like a wrong date.
  EXPECT_FALSE(GetDate(nullptr, &out));
  TZQObj::Release(bad);
  TZQObj::Release(date);
  EvalHooks.numserv.checkUserDate = nullptr;
}

}  // namespace
