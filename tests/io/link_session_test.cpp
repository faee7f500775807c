// The secured link's pairing and sealed packets on their own: both sides agree on the same keys
// and code, a sealed packet opens once and only unchanged, a failed one leaves the session
// working, and an endpoint with the link's keys takes nothing unsealed.
#include "io/link_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "io/io_manager.h"
#include "io/link_packet.h"

namespace {

struct CPairing {
  TPairOwn a, b;
  CLinkSession opener, answerer;
  CPairing() {
    TLinkKeyPair aKey, bKey;
    EXPECT_TRUE(LinkNewKeyPair(aKey) && LinkNewKeyPair(bKey));
    EXPECT_TRUE(NewPairOwn(aKey, a) && NewPairOwn(bKey, b));
    EXPECT_TRUE(opener.Agree(a, b.Hello(), true));
    EXPECT_TRUE(answerer.Agree(b, a.Hello(), false));
  }
};

std::vector<uint8_t> Chat(size_t length) {
  std::vector<uint8_t> packet = {kPacketChat, 1, 0, 0, 0, 0};
  WriteBigEndian32(packet.data() + 2, uint32_t(length));
  for (size_t i = 0; i < length; ++i) packet.push_back(uint8_t('a' + i % 26));
  return packet;
}

TEST(LinkSession, BothSidesAgreeOnProofsAndCodeAndAnotherKeyDoesNot) {
  CPairing pairing;
  uint8_t proof[kPairProofBytes];
  pairing.opener.Confirmation(proof);
  EXPECT_TRUE(pairing.answerer.PeerConfirmed(proof));
  EXPECT_FALSE(pairing.opener.PeerConfirmed(proof)) << "each side's proof is its own";
  pairing.answerer.Consent(proof);
  EXPECT_TRUE(pairing.opener.PeerConsented(proof));
  EXPECT_FALSE(pairing.opener.PeerConfirmed(proof)) << "a consent is no confirmation";
  EXPECT_EQ(pairing.opener.Code(), pairing.answerer.Code());
  EXPECT_EQ(pairing.opener.Code().size(), 7u);

  // Someone with the opener's public key but not its private one: its own secret in its place.
  TPairOwn thief = pairing.a;
  ASSERT_TRUE(LinkNewKeyPair(thief.identity));
  thief.identity.shown = pairing.a.identity.shown;
  CLinkSession forged;
  if (forged.Agree(thief, pairing.b.Hello(), true)) {
    forged.Confirmation(proof);
    EXPECT_FALSE(pairing.answerer.PeerConfirmed(proof)) << "a public key alone proves nothing";
  }
}

TEST(LinkSession, ASealedPacketOpensOnceUnchangedAndAFailureKeepsTheSession) {
  CPairing pairing;
  struct Case {
    size_t length;
  };
  std::vector<uint8_t> inner;
  for (const Case c : {Case{0}, Case{1}, Case{9}, Case{10}, Case{1000}}) {
    const std::vector<uint8_t> packet = Chat(c.length);
    std::vector<uint8_t> sealed;
    ASSERT_TRUE(pairing.opener.Seal(packet.data(), packet.size(), sealed));
    EXPECT_EQ(sealed[0], kPacketSealed);
    EXPECT_EQ(sealed[1], kSealedEncrypted);
    EXPECT_EQ(ReadBigEndian32(sealed.data() + 2) % 16, 4u) << "the sealed frame's shape";
    if (c.length >= 9) {
      EXPECT_EQ(std::search(sealed.begin(), sealed.end(), packet.begin() + 6, packet.end()), sealed.end())
          << "the payload does not show";
    }
    ASSERT_TRUE(pairing.answerer.Open(sealed.data(), sealed.size(), inner)) << c.length;
    EXPECT_EQ(inner, packet);
  }
  const std::vector<uint8_t> packet = Chat(50);
  std::vector<uint8_t> older, newer;
  ASSERT_TRUE(pairing.opener.Seal(packet.data(), packet.size(), older));
  ASSERT_TRUE(pairing.opener.Seal(packet.data(), packet.size(), newer));
  for (size_t at : {size_t(1), size_t(9), size_t(12), size_t(30), newer.size() - 1}) {
    std::vector<uint8_t> changed = newer;
    changed[at] ^= 0x40;
    EXPECT_FALSE(pairing.answerer.Open(changed.data(), changed.size(), inner)) << "byte " << at;
  }
  EXPECT_FALSE(pairing.opener.Open(newer.data(), newer.size(), inner)) << "the other direction's keys";
  EXPECT_FALSE(pairing.answerer.Broken()) << "a changed packet is dropped, the session kept";
  ASSERT_TRUE(pairing.answerer.Open(older.data(), older.size(), inner)) << "after failures the next one opens";
  EXPECT_TRUE(pairing.answerer.Open(newer.data(), newer.size(), inner));
}

// Over a stream nothing is left out, swapped or sent twice unseen: a packet whose number is not
// the next one breaks the session, and nothing opens after it.
TEST(LinkSession, APacketOutOfSequenceBreaksTheSession) {
  struct Case {
    const char* what;
    std::vector<int> order;  // the sealed packets 0, 1, 2, ... in the order they arrive
    size_t opened;           // how many open before the session breaks
  };
  const Case cases[] = {
      {"one left out", {0, 2, 3}, 1},
      {"two swapped", {1, 0, 2}, 0},
      {"one sent again", {0, 0, 1}, 1},
      {"in order", {0, 1, 2}, 3},
  };
  for (const Case& c : cases) {
    CPairing pairing;
    std::vector<std::vector<uint8_t>> sealed(4);
    const std::vector<uint8_t> packet = Chat(20);
    for (auto& s : sealed) ASSERT_TRUE(pairing.opener.Seal(packet.data(), packet.size(), s));
    size_t opened = 0;
    std::vector<uint8_t> inner;
    for (int i : c.order) {
      if (!pairing.answerer.Open(sealed[size_t(i)].data(), sealed[size_t(i)].size(), inner)) break;
      ++opened;
    }
    EXPECT_EQ(opened, c.opened) << c.what;
    EXPECT_EQ(pairing.answerer.Broken(), c.opened < c.order.size()) << c.what;
    if (pairing.answerer.Broken()) {
      EXPECT_FALSE(pairing.answerer.Open(sealed[3].data(), sealed[3].size(), inner)) << c.what << ": nothing after";
    }
  }
}

// Each hello is fixed before the other is seen: the commitment holds for the committed hello
// only, and the code depends on every part of both hellos.
TEST(LinkSession, TheCommitmentBindsTheHelloAndTheCodeTakesEveryPartOfBoth) {
  CPairing pairing;
  uint8_t commitment[kPairCommitBytes];
  PairCommitment(pairing.b.Hello(), commitment);
  EXPECT_TRUE(PairCommits(pairing.b.Hello(), commitment));
  TPairHello other = pairing.b.Hello();
  other.nonce[5] ^= 1;
  EXPECT_FALSE(PairCommits(other, commitment)) << "another nonce";
  other = pairing.b.Hello();
  other.fresh[0] ^= 1;
  EXPECT_FALSE(PairCommits(other, commitment)) << "another fresh key";
  uint8_t bytes[kPairHelloBytes];
  pairing.b.Hello().Write(bytes);
  const TPairHello read = TPairHello::Read(bytes);
  EXPECT_TRUE(read.lasting == pairing.b.identity.shown && read.fresh == pairing.b.fresh.shown &&
              read.nonce == pairing.b.nonce);

  // Another nonce on either side gives another code with the same keys.
  for (bool opener : {true, false}) {
    TPairOwn a = pairing.a, b = pairing.b;
    (opener ? a : b).nonce[0] ^= 0x80;
    CLinkSession first, second;
    ASSERT_TRUE(first.Agree(a, b.Hello(), true));
    ASSERT_TRUE(second.Agree(b, a.Hello(), false));
    EXPECT_EQ(first.Code(), second.Code());
    EXPECT_NE(first.Code(), pairing.opener.Code()) << (opener ? "the opener's nonce" : "the answerer's nonce");
  }
}

TEST(LinkSession, AnEndpointWithTheKeysTakesOnlyWhatOpens) {
  CPairing pairing;
  CIOManager manager;
  CIOEndPoint endPoint(&manager);
  endPoint.session = std::make_shared<CLinkSession>(pairing.answerer);
  const std::vector<uint8_t> plain = Chat(5);
  ASSERT_TRUE(endPoint.DataPresent(plain.data(), plain.size(), true));
  EXPECT_EQ(endPoint.ReceivedCount(), 0) << "a plain packet is dropped";
  std::vector<uint8_t> sealed, twice, ping;
  const uint8_t pingByte = kPacketPing;
  ASSERT_TRUE(pairing.opener.Seal(plain.data(), plain.size(), sealed));
  ASSERT_TRUE(pairing.opener.Seal(&pingByte, 1, ping));
  std::vector<uint8_t> stream = sealed;
  stream.insert(stream.end(), sealed.begin(), sealed.end());
  stream.insert(stream.end(), ping.begin(), ping.end());
  ASSERT_TRUE(endPoint.DataPresent(stream.data(), stream.size(), true));
  ASSERT_EQ(endPoint.ReceivedCount(), 1) << "the packet once; the copy breaks the session, and the ping after it waits";
  TIOMessage* first = endPoint.TakeReceived();
  EXPECT_EQ(std::vector<uint8_t>(first->data, first->data + first->size), plain);
  first->Delete();
  EXPECT_TRUE(endPoint.session->Broken());
}

}  // namespace
