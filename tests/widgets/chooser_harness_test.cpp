// End to end through the headless firmware: the host's keys and typed text reach a chooser through
// the message queue, and the chosen entry is typed into the window that had the focus.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"
#include "tests/widgets/chooser_test_util.h"

namespace {

const wchar_t* kNames[] = {L"apple", L"banana", L"cherry", L"date"};
const wchar_t* NameText(CChoose2*, long index) { return kNames[index]; }
long NameCount(CChoose2*, const TChoose2Obj*) { return 4; }
const TChoose2Item kName = {{Choose2Header(kChooseItem), nullptr}, NameText, 0, nullptr};
const TChoose2Container kNames4 = TChoose2Container::Clones<kName>(Choose2Header(kChooseContainer), nullptr, NameCount);

TEST(ChooserHarness, KeysAndTextThroughTheQueue) {
  ResetCalcHooks();
  CFirmwareHarness harness;
  TTextSink* sink = nullptr;
  harness.RunOnFirmware([&] {
    sink = new TTextSink(Desktop, 0, 0, 320, 219);
    Desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
    new CChoose2Auto(Desktop, &kNames4, nullptr, 20, 20, nullptr, 0);
  });
  ASSERT_TRUE(harness.PostKey(K_Down));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"banana");
  ASSERT_TRUE(harness.PostText(L"d"));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"date");
  ASSERT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  std::wstring typed;
  harness.RunOnFirmware([&] {
    typed = sink->typed;
    delete sink;
  });
  EXPECT_EQ(typed, L"date");
}

}  // namespace
