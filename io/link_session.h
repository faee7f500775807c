// The secured network link between two calculators: the pairing that opens every connection and
// the sealed packets that carry everything after it.
//
// Pairing. Each calculator has a lasting X25519 key pair (its identity) and makes a fresh pair and
// a random nonce for every connection; its hello carries the two public keys and the nonce. After
// the opening beacon the answering side sends a commitment to its hello (a hash of it), the opener
// its hello, and only then the answering side its hello, which must be the one committed to: each
// side's hello is fixed before it sees the other's, so no one can choose keys that give a code of
// its liking. Both agree on a master secret from the two fresh keys and the two lasting ones and
// prove that they hold it with a confirmation; only then is a user asked, with a six-digit code
// drawn from both hellos (both lasting keys, both fresh keys, both nonces) that both screens show,
// and each side tells the other of its user's OK with a consent. These frames are sealed packets
// (type 233) of their own kinds, flags 0. The transcript's label names the pairing's version (2):
// a peer of the first version, whose hello is shorter and comes unannounced, is refused at its
// first frame.
//
// Sealing. Every packet after the pairing travels as a sealed packet with the encryption flag:
// a pad count, a random initialisation vector, the AES-128-CBC ciphertext of seven zero bytes, a
// 64-bit sequence number and the packet, and an HMAC-SHA-256 of all the bytes before it (the
// CRC's two bytes taken as zero). Each direction has its own keys; a packet whose check fails, or
// is dropped; a packet whose sequence number is not exactly the one after the last one taken (one
// left out, swapped or sent again) breaks the session, and the connection ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/link_crypto.h"

// The kinds of the pairing frames (sealed packets, flags 0, taken without the data check).
inline constexpr uint8_t kPairHelloKind = 0x10;    // the lasting and the fresh public key, the nonce
inline constexpr uint8_t kPairConfirmKind = 0x11;  // the proof of the master secret
inline constexpr uint8_t kPairConsentKind = 0x12;  // the user's OK
inline constexpr uint8_t kPairCommitKind = 0x13;   // the answering side's commitment to its hello
inline constexpr size_t kPairNonceBytes = 32;
inline constexpr size_t kPairHelloBytes = 2 * kLinkKeyBytes + kPairNonceBytes;
inline constexpr size_t kPairProofBytes = kLinkMacBytes;
inline constexpr size_t kPairCommitBytes = kLinkMacBytes;
// A pairing frame's bytes at most: the sealed head (9) and the largest body.
inline constexpr size_t kPairFrameHeadBytes = 9;
inline constexpr size_t kPairFrameMaxBytes = kPairFrameHeadBytes + kPairHelloBytes;

// A pairing frame of the kind around the body.
std::vector<uint8_t> MakePairFrame(uint8_t kind, const uint8_t* body, size_t length);
// The body of a received pairing frame: false unless the bytes are exactly one sealed packet of
// the kind, flags 0, a good CRC and the kind's body length.
bool ReadPairFrame(const uint8_t* bytes, size_t size, uint8_t kind, std::vector<uint8_t>& body);
// The body length of a pairing frame of the kind (0 for another kind).
size_t PairBodyBytes(uint8_t kind);

// A hello as it travels, and the side's own keys and nonce behind it.
struct TPairHello {
  TLinkKey lasting{}, fresh{};
  std::array<uint8_t, kPairNonceBytes> nonce{};
  void Write(uint8_t out[kPairHelloBytes]) const;
  // From a hello frame's body of kPairHelloBytes.
  static TPairHello Read(const uint8_t* body);
};
struct TPairOwn {
  TLinkKeyPair identity, fresh;
  std::array<uint8_t, kPairNonceBytes> nonce{};
  TPairHello Hello() const { return {identity.shown, fresh.shown, nonce}; }
};
// The own side of a new pairing: the lasting pair, a fresh pair and a nonce; false when the random
// source fails.
bool NewPairOwn(const TLinkKeyPair& identity, TPairOwn& out);
// The commitment to a hello, and whether a received one is the commitment to the hello.
void PairCommitment(const TPairHello& hello, uint8_t out[kPairCommitBytes]);
bool PairCommits(const TPairHello& hello, const uint8_t* commitment);

// The bytes a sealed packet adds to the packet it carries at most.
inline constexpr size_t kSealOverheadBytes = 128;

class CLinkSession {
 public:
  // Agrees on the keys of a connection: the own keys and nonce, the peer's hello, and whether this
  // side opened the connection. False when an agreement fails.
  bool Agree(const TPairOwn& own, const TPairHello& peer, bool opener);
  // The proofs this side sends, and the checks of the peer's.
  void Confirmation(uint8_t out[kPairProofBytes]) const;
  bool PeerConfirmed(const uint8_t* proof) const;
  void Consent(uint8_t out[kPairProofBytes]) const;
  bool PeerConsented(const uint8_t* proof) const;
  // The six-digit confirmation code both users see, as "123 456".
  std::wstring Code() const;

  // The packet (any link packet, or none for a keep-alive) sealed for the peer, in out. Only the
  // connection's own thread seals.
  bool Seal(const uint8_t* packet, size_t length, std::vector<uint8_t>& out);
  // A received sealed packet opened: the packet it carries in inner (empty for a keep-alive).
  // False when the packet fails a check (the caller drops it) or its sequence number is not the
  // next one (the session is broken from then on, and the connection is to end).
  bool Open(const uint8_t* bytes, size_t size, std::vector<uint8_t>& inner);
  bool Broken() const { return broken; }

 private:
  // The transcript's MAC under one of the direction keys, and whether a proof is that MAC.
  void Proof(const uint8_t key[kLinkMacBytes], uint8_t out[kPairProofBytes]) const;
  bool Proves(const uint8_t key[kLinkMacBytes], const uint8_t* proof) const;
  struct TDirection {
    uint8_t cipher[16] = {};
    uint8_t mac[kLinkMacBytes] = {};
    uint8_t confirm[kLinkMacBytes] = {};
    uint8_t consent[kLinkMacBytes] = {};
  };
  TDirection send, receive;
  uint8_t transcript[kLinkMacBytes] = {};
  uint8_t codeBytes[kLinkMacBytes] = {};
  uint64_t sent = 0, taken = 0;
  bool agreed = false, broken = false;
};
