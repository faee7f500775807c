/*
 * Answers memory queries from procfs and getrusage and storage queries from statvfs, turning a
 * failed query into 0. The getCurrent functions only forward to their GetFree counterparts.
 */
#include "runtime/memstat.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>

#include "runtime/shell_workfolder.h"

uint64_t GetFreeMemory() {
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return 0;
  unsigned long long size = 0, resident = 0;
  bool read = std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
  std::fclose(statm);
  long page = sysconf(_SC_PAGESIZE);
  // The second statm field counts pages: 2560 resident pages of 4096 bytes give 10485760.
  return read && page > 0 ? resident * uint64_t(page) : 0;
}

uint64_t getCurrentMemory() { return GetFreeMemory(); }

uint64_t getPeakMemory() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0) return 0;
  return uint64_t(usage.ru_maxrss) * 1024;
}

uint64_t FreeStorageOf(const char* folder) {
  struct statvfs volume {};
  if (!folder || !*folder || statvfs(folder, &volume) != 0) return 0;
  // Widened before multiplying, then scaled down: 1000 available blocks of 4096 bytes give 4000.
  return uint64_t(volume.f_bavail) * uint64_t(volume.f_frsize) / 1024;
}

uint64_t GetFreeStorage() { return FreeStorageOf(QFile::encodeName(ShellWorkFolder().workFolder).constData()); }

uint64_t getCurrentStorage() { return GetFreeStorage(); }
