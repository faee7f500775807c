// A link message: one packet in transit, with a reference count. Received packets and the packets
// a sender posts are messages; every queue, transport and reader that keeps one holds a reference,
// and the last reference frees it, so a transport thread still writing a message never reads freed
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

struct TIOMessage {
  // Number of packet bytes.
  long size;
  uint8_t flags;
  // The packet bytes: inline after the record, or an external buffer.
  const uint8_t* data;
  // Held references; changed only under MessageCritical.
  long references = 1;
  // Bytes received or written so far (progress).
  long done = 0;
  // The id of the endpoint a received message came from.
  uint32_t sourceEndPoint = 0;
  // 1 for every message this system builds; 0 marks a replaceable one (a newer one of its type
  // replaces it in a send queue).
  uint8_t priority = 1;

  // A new message of size bytes held inline (uninitialised), one reference; null when out of
  // memory or size is negative.
  static TIOMessage* Create(long size);
  // A new message holding a copy of the bytes.
  static TIOMessage* Copy(const void* bytes, long size);
  // The first packet byte (the type), 0 for an empty message.
  uint8_t Type() const { return size > 0 && data != nullptr ? data[0] : 0; }
  // The bytes of a message this code created inline, for filling.
  uint8_t* Bytes() { return const_cast<uint8_t*>(data); }
  // Sets the no-progress flag for the packet types whose transfers show no progress bar (large
  // files, multi-command chunks and screens) and clears it for the others.
  void UpdateNoUI(uint8_t type);
  void AddReference();
  // Drops one reference; the last frees the message (and an owned external buffer).
  void Delete();
  long References() const;

  // Guards the reference counts of every message.
  static std::mutex MessageCritical;
};

// Message flags.
inline constexpr uint8_t kIOMessageInline = 0x01;
inline constexpr uint8_t kIOMessageOwnsData = 0x02;
inline constexpr uint8_t kIOMessageNoProgress = 0x08;
inline constexpr uint8_t kIOMessageBeingWritten = 0x10;

// Drops the reference held in message (null allowed) and clears it.
void ReleaseMessage(TIOMessage*& message);
