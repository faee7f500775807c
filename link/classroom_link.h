// What the classroom's packets share: remote control, exam configurations, polls and chat change
// what the user sees or may do, so they are taken only from a peer the user let in.
#pragma once

#include <cstdint>

class CIOEndPoint;

// The packet types that need a peer the user let in.
bool NeedsAcceptedPeer(uint8_t type);
// Whether the endpoint's peer was let in: over the network, a calculator this one linked to or
// whose request the user accepted; a cable's peer always. Under the link manager's lock.
bool FromAcceptedPeer(const CIOEndPoint *endPoint);
