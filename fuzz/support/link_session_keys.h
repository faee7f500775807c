// The fixed keys of the link-session fuzz target and its seeds: two calculators that paired with
// known lasting and fresh keys, so that the seeds can hold packets that open.
#pragma once

#include "io/link_session.h"

namespace fuzz {

inline TLinkKeyPair FixedKey(uint8_t first) {
  TLinkKey secret;
  for (size_t i = 0; i < secret.size(); ++i) secret[i] = uint8_t(first + i);
  TLinkKeyPair pair;
  LinkKeyPairOf(secret, pair);
  return pair;
}

// The opener's and the answerer's sessions of the same pairing.
inline void FixedSessions(CLinkSession& opener, CLinkSession& answerer) {
  const TLinkKeyPair a = FixedKey(1), aFresh = FixedKey(33), b = FixedKey(65), bFresh = FixedKey(97);
  opener.Agree(a, aFresh, b.shown, bFresh.shown, true);
  answerer.Agree(b, bFresh, a.shown, aFresh.shown, false);
}

}  // namespace fuzz
