#include "shell/firmware_input.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "runtime/calc_services.h"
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

bool ShellPostKey(long code) {
  CMessageQueue* queue = MessageQueue;
  if (queue == nullptr) return false;
  TKeyEvent event{msgKey, code};
  return queue->Post(nullptr, &event, true, nullptr);
}

bool ShellPostText(const QString& text, bool pasted) {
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

// The evaluator polls the ON key's bit in its evaluation state and breaks; the CAS bridge watches
// the same bit while the engine computes and raises the engine's own interrupt.
void ShellInterruptComputation() { CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit); }

void ShellPressKey(long code) {
  if (code == K_On) ShellInterruptComputation();
  ShellSetKeyBit(code);
  ShellPostKey(code);
}
