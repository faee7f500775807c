#include "shell/instance_lock.h"

#include <QDir>

CInstanceLock::CInstanceLock(const QString& fallbackFolder) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty()) folder = fallbackFolder;
  QDir().mkpath(folder);
  for (int n = 0; n < kInstances; ++n) {
    auto candidate = std::make_unique<QLockFile>(folder + QStringLiteral("/zq-kelda-%1.lock").arg(n));
    // A lock left by a crashed instance is stale once its process is gone.
    candidate->setStaleLockTime(0);
    if (candidate->tryLock(0)) {
      lock = std::move(candidate);
      number = n;
      return;
    }
  }
}

void CInstanceLock::Release() {
  if (lock) lock->unlock();
  lock.reset();
}
