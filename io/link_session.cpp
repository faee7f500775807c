/*
 * Turns two exchanged hellos into keys for each direction, then seals and opens packets with them.
 * Agree has to succeed first: it hashes both hellos into a transcript, mixes in two key agreements
 * and derives the direction keys from the result. Seal and Open then keep one counter each, and
 * one side's Seal must stay in step with the other side's Open. Pairing frames and sealed data
 * share the type byte and the CRC, and are told apart by the flags and the kind.
 */
#include "io/link_session.h"

#include <cstring>

#include "io/checksums.h"
#include "io/link_packet.h"

namespace {

constexpr size_t kCrcAt = 6, kKindAt = 8, kPadAt = 9, kVectorAt = 10, kCipherAt = 26;
constexpr size_t kVectorBytes = 16;
// The plaintext: seven zero bytes (where a sealed body keeps its acknowledgement request, here
// none), the sequence number, the packet.
constexpr size_t kZeroLead = 7, kSequenceBytes = 8, kPlainLead = kZeroLead + kSequenceBytes;
constexpr uint8_t kDataKind = 0;
constexpr uint32_t kCodeModulus = 1000000;
// The most Seal adds is the 26 bytes before the ciphertext, less than a block of padding, the MAC
// and the 15-byte lead. The next check keeps the largest object packet within the sealed cap once
// wrapped.
static_assert(kCipherAt + kAesBlockBytes + kLinkMacBytes + kPlainLead <= kSealOverheadBytes);
static_assert(kSealedPacketCap - kObjectPacketCap >= kSealOverheadBytes);

// Both labels serve as MAC keys by sizeof, so the terminating zero is part of the key, and the two
// peers need identical bytes for their results to match.
const uint8_t kTranscriptLabel[] = "Kelda link pairing 2";
const uint8_t kCommitLabel[] = "Kelda link commitment 2";
const char kCodeLabel[] = "code";

// A key of the master secret for the purpose named by the label.
void Derive(const uint8_t master[kLinkMacBytes], const char* label, uint8_t* out, size_t length) {
  uint8_t full[kLinkMacBytes];
  LinkMac(master, kLinkMacBytes, {{reinterpret_cast<const uint8_t*>(label), std::strlen(label)}}, full);
  std::memcpy(out, full, length);
}

// Least significant byte first: 258 is stored as 2, 1 and six zeros.
void PutSequence(uint8_t* out, uint64_t value) {
  for (size_t i = 0; i < kSequenceBytes; ++i) out[i] = uint8_t(value >> (8 * i));
}

uint64_t GetSequence(const uint8_t* in) {
  uint64_t value = 0;
  for (size_t i = kSequenceBytes; i-- > 0;) value = value << 8 | in[i];
  return value;
}

// The MAC of a sealed packet: every byte before the MAC but the CRC's two.
void PacketMac(const uint8_t* key, const uint8_t* bytes, size_t macAt, uint8_t* out) {
  LinkMac(key, kLinkMacBytes, {{bytes, kCrcAt}, {bytes + kKindAt, macAt - kKindAt}}, out);
}

void StoreCrc(std::vector<uint8_t>& packet) {
  const uint16_t crc = SealedPacketCrc(packet.data(), packet.size());
  packet[kCrcAt] = uint8_t(crc);
  packet[kCrcAt + 1] = uint8_t(crc >> 8);
}

bool CrcHolds(const uint8_t* bytes, size_t size) {
  return SealedPacketCrc(bytes, size) == uint16_t(bytes[kCrcAt] | bytes[kCrcAt + 1] << 8);
}

}  // namespace

size_t PairBodyBytes(uint8_t kind) {
  switch (kind) {
    case kPairHelloKind:
      return kPairHelloBytes;
    case kPairConfirmKind:
    case kPairConsentKind:
      return kPairProofBytes;
    case kPairCommitKind:
      return kPairCommitBytes;
    default:
      return 0;
  }
}

std::vector<uint8_t> MakePairFrame(uint8_t kind, const uint8_t* body, size_t length) {
  // The vector starts zeroed, which leaves the flags byte at the 0 that ReadPairFrame requires.
  // The count comes to length + 3, for the CRC and the kind.
  std::vector<uint8_t> frame(kPairFrameHeadBytes + length);
  frame[0] = kPacketSealed;
  WriteBigEndian32(frame.data() + 2, uint32_t(frame.size() - kPacketHeadBytes));
  frame[kKindAt] = kind;
  if (length > 0) std::memcpy(frame.data() + kPairFrameHeadBytes, body, length);
  StoreCrc(frame);
  return frame;
}

bool ReadPairFrame(const uint8_t* bytes, size_t size, uint8_t kind, std::vector<uint8_t>& body) {
  const size_t length = PairBodyBytes(kind);
  // The size is tested before any byte is read, so a short input is never indexed past its end. On
  // failure body keeps its old contents.
  if (length == 0 || size != kPairFrameHeadBytes + length || bytes[0] != kPacketSealed || bytes[1] != 0 ||
      ReadBigEndian32(bytes + 2) != size - kPacketHeadBytes || bytes[kKindAt] != kind || !CrcHolds(bytes, size))
    return false;
  body.assign(bytes + kPairFrameHeadBytes, bytes + size);
  return true;
}

