/*
 * Wraps the OpenSSL calls behind the link's keys, proofs and password hashes. Each side makes a
 * key pair, sends the public half and passes its own secret with the peer's public key to
 * LinkAgree, which gives both the same shared value. Most functions report failure through their
 * result; LinkMac has none and leaves zeros instead.
 */
#include "io/link_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace {

struct CKeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CContextFree {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using CKey = std::unique_ptr<EVP_PKEY, CKeyFree>;
using CContext = std::unique_ptr<EVP_PKEY_CTX, CContextFree>;

bool PublicOf(EVP_PKEY* key, TLinkKey& out) {
  size_t length = out.size();
  // length goes in as the room available and comes back as the bytes written, so a key of another
  // size is refused.
  return EVP_PKEY_get_raw_public_key(key, out.data(), &length) == 1 && length == out.size();
}

}  // namespace

bool LinkNewKeyPair(TLinkKeyPair& out) {
  TLinkKey secret;
  // Any 32 random bytes can serve as an X25519 private key, so nothing is drawn again.
  return LinkRandom(secret.data(), secret.size()) && LinkKeyPairOf(secret, out);
}

bool LinkKeyPairOf(const TLinkKey& secret, TLinkKeyPair& out) {
  CKey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, secret.data(), secret.size()));
  if (key == nullptr || !PublicOf(key.get(), out.shown)) return false;
  out.secret = secret;
  return true;
}

bool LinkAgree(const TLinkKey& secret, const TLinkKey& peerShown, TLinkKey& shared) {
  CKey own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, secret.data(), secret.size()));
  CKey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerShown.data(), peerShown.size()));
  if (own == nullptr || peer == nullptr) return false;
  CContext context(EVP_PKEY_CTX_new(own.get(), nullptr));
  size_t length = shared.size();
  // The order is fixed by OpenSSL: initialise, set the peer, then derive.
  if (context == nullptr || EVP_PKEY_derive_init(context.get()) != 1 ||
      EVP_PKEY_derive_set_peer(context.get(), peer.get()) != 1 ||
      EVP_PKEY_derive(context.get(), shared.data(), &length) != 1 || length != shared.size())
    return false;
  static constexpr TLinkKey kZero{};
  return !LinkSameBytes(shared.data(), kZero.data(), shared.size());
}

void LinkMac(const uint8_t* key, size_t keyLength, std::initializer_list<TLinkBytes> parts, uint8_t* out) {
  // Fetched once on first use and kept for the life of the process; the initialisation of a local
  // static is thread-safe.
  static EVP_MAC* const kHmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  // Cleared first so that the early return below also leaves zeros.
  std::memset(out, 0, kLinkMacBytes);
  EVP_MAC_CTX* context = kHmac != nullptr ? EVP_MAC_CTX_new(kHmac) : nullptr;
  if (context == nullptr) return;
  char digest[] = "SHA256";
  const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                   OSSL_PARAM_construct_end()};
  bool ok = EVP_MAC_init(context, key, keyLength, parameters) == 1;
  // The parts are joined without separators: "ab", "c" gives the same result as "a", "bc". Both
  // ends must therefore agree on how the bytes are laid out.
  for (const TLinkBytes& part : parts)
    ok = ok && (part.length == 0 || EVP_MAC_update(context, part.data, part.length) == 1);
  size_t written = 0;
  // A failure leaves zeros, which no peer's proof matches by chance.
  if (!ok || EVP_MAC_final(context, out, &written, kLinkMacBytes) != 1 || written != kLinkMacBytes)
    std::memset(out, 0, kLinkMacBytes);
  EVP_MAC_CTX_free(context);
}

bool PasswordHash(const uint8_t* password, size_t length, const uint8_t* salt, size_t saltLength, uint8_t* out) {
  // Stands in for an empty password, whose pointer may be null. The result depends on the salt and
  // the round count too, so changing kPasswordRounds makes stored hashes stop matching.
  static const uint8_t kNone = 0;
  return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(length > 0 ? password : &kNone), int(length), salt,
                           int(saltLength), kPasswordRounds, EVP_sha256(), int(kLinkMacBytes), out) == 1;
}

// RAND_bytes can report failure as 0 or -1, hence the test for exactly 1.
bool LinkRandom(uint8_t* out, size_t length) { return RAND_bytes(out, int(length)) == 1; }

bool LinkSameBytes(const uint8_t* a, const uint8_t* b, size_t length) { return CRYPTO_memcmp(a, b, length) == 0; }
