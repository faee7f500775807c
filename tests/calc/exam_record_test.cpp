// Exam configurations: the record's layout after a reset, its checksums, the exit password kept
// as a salted slow hash, the file password, the blink pattern and the LED values, the upgrade of older records,
// and the stored list with its default configuration.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <cstring>
#include <set>

#include "calc/core/calc.h"
#include "calc/core/exam_list.h"
#include "calc/core/test_mode.h"
#include "runtime/cipher.h"
#include "runtime/filestore.h"
#include "runtime/resfile.h"
#include "tests/support/work_folder.h"

namespace {

// The key under which records of earlier versions enciphered their exit passwords.
constexpr uint32_t kLegacyKey[4] = {0x5A17C3E9, 0x0B64D2F8, 0xC29E4A71, 0x7D3B18A6};

uint32_t WordAt(const CTestMode &record, size_t offset) {
  uint32_t word;
  std::memcpy(&word, record.bytes() + offset, 4);
  return word;
}

TEST(ExamRecord, AResetRecordHasTheDefaultsAndKeepsItsName) {
  CTestMode record(L"Finals");
  record.config.Set(42, true);
  record.duration = 90;
  record.set_exitpassword(L"1234");
  record.SetFilePassword(L"secret");
  record.reset();
  EXPECT_EQ(WordAt(record, 1152), 0x0080000Fu);
  wchar_t name[32];
  EXPECT_STREQ(record.GetName(name), L"Finals");
  for (uint32_t word : record.config.words) EXPECT_EQ(word, 0u);
  EXPECT_FALSE(record.IsFileProtected());
  EXPECT_FALSE(record.HasExitPassword());
  for (const wchar_t *text : {L"", L"anything", L"1234"}) EXPECT_TRUE(record.IsExitPassword(text)) << text;
  EXPECT_TRUE(record.checkChecksum());
}

TEST(ExamRecord, TheExitPasswordIsKeptHashedAndComparedExactly) {
  CTestMode record(L"A");
  record.set_exitpassword(L"0123456789abcdefghijklmnopqrstuvwxyz");  // 36 characters
  EXPECT_TRUE(record.IsExitPassword(L"0123456789abcdefghijklmnopqrstu")) << "the first 31 characters";
  struct Case {
    const wchar_t *text;
    bool accepted;
  } cases[] = {{L"0123456789abcdefghijklmnopqrst", false},
               {L"0123456789abcdefghijklmnopqrstuv", false},
               {L"", false},
               {L"0123456789ABCDEFGHIJKLMNOPQRSTU", false}};
  for (const Case &c : cases) EXPECT_EQ(record.IsExitPassword(c.text), c.accepted) << c.text;
  // No unit of the password stands in clear in the record, nor under the key earlier versions
  // enciphered it with; the same password twice is kept under two salts.
  record.set_exitpassword(L"ZZZZ");
  const uint8_t *field = record.bytes() + 1088;
  for (int i = 0; i + 1 < 64; i += 2) EXPECT_FALSE(field[i] == 'Z' && field[i + 1] == 0) << i;
  uint32_t words[16];
  std::memcpy(words, field, sizeof words);
  XXTEADecrypt(words, 16, kLegacyKey);
  EXPECT_NE(words[0], uint32_t('Z' | 'Z' << 16)) << "not the enciphered form";
  wchar_t stored[32];
  EXPECT_EQ(record.get_exitpassword(stored)[0], wchar_t(0xFFFE)) << "the salted form's mark";
  CTestMode again(L"A");
  again.set_exitpassword(L"ZZZZ");
  EXPECT_NE(std::memcmp(again.exitPassword, record.exitPassword, sizeof record.exitPassword), 0) << "another salt";
  EXPECT_TRUE(again.IsExitPassword(L"ZZZZ") && record.IsExitPassword(L"ZZZZ"));
  // A hashed form from a peer is kept as it came.
  uint16_t sent[32];
  record.get_linkpassword(sent);
  CTestMode received(L"R");
  received.set_exitpassword(sent);
  EXPECT_EQ(std::memcmp(received.exitPassword, record.exitPassword, sizeof record.exitPassword), 0);
  EXPECT_TRUE(received.IsExitPassword(L"ZZZZ"));
  EXPECT_FALSE(received.IsExitPassword(L"ZZZz"));
}

// A record of an earlier version keeps its password enciphered under the key every build shared:
// read, it is converted to the salted hash, its checksums still hold, and the exam still ends with
// the right password only.
TEST(ExamRecord, AnEncipheredRecordOfAnEarlierVersionIsConvertedOnLoad) {
  CTestMode old(L"Quiz");
  old.options = kExamFormatMark;
  uint16_t units[32] = {'1', '2', '3', '4'};
  uint32_t words[16];
  for (long w = 0; w < 16; ++w) words[w] = uint32_t(units[2 * w]) | uint32_t(units[2 * w + 1]) << 16;
  XXTEACrypt(words, 16, kLegacyKey);
  std::memcpy(old.exitPassword, words, sizeof words);
  old.set_Checksum();
  UpgradeTestModeRecord(&old, L"Quiz");
  EXPECT_TRUE(old.checkChecksum());
  const CTestMode converted = old;
  UpgradeTestModeRecord(&old, L"Quiz");
  EXPECT_EQ(std::memcmp(converted.bytes(), old.bytes(), kTestModeRecordSize), 0) << "converted once only";
  EXPECT_TRUE(old.HasExitPassword());
  EXPECT_TRUE(old.IsExitPassword(L"1234"));
  EXPECT_FALSE(old.IsExitPassword(L"1235"));
  EXPECT_FALSE(old.IsExitPassword(L""));
  std::memcpy(words, old.exitPassword, sizeof words);
  XXTEADecrypt(words, 16, kLegacyKey);
  EXPECT_NE(words[0], uint32_t('1' | '2' << 16)) << "no longer enciphered";
}

TEST(ExamRecord, AFilePasswordProtectsTheRecordUntilClearedAgain) {
  CTestMode record(L"A");
  record.SetFilePassword(L"teacher");
  EXPECT_TRUE(record.IsFileProtected());
  EXPECT_TRUE(record.IsFilePassword(L"teacher"));
  EXPECT_FALSE(record.IsFilePassword(L"Teacher"));
  EXPECT_FALSE(record.IsFilePassword(L""));
  // The digest is the MD5 of the 16-bit units, little-endian.
  uint8_t digest[16];
  const uint8_t units[] = {'t', 0, 'e', 0, 'a', 0, 'c', 0, 'h', 0, 'e', 0, 'r', 0};
  md5(units, sizeof units, digest);
  EXPECT_EQ(std::memcmp(digest, record.filePasswordMd5, 16), 0);
  record.SetFilePassword(L"");
  EXPECT_FALSE(record.IsFileProtected());
}

TEST(ExamRecord, ChecksumsRefuseChangedRenamedAndUncheckedRecords) {
  CTestMode record(L"Physics");
  record.config.Set(7, true);
  record.set_Checksum();
  ASSERT_TRUE(record.checkChecksum());
  CTestMode before = record;

  CTestMode changed = record;
  changed.config.Set(8, true);
  EXPECT_FALSE(changed.checkChecksum());
  EXPECT_EQ(std::memcmp(&changed.wholeCrc, &before.wholeCrc, 4), 0) << "the check leaves the fields as they were";

  CTestMode renamed = record;
  renamed.SetName(L"Chemistry");
  EXPECT_FALSE(renamed.checkChecksum());

  // A whole-record CRC of 0 is checked like any other value, so a record never passes unchecked.
  CTestMode zeroed = record;
  zeroed.wholeCrc = 0;
  EXPECT_FALSE(zeroed.checkChecksum());
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST(ExamRecord, LedValuesOfPatternFields) {
  struct Case {
    unsigned pattern;
    long second;
    unsigned value;
  } cases[] = {
      {0x05, 1, 6},  {0x05, 2, 6},   // on, on, off
      {0x0A, 1, 6},  {0x0A, 2, 0},   // blinking on odd seconds
      {0x2A, 3, 7},  {0x2A, 4, 0},   //
      {0x3F, 2, 7},  {0x3F, 1, 0},   // bit 1 of the second
      {0x3F, 6, 7},  {0x3F, 5, 0},   //
      {0x10, 0, 1},  {0x04, 59, 2},  // one field alone
      {0x01, 30, 4},
  };
  for (const Case &c : cases)
    EXPECT_EQ(GetLEDFromPatternAt(c.pattern, c.second), c.value)
        << std::hex << c.pattern << " at " << std::dec << c.second;
}

TEST(ExamRecord, TheBlinkPatternIgnoresTheDurationAndFollowsWhatTheProctorCanCheck) {
  static const std::set<unsigned> patterns = {0x05, 0x06, 0x09, 0x0A, 0x11, 0x12, 0x14, 0x15, 0x16, 0x18,
                                              0x19, 0x1A, 0x21, 0x22, 0x24, 0x25, 0x26, 0x28, 0x29, 0x2A};
  CTestMode record(L"Maths");
  record.set_Checksum();
  const uint8_t pattern = record.GetPTTBlinkPattern();
  EXPECT_TRUE(patterns.count(pattern));
  for (uint16_t minutes : {0, 15, 30, 480, 65535}) {
    record.duration = minutes;
    EXPECT_EQ(record.GetPTTBlinkPattern(), pattern) << minutes;
  }
  // Over a few proctors, passwords, options and restriction bits more than one pattern shows, and
  // every one is of the table.
  std::set<unsigned> seen;
  for (const wchar_t *proctor : {L"Ann", L"Bob", L"Cy", L"Dee", L"Eve", L"Fay"}) {
    CTestMode copy = record;
    copy.SetProctor(proctor);
    seen.insert(copy.GetPTTBlinkPattern());
  }
  for (long id : {3, 100, 1000, 5000}) {
    CTestMode copy = record;
    copy.config.Set(id, true);
    seen.insert(copy.GetPTTBlinkPattern());
  }
  for (const wchar_t *password : {L"1", L"22", L"333"}) {
    CTestMode copy = record;
    copy.set_exitpassword(password);
    seen.insert(copy.GetPTTBlinkPattern());
  }
  for (uint16_t options : {0x80, 0x82, 0x1A1, 0x0C0}) {
    CTestMode copy = record;
    copy.options = options;
    seen.insert(copy.GetPTTBlinkPattern());
  }
  EXPECT_GT(seen.size(), 3u);
  for (unsigned p : seen) EXPECT_TRUE(patterns.count(p)) << std::hex << p;
}

TEST(ExamRecord, TheProctorChecksumIsTheCrcOfTheNameUnits) {
  CTestMode record(L"A");
  record.SetProctor(L"");
  EXPECT_EQ(record.proctorCrc, 0u);
  record.SetProctor(nullptr);
  EXPECT_EQ(record.proctorCrc, 0u);
  record.SetProctor(L"Ann");
  const uint32_t ann = record.proctorCrc;
  EXPECT_NE(ann, 0u);
  record.SetProctor(L"Anne");
  EXPECT_NE(record.proctorCrc, ann);
}

TEST(ExamRecord, AnOlderRecordIsUpgradedAndACurrentOneOnlyRenamed) {
  CTestMode old(L"x");
  std::memset(old.exitPassword, 0, sizeof old.exitPassword);
  old.exitPassword[0] = 'p' | ('w' << 16);  // the password in clear
  old.duration = 5;
  old.options = 0x23;  // erase, LED bit 0, no format mark
  std::memset(old.filePasswordMd5, 0xAB, 16);
  UpgradeTestModeRecord(&old, L"Old exam");
  wchar_t text[32];
  EXPECT_STREQ(old.GetName(text), L"Old exam");
  EXPECT_EQ(old.duration, 15);
  EXPECT_EQ(old.options, 0xA3);
  EXPECT_TRUE(old.IsExitPassword(L"pw"));
  EXPECT_FALSE(old.IsExitPassword(L"pW"));
  EXPECT_FALSE(old.IsFileProtected());
  EXPECT_TRUE(old.checkChecksum());

  CTestMode current(L"Same");
  current.duration = 10;
  current.set_exitpassword(L"kept");
  current.set_Checksum();
  UpgradeTestModeRecord(&current, L"Same");
  EXPECT_EQ(current.duration, 15);
  EXPECT_TRUE(current.IsExitPassword(L"kept"));
  EXPECT_FALSE(current.checkChecksum()) << "a stored duration below 15 no longer matches its checksum";
}

class ExamList : public WorkFolderTest {
 protected:
  // The calculator gives the strings of its language; the list is the test's own.
  void SetUp() override {
    WorkFolderTest::SetUp();
    calc = std::make_unique<CCalc>();
    ASSERT_TRUE(QDir().mkpath(ObjectFolderPath()));
    ASSERT_FALSE(DefaultName().isEmpty());
  }
  void TearDown() override {
    calc.reset();
    WorkFolderTest::TearDown();
  }
  std::unique_ptr<CCalc> calc;
  QString FilePath(const QString &name) const { return ObjectFolderPath() + "/" + name + ".zqexammode"; }
  void WriteRecord(const QString &fileName, const CTestMode &record) {
    QFile f(FilePath(fileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(record.bytes()), kTestModeRecordSize);
  }
  QString DefaultName() const { return QString::fromWCharArray(DefaultExamName()); }
};

TEST_F(ExamList, AnEmptyStoreGetsTheDefaultConfigurationAndItsFile) {
  CExamList list;
  list.Load();
  ASSERT_EQ(list.count(), 1);
  wchar_t name[32];
  EXPECT_EQ(QString::fromWCharArray(list.at(0)->GetName(name)), DefaultName());
  EXPECT_TRUE(QFile::exists(FilePath(DefaultName())));
  EXPECT_TRUE(list.at(0)->checkChecksum());
}

TEST_F(ExamList, OnlyWholeRecordsNamedLikeTheirFilesAreListedAndTheDefaultComesFirst) {
  CTestMode good(L"Good");
  good.config.Set(7, true);
  good.set_Checksum();
  WriteRecord("Good", good);
  WriteRecord("Renamed", good);  // head CRC of "Go", file name "Re"
  CTestMode changed = good;
  changed.config.Set(9, true);  // after the checksum
  WriteRecord("Good2", changed);
  {
    QFile f(FilePath("Short"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(kTestModeRecordSize - 1, 0));
  }
  CTestMode longName(L"A name of thirty-two characters!");
  WriteRecord("A name of thirty-two characters!", longName);
  CTestMode def(L"x");
  std::wstring defName = DefaultName().toStdWString();
  def.SetName(defName.c_str());
  def.duration = 60;
  def.set_Checksum();
  WriteRecord(DefaultName(), def);

  CExamList list;
  list.Load();
  ASSERT_EQ(list.count(), 2);
  wchar_t name[32];
  EXPECT_EQ(QString::fromWCharArray(list.at(0)->GetName(name)), DefaultName());
  EXPECT_EQ(list.at(0)->duration, 60);
  EXPECT_STREQ(list.at(1)->GetName(name), L"Good");
  EXPECT_TRUE(list.at(1)->config.Has(7));
}

TEST_F(ExamList, TheDefaultIsRecognisedInAnyCaseAndRecreatedOnceDeleted) {
  std::wstring upper = DefaultName().toUpper().toStdWString();
  CExamList list;
  list.Append(CTestMode(L"Other"));
  list.Append(CTestMode(upper.c_str()));
  list.MakeDefault();
  ASSERT_EQ(list.count(), 2);
  wchar_t name[32];
  EXPECT_EQ(std::wstring(list.at(0)->GetName(name)), upper);

  list.Save();
  list.Load();
  const long before = list.count();
  list.deleteFile(0);
  EXPECT_EQ(list.count(), before - 1);
  list.deleteFile(5);  // out of range: nothing
  EXPECT_EQ(list.count(), before - 1);
  list.Save();
  EXPECT_EQ(list.count(), before);
  EXPECT_TRUE(MatchSIDString(kDefaultExamNameId, list.at(0)->GetName(name)));
  list.Load();
  EXPECT_EQ(list.count(), before);
}

}  // namespace
