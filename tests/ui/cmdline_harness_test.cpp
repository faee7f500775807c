// End to end through the headless firmware: an owner brings the command line up, text and keys
// typed by the host build the entry, and Enter hands it to the owner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "eqw/hooks.h"
#include "eqw/tree.h"
#include "tests/support/harness.h"
#include "tests/ui/windows_test_util.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

long entryMode = kEntryTextbook;
std::wstring taken;
long enterSeen = 0;

// The owner takes the entry when Enter reaches it.
bool OwnerHook(Cwindow*, TKeyEvent* e, bool before) {
  if (before || e->key != K_Enter) return false;
  ++enterSeen;
  wchar_t* text = CalcElements.commandLine->GetText(true, false);
  taken = text ? text : L"<null>";
  std::free(text);
  return true;
}

const wchar_t* KeyText(long key) {
  switch (key) {
    case K_2:
      return L"2";
    case K_Plus:
      return L"+";
    case K_3:
      return L"3";
    default:
      return nullptr;
  }
}

// The calculator's part for keys that no window takes: a key with a text is typed as that text.
bool TypeKeyText(TMessage* m, bool&) {
  if (m->event.type != msgKey || !WindowHooks.calc.keyText) return false;
  const wchar_t* text = WindowHooks.calc.keyText(m->event.key.key);
  if (!text) return false;
  m->event.text = TTextEvent{msgText, const_cast<wchar_t*>(text), CCommandLine::kTextFromKey, 0, 0, 0, 0};
  return true;
}

class EndToEnd : public ::testing::TestWithParam<long> {
 protected:
  void SetUp() override {
    ResetCalcHooks();
    entryMode = GetParam();
    taken.clear();
    enterSeen = 0;
    WindowHooks.calc.keyText = KeyText;
    WindowHooks.settings.entryMode = [] { return entryMode; };
    harness.RunOnFirmware([this] {
      bar = new Cmenu();
      WindowHooks.menuBar = bar;
      owner = new Cwindow(Desktop, 0, 0, 320, 200);
      line = new CCommandLine();
      CalcElements.commandLine = line;
      BringUpCommandLine(owner, NullMenuStructure, OwnerHook, nullptr, false, 0, nullptr, false, false);
    });
  }
  void TearDown() override {
    harness.RunOnFirmware([this] {
      delete line;
      delete owner;
      delete bar;
      WindowHooks.menuBar = nullptr;
    });
    EqwHooks.calc = {};
    ResetCalcHooks();
  }
  void Enter() {
    ASSERT_TRUE(harness.PostKey(K_Enter));
    harness.WaitIdle();
    EXPECT_EQ(enterSeen, 1);
    EXPECT_EQ(taken, L"2+3");
    bool empty = false, cursorShown = true;
    long top = 0, bottom = 0;
    harness.RunOnFirmware([&] {
      empty = line->IsEmpty();
      cursorShown = (line->flags & CCommandLine::kCursorShown) || Desktop->cursorTimer != 0;
      top = line->y;
      bottom = line->y + line->height;
    });
    EXPECT_TRUE(empty);
    EXPECT_FALSE(cursorShown);
    // Below its top line the empty line shows only its background: no cursor pixels.
    for (long y = top + 1; y < bottom; ++y)
      for (long x = 0; x < 320; ++x) ASSERT_EQ(harness.Pixel(x, y), 0x00FFFFFFu) << x << "," << y;
  }

  CFirmwareHarness harness;
  Cmenu* bar = nullptr;
  Cwindow* owner = nullptr;
  CCommandLine* line = nullptr;
};

TEST_P(EndToEnd, TypedTextReachesTheOwnerOnEnter) {
  for (const wchar_t* text : {L"2", L"+", L"3"}) ASSERT_TRUE(harness.PostText(text));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"2+3");
  Enter();
}

TEST_P(EndToEnd, KeysTypeTheirTextsAndEnterHandsItOver) {
  harness.SetFallback(TypeKeyText);
  for (long key : {K_2, K_Plus, K_3}) ASSERT_TRUE(harness.PostKey(key));
  harness.WaitIdle();
  EXPECT_EQ(harness.KeyTargetText(), L"2+3");
  Enter();
}

INSTANTIATE_TEST_SUITE_P(Entry, EndToEnd, ::testing::Values(kEntryTextbook, kEntryAlgebraic),
                         [](const ::testing::TestParamInfo<long>& info) {
                           return info.param == kEntryTextbook ? "Textbook" : "Algebraic";
                         });

}  // namespace
