#include "shell/firmware_input.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include "runtime/calc_services.h"
#include "shell/firmware_calls.h"
#include "ui/events/event_records.h"
#include "ui/events/message_queue.h"
#include "ui/windows/calc_state_words.h"

namespace {

constexpr long kKeysPerPlane = 51;

unsigned long long BitOf(long code) { return 1ull << (((code % kKeysPerPlane) + kKeysPerPlane) % kKeysPerPlane); }

}  // namespace

// The firmware reads held keys from one word, the key-down mask of the evaluation state: the
// windows, the calculator and the evaluator (its ON-key break) alike.
void ShellSetKeyBit(long code) { CalcEvalState.keyDownMask.fetch_or(BitOf(code)); }

void ShellClearKeyBit(long code) { CalcEvalState.keyDownMask.fetch_and(~BitOf(code)); }

bool ShellKeyBit(long code) { return (CalcEvalState.keyDownMask.load() & BitOf(code)) != 0; }

void ShellSetKeyMask(unsigned long long mask) { CalcEvalState.keyDownMask.store(mask); }

unsigned long long ShellKeyMask() { return CalcEvalState.keyDownMask.load(); }

namespace {

bool PostKeyNow(long code) {
  CMessageQueue* queue = MessageQueue;
  if (queue == nullptr) return false;
  TKeyEvent event{msgKey, code};
  return queue->Post(nullptr, &event, true, nullptr);
}

bool PostTextNow(const QString& text, bool pasted) {
  CMessageQueue* queue = MessageQueue;
  if (queue == nullptr) return false;
  const std::wstring wide = text.toStdWString();
  const size_t size = (wide.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(std::malloc(size));
  if (copy == nullptr) return false;
  std::memcpy(copy, wide.c_str(), size);
  TTextEvent event{};
  event.type = msgText;
  event.text = copy;
  event.flags = pasted ? kPastedTextFlag : 0;
  event.ownership = kTextOwned;
  // A refused post frees the owned text itself.
  return queue->Post(nullptr, &event, true);
}

// A key or a text typed while the firmware starts.
struct THeldInput {
  bool isText;
  long code;
  QString text;
  bool pasted;
};

// The main thread's: whether input is held, and what is.
bool holding = false;
std::deque<THeldInput> held;
// Set by the firmware thread at its first pass, before the delivery reaches the main thread's
// event loop: a post from then on delivers what is held first.
std::atomic<bool> firmwareRan{false};

bool Hold(THeldInput input) {
  if (held.size() >= kMostHeldInputs) return false;
  held.push_back(std::move(input));
  return true;
}

// On the main thread, once the firmware's loop runs.
void DeliverHeld() {
  holding = false;
  while (!held.empty()) {
    const THeldInput input = std::move(held.front());
    held.pop_front();
    if (input.isText)
      PostTextNow(input.text, input.pasted);
    else
      PostKeyNow(input.code);
  }
}

// Whether input posted now is held; what is held goes first once the firmware has run.
bool Holding() {
  if (holding && firmwareRan.load()) DeliverHeld();
  return holding;
}

}  // namespace

bool ShellPostKey(long code) { return Holding() ? Hold({false, code, QString(), false}) : PostKeyNow(code); }

bool ShellPostText(const QString& text, bool pasted) {
  return Holding() ? Hold({true, 0, text, pasted}) : PostTextNow(text, pasted);
}

void ShellHoldInputUntilFirmwareRuns() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  holding = true;
  firmwareRan.store(false);
  // Run at the firmware's first pass, after its loop emptied the queue; the held input goes from
  // the main thread, whose posts wait for room in the ring while the firmware takes them.
  ShellOnFirmware(
      [app] {
        firmwareRan.store(true);
        QMetaObject::invokeMethod(app, Holding, Qt::QueuedConnection);
      },
      true);
}

void ShellDropHeldInput() {
  holding = false;
  held.clear();
}

// The evaluator polls the ON key's bit in its evaluation state and breaks; the CAS bridge watches
// the same bit while the engine computes and raises the engine's own interrupt.
void ShellInterruptComputation() { CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit); }

void ShellPressKey(long code) {
  if (code == K_On) ShellInterruptComputation();
  ShellSetKeyBit(code);
  ShellPostKey(code);
}
