// A calculator on the harness joined to a fake link with two endpoints, and the two ways the link
// tests talk to it: bytes handed in as the link's thread would hand them, and the packets the
// calculator queued for a peer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "calc/core/calc.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/link_state.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"

namespace linkedcalc {

// Hands the bytes to the calculator from the endpoint, then runs what it queued for its loop: the
// command buffers and the received packets.
inline void Deliver(CCalc &calc, CIOEndPoint *endPoint, const std::vector<uint8_t> &bytes) {
  {
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    TIOMessage *message = TIOMessage::Copy(bytes.data(), long(bytes.size()));
    message->sourceEndPoint = endPoint->id;
    EXPECT_TRUE(Link->IOEvent(endPoint, message));
    message->Delete();
  }
  while (Link->DoMultiIn()) {
  }
  while (Link->IOEvent()) {
  }
}

// The packets waiting to go to the endpoint, taken off its queue.
inline std::vector<std::vector<uint8_t>> Sent(CIOEndPoint *endPoint) {
  std::vector<std::vector<uint8_t>> packets;
  std::lock_guard<CCriticalSection> held(IOManager().Lock());
  while (TIOMessage *m = endPoint->TakeFront()) {
    packets.emplace_back(m->data, m->data + m->size);
    endPoint->FinishFront(m);
  }
  return packets;
}

// The same packets, each inflated where it was compressed.
inline std::vector<std::vector<uint8_t>> SentInflated(CIOEndPoint *endPoint) {
  std::vector<std::vector<uint8_t>> packets = Sent(endPoint);
  for (std::vector<uint8_t> &bytes : packets) {
    const auto *packet = reinterpret_cast<const TMultiBytePacket *>(bytes.data());
    if (bytes.size() < 12 || !packet->IsCompressed()) continue;
    TMultiBytePacket *inflated = packet->Decompress(0, nullptr);
    if (inflated != nullptr) bytes.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
    std::free(inflated);
  }
  return packets;
}

// A calculator in a folder of its own with a link of the kind (a peer connected and let in) and
// two endpoints on it.
struct CLinkedCalc {
  explicit CLinkedCalc(long kind = kTcpLinkKind) : link(kind, true) {
    IOManager().AddObject(&link);
    first = IOManager().GetEndPoint(&link, 0);
    second = IOManager().GetEndPoint(&link, 0);
  }
  ~CLinkedCalc() { IOManager().MoveToSuspendedIfNeeded2(&link); }
  CLinkedCalc(const CLinkedCalc &) = delete;
  CLinkedCalc &operator=(const CLinkedCalc &) = delete;

  CCalcFolder folder;
  CCalcHarness firmware;
  CFakeLink link;
  CIOEndPoint *first = nullptr, *second = nullptr;
};

}  // namespace linkedcalc
