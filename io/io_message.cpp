/*
 * Creates link messages and manages their lifetime by reference count. Create puts the record and
 * its bytes in one malloc block, so the last Delete calls the destructor by hand and frees that
 * block whole. The counts of all messages share one mutex.
 */
#include "io/io_message.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "io/link_packet.h"

std::mutex TIOMessage::MessageCritical;

TIOMessage* TIOMessage::Create(long size) {
  // Written as a subtraction so that the check cannot overflow itself; the sum passed to malloc
  // then cannot wrap to a small block.
  if (size < 0 || size_t(size) > SIZE_MAX - sizeof(TIOMessage)) return nullptr;
  void* memory = std::malloc(sizeof(TIOMessage) + size_t(size));
  if (memory == nullptr) return nullptr;
  auto* message = new (memory) TIOMessage{size, kIOMessageInline, nullptr};
  message->data = reinterpret_cast<const uint8_t*>(message + 1);
  return message;
}

TIOMessage* TIOMessage::Copy(const void* bytes, long size) {
  TIOMessage* message = Create(size);
  if (message != nullptr && size > 0) std::memcpy(message->Bytes(), bytes, size_t(size));
  return message;
}

void TIOMessage::UpdateNoUI(uint8_t type) {
  const bool quiet = type == kPacketLargeFile || type == kPacketMultiCommand || type == kPacketScreen;
  flags = quiet ? uint8_t(flags | kIOMessageNoProgress) : uint8_t(flags & ~kIOMessageNoProgress);
}

void TIOMessage::AddReference() {
  std::lock_guard<std::mutex> held(MessageCritical);
  ++references;
}

long TIOMessage::References() const {
  std::lock_guard<std::mutex> held(MessageCritical);
  return references;
}

void TIOMessage::Delete() {
  {
    std::lock_guard<std::mutex> held(MessageCritical);
    // Only the call that brings the count to 0 goes on, and it frees the message after the lock is
    // released.
    if (--references > 0) return;
  }
  if (!(flags & kIOMessageInline) && (flags & kIOMessageOwnsData)) std::free(const_cast<uint8_t*>(data));
  this->~TIOMessage();
  std::free(this);
}

void ReleaseMessage(TIOMessage*& message) {
  if (message != nullptr) message->Delete();
  message = nullptr;
}
