/*
 * Passes closures to the firmware thread through one locked list. Queuing a job arms the
 * calculator's pending callback, which takes the whole list and runs it in order, so several
 * requests can share one callback. Jobs kept while no calculator is published stay listed until
 * publishing one arms the callback.
 */
#include "shell/firmware_calls.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "calc/host/shell_host.h"

namespace {

std::mutex JobsLock;
std::vector<std::function<void()>> Jobs;
std::atomic<CCalc*> Published{nullptr};

void RunJobs(uintptr_t) {
  // Cleared before the list is taken: a job queued after the swap arms the callback again, and
  // clearing later could erase that and strand the job.
  if (CCalc* calc = HostCalc()) HostClearPendingCallback(calc, RunJobs);
  std::vector<std::function<void()>> taken;
  {
    std::lock_guard<std::mutex> guard(JobsLock);
    taken.swap(Jobs);
  }
  // Run outside the lock, so that a job can queue another without deadlocking on the mutex.
  for (const std::function<void()>& job : taken) job();
}

struct TTextRequest {
  std::mutex lock;
  std::condition_variable done;
  bool answered = false;
  QString text;
};

}  // namespace

CCalc* ShellCalc() { return Published.load(std::memory_order_acquire); }

void ShellPublishCalc(CCalc* calc) {
  bool waiting = false;
  {
    // Under the jobs' lock, so that a job kept for the start is either seen here or finds the
    // calculator published.
    std::lock_guard<std::mutex> guard(JobsLock);
    Published.store(calc, std::memory_order_release);
    waiting = !Jobs.empty();
  }
  if (calc != nullptr && waiting) HostSetPendingCallback(calc, RunJobs, 0);
}

bool ShellOnFirmware(std::function<void()> job, bool keepUntilStarted) {
  CCalc* calc = nullptr;
  {
    std::lock_guard<std::mutex> guard(JobsLock);
    calc = ShellCalc();
    if (calc == nullptr && !keepUntilStarted) return false;
    Jobs.push_back(std::move(job));
  }
  // False although the job stays listed: ShellPublishCalc arms the callback for it.
  if (calc == nullptr) return false;
  HostSetPendingCallback(calc, RunJobs, 0);
  return true;
}

void ShellDropFirmwareJobs() {
  std::lock_guard<std::mutex> guard(JobsLock);
  Jobs.clear();
}

QString ShellFocusedText(int copyMode, unsigned timeoutMs) {
  // Shared, so that an answer after the caller gave up still has somewhere to go.
  auto request = std::make_shared<TTextRequest>();
  const bool queued = ShellOnFirmware([request, copyMode] {
    CCalc* calc = HostCalc();
    wchar_t* buffer = calc != nullptr ? HostCurrentText(calc, copyMode) : nullptr;
    QString text = buffer != nullptr ? QString::fromWCharArray(buffer) : QString();
    std::free(buffer);
    std::lock_guard<std::mutex> guard(request->lock);
    request->text = text;
    request->answered = true;
    request->done.notify_all();
  });
  if (!queued) return QString();
  std::unique_lock<std::mutex> guard(request->lock);
  // The predicate catches an answer given before the wait begins; after a timeout the text is
  // still empty, as the job fills it under this lock.
  request->done.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return request->answered; });
  return request->text;
}
