// The check of Plot Setup's histogram page, shared by the apps that open on it.
#pragma once

#include <gtest/gtest.h>

#include "decimal/zqreal.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace graphingapp {

// With the Plot key held on an app whose Plot Setup opens on a histogram's page (the one-variable
// statistics and the inference apps): a bar width of 0 is refused, then the page writes the bar
// width, the top of the bars' range and Xmin.
inline void ExpectHistogramSetupPageWrites(CCalcHarness &h) {
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    const zqreal zero = ZQLit("0"), two = ZQLit("2"), five = ZQLit("5"), ten = ZQLit("10");
    EXPECT_FALSE(d->ChangeEditFieldValue(0, &zero)) << "a bar width of 0 is refused";
    d->error = 0;
    EXPECT_TRUE(d->ChangeEditFieldValue(0, &two));
    EXPECT_TRUE(d->ChangeEditFieldValue(2, &ten));
    EXPECT_TRUE(d->ChangeEditFieldValue(3, &five));
  });
  EXPECT_EQ(Value(h, L"Hwidth"), L"2");
  EXPECT_EQ(Value(h, L"Hmax"), L"10");
  EXPECT_EQ(Value(h, L"Xmin"), L"5");
}

}  // namespace graphingapp