// These bytes are also what the commitment and the transcript hash, so the field order has to
// match Read and be the same on both peers.
void TPairHello::Write(uint8_t out[kPairHelloBytes]) const {
  std::memcpy(out, lasting.data(), kLinkKeyBytes);
  std::memcpy(out + kLinkKeyBytes, fresh.data(), kLinkKeyBytes);
  std::memcpy(out + 2 * kLinkKeyBytes, nonce.data(), kPairNonceBytes);
}

TPairHello TPairHello::Read(const uint8_t* body) {
  TPairHello hello;
  std::memcpy(hello.lasting.data(), body, kLinkKeyBytes);
  std::memcpy(hello.fresh.data(), body + kLinkKeyBytes, kLinkKeyBytes);
  std::memcpy(hello.nonce.data(), body + 2 * kLinkKeyBytes, kPairNonceBytes);
  return hello;
}

bool NewPairOwn(const TLinkKeyPair& identity, TPairOwn& out) {
  out.identity = identity;
  return LinkNewKeyPair(out.fresh) && LinkRandom(out.nonce.data(), out.nonce.size());
}

void PairCommitment(const TPairHello& hello, uint8_t out[kPairCommitBytes]) {
  uint8_t bytes[kPairHelloBytes];
  hello.Write(bytes);
  LinkMac(kCommitLabel, sizeof kCommitLabel, {{bytes, sizeof bytes}}, out);
}

bool PairCommits(const TPairHello& hello, const uint8_t* commitment) {
  uint8_t expected[kPairCommitBytes];
  PairCommitment(hello, expected);
  return LinkSameBytes(expected, commitment, sizeof expected);
}

bool CLinkSession::Agree(const TPairOwn& own, const TPairHello& peer, bool opener) {
  // Cleared first, so a failed agreement leaves a session that refuses to seal, open or accept a
  // proof, even if an earlier one had succeeded.
  agreed = broken = false;
  TLinkKey lasting, momentary;
  if (!LinkAgree(own.identity.secret, peer.lasting, lasting) || !LinkAgree(own.fresh.secret, peer.fresh, momentary))
    return false;
  // Both sides hash the hellos in the same order: the opener's first.
  uint8_t hellos[2][kPairHelloBytes];
  own.Hello().Write(hellos[opener ? 0 : 1]);
  peer.Write(hellos[opener ? 1 : 0]);
  LinkMac(kTranscriptLabel, sizeof kTranscriptLabel, {{hellos[0], kPairHelloBytes}, {hellos[1], kPairHelloBytes}},
          transcript);
  uint8_t master[kLinkMacBytes];
  LinkMac(transcript, sizeof transcript, {{lasting.data(), lasting.size()}, {momentary.data(), momentary.size()}},
          master);
  // Keys belong to roles: the opener's send is the answerer's receive. Both sides derive the same
  // eight keys, and only the assignment here differs.
  TDirection& opened = opener ? send : receive;
  TDirection& answered = opener ? receive : send;
  Derive(master, "opener cipher", opened.cipher, sizeof opened.cipher);
  Derive(master, "opener mac", opened.mac, sizeof opened.mac);
  Derive(master, "opener confirm", opened.confirm, sizeof opened.confirm);
  Derive(master, "opener consent", opened.consent, sizeof opened.consent);
  Derive(master, "answerer cipher", answered.cipher, sizeof answered.cipher);
  Derive(master, "answerer mac", answered.mac, sizeof answered.mac);
  Derive(master, "answerer confirm", answered.confirm, sizeof answered.confirm);
  Derive(master, "answerer consent", answered.consent, sizeof answered.consent);
  // The code is drawn from the two hellos alone: what both users compare is what each side sent
  // and received, whatever secret a third party agreed with either.
  LinkMac(transcript, sizeof transcript, {{reinterpret_cast<const uint8_t*>(kCodeLabel), std::strlen(kCodeLabel)}},
          codeBytes);
  // New keys start new counters: the first packet sealed carries 1, which is taken + 1 on the
  // other side.
  sent = taken = 0;
  agreed = true;
  return true;
}

// Confirmation and consent are the same MAC under different keys, so neither passes for the other,
// and a side's own proof sent back to it does not match its receive keys.
void CLinkSession::Proof(const uint8_t key[kLinkMacBytes], uint8_t out[kPairProofBytes]) const {
  LinkMac(key, kLinkMacBytes, {{transcript, sizeof transcript}}, out);
}

bool CLinkSession::Proves(const uint8_t key[kLinkMacBytes], const uint8_t* proof) const {
  uint8_t expected[kPairProofBytes];
  Proof(key, expected);
  return agreed && LinkSameBytes(expected, proof, sizeof expected);
}

