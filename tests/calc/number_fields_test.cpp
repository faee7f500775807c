// A minus typed first into a dialog's number field is a negative sign: Xmin takes the number typed,
// whatever Ans holds, while the Home entry line keeps working on Ans.
#include <gtest/gtest.h>

#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

namespace {

TEST(NumberFields, MinusFirstInXminIsANegativeSign) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::Enter(h, L"1");
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(KS_Plot));  // Plot Setup, Xmin focused
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(K_Minus));
  ASSERT_TRUE(h.PostText(L"10"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"Xmin"), L"-10");
  // At Home a minus first still subtracts from Ans.
  ASSERT_TRUE(h.PostKey(K_Home));
  ASSERT_TRUE(h.PostKey(K_Minus));
  ASSERT_TRUE(h.PostText(L"10"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  EXPECT_EQ(homeentry::EvalPlain(h, L"Ans"), L"-9");
}

}  // namespace
