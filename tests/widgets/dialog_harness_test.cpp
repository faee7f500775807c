// End to end through the headless firmware: the host's keys reach a dialog through the message
// queue, move its focus and step its fields, and the key target's text follows; a finger on the
// soft keys of a modal dialog presses them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/harness.h"
#include "tests/widgets/dialog_test_util.h"
#include "ui/windows/window_hooks.h"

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

// The outcomes the exit callback was asked for, in order.
std::vector<bool> closings;
bool RecordClosing(Cdialog*&, bool ok) {
  closings.push_back(ok);
  return true;
}
const TDialogDef kClosingPage = {
    .flags = kDialogModal, .chooseCount = 1, .chooses = kHarnessChoose, .exit = RecordClosing};

TEST(DialogHarness, ATapOnTheSoftKeysOfAModalDialogPressesThem) {
  ResetCalcHooks();
  closings.clear();
  CFirmwareHarness harness;
  TScriptWindow* sink = nullptr;
  Cmenu* bar = nullptr;
  Cdialog* dialog = nullptr;
  harness.RunOnFirmware([&] {
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    sink = new TScriptWindow(Desktop, 0, 0, 320, 219);
    Desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
    dialog = kClosingPage.NewOnDesktop(nullptr);
  });
  // A finger on the sixth key, OK, along the bottom of the screen.
  harness.Touch(5 * Cmenu::kKeyStride + 26, 232, 0);
  harness.Release(0);
  harness.WaitIdle();
  EXPECT_EQ(closings, std::vector<bool>{true}) << "the tap pressed OK";
  bool back = false;
  harness.RunOnFirmware([&] {
    back = Desktop->keyTarget == sink;
    delete sink;
    WindowHooks.menuBar = nullptr;
    delete bar;
  });
  EXPECT_TRUE(back) << "OK closed the dialog";
}

}  // namespace
