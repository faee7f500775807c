/*
 * Computes the link's checksums and digests, runs AES on whole blocks through OpenSSL, and carries
 * out a Diffie-Hellman exchange with LibTomMath. The CRC table and the modulus are built at
 * compile time, so nothing needs setting up first. The exchange has two steps:
 * DiffieHellman_GetAKey makes the state and the public value to send, and DiffieHellman_GotBKey
 * uses up that state with the peer's answer. The output buffers of both come from malloc and
 * belong to the caller, who releases them with free.
 */
#include "io/checksums.h"

#include <openssl/evp.h>
#include <tommath.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/platform_crc.h"

namespace {

constexpr std::array<uint16_t, 256> MakeCrc16Table() {
  std::array<uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t value = uint16_t(i << 8);
    // Each round shifts one bit out at the top and applies the polynomial if that bit was set. For
    // i = 1 the value 0x0100 reaches 0x8000 after seven shifts, and the eighth gives 0x1021.
    for (int bit = 0; bit < 8; ++bit) value = uint16_t((value & 0x8000) ? (value << 1) ^ 0x1021 : value << 1);
    table[i] = value;
  }
  return table;
}
constexpr std::array<uint16_t, 256> kCrc16Table = MakeCrc16Table();
static_assert(kCrc16Table[1] == 0x1021 && kCrc16Table[0xFF] == 0x1EF0);

// The 2048-bit MODP group of RFC 3526 (group 14), big-endian hexadecimal.
constexpr char kModulusHex[] =
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A08798E3404DD"
    "EF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7ED"
    "EE386BFB5A899FA5AE9F24117C4B1FE649286651ECE45B3DC2007CB8A163BF0598DA48361C55D39A69163FA8FD24CF5F"
    "83655D23DCA3AD961C62F356208552BB9ED529077096966D670C354E4ABC9804F1746C08CA18217C32905E462E36CE3B"
    "E39E772C180E86039B2783A2EC07A28FB5C55DF06F4C52C9DE2BCBF6955817183995497CEA956AE515D2261898FA0510"
    "15728E5A8AACAA68FFFFFFFFFFFFFFFF";
static_assert(sizeof kModulusHex - 1 == 2 * kDiffieHellmanBytes);

// Takes 0-9 and upper-case A-F only: 'C' gives 67 - 65 + 10 = 12.
constexpr uint8_t HexDigit(char c) { return uint8_t(c <= '9' ? c - '0' : c - 'A' + 10); }
constexpr std::array<uint8_t, kDiffieHellmanBytes> MakeModulus() {
  std::array<uint8_t, kDiffieHellmanBytes> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = uint8_t(HexDigit(kModulusHex[2 * i]) << 4 | HexDigit(kModulusHex[2 * i + 1]));
  return bytes;
}
constexpr std::array<uint8_t, kDiffieHellmanBytes> kModulus = MakeModulus();

constexpr mp_digit kGenerator = 2;
// Digits of the private exponent (the library's digits are 60 bits on this platform's build).
constexpr int kPrivateDigits = 520;

// Frees the context on every way out of the function, also when it could not be created, as the
// free call accepts null.
struct CCipherContext {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  ~CCipherContext() { EVP_CIPHER_CTX_free(context); }
};

bool Aes128Cbc(bool encrypt, const uint8_t key[16], const uint8_t iv[16], const uint8_t* in, size_t length,
               uint8_t* out) {
  // Without padding a partial block cannot be processed, so 20 bytes fail; the upper limit keeps
  // the cast to int below from overflowing.
  if (length % kAesBlockBytes != 0 || length > size_t(INT32_MAX)) return false;
  CCipherContext cipher;
  if (cipher.context == nullptr) return false;
  if (EVP_CipherInit_ex(cipher.context, EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) return false;
  // With padding on, encrypting 16 bytes would write 32, past a buffer of the input's size.
  EVP_CIPHER_CTX_set_padding(cipher.context, 0);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(cipher.context, out, &written, in, int(length)) != 1) return false;
  if (EVP_CipherFinal_ex(cipher.context, out + written, &last) != 1) return false;
  return size_t(written + last) == length;
}

// Big-endian bytes of value into a new malloc'ed buffer.
bool ToBytes(const mp_int* value, uint8_t** out, size_t* outLength) {
  *out = nullptr;
  *outLength = 0;
  // Leading zero bytes are left out, so a value whose top byte of 256 is 0 gives 255 bytes or
  // fewer; a reader must go by the length.
  const size_t size = mp_ubin_size(value);
  // malloc(0) may return null, which would look like a failure.
  auto* bytes = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
  if (bytes == nullptr) return false;
  size_t written = 0;
  if (mp_to_ubin(value, bytes, size, &written) != MP_OKAY) {
    std::free(bytes);
    return false;
  }
  *out = bytes;
  *outLength = written;
  return true;
}

}  // namespace

