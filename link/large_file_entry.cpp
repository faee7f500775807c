/*
 * Checks a file on disk and queues it on each endpoint that takes broadcasts. IOSendLargeFile
 * tests the link block first, then the file, then queues; the sending itself is left to the
 * endpoints.
 */
#include "link/large_file_entry.h"

#include <cstdio>
#include <mutex>

#include "io/io_endpoint.h"
#include "io/io_manager.h"
#include "io/large_file.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "runtime/filestore_file.h"

// Rounds up, since a part chunk counts as one: 60001 bytes need 2 chunks.
static_assert((uint64_t(kLargeFileMaxSize) + kSentFileChunkBytes - 1) / kSentFileChunkBytes <= kLargeFileMaxChunks,
              "the largest file fits the header's chunk count");
static_assert(kSentFileChunkBytes <= 0xFFFF, "the chunk size fits the header's 16-bit field");

namespace {

// Whether the file can be sent whole: readable, not empty, not above the largest size.
bool Sendable(const wchar_t *path) {
  FILE *file = nullptr;
  if (!OpenFile(path, &file, false, false)) return false;
  const long size = GetFileSize(file);
  Fclose(file);
  // The test against 0 comes first, so a negative size is not cast to a huge unsigned one.
  return size > 0 && uint64_t(size) <= kLargeFileMaxSize;
}

bool QueueEverywhere(const wchar_t *path, const wchar_t *name, const wchar_t *shown) {
  constexpr uint8_t kFlags = kLargeFileInCalcFolder | kLargeFileProgressBox;
  const uint8_t version = Link->GetIoProtVersionNum();
  bool queued = false;
  std::lock_guard<CCriticalSection> held(IOManager().Lock());
  for (const uint32_t id : IOManager().EndPointIds()) {
    CIOEndPoint *endPoint = IOManager().FindEndPoint(id);
    if (endPoint == nullptr || endPoint->excludedFromBroadcast) continue;
    // The call stands left of the ||, so one success does not skip the remaining endpoints.
    queued = endPoint->QueueLargeFile(path, L"", name, shown, kSentFileChunkBytes, version, kFlags, nullptr) || queued;
  }
  return queued;
}

}  // namespace

bool IOSendLargeFile(const wchar_t *path, const wchar_t *name, const wchar_t *shown, bool interactive) {
  if (Link == nullptr || path == nullptr || name == nullptr || shown == nullptr) return false;
  const bool sent = !IOLinkBlocked() && Sendable(path) && QueueEverywhere(path, name, shown);
  // Success here means queued on at least one endpoint, not delivered.
  if (interactive) sent ? LinkSentPicture() : LinkWarning();
  return sent;
}
