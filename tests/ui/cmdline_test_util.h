// A fixture with the calculator's menu bar, command line and terminal on a fresh desktop, and an
// owner window whose key hook records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "eqw/tree.h"
#include "tests/ui/windows_test_util.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"

namespace cmdlinetest {

inline std::vector<long> ownerKeys;
inline int warnings = 0;
inline std::wstring clipboard;
inline long entryMode = kEntryTextbook;

inline bool OwnerKeyHook(Cwindow*, TKeyEvent* e, bool before) {
  if (!before) ownerKeys.push_back(e->key);
  return false;
}

inline const TMenuItem kOwnerItem = {TMenuItem::LabelCB<L'O'>, 0, nullptr, nullptr};
inline const TMenuStructure kOwnerMenu = {{&kOwnerItem, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
inline const TMenuStructure kHomeMenu = {{nullptr, &kOwnerItem, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};

class CmdLineFixture : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    ownerKeys.clear();
    warnings = 0;
    clipboard.clear();
    entryMode = kEntryAlgebraic;
    WindowHooks.calc.warning = [] { ++warnings; };
    WindowHooks.settings.entryMode = [] { return entryMode; };
    WindowHooks.calc.copyToClipboard = [](const wchar_t* text, bool take, bool) {
      clipboard = text ? text : L"";
      if (take) std::free(const_cast<wchar_t*>(text));
    };
    WindowHooks.calc.selectionMenuShown = CmdLineSelectionMenuShown;
    WindowHooks.calc.endSelectionMenu = CmdLineEndSelectionMenu;
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    bar->SetMenu(kHomeMenu, false);
    owner = new TScriptWindow(desktop, 0, 0, 320, 200);
    owner->keyHook = OwnerKeyHook;
    line = new CCommandLine();
    CalcElements.commandLine = line;
    terminal = new CTerminal();
    CalcElements.terminal = terminal;
    desktop->SetTarget(owner, nullptr, nullptr, 0, 0);
  }
  void TearDown() override {
    delete terminal;
    delete line;
    delete owner;
    delete bar;
    WindowHooks.menuBar = nullptr;
    WindowsFixture::TearDown();
  }
  void BringUp(bool oneD = false, long reserve = 0) {
    BringUpCommandLine(owner, kOwnerMenu, OwnerKeyHook, nullptr, oneD, reserve, nullptr, false, false);
  }
  bool Type(const wchar_t* text, uint32_t flags = 0) {
    std::wstring copy = text;
    TTextEvent e{msgText, copy.data(), flags, 0, 0, 0, 0};
    return line->TextEvent(&e);
  }
  bool Key(long key) {
    TKeyEvent e{msgKey, key};
    return line->KeyEvent(&e);
  }
  std::wstring Entry() {
    wchar_t* text = line->GetEq(false);
    std::wstring result = text ? text : L"<none>";
    std::free(text);
    return result;
  }

  Cmenu* bar = nullptr;
  TScriptWindow* owner = nullptr;
  CCommandLine* line = nullptr;
  CTerminal* terminal = nullptr;
};

}  // namespace cmdlinetest
