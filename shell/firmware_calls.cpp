#include "shell/firmware_calls.h"

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "calc/calc.h"
#include "ui/windows/desktop.h"

namespace {

struct TTextRequest {
  std::mutex lock;
  std::condition_variable done;
  bool answered = false;
  QString text;
};

// The text a window gives of itself; the calculator does not publish a copy entry that takes the
// copy mode, so the mode is not used yet.
QString KeyTargetText() {
  CDesktop* desktop = Desktop;
  if (desktop == nullptr || desktop->keyTarget == nullptr) return QString();
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  desktop->keyTarget->DoGetTestSystemText(buffer, length, capacity, 0);
  QString text = buffer != nullptr ? QString::fromWCharArray(buffer, int(length)) : QString();
  std::free(buffer);
  return text;
}

void AnswerTextRequest(uintptr_t argument) {
  Calc->ClearPendingCallback();
  // The request is shared so that an answer after the caller gave up still has somewhere to go.
  auto* shared = reinterpret_cast<std::shared_ptr<TTextRequest>*>(argument);
  std::shared_ptr<TTextRequest> request = *shared;
  delete shared;
  QString text = KeyTargetText();
  std::lock_guard<std::mutex> guard(request->lock);
  request->text = text;
  request->answered = true;
  request->done.notify_all();
}

}  // namespace

QString ShellFocusedText(int, unsigned timeoutMs) {
  CCalc* calc = Calc;
  if (calc == nullptr) return QString();
  auto request = std::make_shared<TTextRequest>();
  calc->SetPendingCallback(AnswerTextRequest, reinterpret_cast<uintptr_t>(new std::shared_ptr<TTextRequest>(request)));
  std::unique_lock<std::mutex> guard(request->lock);
  request->done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return request->answered; });
  return request->text;
}
