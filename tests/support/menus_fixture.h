// The calculator with a recording window below the menus, and the steps the menu tests share:
// keys, opening a group of the open chooser, choosing an entry and reading what the chooser shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "tests/support/recording_window.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

// What a chooser shows: its entry texts, its column count and which entries are disabled.
struct TShown {
  bool open = false;
  std::vector<std::wstring> texts;
  std::vector<bool> disabled;
  std::vector<bool> containers;
  long columns = 0;
  long depth = -1;
  std::wstring info;
};

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &) { recorder = new CRecordingWindow; });
    harness.WaitIdle();
  }
  void TearDown() override {
    harness.RunOnCalc([&](CCalc &) {
      while (auto *ch = dynamic_cast<CChoose2 *>(Desktop->keyTarget)) ch->GetTopOfChain()->CloseAll();
      delete recorder;
      recorder = nullptr;
    });
  }

  void Keys(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }

  // Runs job on the firmware thread and lets the firmware settle.
  void OnCalc(const std::function<void(CCalc &)> &job) {
    harness.RunOnCalc(job);
    harness.WaitIdle();
  }

  void CloseMenus() {
    OnCalc([](CCalc &) {
      while (auto *ch = dynamic_cast<CChoose2 *>(Desktop->keyTarget)) ch->GetTopOfChain()->CloseAll();
    });
  }

  static CChoose2 *Open() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

  TShown Shown() {
    TShown s;
    harness.RunOnCalc([&](CCalc &) {
      CChoose2 *ch = Open();
      if (ch == nullptr) return;
      s.open = true;
      s.columns = ch->columns;
      s.depth = ch->depth;
      s.info = ch->info;
      for (long i = 0; i < ch->GetNbObjs(); ++i) {
        const TChoose2Obj *obj = ch->GetNthItem(i);
        s.disabled.push_back(obj->Has(kChooseDisabled));
        s.containers.push_back(obj->IsContainer());
        s.texts.push_back(ch->GetNthItemText(i));
      }
    });
    return s;
  }

  // Selects entry n of the open chooser and chooses it (opening a group or pasting).
  void Choose(long n) {
    OnCalc([&](CCalc &) {
      CChoose2 *ch = Open();
      ASSERT_NE(ch, nullptr);
      ch->SetSelected(n);
      ch->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(n));
    });
  }

  std::vector<TRecordedText> Received() {
    std::vector<TRecordedText> out;
    harness.RunOnCalc([&](CCalc &) {
      if (recorder != nullptr) out = recorder->received;
    });
    return out;
  }

  CCalcFolder folder;
  CCalcHarness harness;
  CRecordingWindow *recorder = nullptr;
};
