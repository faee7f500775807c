// A container listing a constant array: its count is the array's, its getter answers each entry
// in order and nothing outside the array, and its header carries the list's help id.
#include <gtest/gtest.h>

#include "widgets/chooser/choose2_obj.h"

namespace {

constexpr THelpID kListHelp = 331;
const TChoose2Obj kEntries[] = {{Choose2Header(kChooseTextOnly, 10), nullptr},
                                {Choose2Header(kChooseTextOnly, 11), nullptr},
                                {Choose2Header(kChooseTextOnly, 12), nullptr}};
constexpr TChoose2Container kList = TChoose2Container::Listing<kEntries>(kListHelp);

TEST(ChooserListing, AnswersEachEntryOfItsArrayAndNothingOutside) {
  static_assert(kList.count == 3);
  EXPECT_EQ(kList.Kind(), kChooseContainer);
  EXPECT_EQ(kList.HelpId(), kListHelp);
  EXPECT_EQ(TChoose2Container::GetNbObjs(&kList), 3);
  for (long n = 0; n < 3; ++n) EXPECT_EQ(TChoose2Container::GetNthItem(&kList, n), &kEntries[n]) << n;
  EXPECT_EQ(kList.getter(nullptr, -1), nullptr);
  EXPECT_EQ(kList.getter(nullptr, 3), nullptr);
}

}  // namespace