struct TDiffieHellman {
  mp_int p, g, a, A, B, shared;
  bool ready = false;
  // ready records whether the six numbers exist; the destructor may clear them only then.
  TDiffieHellman() { ready = mp_init_multi(&p, &g, &a, &A, &B, &shared, nullptr) == MP_OKAY; }
  ~TDiffieHellman() {
    if (ready) mp_clear_multi(&p, &g, &a, &A, &B, &shared, nullptr);
  }
  bool LoadGroup() {
    if (!ready || mp_from_ubin(&p, kModulus.data(), kModulus.size()) != MP_OKAY) return false;
    mp_set(&g, kGenerator);
    return true;
  }
};

uint16_t crc16Update(uint16_t crc, const void* data, size_t length) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr) return crc;
  // From crc 0 the byte 0x01 picks entry 1 and gives 0x1021. The result can be passed in again, so
  // data fed in pieces gives the same value as in one run.
  for (size_t i = 0; i < length; ++i) crc = uint16_t(crc << 8) ^ kCrc16Table[uint8_t(crc >> 8) ^ bytes[i]];
  return crc;
}

uint16_t crc16(const void* data, size_t length) { return crc16Update(0, data, length); }

uint8_t crc8Update(uint8_t crc, const void* data, size_t length) {
  return Crc8RegisterUpdate(static_cast<const unsigned char*>(data), length, crc);
}

uint8_t crc8(const void* data, size_t length) { return crc8Update(0, data, length); }

uint32_t crc32(const void* data, size_t length, uint32_t start) {
  return Crc32RegisterUpdate(static_cast<const unsigned char*>(data), length, start);
}

uint32_t crc32Update(uint32_t crc, const void* data, size_t length) { return crc32(data, length, crc); }

void sha256(const void* data, size_t length, uint8_t* out) {
  unsigned size = 0;
  EVP_Digest(data, length, out, &size, EVP_sha256(), nullptr);
}

bool Aes128CbcEncrypt(const uint8_t key[16], const uint8_t iv[16], const uint8_t* in, size_t length, uint8_t* out) {
  return Aes128Cbc(true, key, iv, in, length, out);
}

bool Aes128CbcDecrypt(const uint8_t key[16], const uint8_t iv[16], const uint8_t* in, size_t length, uint8_t* out) {
  return Aes128Cbc(false, key, iv, in, length, out);
}

const uint8_t* DiffieHellmanModulus() { return kModulus.data(); }

TDiffieHellman* DiffieHellman_GetAKey(uint8_t** out, size_t* outLength) {
  *out = nullptr;
  *outLength = 0;
  auto state = std::make_unique<TDiffieHellman>();
  if (!state->LoadGroup()) return nullptr;
  // An exponent of 0, 1 or 2 would give the public value 1, 2 or 4, so it is drawn again.
  do {
    if (mp_rand(&state->a, kPrivateDigits) != MP_OKAY) return nullptr;
  } while (mp_cmp_d(&state->a, 2) != MP_GT);
  if (mp_exptmod(&state->g, &state->a, &state->p, &state->A) != MP_OKAY) return nullptr;
  if (!ToBytes(&state->A, out, outLength)) return nullptr;
  // Until here a failure frees the state; now the caller owns it and must end it with
  // DiffieHellman_GotBKey or DiffieHellman_Free, not both.
  return state.release();
}

namespace {

// A peer value of 0, 1, p - 1 or beyond p pins the shared value to one a listener knows: only
// 1 < B < p - 1 is taken.
bool InOpenGroupRange(TDiffieHellman* state) {
  mp_int top;
  if (mp_init(&top) != MP_OKAY) return false;
  const bool below = mp_sub_d(&state->p, 1, &top) == MP_OKAY && mp_cmp(&state->B, &top) == MP_LT;
  mp_clear(&top);
  return below && mp_cmp_d(&state->B, 1) == MP_GT;
}

}  // namespace

bool DiffieHellman_GotBKey(TDiffieHellman* state, const uint8_t* peer, size_t peerLength, uint8_t** out,
                           size_t* outLength) {
  // The state is taken over first, so each return below frees it, a refusal included.
  std::unique_ptr<TDiffieHellman> owned(state);
  *out = nullptr;
  *outLength = 0;
  if (state == nullptr || peer == nullptr || peerLength == 0) return false;
  if (mp_from_ubin(&state->B, peer, peerLength) != MP_OKAY) return false;
  if (!InOpenGroupRange(state)) return false;
  if (mp_exptmod(&state->B, &state->a, &state->p, &state->shared) != MP_OKAY) return false;
  return ToBytes(&state->shared, out, outLength);
}

void DiffieHellman_Free(TDiffieHellman* state) { delete state; }
