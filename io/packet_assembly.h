// Cutting a received byte stream into packets: the head is collected (a few bytes at a time if
// need be), a message of the packet's size is filled, and each whole packet is handed on. A packet
// whose count is over its type's cap, or that cannot be allocated, is skipped byte-exactly, so the
// next packet is found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "io/io_message.h"
#include "io/link_packet.h"

// Flags of DataPresent.
// The one- and two-byte requests are allowed.
inline constexpr unsigned kAssembleShortForms = 0x1;
// The bytes end at a packet boundary: after the first packet completed the rest is dropped.
inline constexpr unsigned kAssembleOnePacket = 0x2;
// Bytes only continue a packet being filled; none start a packet.
inline constexpr unsigned kAssembleOnlyIfFilling = 0x4;
// The packet being filled (and any head bytes) is dropped first: the bytes start a new one.
inline constexpr unsigned kAssembleAbandonFirst = 0x8;

class CPacketAssembler {
 public:
  // Takes each whole packet (the reference passes to it).
  using TDeliver = std::function<void(TIOMessage*)>;

  CPacketAssembler() = default;
  CPacketAssembler(const CPacketAssembler&) = delete;
  CPacketAssembler& operator=(const CPacketAssembler&) = delete;
  ~CPacketAssembler() { Reset(); }

  // Feeds bytes; shortForms tells whether the transport allows the one- and two-byte requests.
  // False when a packet starts with a byte outside the accepted types: the bytes after it in this
  // call are dropped and the assembly starts afresh.
  bool DataPresent(const uint8_t* bytes, size_t count, bool shortForms, const TDeliver& deliver);
  // The same with the flags below: a transport that carries packets in reports says where a report
  // may end a packet and where one starts.
  bool DataPresent(const uint8_t* bytes, size_t count, unsigned flags, const TDeliver& deliver);
  // Drops a packet in progress and any head bytes.
  void Reset();
  // Bytes still to be skipped of an oversized packet, and head bytes held.
  uint64_t SkipCount() const { return skip; }
  size_t HeadCount() const { return headCount; }
  // Bytes received of the packet being filled, and its size (0 when none is).
  long Done() const { return filling != nullptr ? filled : 0; }
  long Filling() const { return filling != nullptr ? filling->size : 0; }

 private:
  // Cuts the bytes into packets; with completed given, stops once it is set (one packet a call).
  bool Feed(const uint8_t* bytes, size_t count, bool shortForms, const TDeliver& handOn, const bool* completed);
  // Handles a complete head: a short form is delivered, a packet started or skipped.
  void StartPacket(const TDeliver& deliver);

  uint8_t head[kPacketHeadBytes] = {};
  size_t headCount = 0;
  size_t headNeeded = kPacketHeadBytes;
  TIOMessage* filling = nullptr;
  long filled = 0;
  uint64_t skip = 0;
};
