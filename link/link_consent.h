// The user's consent to a network peer not paired yet: the calculator is named in a question with
// the confirmation code that the peer's screen shows too (OK pairs and links, Cancel refuses),
// asked on the calculator thread one peer at a time; a question whose peer went is taken away.
#pragma once

#include <cstdint>
#include <string>

#include "io/tcp_link.h"

class CCalcPeerListener : public CIOPeerListener {
 public:
  // On the link's thread under the link manager's lock: queues the question (refuses at once
  // while no calculator runs).
  void IOPeerAsking(CIOObject *object, const TPeerQuestion &question) override;
  // On the link's thread under the lock: the request leaves the queue, or the question on the
  // screen is closed at the next pass of the main loop.
  void IOPeerWithdrawn(CIOObject *object, uint64_t request) override;
  // The running calculator's name (none while no calculator runs or it has none).
  bool IOOwnName(wchar_t *out, long units) override;
  // On the link's thread under the link manager's lock: queues the notice for the user.
  void IOPeerRefused(CIOObject *object, uint64_t peerId, const wchar_t *name) override;
};

// A peer waiting for the user's answer, or (refused) one whose user refused the link, of which
// the user is told.
struct TPeerRequest {
  CIOObjectTCPServer *link;
  uint64_t request;
  std::wstring name;
  std::wstring code;
  bool refused = false;
  // The peer's name or id was paired before with another key.
  bool otherKey = false;
};
