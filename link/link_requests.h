// What a peer may ask of the calculator beyond storing an object: an object sent to it, the whole
// calculator, a restart or reset, a deletion, a new name. Those that read or change the whole
// calculator, delete or rename it, wait for the user's OK when the peer is on the network; a
// refusal changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "io/link_packet.h"
#include "runtime/resfile_types.h"

// The request for the whole calculator in its short form, the type byte alone.
inline constexpr uint8_t kWholeCalcRequest[1] = {kPacketBackup};
// The end of a whole-calculator transfer: the request's type with an empty body.
inline constexpr long kWholeCalcEndBytes = 6;
// Questions waiting for the user's answer at most; further requests are dropped.
inline constexpr size_t kApprovalCap = 8;
// Requests waiting for the user's OK from one peer at most: one peer never fills the queue.
inline constexpr size_t kApprovalsPerPeer = 2;

// A row of the table of requests by packet type.
struct TLinkRequest {
  uint8_t type;
  long headBytes;  // the request's bytes at least (shorter ones are dropped)
  // The question to ask first when the peer is on the network or the wireless link (0: none).
  TStringID (*question)(const uint8_t *bytes, long size);
  void (*run)(const uint8_t *bytes, long size, uint32_t source);
  // What the question is about, put in at its mark (null: the object named in the packet).
  std::wstring (*subject)(const uint8_t *bytes, long size) = nullptr;
  // Tells the peer of the user's refusal (null: the peer hears nothing).
  void (*refused)(const uint8_t *bytes, long size, uint32_t source) = nullptr;
};
// The text of a question: its mark (U+25C7) replaced by the subject.
std::wstring LinkQuestionText(const wchar_t *question, const std::wstring &subject);
// The classroom's rows (exam configurations, chat, polls; link/classroom_link.cpp): the row
// of the type, or null.
const TLinkRequest *ClassroomRequestOf(uint8_t type);

// Runs a system command (0 restart, 1 reset, 2 reset and restart, 3 the updater): false for
// others, nothing done.
bool DoResetCalc(long command);
