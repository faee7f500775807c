// One lock file per running instance, so that several emulators never share a calculator folder:
// the first free lock of ten names the instance ("Kelda", then "Kelda_1" ...). The locks live in
// the user's runtime folder ($XDG_RUNTIME_DIR), else in the given fallback folder.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class CInstanceLock {
 public:
  static constexpr int kInstances = 10;

  // Takes the first free lock; Number() is -1 when all ten are held.
  explicit CInstanceLock(const QString& fallbackFolder);
  int Number() const { return number; }
  // Releases the lock (the destructor does too).
  void Release();

 private:
  std::unique_ptr<QLockFile> lock;
  int number = -1;
};
