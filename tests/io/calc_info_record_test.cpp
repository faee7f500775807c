// A peer's information record on its endpoint: kept from an information answer, naming the peer,
// and telling whether another record names the same calculator.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "io/calc_info_record.h"
#include "io/io_manager.h"
#include "io/link_packet.h"

namespace {

std::vector<uint8_t> Answer(const wchar_t* name, const char* identification) {
  std::vector<uint8_t> bytes(kCalcInfoBytes, 0);
  bytes[0] = kPacketInformation;
  WriteBigEndian32(bytes.data() + 2, uint32_t(kCalcInfoBytes - kPacketHeadBytes));
  for (long i = 0; name[i] != 0; ++i) bytes[size_t(6 + 2 * i)] = uint8_t(name[i]);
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
  for (size_t at = 0; at < answer.size(); at += 7)
    EXPECT_TRUE(endPoint.DataPresent(answer.data() + at, std::min<size_t>(7, answer.size() - at), false));
  ASSERT_NE(endPoint.info, nullptr);
  EXPECT_EQ(endPoint.GetCalcName(), std::wstring(31, L'x'));
  EXPECT_EQ(endPoint.ReceivedCount(), 1) << "the answer goes on like any packet";

  const struct {
    const wchar_t* name;
    const char* identification;
    const wchar_t* shown;
  } cases[] = {{L"Lab 4", "SN-9", L"Lab 4"}, {L"", "SN-9", L"SN-9"}, {L"", "", L"ZQ_Kelda"}};
  for (const auto& c : cases) {
    TCalcInfoExtended record;
    record.Set(Answer(c.name, c.identification).data());
    EXPECT_EQ(CalcDisplayName(&record), c.shown);
  }
  TCalcInfoExtended same, otherName, otherId;
  same.Set(Answer(L"Lab 4", "SN-9").data());
  otherName.Set(Answer(L"Lab 5", "SN-9").data());
  otherId.Set(Answer(L"Lab 4", "SN-8").data());
  endPoint.info->Set(Answer(L"Lab 4", "SN-9").data());
  EXPECT_TRUE(endPoint.IsCalc(&same));
  EXPECT_FALSE(endPoint.IsCalc(&otherName));
  EXPECT_FALSE(endPoint.IsCalc(&otherId));
  // The identification is widened with sign extension into the extended part.
  TCalcInfoExtended high;
  high.Set(Answer(L"", "\xC3").data());
  EXPECT_EQ(high.bytes[TCalcInfoExtended::kWideOffset], 0xC3);
  EXPECT_EQ(high.bytes[TCalcInfoExtended::kWideOffset + 1], 0xFF);
}

}  // namespace
