// The tuple packer: counting, packing and unpacking passes, the header and the empty markers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ui/gfx/tuplepack.h"

namespace {

// Packs the values in two passes as a producer would and returns the buffer (caller frees).
template <unsigned long N>
unsigned char* Pack(const std::vector<unsigned>& values, bool expose) {
  XferBitTuples<N> packer;
  packer.Tally(values.size());
  packer.exposeFlag = expose;
  unsigned char* buffer = reinterpret_cast<unsigned char*>(1);
  bool started = packer.StartPacking(&buffer);
  EXPECT_EQ(started, !values.empty());
  for (unsigned v : values) EXPECT_EQ(packer.Put(v), started);
  // The counted tuples fill the buffer exactly: one more is refused.
  EXPECT_FALSE(packer.Put(0));
  return buffer;
}

template <unsigned long N>
std::vector<unsigned> Unpack(const unsigned char* buffer) {
  XferBitTuples<N> reader(buffer);
  std::vector<unsigned> out;
  unsigned v;
  while (reader.Take(&v)) out.push_back(v);
  return out;
}

template <unsigned long N>
void ExpectRoundTrip(const std::vector<unsigned>& values, const std::vector<unsigned char>& bytes) {
  unsigned char* buffer = Pack<N>(values, false);
  ASSERT_NE(buffer, nullptr);
  std::vector<unsigned char> stored(buffer, buffer + 3 + XferBitTuples<N>::PackedSize(values.size()));
  EXPECT_EQ(stored, bytes);
  EXPECT_EQ(Unpack<N>(buffer), values);
  std::free(buffer);
}

}  // namespace

TEST(TuplePack, RoundTripsWithExactLayout) {
  // 24-bit tuples are red, green and blue bytes after the big-endian count.
  ExpectRoundTrip<24>({0x123456, 0xFFFFFF, 0x000001}, {0, 0, 3, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01});
  ExpectRoundTrip<16>({0xBEEF, 0x0102}, {0, 0, 2, 0xBE, 0xEF, 0x01, 0x02});
  // Four 2-bit tuples to a byte, the first in the highest bits; a partial last byte is padded
  // with zero bits.
  ExpectRoundTrip<2>({3, 0, 1, 2, 1}, {0, 0, 5, 0xC6, 0x40});
  ExpectRoundTrip<2>({1, 1, 1, 1, 2, 2, 2, 2}, {0, 0, 8, 0x55, 0xAA});
}

TEST(TuplePack, ValuesAreCutToTheTupleWidth) {
  unsigned char* buffer = Pack<2>({0xFFFFFFFD, 6}, false);
  EXPECT_EQ(Unpack<2>(buffer), (std::vector<unsigned>{1, 2}));
  std::free(buffer);
}

TEST(TuplePack, ReadsTheCountFromABigEndianHeader) {
  std::vector<unsigned char> data(3 + 3 * 0x012345, 0);
  data[0] = 0x01;
  data[1] = 0x23;
  data[2] = 0x45;
  XferBitTuples<24> reader(data.data());
  EXPECT_EQ(reader.count, 0x012345u);
  EXPECT_EQ(reader.cur, data.data() + 3);
  EXPECT_EQ(reader.mode, XferBitTuplesBase::kUnpacking);
}

TEST(TuplePack, EmptyCountHandsOutTheMarkerOrNull) {
  struct Case {
    bool expose;
    unsigned char* expected;
  };
  for (Case c : {Case{true, XferBitTuplesBase::kEmpty}, Case{false, nullptr}}) {
    SCOPED_TRACE(c.expose);
    unsigned char* buffer = Pack<24>({}, c.expose);
    EXPECT_EQ(buffer, c.expected);
    // Both read back as an empty set.
    EXPECT_TRUE(Unpack<24>(buffer).empty());
    XferBitTuples<24> reader(buffer);
    EXPECT_EQ(reader.count, 0u);
  }
}

TEST(TuplePack, CountBeyondTheHeaderIsRefused) {
  XferBitTuples<24> packer;
  packer.Tally(XferBitTuplesBase::kMaxCount + 1);
  unsigned char* buffer = reinterpret_cast<unsigned char*>(1);
  EXPECT_FALSE(packer.StartPacking(&buffer));
  EXPECT_EQ(buffer, nullptr);
  EXPECT_FALSE(packer.Put(1));
}

TEST(TuplePack, TransfersOutsideTheirPassAreRefused) {
  XferBitTuples<24> counting;
  EXPECT_FALSE(counting.Put(1));
  unsigned v = 7;
  EXPECT_FALSE(counting.Take(&v));
  unsigned char* buffer = Pack<24>({0xABCDEF}, false);
  XferBitTuples<24> reader(buffer);
  EXPECT_FALSE(reader.Put(1));
  EXPECT_TRUE(reader.Take(&v));
  EXPECT_EQ(v, 0xABCDEFu);
  EXPECT_FALSE(reader.Take(&v));
  EXPECT_EQ(v, 0xABCDEFu);
  std::free(buffer);
}

TEST(TuplePack, BaseStartPackingTakesTheCallersSize) {
  XferBitTuplesBase packer;
  packer.Tally(2);
  unsigned char* buffer = nullptr;
  ASSERT_TRUE(packer.StartPacking(5, &buffer));
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[2], 2);
  EXPECT_EQ(packer.cur, buffer + 3);
  EXPECT_EQ(packer.mode, XferBitTuplesBase::kPacking);
  std::free(buffer);
}
