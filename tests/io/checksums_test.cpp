/*
 * Checks the link's checksums, digest, cipher and key agreement against published values. The CRCs
 * are also computed in two parts, to show that a running value can be carried on. For the key
 * agreement the test plays the peer with OpenSSL's big numbers, so the two sides share no
 * arithmetic, and then offers peer values that must be refused.
 */
#include "io/checksums.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes two digits at a time, so "ba78" gives 0xBA and 0x78. A lone last digit is dropped, and
// text that is not hexadecimal makes stoul throw.
std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

TEST(LinkChecksums, CrcsGiveThePublishedCheckValuesAndContinue) {
  const char* check = "123456789";
  EXPECT_EQ(crc16(check, 9), 0x31C3);
  EXPECT_EQ(crc8(check, 9), 0xF4);
  // crc32 leaves the start value and the final inversion to the caller: all ones go in, and the
  // result is XORed with all ones.
  EXPECT_EQ(crc32(check, 9, 0xFFFFFFFF) ^ 0xFFFFFFFF, 0xCBF43926u);
  // Over no bytes a CRC is its start value: 0 for crc16, and whatever was passed in for crc32.
  EXPECT_EQ(crc16(check, 0), 0);
  EXPECT_EQ(crc32(check, 0, 0x1234), 0x1234u);
  EXPECT_EQ(crc16Update(crc16(check, 4), check + 4, 5), 0x31C3);
  EXPECT_EQ(crc8Update(crc8(check, 3), check + 3, 6), 0xF4);
  // When a CRC-32 is continued, the raw value of the first part is passed on and the inversion is
  // applied once, after the last part.
  EXPECT_EQ(crc32Update(crc32(check, 2, 0xFFFFFFFF), check + 2, 7) ^ 0xFFFFFFFF, 0xCBF43926u);
}

TEST(LinkChecksums, Sha256OfTheStandardsExamples) {
  const struct {
    std::string text, digest;
  } cases[] = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& c : cases) {
    uint8_t out[kSha256Bytes];
    sha256(c.text.data(), c.text.size(), out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + kSha256Bytes), Hex(c.digest)) << c.text;
  }
}

TEST(LinkChecksums, Aes128CbcBothWaysOnTheStandardsExample) {
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c"), iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b"
      "17ad2b417be66c3710");
  const auto cipher = Hex(
      "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b273bed6b8e3c1743b7116e69e222295163ff1caa1681fac"
      "09120eca307586e1a7");
  std::vector<uint8_t> out(plain.size());
  ASSERT_TRUE(Aes128CbcEncrypt(key.data(), iv.data(), plain.data(), plain.size(), out.data()));
  EXPECT_EQ(out, cipher);
  // CBC decryption needs the previous cipher block, so working in place requires keeping each
  // block before it is overwritten.
  ASSERT_TRUE(Aes128CbcDecrypt(key.data(), iv.data(), out.data(), out.size(), out.data())) << "in place";
  EXPECT_EQ(out, plain);
  // The functions add no padding, so a length that is not a multiple of 16 is refused.
  EXPECT_FALSE(Aes128CbcEncrypt(key.data(), iv.data(), plain.data(), 15, out.data())) << "not a whole block";
}

TEST(LinkChecksums, KeyAgreementUsesTheStandardGroupAndBothSidesAgree) {
  BIGNUM* p = BN_get_rfc3526_prime_2048(nullptr);
  std::vector<uint8_t> modulus(size_t(BN_num_bytes(p)));
  BN_bn2bin(p, modulus.data());
  EXPECT_EQ(modulus, std::vector<uint8_t>(DiffieHellmanModulus(), DiffieHellmanModulus() + kDiffieHellmanBytes));

  uint8_t* a = nullptr;
  size_t aLength = 0;
  TDiffieHellman* state = DiffieHellman_GetAKey(&a, &aLength);
  ASSERT_NE(state, nullptr);
  // The other side, computed by another library: b, B = g^b mod p and A^b mod p.
  BN_CTX* context = BN_CTX_new();
  BIGNUM *b = BN_new(), *g = BN_new(), *B = BN_new(), *A = BN_bin2bn(a, int(aLength), nullptr), *theirs = BN_new();
  BN_set_word(g, 2);
  ASSERT_EQ(BN_rand(b, 512, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY), 1);
  BN_mod_exp(B, g, b, p, context);
  // A^b and B^a are both g^(ab) mod p, so this value must equal the secret that the tested side
  // derives from B.
  BN_mod_exp(theirs, A, b, p, context);
  std::vector<uint8_t> bBytes(size_t(BN_num_bytes(B))), theirBytes(size_t(BN_num_bytes(theirs)));
  BN_bn2bin(B, bBytes.data());
  BN_bn2bin(theirs, theirBytes.data());
  EXPECT_GT(BN_cmp(A, g), 0);

  uint8_t* shared = nullptr;
  size_t sharedLength = 0;
  ASSERT_TRUE(DiffieHellman_GotBKey(state, bBytes.data(), bBytes.size(), &shared, &sharedLength));
  EXPECT_EQ(std::vector<uint8_t>(shared, shared + sharedLength), theirBytes);
  std::free(a);
  std::free(shared);

  // A new exchange is started for each attempt; no state is used again after GotBKey.
  TDiffieHellman* unused = DiffieHellman_GetAKey(&a, &aLength);
  EXPECT_FALSE(DiffieHellman_GotBKey(unused, nullptr, 0, &shared, &sharedLength)) << "no peer value";
  // shared still held the pointer freed above, so this shows that a refusal writes null through it
  // and leaves the caller nothing to free.
  EXPECT_EQ(shared, nullptr);
  std::free(a);

  // Values that fix the shared secret whatever the private key: 0, 1, p - 1, p and above.
  std::vector<uint8_t> pMinusOne(modulus), pAbove(modulus);
  // The modulus is an odd prime, so its last byte is at least 1 and the subtraction needs no
  // borrow.
  pMinusOne.back() -= 1;
  // A leading byte of 1 adds 2^2048, giving a value one byte longer than the modulus.
  pAbove.insert(pAbove.begin(), 1);
  const std::vector<std::vector<uint8_t>> pinned = {{0},     {1},    pMinusOne,
                                                    modulus, pAbove, std::vector<uint8_t>(300, 0xFF)};
  for (const auto& value : pinned) {
    TDiffieHellman* side = DiffieHellman_GetAKey(&a, &aLength);
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(DiffieHellman_GotBKey(side, value.data(), value.size(), &shared, &sharedLength))
        << value.size() << " bytes ending in " << int(value.back());
    EXPECT_EQ(shared, nullptr);
    std::free(a);
  }
  // 2 is the generator itself and the smallest value above the refused 0 and 1, so the range check
  // must not reach this far.
  const uint8_t two[] = {2};
  TDiffieHellman* side = DiffieHellman_GetAKey(&a, &aLength);
  EXPECT_TRUE(DiffieHellman_GotBKey(side, two, sizeof two, &shared, &sharedLength)) << "2 is in the group";
  std::free(shared);
  std::free(a);
  // Freeing a null state must do nothing.
  DiffieHellman_Free(nullptr);
  BN_free(p);
  BN_free(b);
  BN_free(g);
  BN_free(B);
  BN_free(A);
  BN_free(theirs);
  BN_CTX_free(context);
}

}  // namespace
