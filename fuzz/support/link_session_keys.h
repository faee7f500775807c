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
// The opener's side of the fixed pairing (its nonce all 0x5A) and the answerer's (0xA5).
inline TPairOwn FixedOwn(bool opener) {
  TPairOwn own;
  own.identity = FixedKey(opener ? 1 : 65);
  own.fresh = FixedKey(opener ? 33 : 97);
  own.nonce.fill(opener ? 0x5A : 0xA5);
  return own;
}

inline void FixedSessions(CLinkSession& opener, CLinkSession& answerer) {
  opener.Agree(FixedOwn(true), FixedOwn(false).Hello(), true);
  answerer.Agree(FixedOwn(false), FixedOwn(true).Hello(), false);
}

}  // namespace fuzz
