// Objects over the link: one named-object packet each (type 247: the object's kind, the name
// length in bytes, a CRC-16, the name in 16-bit units and the object's data). Lists, matrices
// and home variables travel as memory images, notes in their disk form, programs as their source
// in 16-bit units with a terminator.
#pragma once

#include <cstdint>

#include "link/link.h"
#include "runtime/filestore_types.h"

struct TMultiBytePacket;

// Stores a received object; false when it was refused (a bad name, CRC, length or image, an
// object of another kind than its slot, a kind this calculator does not take over the link).
// While the running exam blocks the link the packet is dropped: true, nothing stored.
bool DoRecvFile(const TMultiBytePacket *packet);
// Whether a peer on the network is sent an object of the kind it asks for.
bool NetworkMayAskFor(TOType type);
// The warning that the peer speaks an incompatible version of the link protocol.
void ShowLinkIncompatible();
// The CRC-16 of a named-object packet with bytes 8 and 9 taken as zero: over 6 + count bytes, or
// over count bytes for version 1.
uint16_t FilePacketCrc(const TMultiBytePacket *packet);
