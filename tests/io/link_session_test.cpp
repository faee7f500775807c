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
  TLinkKeyPair a, aFresh, b, bFresh;
  CLinkSession opener, answerer;
  CPairing() {
    for (TLinkKeyPair* key : {&a, &aFresh, &b, &bFresh}) EXPECT_TRUE(LinkNewKeyPair(*key));
    EXPECT_TRUE(opener.Agree(a, aFresh, b.shown, bFresh.shown, true));
    EXPECT_TRUE(answerer.Agree(b, bFresh, a.shown, aFresh.shown, false));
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
  TLinkKeyPair thief;
  ASSERT_TRUE(LinkNewKeyPair(thief));
  thief.shown = pairing.a.shown;
  CLinkSession forged;
  if (forged.Agree(thief, pairing.aFresh, pairing.b.shown, pairing.bFresh.shown, true)) {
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
    EXPECT_FALSE(pairing.answerer.Open(sealed.data(), sealed.size(), inner)) << "a replay is refused";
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
  EXPECT_TRUE(pairing.answerer.Open(newer.data(), newer.size(), inner)) << "after failures the next one opens";
  EXPECT_FALSE(pairing.answerer.Open(older.data(), older.size(), inner)) << "an older one after it is refused";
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
  ASSERT_EQ(endPoint.ReceivedCount(), 2) << "the packet once, then the ping";
  TIOMessage* first = endPoint.TakeReceived();
  EXPECT_EQ(std::vector<uint8_t>(first->data, first->data + first->size), plain);
  first->Delete();
  TIOMessage* second = endPoint.TakeReceived();
  EXPECT_EQ(second->size, 1);
  second->Delete();
}

}  // namespace