void CLinkSession::Confirmation(uint8_t out[kPairProofBytes]) const { Proof(send.confirm, out); }
bool CLinkSession::PeerConfirmed(const uint8_t* proof) const { return Proves(receive.confirm, proof); }
void CLinkSession::Consent(uint8_t out[kPairProofBytes]) const { Proof(send.consent, out); }
bool CLinkSession::PeerConsented(const uint8_t* proof) const { return Proves(receive.consent, proof); }

std::wstring CLinkSession::Code() const {
  // Leading zeros are kept: 4012345 leaves 12345, which splits into 12 and 345 and is shown as 012
  // 345.
  const uint32_t value = ReadLittleEndian32(codeBytes) % kCodeModulus;
  wchar_t text[8];
  const uint32_t high = value / 1000, low = value % 1000;
  const uint32_t digits[6] = {high / 100, high / 10 % 10, high % 10, low / 100, low / 10 % 10, low % 10};
  for (int i = 0; i < 3; ++i) text[i] = wchar_t(L'0' + digits[i]);
  text[3] = L' ';
  for (int i = 0; i < 3; ++i) text[4 + i] = wchar_t(L'0' + digits[3 + i]);
  text[7] = 0;
  return text;
}

// The order of steps matters: the body is encrypted in place, the MAC covers the ciphertext, and
// the CRC comes last because it covers the MAC too. Use out only when the result is true.
bool CLinkSession::Seal(const uint8_t* packet, size_t length, std::vector<uint8_t>& out) {
  if (!agreed) return false;
  const size_t plain = kPlainLead + length;
  // Rounds up to whole blocks: a 20-byte packet gives 35 plain bytes, 48 of ciphertext, a pad of
  // 13 and the MAC at 74. A keep-alive gives 15, 16 and a pad of 1.
  const size_t cipher = (plain + kAesBlockBytes - 1) / kAesBlockBytes * kAesBlockBytes;
  const size_t macAt = kCipherAt + cipher;
  out.assign(macAt + kLinkMacBytes, 0);
  out[0] = kPacketSealed;
  out[1] = kSealedEncrypted;
  WriteBigEndian32(out.data() + 2, uint32_t(out.size() - kPacketHeadBytes));
  out[kKindAt] = kDataKind;
  out[kPadAt] = uint8_t(cipher - plain);
  if (!LinkRandom(out.data() + kVectorAt, kVectorBytes)) return false;
  uint8_t* body = out.data() + kCipherAt;
  PutSequence(body + kZeroLead, ++sent);
  if (length > 0) std::memcpy(body + kPlainLead, packet, length);
  if (!Aes128CbcEncrypt(send.cipher, out.data() + kVectorAt, body, cipher, body)) return false;
  PacketMac(send.mac, out.data(), macAt, out.data() + macAt);
  StoreCrc(out);
  return true;
}

bool CLinkSession::Open(const uint8_t* bytes, size_t size, std::vector<uint8_t>& inner) {
  inner.clear();
  // The minimum size keeps the subtraction on the next line from wrapping.
  if (!agreed || broken || size < kCipherAt + kAesBlockBytes + kLinkMacBytes) return false;
  const size_t cipher = size - kCipherAt - kLinkMacBytes, macAt = kCipherAt + cipher;
  if (bytes[0] != kPacketSealed || bytes[1] != kSealedEncrypted ||
      ReadBigEndian32(bytes + 2) != size - kPacketHeadBytes || bytes[kKindAt] != kDataKind ||
      cipher % kAesBlockBytes != 0 || bytes[kPadAt] >= kAesBlockBytes || !CrcHolds(bytes, size))
    return false;
  uint8_t mac[kLinkMacBytes];
  // The MAC covers the pad count and the vector as well as the ciphertext, and is checked before
  // any of them is used to decrypt or cut the plaintext.
  PacketMac(receive.mac, bytes, macAt, mac);
  if (!LinkSameBytes(mac, bytes + macAt, kLinkMacBytes)) return false;
  std::vector<uint8_t> plain(cipher);
  if (!Aes128CbcDecrypt(receive.cipher, bytes + kVectorAt, bytes + kCipherAt, cipher, plain.data())) return false;
  const size_t pad = bytes[kPadAt];
  static constexpr uint8_t kZeros[kZeroLead] = {};
  // Keeps the two ends of inner from crossing: with 16 bytes of ciphertext a pad of 1 gives an
  // empty packet, and a pad of 2 is refused.
  if (cipher < kPlainLead + pad || std::memcmp(plain.data(), kZeros, kZeroLead) != 0) return false;
  const uint64_t sequence = GetSequence(plain.data() + kZeroLead);
  // Over a stream every packet comes once and in order: a number other than the next is a packet
  // left out, swapped or sent again on the way, and nothing after it is taken.
  if (sequence != taken + 1) {
    // With taken at 4 only 5 is accepted; 4 or 6 ends up here, and every later Open fails until
    // Agree runs again. The failures above change neither broken nor taken, so the next good
    // packet can still be opened.
    broken = true;
    return false;
  }
  taken = sequence;
  inner.assign(plain.begin() + long(kPlainLead), plain.end() - long(pad));
  return true;
}
