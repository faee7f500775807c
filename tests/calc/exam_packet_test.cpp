// Exam configurations over the link: the packet the sender builds from its running configuration
// (its own end time untouched), and the receiver's rules: the exact count, the machine that set a
// running exam, the clock, the password's length, starting and ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "calc/core/calc.h"
#include "link/exam_packet.h"
#include "io/link_packet.h"
#include "objects/core/exam_restrict.h"
#include "runtime/clock.h"
#include "runtime/platform_hooks.h"
#include "runtime/platform_leds.h"
#include "tests/support/host_clock.h"
#include "tests/support/work_folder.h"

namespace {

// Feeds exam packets to ReceivePTTPacket, some built byte by byte, one by MakePTTPacket, and
// checks what changes in calc->exam, the restrictions and the clock. Packet() writes the starter
// id into the bytes, while Receive() passes the id the link proved beside them, so a test can make
// the two disagree. The host clock starts in 2026 and hand-built packets carry 2031, so the year
// tells whether a packet was read. StartFrom() joins both helpers to put an exam in progress.
class ExamPacket : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    calc = std::make_unique<CCalc>();
  }
  void TearDown() override {
    // The restriction table and the LED state live outside the calculator object. Without this
    // reset, id 7 blocked by one test would still be blocked where another expects it free.
    calc.reset();
    ExamRestrictions()[0] = TExamRestriction{};
    TestLed_Set(0);
    WorkFolderTest::TearDown();
  }
  // A packet from the machine of that id: exam flag, options, length in seconds, password.
  static std::vector<uint8_t> Packet(int64_t starter, bool start, int64_t seconds, const wchar_t *password) {
    TPTTPacket p{};
    p.type = kPacketExamConfiguration;
    p.version = 1;
    WriteBigEndian32(p.count, kPTTCount);
    p.examFlag = start ? 1 : 0;
    p.options[0] = 0x84;  // LED mode 2
    std::memset(p.unused, 0xA5, sizeof p.unused);
    // Both numbers go least significant byte first: 3600 is 0x0E10, so seconds[0] is 0x10 and
    // seconds[1] is 0x0E.
    for (int i = 0; i < 8; ++i) {
      p.seconds[i] = uint8_t(uint64_t(seconds) >> (8 * i));
      p.programmerId[i] = uint8_t(uint64_t(starter) >> (8 * i));
    }
    // Each character fills the low byte of a 16-bit unit, and the high byte stays zero from the
    // initialisation. A password of 32 characters fills the field and leaves no terminator; null
    // leaves it empty.
    for (int i = 0; password != nullptr && password[i] != 0 && i < 32; ++i)
      p.exitPassword[2 * i] = uint8_t(password[i]);
    p.restrictions[0] = 0x80;  // id 7 blocked
    // The first byte counts years from 2000, so 31 reads back as 2031.
    const uint8_t clock[6] = {31, 3, 4, 5, 6, 7};
    std::memcpy(p.clock, clock, sizeof clock);
    std::vector<uint8_t> bytes(sizeof p);
    std::memcpy(bytes.data(), &p, sizeof p);
    return bytes;
  }
  // The packet as it comes from a peer whose link proved the starter number.
  void Receive(const std::vector<uint8_t> &bytes, int64_t from) {
    ReceivePTTPacket(bytes.data(), long(bytes.size()), from);
  }
  static long Year() {
    long y, mo, d, h, mi, s, ms;
    KeldaGetDateTime(&y, &mo, &d, &h, &mi, &s, &ms);
    return y;
  }
  void StartFrom(int64_t starter) {
    Receive(Packet(starter, true, 3600, L"77"), starter);
    ASSERT_EQ(calc->exam.active, 1);
    ASSERT_EQ(calc->exam.starterId, starter);
  }

  CFixedHostClock clock{2026, 3, 10, 10, 0, 0};
  std::unique_ptr<CCalc> calc;
};

