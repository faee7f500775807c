// End to end through the headless firmware: the host's keys reach a dialog through the message
// queue, move its focus and step its fields, and the key target's text follows.
#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/widgets/dialog_test_util.h"

namespace {

const TDialogCheck kHarnessCheck[1] = {Check(40, 40)};
const TDialogChoose kHarnessChoose[1] = {Choose(40, 80, 0)};
const TDialogDef kHarnessPage = {
    .flags = kDialogModal, .chooseCount = 1, .chooses = kHarnessChoose, .checkCount = 1, .checks = kHarnessCheck};

TEST(DialogHarness, KeysThroughTheQueue) {
  ResetCalcHooks();
  CFirmwareHarness harness;
  TScriptWindow* sink = nullptr;
  harness.RunOnFirmware([&] {
    sink = new TScriptWindow(Desktop, 0, 0, 320, 219);
    Desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
    kHarnessPage.NewOnDesktop(nullptr);
  });
  EXPECT_EQ(harness.KeyTargetText(), L"FALSE");
  ASSERT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"TRUE");
  ASSERT_TRUE(harness.PostKey(K_Down));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"red");
  ASSERT_TRUE(harness.PostKey(K_Plus));
  ASSERT_TRUE(harness.PostKey(K_Plus));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"blue");
  ASSERT_TRUE(harness.PostKey(K_On));
  harness.WaitIdle();
  bool back = false;
  harness.RunOnFirmware([&] {
    back = Desktop->keyTarget == sink;
    delete sink;
  });
  EXPECT_TRUE(back) << "Cancel gives the keys back";
}

}  // namespace
