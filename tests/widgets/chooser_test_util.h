// A fixture for the chooser tests: the desktop of the window tests, a soft-key bar, a window that
// keeps the text typed into it and has the focus before a chooser opens, and lists of generated
// entries whose texts and sizes the tests choose.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/windows_test_util.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_place.h"
#include "ui/windows/window_hooks.h"

// Entry texts and heights of the generated lists.
struct TListSpec {
  std::vector<std::wstring> texts;
  std::vector<long> heights;  // empty: 21 each
  long width = 40;
};
inline TListSpec* CurrentList = nullptr;

inline bool FixedSize(CChoose2*, const TChoose2Obj*, long* w, long* h, bool, long index) {
  *w = CurrentList->width;
  *h = CurrentList->heights.empty() ? 21 : CurrentList->heights[index];
  return true;
}
inline const wchar_t* ListText(CChoose2*, long index) { return CurrentList->texts[index].c_str(); }
inline long ListCount(CChoose2*, const TChoose2Obj*) { return long(CurrentList->texts.size()); }

inline const TChoose2Callbacks kFixedSize = {FixedSize, nullptr, nullptr, nullptr};
inline const TChoose2Item kListItem = {{Choose2Header(kChooseItem), &kFixedSize}, ListText, 0, nullptr};
inline const TChoose2Item kSkipItem = {
    {Choose2Header(kChooseItem, 0, kChooseNoHelp, kChooseSkip), &kFixedSize}, ListText, 0, nullptr};

class ChooserFixture : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    warnings = 0;
    WindowHooks.calc.warning = [] { ++warnings; };
    CChoose2Search::clock = FakeClock;
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    sink = new TTextSink(desktop, 0, 0, 320, 219);
    desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
    CurrentList = &list;
  }
  void TearDown() override {
    while (Desktop->keyTarget && dynamic_cast<CChoose2*>(Desktop->keyTarget)) delete Desktop->keyTarget;
    delete sink;
    WindowHooks.menuBar = nullptr;
    delete bar;
    CurrentList = nullptr;
    WindowsFixture::TearDown();
  }
  // A list of n entries named "e0", "e1"...
  void Fill(long n) {
    list.texts.clear();
    for (long i = 0; i < n; ++i) list.texts.push_back(L"e" + std::to_wstring(i));
  }
  CChoose2* Focused() { return dynamic_cast<CChoose2*>(Desktop->keyTarget); }
  bool Key(long code) {
    TKeyEvent e{msgKey, code};
    return Desktop->keyTarget->KeyEvent(&e);
  }

  static inline int warnings = 0;
  TListSpec list;
  // The root of the chooser under test; it outlives the choosers that TearDown closes.
  TChoose2Container root{};
  Cmenu* bar = nullptr;
  TTextSink* sink = nullptr;
};

// A container of the generated list, with an optional event slot.
inline TChoose2Container GeneratedList(const TChoose2Callbacks* callbacks = nullptr, uint64_t bits = 0) {
  return TChoose2Container{{Choose2Header(kChooseContainer, 0, kChooseNoHelp, bits), callbacks},
                           nullptr,
                           0,
                           TChoose2Item::ClonesCB<kListItem>,
                           ListCount,
                           nullptr,
                           0,
                           nullptr};
}
