// Helpers shared by the event tests: a recording window and a fixture that publishes a desktop and
// a message queue as the firmware's own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <vector>

#include "ui/events/event_host.h"
#include "ui/events/gestures.h"
#include "ui/events/message_queue.h"
#include "ui/windows/window.h"

// A window that records the messages reaching it and answers as it is told.
class TTestWindow : public Cwindow {
 public:
  TTestWindow(Cbitmap* parent, long x, long y, long width, long height) : Cwindow(parent, x, y, width, height) {}
  // As a real window does when it dies: no queued or captured message may reach it afterwards.
  ~TTestWindow() override {
    if (MessageQueue) {
      MessageQueue->RemoveTargets(this);
      MessageQueue->RemoveCapture(this);
    }
  }

  bool ProcessMessage(TMessage* message) override {
    received.push_back(*message);
    return onMessage ? onMessage(message) : consumes;
  }
  bool MouseEvent(TMouseEvent* event, bool captured) override {
    capturedTouches.push_back(*event);
    return onCapture ? onCapture(event) : false;
  }
  bool PrefersPinch() override { return prefersPinch; }
  bool AcceptsFlick() override { return acceptsFlick; }

  std::vector<TMessage> received;
  std::vector<TMouseEvent> capturedTouches;
  std::function<bool(TMessage*)> onMessage;
  std::function<bool(TMouseEvent*)> onCapture;
  bool consumes = true;
  bool prefersPinch = false;
  bool acceptsFlick = true;
};

inline TKeyEvent Key(long code) { return TKeyEvent{msgKey, code}; }

// A text event that hands a malloc'ed copy of text to the queue.
inline TTextEvent OwnedText(const wchar_t* text) {
  size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
  wchar_t* copy = static_cast<wchar_t*>(std::malloc(size));
  std::memcpy(copy, text, size);
  TTextEvent event{};
  event.type = msgText;
  event.text = copy;
  event.ownership = kTextOwned;
  return event;
}

inline TMouseEvent Touch(TMessageType type, long x = 0, long y = 0) {
  return TMouseEvent{type, x, y, 0, 0, 0, nullptr};
}

// Publishes a 320 by 240 desktop, a key target, a calculator state word and idle byte and a
// message queue for the duration of a test.
class EventsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedHost = EventHost;
    savedQueue = MessageQueue;
    keyTarget = nullptr;
    calcState = 0;
    EventHost = {};
    EventHost.desktop = &desktop;
    EventHost.keyTarget = [] { return keyTarget; };
    EventHost.calcState = [] { return calcState; };
    EventHost.idleByte = &idle;
    MessageQueue = &queue;
    for (TFinger& finger : GestureRecognizer().Fingers()) finger = TFinger{};
  }
  void TearDown() override {
    MessageQueue = savedQueue;
    EventHost = savedHost;
  }

  static inline Cwindow* keyTarget = nullptr;
  static inline unsigned long calcState = 0;
  std::atomic<unsigned char> idle{0};
  CMessageQueue queue;
  TTestWindow desktop{nullptr, 0, 0, 320, 240};

 private:
  TEventHost savedHost{};
  CMessageQueue* savedQueue = nullptr;
};
