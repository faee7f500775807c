// A fixture for the dialog tests: the desktop of the window tests with a soft-key bar, the
// command line, a window that has the keys before a dialog opens, counted warnings and message
// boxes, and field parsers that stand in for the calculator's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "tests/ui/windows_test_util.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/message_box.h"

// Three options "red", "green", "blue".
inline const wchar_t* kColourNames[] = {L"red", L"green", L"blue"};
inline const wchar_t* ColourText(CChoose2*, long index) { return kColourNames[index]; }
inline long ColourCount(CChoose2*, const TChoose2Obj*) { return 3; }
inline const TChoose2Item kColourItem = {{Choose2Header(kChooseItem), nullptr}, ColourText, 0, nullptr};
inline const TChoose2Container kColours =
    TChoose2Container::Clones<kColourItem>(Choose2Header(kChooseContainer), nullptr, ColourCount);

// Field records at a position.
constexpr TDialogCheck Check(long x, long y, uint8_t flags = 0, uint8_t after = 0, uint8_t initial = 0) {
  return TDialogCheck{x, y, 60, initial, 0, {}, flags, after, nullptr, 0};
}
constexpr TDialogChoose Choose(long x, long y, long initial = 0, uint8_t typing = 0) {
  return TDialogChoose{x, y, 80, initial, &kColours, typing, 0, {}, nullptr, 0};
}
constexpr TDialogEdit Edit(long x, long y, uint64_t flags = 0, const wchar_t* literal = L"") {
  return TDialogEdit{x, y, 80, nullptr, 0, literal, ZQLit("0"), flags, 0, {}, nullptr};
}

// A real as a double, through a temporary object.
inline double ToDouble(const zqreal& r) {
  TZQObj* o = TZQObj::NewReal(&r, 0, true);
  double d = 0;
  o->GetDouble(d);
  o->Delete();
  return d;
}

class DialogFixture : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    warnings = 0;
    messages.clear();
    remembered.clear();
    clipboard.clear();
    rpn = false;
    WindowHooks.calc.warning = [] { ++warnings; };
    WindowHooks.calc.copyToClipboard = [](const wchar_t* text, bool, bool) { clipboard = text ? text : L""; };
    WindowHooks.settings.isRPN = [] { return rpn; };
    Cdialog::clock = FakeClock;
    DialogHooks.calc = {EvalEntry, ParseEntry, nullptr, [](const wchar_t* t) { remembered.push_back(t); }, nullptr};
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    line = new CCommandLine();
    CalcElements.commandLine = line;
    line->Hide();
    sink = new TScriptWindow(desktop, 0, 0, 320, 219);
    desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
  }
  void TearDown() override {
    while (Desktop->keyTarget && Desktop->keyTarget != sink) {
      Cwindow* w = Desktop->keyTarget;
      if (w == line) {
        BringDownCommandLine(line->upOwner);
        continue;
      }
      delete w;
    }
    delete sink;
    CalcElements.commandLine = nullptr;
    delete line;
    WindowHooks.menuBar = nullptr;
    delete bar;
    DialogHooks.calc = {};
    DialogHooks.appData = {};
    Cdialog::clock = KeldaGetNow;
    WindowsFixture::TearDown();
  }

  // The calculator's parsers in small: evaluation of the text, and the object parser.
  static TZQObj* EvalEntry(const wchar_t* text) { return EvalText(text); }
  static TZQObj* ParseEntry(const wchar_t* text) {
    return TZQObj::ParseO(text, nullptr, nullptr, nullptr, nullptr, false);
  }

  Cdialog* Open(const TDialogDef& page, void* data = nullptr) { return page.NewOnDesktop(data); }
  Cdialog* Focused() { return dynamic_cast<Cdialog*>(Desktop->keyTarget); }
  bool Key(long code) {
    TKeyEvent e{msgKey, code};
    const bool taken = Desktop->keyTarget->KeyEvent(&e);
    ReadMessages();
    return taken;
  }
  bool Type(const wchar_t* text) {
    std::wstring copy = text;
    TTextEvent e{msgText, copy.data(), 0, 0, 0, 0, 0};
    const bool taken = Desktop->keyTarget->TextEvent(&e);
    ReadMessages();
    return taken;
  }
  // The message boxes that came up are read into messages and answered with OK, as a user would.
  static void ReadMessages() {
    while (auto* box = dynamic_cast<CMessageBox*>(Desktop->keyTarget)) {
      messages.push_back(box->text);
      box->Click(true);
    }
  }
  std::wstring LineText() {
    const wchar_t* t = line->GetText(false, false);
    return t ? t : L"";
  }
  // Types text into the focused field and presses Enter on the command line.
  void Enter(const wchar_t* text) {
    ASSERT_TRUE(Type(text));
    ASSERT_EQ(Desktop->keyTarget, line);
    Key(K_Enter);
  }
  // A window's test-system text.
  static std::wstring TestText(Cwindow* w) {
    wchar_t* buffer = nullptr;
    long length = 0, capacity = 0;
    w->GetTestSystemText(buffer, length, capacity, 0);
    std::wstring text = buffer ? buffer : L"";
    std::free(buffer);
    return text;
  }
  static std::wstring String(TStringID id) {
    const wchar_t* t = CResourceFile::StringFromID(id, 0);
    return t ? t : L"";
  }

  static inline int warnings = 0;
  static inline std::vector<std::wstring> messages;
  static inline std::vector<std::wstring> remembered;
  static inline std::wstring clipboard;
  static inline bool rpn = false;
  Cmenu* bar = nullptr;
  CCommandLine* line = nullptr;
  TScriptWindow* sink = nullptr;
};