TEST_F(ExamPacket, TheSenderCarriesItsConfigurationAndKeepsItsOwnEndTime) {
  calc->exam.config = CTestMode(L"Quiz");
  calc->exam.config.duration = 30;
  // The low byte travels first: options[0] is 0xA5 and options[1] is 0x01.
  calc->exam.config.options = 0x01A5;
  calc->exam.config.set_exitpassword(L"1234");
  calc->exam.config.config.words[3] = 0xDEADBEEF;
  calc->exam.endTime = 12345;
  TPTTPacket p;
  MakePTTPacket(p);
  EXPECT_EQ(calc->exam.endTime, 12345) << "the packet carries a length; the sender's end time stays";
  EXPECT_EQ(calc->exam.active, 0);
  EXPECT_EQ(p.type, kPacketExamConfiguration);
  EXPECT_EQ(ReadBigEndian32(p.count), kPTTCount);
  EXPECT_EQ(p.examFlag, 1);
  EXPECT_EQ(p.options[0] | p.options[1] << 8, 0x01A5);
  int64_t seconds = 0, id = 0;
  std::memcpy(&seconds, p.seconds, 8);
  std::memcpy(&id, p.programmerId, 8);
  EXPECT_EQ(seconds, 1800);
  EXPECT_EQ(id, ExamModeGetProgrammerID());
  const uint8_t password[] = {'1', 0, '2', 0, '3', 0, '4', 0};
  const uint8_t *field = p.exitPassword;
  // std::search returns the end of the field when the byte sequence occurs nowhere in it, at any
  // alignment.
  EXPECT_EQ(std::search(field, field + sizeof p.exitPassword, password, password + sizeof password),
            field + sizeof p.exitPassword)
      << "the password's text never goes on the link";
  EXPECT_EQ(field[0] | field[1] << 8, 0xFFFE) << "its salted hash does";
  std::vector<uint8_t> bytes(sizeof p);
  std::memcpy(bytes.data(), &p, sizeof p);
  // Byte 6 follows the type, the version and the four count bytes. It is the exam flag, cleared so
  // that the configuration is stored without starting an exam.
  bytes[6] = 0;
  Receive(bytes, 3);
  EXPECT_TRUE(calc->exam.config.IsExitPassword(L"1234")) << "the receiver checks the typed password against it";
  EXPECT_FALSE(calc->exam.config.IsExitPassword(L"1235"));
  EXPECT_FALSE(calc->exam.config.IsExitPassword(L""));
  // By now calc->exam.config is the received copy, so this compares the sent restriction bits with
  // what the receiver stored, word 3 included.
  EXPECT_EQ(std::memcmp(p.restrictions, calc->exam.config.bytes() + offsetof(CTestMode, config), 1024), 0);
  const uint8_t sentClock[6] = {26, 3, 10, 10, 0, 0};
  EXPECT_EQ(std::memcmp(p.clock, sentClock, 6), 0);
}

TEST_F(ExamPacket, OnlyAPacketOfTheExactCountIsRead) {
  // Here the count agrees with the shortened length, but not with the expected count; the next
  // packet has the full length and a wrong count.
  std::vector<uint8_t> shorter = Packet(5, true, 600, L"1");
  WriteBigEndian32(shorter.data() + 2, kPTTCount - 1);
  shorter.pop_back();
  Receive(shorter, 5);
  std::vector<uint8_t> miscounted = Packet(5, true, 600, L"1");
  WriteBigEndian32(miscounted.data() + 2, kPTTCount - 1);
  Receive(miscounted, 5);
  EXPECT_EQ(calc->exam.active, 0);
  EXPECT_EQ(Year(), 2026) << "nothing read, not even the clock";
}

TEST_F(ExamPacket, EndingWithoutARunningExamStoresTheConfigurationAndTheClockOnly) {
  Receive(Packet(5, false, 600, L"42"), 5);
  EXPECT_EQ(calc->exam.active, 0);
  EXPECT_EQ(Year(), 2031);
  EXPECT_EQ(calc->exam.config.options, 0x84);
  EXPECT_TRUE(calc->exam.config.IsExitPassword(L"42"));
  EXPECT_FALSE(ExamIdBlocked(7)) << "nothing started";
}

TEST_F(ExamPacket, ARunningExamHearsOnlyTheCalculatorWhoseKeyStartedIt) {
  StartFrom(5);
  EXPECT_TRUE(ExamIdBlocked(7));
  // The starting packet moved the clock to 2031. It is put back so that a further clock change
  // would show.
  KeldaSetDateTime(2026, 3, 10, 10, 0, 0);
  Receive(Packet(7, false, 0, nullptr), 7);
  EXPECT_EQ(calc->exam.active, 1) << "another calculator cannot end it";
  EXPECT_EQ(Year(), 2026) << "nor set the clock";
  Receive(Packet(5, false, 0, nullptr), 7);
  EXPECT_EQ(calc->exam.active, 1) << "naming the starter's id is not enough";
  Receive(Packet(5, false, 0, nullptr), 0);
  EXPECT_EQ(calc->exam.active, 1) << "nor is a link that proves no key";
  Receive(Packet(5, false, 0, nullptr), 5);
  EXPECT_EQ(calc->exam.active, 0) << "its own calculator ends it";
}

TEST_F(ExamPacket, AnExamStartedHereHearsNoPeer) {
  calc->exam.active = 1;
  calc->exam.starterId = ExamModeGetProgrammerID();
  Receive(Packet(ExamModeGetProgrammerID(), false, 0, nullptr), 9);
  EXPECT_EQ(calc->exam.active, 1) << "only its password ends it";
}

TEST_F(ExamPacket, AFullPasswordFieldKeepsItsFirstThirtyOneCharacters) {
  // The 31st and 32nd characters differ from the rest, so losing the y or keeping the z would
  // change a result below.
  std::wstring full(32, L'x');
  full[30] = L'y';
  full[31] = L'z';
  Receive(Packet(5, false, 0, full.c_str()), 5);
  EXPECT_TRUE(calc->exam.config.IsExitPassword(full.substr(0, 31).c_str()));
  EXPECT_FALSE(calc->exam.config.IsExitPassword(full.c_str()));
}

}  // namespace
