// The link's checksums and ciphers: CRC-16/XMODEM for packets, the CRC-8 and CRC-32 of the
// runtime under their link names, SHA-256, AES-128-CBC and the two halves of a Diffie-Hellman key
// agreement on the 2048-bit MODP group. Plain functions on caller buffers.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16/XMODEM: polynomial 0x1021, start 0, most significant bit first, no final XOR.
uint16_t crc16(const void* data, size_t length);
uint16_t crc16Update(uint16_t crc, const void* data, size_t length);
// CRC-8: polynomial 0x07, start 0, no reflection, no final XOR.
uint8_t crc8(const void* data, size_t length);
uint8_t crc8Update(uint8_t crc, const void* data, size_t length);
// Reflected CRC-32 (0xEDB88320) from start, not inverted at either end.
uint32_t crc32(const void* data, size_t length, uint32_t start);
uint32_t crc32Update(uint32_t crc, const void* data, size_t length);

// SHA-256 of the bytes into 32 bytes at out.
inline constexpr size_t kSha256Bytes = 32;
void sha256(const void* data, size_t length, uint8_t* out);

// AES-128 in CBC mode without padding: length is a multiple of 16; out may equal in. False when
// the length is not a whole number of blocks or the cipher fails.
inline constexpr size_t kAesBlockBytes = 16;
bool Aes128CbcEncrypt(const uint8_t key[16], const uint8_t iv[16], const uint8_t* in, size_t length, uint8_t* out);
bool Aes128CbcDecrypt(const uint8_t key[16], const uint8_t iv[16], const uint8_t* in, size_t length, uint8_t* out);

// One side of a key agreement: p (RFC 3526 group 14), g = 2, the private a and the public A.
struct TDiffieHellman;
inline constexpr size_t kDiffieHellmanBytes = 256;
// The modulus in big-endian bytes.
const uint8_t* DiffieHellmanModulus();
// A new state; out receives a malloc'ed buffer with A in big-endian bytes (outLength its size).
// Null when the big-integer library fails.
TDiffieHellman* DiffieHellman_GetAKey(uint8_t** out, size_t* outLength);
// The shared value B^a mod p for the peer's B into a new malloc'ed buffer; frees the state.
// False (out null) when B is empty or the library fails.
bool DiffieHellman_GotBKey(TDiffieHellman* state, const uint8_t* peer, size_t peerLength, uint8_t** out,
                           size_t* outLength);
void DiffieHellman_Free(TDiffieHellman* state);
