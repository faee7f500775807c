// The public-key side of the link's security, over OpenSSL: X25519 key pairs and agreement,
// HMAC-SHA-256, the slow hash of passwords, random bytes and a comparison that takes the same time
// whatever the bytes.
// Ciphers and digests of the packets themselves are in io/checksums.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

inline constexpr size_t kLinkKeyBytes = 32;
inline constexpr size_t kLinkMacBytes = 32;
using TLinkKey = std::array<uint8_t, kLinkKeyBytes>;

struct TLinkKeyPair {
  TLinkKey secret{};
  TLinkKey shown{};  // the public half, sent to peers
};

// A fresh key pair; false when the random source or the library fails.
bool LinkNewKeyPair(TLinkKeyPair& out);
// The pair of a kept private key; false when the library refuses it.
bool LinkKeyPairOf(const TLinkKey& secret, TLinkKeyPair& out);
// The shared secret of the own private key and the peer's public key; false when the agreement
// fails or gives all zeros (a peer key of small order).
bool LinkAgree(const TLinkKey& secret, const TLinkKey& peerShown, TLinkKey& shared);
// HMAC-SHA-256 under the key of the byte ranges one after the other, into kLinkMacBytes at out.
struct TLinkBytes {
  const uint8_t* data;
  size_t length;
};
void LinkMac(const uint8_t* key, size_t keyLength, std::initializer_list<TLinkBytes> parts, uint8_t* out);
// The slow key derivation of a password (PBKDF2 with HMAC-SHA-256, kPasswordRounds rounds) under
// the salt, into kLinkMacBytes at out: what a stored password is kept as, never its text. False
// when the library fails.
inline constexpr int kPasswordRounds = 100000;
bool PasswordHash(const uint8_t* password, size_t length, const uint8_t* salt, size_t saltLength, uint8_t* out);
// Random bytes from the system's source; false when it fails.
bool LinkRandom(uint8_t* out, size_t length);
// Whether two byte ranges are equal, in a time that does not depend on where they differ.
bool LinkSameBytes(const uint8_t* a, const uint8_t* b, size_t length);
