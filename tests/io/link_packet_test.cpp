/*
 * Checks the byte layout of link packets and how a byte stream is cut back into them. The first
 * tests build packets by hand, then compress, inflate, seal and verify them, with damaged or
 * oversized input answered by null. The assembly tests feed a CPacketAssembler pieces of a stream
 * and collect the messages it hands out; its state between calls is an unfinished head or packet,
 * or a number of bytes still to skip. Sizes claimed by the input are held to a cap per type
 * throughout.
 */
#include "io/link_packet.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "io/checksums.h"
#include "io/packet_assembly.h"

namespace {

// The packets are released with free, so a unique_ptr needs this in place of its usual delete.
struct CFree {
  void operator()(void* p) const { std::free(p); }
};
using CPacket = std::unique_ptr<TMultiBytePacket, CFree>;

CPacket MakePacket(uint8_t type, uint8_t version, const std::vector<uint8_t>& payload) {
  CPacket packet(TMultiBytePacket::GetMemoryFor(type, uint32_t(payload.size()), 0, nullptr, version));
  // Skipped for an empty payload, whose data pointer may be null.
  if (!payload.empty()) std::memcpy(packet->Bytes() + kPacketHeadBytes, payload.data(), payload.size());
  return packet;
}

std::vector<uint8_t> BytesOf(const TMultiBytePacket* packet) {
  return std::vector<uint8_t>(packet->Bytes(), packet->Bytes() + packet->TotalSize());
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes) {
  // compressBound gives the largest size the result can have, so compress2 cannot run out of room;
  // the vector is then cut to the real length.
  std::vector<uint8_t> out(compressBound(uLong(bytes.size())));
  uLongf length = out.size();
  EXPECT_EQ(compress2(out.data(), &length, bytes.data(), uLong(bytes.size()), 1), Z_OK);
  out.resize(length);
  return out;
}

// A sealed packet: kind byte, then the body; sealed unless told otherwise.
std::vector<uint8_t> Sealed(uint8_t flags, const std::vector<uint8_t>& body, bool seal = true) {
  // Nine bytes precede the body: kind, flags, four of count and three more. The count is written
  // before Seal, so that the packet is sealed in its final state.
  std::vector<uint8_t> bytes = {kPacketSealed, flags, 0, 0, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), body.begin(), body.end());
  WriteBigEndian32(bytes.data() + 2, uint32_t(bytes.size() - kPacketHeadBytes));
  if (seal) reinterpret_cast<TIOPacket*>(bytes.data())->Seal();
  return bytes;
}

// Only a view of the vector's bytes. A temporary vector lives to the end of the full expression,
// which is just long enough for a call made directly on the result.
const TIOPacket* AsSealed(const std::vector<uint8_t>& bytes) {
  return reinterpret_cast<const TIOPacket*>(bytes.data());
}

TEST(LinkPacket, CompressionStartsAt128BytesAndVersion2AndRoundTrips) {
  EXPECT_EQ(MakePacket(kPacketFile, 3, std::vector<uint8_t>(127, 0))->Compress(), 127u) << "never below 128";
  // 4000 zeros would shrink very well, so the version alone keeps them as they are.
  EXPECT_EQ(MakePacket(kPacketFile, 1, std::vector<uint8_t>(4000, 0))->Compress(), 4000u) << "version 1";
  std::vector<uint8_t> noise(200);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 7919 >> 3 ^ i * 31);
  EXPECT_EQ(MakePacket(kPacketFile, 3, noise)->Compress(), 200u) << "kept only when smaller";

  for (uint8_t type : {kPacketFile, kPacketLargeFile}) {
    std::vector<uint8_t> payload(128, 0);
    payload[0] = 5;  // the large file's sub-command
    CPacket packet = MakePacket(type, 3, payload);
    const std::vector<uint8_t> original = BytesOf(packet.get());
    const uint32_t count = packet->Compress();
    ASSERT_LT(count, 124u);
    EXPECT_TRUE(packet->IsCompressed());
    if (type == kPacketFile) {
      // 78 01 opens a zlib stream of the fastest level. It follows the six-byte head and the four
      // bytes of original size.
      EXPECT_EQ(packet->Bytes()[10], 0x78);
      EXPECT_EQ(packet->Bytes()[11], 0x01);
      EXPECT_EQ(ReadLittleEndian32(packet->Bytes() + 6), 128u);
    } else {
      // A large file packet keeps its sub-command in front with the top bit set, 0x05 becoming
      // 0x85, so the original size moves one byte on to offset 7.
      EXPECT_EQ(packet->Bytes()[6], 0x85);
      EXPECT_EQ(ReadLittleEndian32(packet->Bytes() + 7), 128u);
    }
    const uint8_t room[3] = {1, 2, 3};
    // The result points past the room, at the packet itself. The memory starts three bytes
    // earlier, and that is the address free must get.
    uint8_t* inflated = reinterpret_cast<uint8_t*>(packet->Decompress(sizeof room, room));
    ASSERT_NE(inflated, nullptr);
    EXPECT_EQ(std::memcmp(inflated - 3, room, 3), 0) << "the room is copied in front";
    EXPECT_EQ(std::vector<uint8_t>(inflated, inflated + original.size()), original);
    std::free(inflated - 3);
  }
}

