#include "runtime/companion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <cerrno>
#include <climits>

#include "runtime/clock.h"

namespace {

constexpr uint32_t kCheckIntervalMs = 1000;

QString RuntimeFile(const char* name) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QString() : folder + QLatin1String(name);
}

bool TestDefaultLock(void*) { return CompanionLockHeld(CompanionLockPath()); }

bool IsSymbolicLink(const QByteArray& path) {
  struct stat entry {};
  return lstat(path.constData(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

long ReadAt(int fd, long offset, unsigned char* buffer, long count) {
  long done = 0;
  while (done < count) {
    ssize_t n = pread(fd, buffer + done, size_t(count - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += long(n);
  }
  return done;
}

long WriteAt(int fd, long offset, const unsigned char* buffer, long count) {
  long done = 0;
  while (done < count) {
    ssize_t n = pwrite(fd, buffer + done, size_t(count - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += long(n);
  }
  return done;
}

}  // namespace

QString CompanionLockPath() { return RuntimeFile("/ZQTR_e5ced4fc-2d0e-4dd1-81d5-0e536c080b52.lock"); }

QString CompanionDataPath() { return RuntimeFile("/ZQTR_e5ced4fc-2d0e-4dd1-81d5-0e536c080b53.lock"); }

bool CompanionCheck(TCompanionCheck& check, uint32_t now, bool (*test)(void* context), void* context) {
  if (now - check.lastCheck < kCheckIntervalMs) return check.lastAnswer;
  check.lastCheck = now;
  check.lastAnswer = test(context);
  return check.lastAnswer;
}

bool IsTethraOpen() {
  // Only the communication thread asks, so the remembered answer needs no lock.
  static TCompanionCheck check{0, false};
  return CompanionCheck(check, KeldaGetNow(), TestDefaultLock, nullptr);
}

bool CompanionLockHeld(const QString& lockPath) {
  if (lockPath.isEmpty() || IsSymbolicLink(QFile::encodeName(lockPath))) return false;
  QLockFile lock(lockPath);
  if (lock.tryLock(0)) {
    lock.unlock();
    return false;
  }
  return lock.error() == QLockFile::LockFailedError;
}

long CompanionFileAccess(const QString& path, bool write, long offset, void* buffer, long count) {
  if (path.isEmpty() || offset < 0 || count < 0 || count > LONG_MAX - offset || (count > 0 && !buffer)) return 0;
  // O_NONBLOCK keeps a named pipe put in the file's place from blocking the open.
  int flags = (write ? O_RDWR | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = open(QFile::encodeName(path).constData(), flags, 0600);
  if (fd < 0) return 0;
  long handled = 0;
  struct stat file {};
  if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    if (write) {
      handled = WriteAt(fd, offset, bytes, count);
    } else if (file.st_size >= offset) {
      long left = long(file.st_size - offset);
      handled = ReadAt(fd, offset, bytes, count < left ? count : left);
    }
  }
  close(fd);
  return handled;
}

long TethraToEmulatorFile(bool write, long offset, void* buffer, long count) {
  return CompanionFileAccess(CompanionDataPath(), write, offset, buffer, count);
}
