// A fixture that builds the firmware's timer table (on a fake clock), message queue and desktop
// for one test, and a window whose handlers the test scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/calc_services.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/event_host.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/key_text_buffer.h"

// A window whose key, touch and draw handling the test supplies.
class TScriptWindow : public Cwindow {
 public:
  using Cwindow::Cwindow;
  bool KeyEvent(TKeyEvent* e) override { return onKey ? onKey(e) : Cwindow::KeyEvent(e); }
  bool MouseEvent(TMouseEvent* e, bool captured) override {
    return onMouse ? onMouse(e, captured) : Cwindow::MouseEvent(e, captured);
  }
  bool Draw() override {
    ++draws;
    return Cwindow::Draw();
  }
  void DrawIndicClockTitle() override { ++titleDraws; }
  std::function<bool(TKeyEvent*)> onKey;
  std::function<bool(TMouseEvent*, bool)> onMouse;
  int draws = 0;
  int titleDraws = 0;
};

// A window that keeps the text typed into it.
class TTextSink : public Cwindow {
 public:
  using Cwindow::Cwindow;
  bool TextEvent(TTextEvent* e) override {
    typed += e->text;
    return true;
  }
  std::wstring typed;
};

// Clears every record the calculator would publish for the window system.
inline void ResetCalcHooks() {
  CalcEvalState.stateWord = 0;
  CalcEvalState.keyDownMask = 0;
  CalcEvalState.idleByte = 0;
  WindowHooks.calc = {};
  WindowHooks.settings = {};
  KeyTextBuffer()[0] = 0;
  CalcElements.commandLine = nullptr;
  CalcElements.terminal = nullptr;
}

class WindowsFixture : public ::testing::Test {
 public:
  static inline uint32_t now = 0;
  static uint32_t FakeClock() { return now; }

 protected:
  void SetUp() override {
    ResetCalcHooks();
    now = 1000;
    savedTimers = Timerss;
    savedQueue = MessageQueue;
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
  }
  void TearDown() override {
    delete desktop;
    Timerss = savedTimers;
    MessageQueue = savedQueue;
    ResetCalcHooks();
  }
  // Moves the fake clock on and runs the timers that came due.
  void Advance(uint32_t ms) {
    now += ms;
    timers.ExecuteAllTimers();
  }
  unsigned Pixel(long x, long y) const { return desktop->pixels[y * desktop->width + x]; }

  CTimers timers{FakeClock};
  CMessageQueue queue;
  CDesktop* desktop = nullptr;

 private:
  CTimers* savedTimers = nullptr;
  CMessageQueue* savedQueue = nullptr;
};