TEST(LinkPacket, InflationIsBoundedByTheDeclaredSizeAndTheTypesCap) {
  const std::vector<uint8_t> zeros(5000, 0);
  const std::vector<uint8_t> stream = Deflate(zeros);
  struct {
    uint8_t type;
    uint32_t declared;
    bool inflates;
  } cases[] = {
      {kPacketFile, 5000, true},
      {kPacketFile, 6000, true},   // a shorter stream: the count is what was inflated
      {kPacketFile, 4999, false},  // the stream runs longer than declared
      {kPacketChat, kOtherPacketCap + 1, false},
      {kPacketRequestFile, 5000, false},  // over a request's cap
  };
  for (const auto& c : cases) {
    // The payload is the declared size in little-endian order, then the stream. The same stream of
    // 5000 zeros serves every case, so only the type and the declared size decide.
    std::vector<uint8_t> payload(4);
    WriteLittleEndian32(payload.data(), c.declared);
    payload.insert(payload.end(), stream.begin(), stream.end());
    CPacket packet = MakePacket(c.type, 2, payload);
    TMultiBytePacket* inflated = packet->Decompress(0, nullptr);
    EXPECT_EQ(inflated != nullptr, c.inflates) << c.declared;
    if (inflated != nullptr) {
      EXPECT_EQ(inflated->Count(), 5000u);
    }
    std::free(inflated);
  }
  // 0x88 0x13 declares 5000 bytes and 78 01 is a good stream header, but the low bits of the next
  // 0xFF name a block type that deflate reserves, so inflation fails.
  std::vector<uint8_t> broken = {0x88, 0x13, 0, 0, 0x78, 0x01, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(MakePacket(kPacketFile, 2, broken)->Decompress(0, nullptr), nullptr) << "a bad stream";
  EXPECT_EQ(MakePacket(kPacketFile, 1, {0x88, 0x13, 0, 0, 0x78, 0x01, 3, 0})->Decompress(0, nullptr), nullptr)
      << "version 1 never compresses";
}

TEST(LinkPacket, SealedPacketsAreCheckedAndTheirBodiesInflated) {
  // The body starts at offset 9, so the 7 lands at offset 12, where the acknowledgement request is
  // read.
  std::vector<uint8_t> plain = Sealed(0, {0, 0, 0, 7, 0, 0, 0, 'x'});
  EXPECT_EQ(AsSealed(plain)->CheckCrcDecryptDecompress(), AsSealed(plain)) << "returned unchanged, in place";
  EXPECT_EQ(AsSealed(plain)->AcknowledgementRequest(), 7u);
  EXPECT_EQ(AsSealed(Sealed(0, {}))->AcknowledgementRequest(), 0u) << "too short to ask";

  std::vector<uint8_t> bad = plain;
  bad[6] ^= 1;
  std::vector<uint8_t> encrypted20 = Sealed(kSealedEncrypted, std::vector<uint8_t>(17, 0));
  std::vector<uint8_t> encrypted = Sealed(kSealedEncrypted, std::vector<uint8_t>(49, 0));
  // Four bytes cannot hold the five that stand before the stream in a compressed body. The packet
  // after it has all five, but its first is 1 where 0 is required.
  std::vector<uint8_t> shortCompressed = Sealed(kSealedCompressed, {0, 0, 0, 0});
  std::vector<uint8_t> marked = Sealed(kSealedCompressed, {1, 0, 0, 0, 0, 0x78, 0x01, 3, 0});
  std::vector<uint8_t> tooShort = Sealed(0, {});
  tooShort.pop_back();
  // The count is made to fit the eight bytes left, so the packet is consistent in length and still
  // too small for a sealed one.
  WriteBigEndian32(tooShort.data() + 2, 2);
  for (const auto* rejected : {&bad, &encrypted20, &encrypted, &shortCompressed, &marked, &tooShort})
    EXPECT_EQ(AsSealed(*rejected)->CheckCrcDecryptDecompress(), nullptr);

  std::vector<uint8_t> body = {5, 6, 7, 8, 9, 10, 11};
  // One zero byte and four more precede the stream. The values of those four do not keep the body
  // from inflating.
  std::vector<uint8_t> compressedBody = {0, 0xAA, 0xBB, 0xCC, 0xDD};
  const std::vector<uint8_t> stream = Deflate(body);
  compressedBody.insert(compressedBody.end(), stream.begin(), stream.end());
  std::vector<uint8_t> compressed = Sealed(kSealedCompressed, compressedBody);
  const TIOPacket* inflated = AsSealed(compressed)->CheckCrcDecryptDecompress();
  ASSERT_NE(inflated, nullptr);
  // An inflated packet is new memory that the caller frees, while an unchanged one comes back as
  // the same pointer and must not be freed. Comparing the pointers tells which it is.
  ASSERT_NE(inflated, AsSealed(compressed));
  // The count takes in the three bytes between head and body: 7 + 3 = 10.
  EXPECT_EQ(inflated->Count(), body.size() + 3);
  EXPECT_EQ(inflated->version, 0);
  EXPECT_EQ(std::vector<uint8_t>(inflated->Bytes() + 9, inflated->Bytes() + inflated->TotalSize()), body);
  std::free(const_cast<TIOPacket*>(inflated));

  std::vector<uint8_t> bomb = {0, 0, 0, 0, 0};
  const std::vector<uint8_t> bombStream = Deflate(std::vector<uint8_t>(2 * kOtherPacketCap, 0));
  bomb.insert(bomb.end(), bombStream.begin(), bombStream.end());
  EXPECT_EQ(AsSealed(Sealed(kSealedCompressed, bomb))->CheckCrcDecryptDecompress(), nullptr)
      << "inflation stops at the cap";
}

TEST(LinkPacket, AnAcknowledgementCarriesItsRequestTwiceAndVerifies) {
  uint8_t ack[kAcknowledgementBytes];
  TIOPacket::MakeAcknowledgement(0x12345678, ack);
  EXPECT_EQ(ack[0], kPacketSealed);
  EXPECT_EQ(ReadBigEndian32(ack + 2), 22u);
  EXPECT_EQ(ReadLittleEndian32(ack + 16), 0x12345678u);
  EXPECT_EQ(ReadLittleEndian32(ack + 24), 0x12345678u);
  EXPECT_EQ(ReadLittleEndian32(ack + 20), 0u);
  auto* packet = reinterpret_cast<const TIOPacket*>(ack);
  EXPECT_EQ(packet->CheckCrcDecryptDecompress(), packet);
  // The number sits at offsets 16 and 24, away from offset 12 where a request is read. An
  // acknowledgement therefore never calls for another, and two peers cannot answer each other
  // without end.
  EXPECT_EQ(packet->AcknowledgementRequest(), 0u) << "an acknowledgement asks for none";
}

struct CAssembly {
  CPacketAssembler assembler;
  std::vector<std::vector<uint8_t>> packets;
  // The default piece is larger than any input, so everything goes in with one call. The result is
  // false if any piece was refused.
  bool Feed(const std::vector<uint8_t>& bytes, bool shortForms, size_t piece = SIZE_MAX) {
    bool ok = true;
    // The call stands before "&& ok" in the expression, so later pieces are still fed after a
    // refusal.
    for (size_t at = 0; at < bytes.size(); at += piece)
      ok = assembler.DataPresent(bytes.data() + at, std::min(piece, bytes.size() - at), shortForms,
                                 [this](TIOMessage* m) {
                                   // The message belongs to the receiver, which copies the bytes
                                   // and then deletes it.
                                   packets.emplace_back(m->data, m->data + m->size);
                                   m->Delete();
                                 }) &&
           ok;
    return ok;
  }
};

TEST(PacketAssembly, PiecesOfAnySizeGiveOneMessageAndTwoPacketsGiveTwo) {
  const std::vector<uint8_t> file = {kPacketFile, 3, 0, 0, 0, 5, 1, 2, 3, 4, 5};
  // Pieces of 1 and 2 bytes split the head itself; pieces of 7 end one byte into the payload.
  for (size_t piece : {1, 2, 7}) {
    CAssembly a;
    EXPECT_TRUE(a.Feed(file, false, piece));
    ASSERT_EQ(a.packets.size(), 1u) << piece;
    EXPECT_EQ(a.packets[0], file);
  }
  CAssembly both;
  std::vector<uint8_t> two = file;
  // A count of 0 makes the packet complete with its head, without waiting for more bytes.
  const std::vector<uint8_t> empty = {kPacketCalculatorName, 3, 0, 0, 0, 0};
  two.insert(two.end(), empty.begin(), empty.end());
  EXPECT_TRUE(both.Feed(two, false));
  ASSERT_EQ(both.packets.size(), 2u);
  EXPECT_EQ(both.packets[1], empty);
}

TEST(PacketAssembly, ShortFormsOnlyWhereAllowedAndPingAlways) {
  CAssembly allowed;
  EXPECT_TRUE(allowed.Feed({0xFA, 0xFC, 0x05, 0xFF}, true));
  const std::vector<std::vector<uint8_t>> expected = {{0xFA}, {0xFC, 0x05}, {0xFF}};
  EXPECT_EQ(allowed.packets, expected);

  CAssembly refused;
  EXPECT_TRUE(refused.Feed({0xFA, 0xFC, 0x05}, false));
  EXPECT_TRUE(refused.packets.empty());
  EXPECT_EQ(refused.assembler.HeadCount(), 3u) << "FA starts a 6-byte head";
  CAssembly ping;
  EXPECT_TRUE(ping.Feed({0xFF}, false));
  EXPECT_EQ(ping.packets.size(), 1u);
}

// A screen request is two bytes, type and mode; a screen answer starts with the type and the
// protocol version and is a whole packet, read whole where short forms are on too, up to 1 MiB.
TEST(PacketAssembly, ScreenAnswersAreWholePacketsBesideTwoByteRequests) {
  std::vector<uint8_t> answer = {kPacketScreen, 2, 0, 0, 0, 0, 0xAB, 0xCD, 8};
  // 20009 bytes in all, so the count written below is 20003.
  answer.resize(9 + 20000, 0x5A);
  WriteBigEndian32(answer.data() + 2, uint32_t(answer.size() - 6));
  std::vector<uint8_t> stream = {kPacketScreen, 8};
  stream.insert(stream.end(), answer.begin(), answer.end());
  stream.insert(stream.end(), {kPacketScreen, 23});
  for (bool shortForms : {true, false}) {
    CAssembly a;
    // Without short forms the two-byte requests would be read as the start of a head, so only the
    // answer is fed.
    EXPECT_TRUE(a.Feed(shortForms ? stream : answer, shortForms));
    const std::vector<std::vector<uint8_t>> expected =
        shortForms ? std::vector<std::vector<uint8_t>>{{kPacketScreen, 8}, answer, {kPacketScreen, 23}}
                   : std::vector<std::vector<uint8_t>>{answer};
    EXPECT_EQ(a.packets, expected) << shortForms;
  }
}

TEST(PacketAssembly, AForeignTypeByteIsRefusedAndLeavesNoHead) {
  CAssembly a;
  EXPECT_TRUE(a.Feed({kPacketFile, 3, 0}, false));
  EXPECT_TRUE(a.Feed({0x10, 0xFF}, false)) << "inside a head the byte is part of the head";
  CAssembly b;
  // The 0xFF after the foreign byte would be a complete ping by itself, yet the rest of the call's
  // input goes with the refusal.
  EXPECT_FALSE(b.Feed({0x10, 0xFF}, true));
  EXPECT_EQ(b.assembler.HeadCount(), 0u);
  EXPECT_TRUE(b.packets.empty()) << "the bytes after it are dropped";
}

TEST(PacketAssembly, AnOversizedPacketIsSkippedByteExactlyAndTheNextFound) {
  CAssembly a;
  EXPECT_TRUE(a.Feed({kPacketFile, 3, 0x80, 0, 0, 0}, false));
  EXPECT_EQ(a.assembler.SkipCount(), 0x80000000u);
  const std::vector<uint8_t> chunk(1 << 20, 0xEE);
  // 2048 pieces of 1 MiB are exactly the 0x80000000 bytes declared. One byte too many or too few
  // skipped, and the version packet that follows would not be found.
  for (int i = 0; i < 2048; ++i) ASSERT_TRUE(a.Feed(chunk, false));
  EXPECT_EQ(a.assembler.SkipCount(), 0u);
  EXPECT_TRUE(a.packets.empty());
  EXPECT_TRUE(a.Feed({kPacketVersion, 1, 0, 0, 0, 1, 3}, false));
  ASSERT_EQ(a.packets.size(), 1u);
  EXPECT_EQ(a.packets[0][0], kPacketVersion);

  CAssembly request;
  // The count 0x1001 is 4097, one over the cap for requests, so even a slight excess is skipped
  // whole.
  EXPECT_TRUE(request.Feed({kPacketRequestFile, 3, 0, 0, 0x10, 1}, false));
  EXPECT_EQ(request.assembler.SkipCount(), kRequestPacketCap + 1) << "a request over 4 KiB";
}

}  // namespace
