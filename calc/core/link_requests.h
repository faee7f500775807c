// What a peer may ask of the calculator beyond storing an object: an object sent to it, the whole
// calculator, a restart or reset, a deletion, a new name. Those that read or change the whole
// calculator, or delete, wait for the user's OK when the peer is on the network; a refusal
// changes nothing.
#pragma once

#include <cstdint>

#include "io/link_packet.h"

// The request for the whole calculator in its short form, the type byte alone.
inline constexpr uint8_t kWholeCalcRequest[1] = {kPacketBackup};
// The end of a whole-calculator transfer: the request's type with an empty body.
inline constexpr long kWholeCalcEndBytes = 6;
// Questions waiting for the user's answer at most; further requests are dropped.
inline constexpr size_t kApprovalCap = 8;

// Runs a system command (0 restart, 1 reset, 2 reset and restart, 3 the updater): false for
// others, nothing done.
bool DoResetCalc(long command);
