/*
 * Turns bytes arriving in pieces of any size into whole messages. Feed loops over three states
 * tried in a fixed order: skipping a body, filling a message, collecting a head. StartPacket ends
 * the third and picks what follows. The state lives in the members, so a packet may span many
 * calls, and filling is not set while skip is above 0.
 */
#include "io/packet_assembly.h"

#include <algorithm>
#include <cstring>

void CPacketAssembler::Reset() {
  ReleaseMessage(filling);
  filled = 0;
  headCount = 0;
  headNeeded = kPacketHeadBytes;
  skip = 0;
}

void CPacketAssembler::StartPacket(const TDeliver& deliver) {
  const size_t have = headCount;
  // The head is cleared before any outcome, so the next byte read as a head starts a new packet;
  // the array keeps its bytes for the code below.
  headCount = 0;
  headNeeded = kPacketHeadBytes;
  if (have < kPacketHeadBytes) {  // a whole short form
    TIOMessage* message = TIOMessage::Copy(head, long(have));
    if (message != nullptr) deliver(message);
    return;
  }
  const uint32_t count = ReadBigEndian32(head + 2);
  if (count > PacketCountCap(head[0])) {
    skip = count;
    return;
  }
  TIOMessage* message = TIOMessage::Create(long(kPacketHeadBytes + count));
  if (message == nullptr) {
    skip = count;
    return;
  }
  std::memcpy(message->Bytes(), head, kPacketHeadBytes);
  // With no body there is nothing to wait for; left to Feed, the message would go out only when a
  // further byte came.
  if (count == 0) {
    deliver(message);
    return;
  }
  filling = message;
  filled = long(kPacketHeadBytes);
}

bool CPacketAssembler::DataPresent(const uint8_t* bytes, size_t count, bool shortForms, const TDeliver& deliver) {
  return DataPresent(bytes, count, shortForms ? kAssembleShortForms : 0u, deliver);
}

bool CPacketAssembler::DataPresent(const uint8_t* bytes, size_t count, unsigned flags, const TDeliver& deliver) {
  if (flags & kAssembleAbandonFirst) Reset();
  if ((flags & kAssembleOnlyIfFilling) && filling == nullptr && skip == 0) return true;
  const bool shortForms = (flags & kAssembleShortForms) != 0;
  if (!(flags & kAssembleOnePacket)) return Feed(bytes, count, shortForms, deliver, nullptr);
  bool completed = false;
  const TDeliver once = [&completed, &deliver](TIOMessage* message) {
    completed = true;
    deliver(message);
  };
  return Feed(bytes, count, shortForms, once, &completed);
}

bool CPacketAssembler::Feed(const uint8_t* bytes, size_t count, bool shortForms, const TDeliver& handOn,
                            const bool* completed) {
  while (count > 0) {
    if (completed != nullptr && *completed) {
      // The report's bytes after its packet are padding.
      headCount = 0;
      headNeeded = kPacketHeadBytes;
      return true;
    }
    if (skip > 0) {
      const size_t n = size_t(std::min<uint64_t>(skip, count));
      skip -= n;
      bytes += n;
      count -= n;
      // A skipped packet ends its report like a packet taken.
      if (skip == 0 && completed != nullptr) return true;
      continue;
    }
    if (filling != nullptr) {
      const size_t n = std::min<size_t>(size_t(filling->size - filled), count);
      std::memcpy(filling->Bytes() + filled, bytes, n);
      filled += long(n);
      bytes += n;
      count -= n;
      if (filled == filling->size) {
        TIOMessage* whole = filling;
        // The members are cleared before the hand-on, so a Reset made from within the callback
        // cannot release a message already passed on.
        filling = nullptr;
        filled = 0;
        handOn(whole);
      }
      continue;
    }
    if (headCount == 0) {
      if (!IsAcceptedPacketType(bytes[0])) {
        Reset();
        return false;
      }
      const size_t shortSize = ShortFormSize(bytes[0], shortForms);
      headNeeded = shortSize != 0 ? shortSize : kPacketHeadBytes;
    }
    const size_t n = std::min(headNeeded - headCount, count);
    std::memcpy(head + headCount, bytes, n);
    headCount += n;
    bytes += n;
    count -= n;
    // Two bytes can have the size of a short form yet begin a full head; collecting then goes on
    // to kPacketHeadBytes, keeping the bytes held.
    if (headCount == headNeeded && headNeeded < kPacketHeadBytes && headCount > 1 && ShortFormIsHead(head[0], head[1]))
      headNeeded = kPacketHeadBytes;
    if (headCount == headNeeded) StartPacket(handOn);
  }
  return true;
}
