/*
 * Tells which packet types need an accepted peer, whether an endpoint has one, and which handler
 * runs an exam, chat or poll packet. ClassroomRequestOf returns the table entry of a type, or
 * null; the handlers adapt the receivers to one signature, and only the exam handler uses the
 * source.
 */
#include "link/classroom_link.h"

#include "link/chat.h"
#include "link/exam_packet.h"
#include "link/link_requests.h"
#include "link/poll.h"
#include "io/io_endpoint.h"
#include "io/io_manager.h"
#include "io/link_packet.h"

bool NeedsAcceptedPeer(uint8_t type) {
  // kPacketMultiCommand is listed here but has no entry in kClassroomRequests, so
  // ClassroomRequestOf returns null for it.
  return type == kPacketExamConfiguration || type == kPacketMultiCommand || type == kPacketChat || type == kPacketPoll;
}

bool FromAcceptedPeer(const CIOEndPoint *endPoint) {
  return endPoint != nullptr && endPoint->object != nullptr && endPoint->object->PeerAccepted(endPoint->id);
}

namespace {

void RunExamConfiguration(const uint8_t *bytes, long size, uint32_t source) {
  ReceivePTTPacket(bytes, size, LinkStarterOf(source));
}
void RunUserMessage(const uint8_t *bytes, long size, uint32_t) { ReceiveUserMessage(bytes, size); }
void RunPoll(const uint8_t *bytes, long size, uint32_t) { ReceivePoll(bytes, size); }

const TLinkRequest kClassroomRequests[] = {
    {kPacketExamConfiguration, long(kPacketHeadBytes), nullptr, RunExamConfiguration},
    {kPacketChat, long(kPacketHeadBytes), nullptr, RunUserMessage},
    {kPacketPoll, 10, nullptr, RunPoll},
};

}  // namespace

const TLinkRequest *ClassroomRequestOf(uint8_t type) {
  for (const TLinkRequest &request : kClassroomRequests)
    if (request.type == type) return &request;
  return nullptr;
}
