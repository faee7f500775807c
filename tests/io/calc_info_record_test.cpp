// The information record: written from its fields and read back to them, the bytes on the wire
// those of the calculators before; a peer's record on its endpoint: kept from an information
// answer, naming the peer, and telling whether another record names the same calculator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "io/calc_info_record.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "tests/support/known_calc_info.h"

namespace {

TEST(CalcInfoRecord, AKnownAnswerReadsToItsFieldsAndIsWrittenBackByteForByte) {
  ASSERT_TRUE(IsCalcInfo(knowninfo::kAnswer, kCalcInfoBytes));
  const TCalcInfoFields fields = ReadCalcInfo(knowninfo::kAnswer);
  EXPECT_EQ(fields.protocol, 3);
  // The name ends at its first 0, or at the end of the array when all its units are used, so the
  // search is bounded by the array.
  const uint16_t* nameEnd = std::find(std::begin(fields.name), std::end(fields.name), 0);
  EXPECT_EQ(std::u16string(std::begin(fields.name), nameEnd), u"Bench 7\u00e9\u4e2d");
  EXPECT_EQ(fields.version, 0x3111520170302001ull);
  EXPECT_EQ(fields.build, 13011u);
  // The text is compared over its full 16 bytes because it is all zeros here and would read as
  // empty. The identification has 15 characters and a closing 0, so it can be read as a string.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields.text), sizeof fields.text), std::string(16, '\0'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields.identification)), "0123456789ABCDE");
  uint8_t written[kCalcInfoBytes];
  WriteCalcInfo(fields, written);
  // The buffer starts uninitialised, so equality over the whole length also shows that the writer
  // sets each byte, padding included.
  EXPECT_EQ(std::vector<uint8_t>(written, written + kCalcInfoBytes),
            std::vector<uint8_t>(knowninfo::kAnswer, knowninfo::kAnswer + kCalcInfoBytes));
}

TEST(CalcInfoRecord, FieldsThatFillTheirPlacesComeBackAsTheyWere) {
  TCalcInfoFields full;
  full.protocol = 0xFF;
  // The units run 0xFF01, then wrap to 0x0002, 0x0103 and so on. None is 0 and the two bytes of
  // each differ, so a swapped byte order or an early stop would show.
  for (long i = 0; i < TCalcInfoLayout::kNameUnits; ++i) full.name[i] = uint16_t(0xFF01 + i * 0x0101);
  full.version = 0xFEDCBA9876543210ull;
  full.build = 0xA1B2C3D4u;
  for (long i = 0; i < TCalcInfoLayout::kTextBytes; ++i) {
    full.text[i] = uint8_t(0x80 + i);
    // No byte of either field is 0, so neither has a terminator and both must be copied by length,
    // not as strings.
    full.identification[i] = uint8_t(0xF0 + i);
  }
  uint8_t bytes[kCalcInfoBytes];
  WriteCalcInfo(full, bytes);
  ASSERT_TRUE(IsCalcInfo(bytes, kCalcInfoBytes));
  EXPECT_EQ(bytes[TCalcInfoLayout::kNameOffset], 0x01) << "units little-endian";
  EXPECT_EQ(bytes[TCalcInfoLayout::kVersionOffset], 0x10) << "the version word little-endian";
  // The highest byte of 0xA1B2C3D4 comes last, at offset 3.
  EXPECT_EQ(bytes[TCalcInfoLayout::kBuildOffset + 3], 0xA1) << "the build little-endian";
  const TCalcInfoFields back = ReadCalcInfo(bytes);
  EXPECT_EQ(back.protocol, full.protocol);
  EXPECT_EQ(std::memcmp(back.name, full.name, sizeof full.name), 0);
  EXPECT_EQ(back.version, full.version);
  EXPECT_EQ(back.build, full.build);
  EXPECT_EQ(std::memcmp(back.text, full.text, sizeof full.text), 0);
  EXPECT_EQ(std::memcmp(back.identification, full.identification, sizeof full.identification), 0);
}

TEST(CalcInfoRecord, OnlyAWholeRecordOfItsTypeAndCountIsARecord) {
  std::vector<uint8_t> record(knowninfo::kAnswer, knowninfo::kAnswer + kCalcInfoBytes);
  EXPECT_TRUE(IsCalcInfo(record.data(), long(record.size())));
  EXPECT_FALSE(IsCalcInfo(nullptr, kCalcInfoBytes));
  EXPECT_FALSE(IsCalcInfo(record.data(), kCalcInfoBytes - 1)) << "short";
  record.push_back(0);
  EXPECT_FALSE(IsCalcInfo(record.data(), long(record.size()))) << "long";
  record.pop_back();
  // Byte 0 is the packet type. Bytes 2 to 5 hold the count, big-endian, so the change at 5 alters
  // its low end and the one at 2 its high end.
  const struct {
    size_t at;
    uint8_t value;
  } damages[] = {{0, kPacketInformation - 1}, {5, 0x6D}, {2, 1}};
  for (const auto& d : damages) {
    std::vector<uint8_t> damaged = record;
    damaged[d.at] = d.value;
    EXPECT_FALSE(IsCalcInfo(damaged.data(), long(damaged.size()))) << "byte " << d.at;
  }
}

// Builds the bytes of an information answer as a peer would send them. The count leaves out the
// packet head. The caller must keep the name within its 32 units, as nothing here checks the
// length.
std::vector<uint8_t> Answer(const wchar_t* name, const char* identification) {
  std::vector<uint8_t> bytes(kCalcInfoBytes, 0);
  bytes[0] = kPacketInformation;
  WriteBigEndian32(bytes.data() + 2, uint32_t(kCalcInfoBytes - kPacketHeadBytes));
  // Units start at byte 6 and take two bytes each. The low byte alone is written and the high one
  // stays 0, so names must use characters below 0x100.
  for (long i = 0; name[i] != 0; ++i) bytes[size_t(6 + 2 * i)] = uint8_t(name[i]);
  // strncpy fills the rest of the 16 bytes with zeros, and adds no terminator when the
  // identification takes all of them.
  std::strncpy(reinterpret_cast<char*>(bytes.data() + TCalcInfoExtended::kIdentificationOffset), identification, 16);
  return bytes;
}

TEST(CalcInfoRecord, AnInformationAnswerIsKeptAsTheEndPointsRecordAndNamesThePeer) {
  CIOManager manager;
  CIOEndPoint endPoint(&manager);
  EXPECT_EQ(endPoint.GetCalcName(), L"ZQ Kelda") << "no record yet";
  EXPECT_FALSE(endPoint.IsCalc(nullptr));
  std::vector<uint8_t> answer = Answer(L"Lab 4", "SN-9");
  // The name's last unit is made 0 even when the peer filled all 32.
  for (long i = 0; i < 32; ++i) answer[size_t(6 + 2 * i)] = 'x';
  // The answer arrives in pieces of 7 bytes, the last one possibly shorter, so the endpoint has to
  // put the packet together over many calls before it can keep a record.
  for (size_t at = 0; at < answer.size(); at += 7)
    EXPECT_TRUE(endPoint.DataPresent(answer.data() + at, std::min<size_t>(7, answer.size() - at), false));
  ASSERT_NE(endPoint.info, nullptr);
  // 32 units were sent and 31 are shown, the last having been replaced by the closing 0.
  EXPECT_EQ(endPoint.GetCalcName(), std::wstring(31, L'x'));
  EXPECT_EQ(endPoint.ReceivedCount(), 1) << "the answer goes on like any packet";

  const struct {
    const wchar_t* name;
    const char* identification;
    const wchar_t* shown;
  } cases[] = {{L"Lab 4", "SN-9", L"Lab 4"}, {L"", "SN-9", L"SN-9"}, {L"", "", L"ZQ_Kelda"}};
  // The name is shown if there is one, then the identification, and a fixed text when both are
  // empty.
  for (const auto& c : cases) {
    TCalcInfoExtended record;
    record.Set(Answer(c.name, c.identification).data());
    EXPECT_EQ(CalcDisplayName(&record), c.shown);
  }
  TCalcInfoExtended same, otherName, otherId;
  same.Set(Answer(L"Lab 4", "SN-9").data());
  otherName.Set(Answer(L"Lab 5", "SN-9").data());
  otherId.Set(Answer(L"Lab 4", "SN-8").data());
  // Replaces the record of 31 x's left from the packet above. A match needs the same name and the
  // same identification; the two other records differ in one of them each.
  endPoint.info->Set(Answer(L"Lab 4", "SN-9").data());
  EXPECT_TRUE(endPoint.IsCalc(&same));
  EXPECT_FALSE(endPoint.IsCalc(&otherName));
  EXPECT_FALSE(endPoint.IsCalc(&otherId));
  // The identification is widened with sign extension into the extended part.
  TCalcInfoExtended high;
  // As a signed char 0xC3 is -61, which widens to 0xFFC3 and is stored low byte first.
  high.Set(Answer(L"", "\xC3").data());
  EXPECT_EQ(high.bytes[TCalcInfoExtended::kWideOffset], 0xC3);
  EXPECT_EQ(high.bytes[TCalcInfoExtended::kWideOffset + 1], 0xFF);
}

}  // namespace
