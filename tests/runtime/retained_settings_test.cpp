// The retained settings record and file: layout, checksum, repair of damaged files, and how a
// loaded record is applied to the calculator.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "runtime/calc_services.h"
#include "runtime/platform_language.h"
#include "runtime/retained_record.h"
#include "runtime/retained_settings.h"
#include "runtime/shell_workfolder.h"

namespace {

// A bit-by-bit CRC-32 (reflected, polynomial 0xEDB88320, no inversion), independent of the table
// the firmware uses.
uint32_t BitwiseCrc(const unsigned char *bytes, size_t n, uint32_t crc) {
  // The caller hands in the start value, and the result is returned as it stands, so a check over
  // several pieces could pass one result on as the next start value.
  for (size_t i = 0; i < n; ++i) {
    crc ^= bytes[i];
    // Each step drops the lowest bit and folds the polynomial in when that bit was 1: a crc of 1
    // becomes 0xEDB88320, a crc of 2 becomes 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
  }
  return crc;
}

// Assembles the value from its bytes, lowest first, so the test reads the layout the same way on a
// machine of either byte order. The top byte is widened to unsigned before the shift, because 0x80
// or more shifted by 24 would not fit in an int.
uint32_t Word(const unsigned char *p) { return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
// Two bytes, lowest first: 0x16 0x04 give 0x0416.
unsigned Unit(const unsigned char *p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

TEST(RetainedRecord, LayoutOfTheFields) {
  unsigned char r[kRetainedSize];
  // The flags pack the theme into four bits: bit 0 is dark, bits 1 to 3 are the shade. 0x0D is
  // binary 1101, so dark is 1 and the shade is 110, or 6; the record stores the two as separate
  // words.
  RetainedEncode(4, L"Anna\x0416", 0x0D /* dark, shade 6 */, "0123456789ABCDE", L"Zweit", r);
  // The word at offset 4 is the record's version. It lies inside the checksummed part.
  EXPECT_EQ(Word(r + 4), 3u);
  EXPECT_EQ(Word(r + 8), 4u);
  const wchar_t name[] = L"Anna\x0416";
  // Compared unit by unit, not with memcmp: the record holds 16-bit units, while the width of
  // wchar_t depends on the platform.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Unit(r + 12 + 2 * i), unsigned(name[i]));
  // The rest of the 32-unit field must be zero, up to offset 12 + 64 = 76 where the next field
  // starts. Stale memory left there would make the checksum differ between equal settings.
  for (int i = 5; i < 32; ++i) EXPECT_EQ(Unit(r + 12 + 2 * i), 0u);
  EXPECT_EQ(Word(r + 76), 1u);
  EXPECT_EQ(Word(r + 80), 6u);
  // Fifteen digits and the written-out zero make 16 bytes, so the terminator at offset 99 is
  // compared too.
  EXPECT_EQ(memcmp(r + 84, "0123456789ABCDE\0", 16), 0);
  EXPECT_EQ(Unit(r + 100), unsigned('Z'));
  EXPECT_EQ(Unit(r + 108), unsigned('t'));
  EXPECT_EQ(Unit(r + 110), 0u);
  // The first word is the checksum of the 160 bytes behind it, which end with the second name at
  // 100 + 64 = 164. It cannot cover itself, so it must be computed after the other fields are
  // filled in.
  EXPECT_EQ(Word(r), BitwiseCrc(r + 4, 160, 0x37D83BF0));

  TRetainedRecord back{};
  ASSERT_TRUE(RetainedDecode(r, kRetainedSize, &back));
  EXPECT_EQ(back.language, 4u);
  EXPECT_EQ(std::wstring(back.name), L"Anna\x0416");
  EXPECT_EQ(back.dark, 1u);
  EXPECT_EQ(back.shade, 6u);
  EXPECT_STREQ(back.serial, "0123456789ABCDE");
  EXPECT_EQ(std::wstring(back.secondName), L"Zweit");
}

TEST(RetainedRecord, AnyChangedByteFailsTheCheck) {
  unsigned char r[kRetainedSize];
  RetainedEncode(1, L"Calc", 0, "", L"", r);
  TRetainedRecord out{};
  ASSERT_TRUE(RetainedDecode(r, kRetainedSize, &out));
  // The loop also reaches the four checksum bytes: damage there must be refused just like damage
  // to the settings.
  for (int at = 0; at < kRetainedSize; ++at) {
    // Flips the lowest bit, the highest bit and the whole byte. A CRC-32 detects every change
    // confined to 32 neighbouring bits, so no single changed byte can slip through.
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      unsigned char damaged[kRetainedSize];
      memcpy(damaged, r, sizeof r);
      damaged[at] ^= flip;
      EXPECT_FALSE(RetainedDecode(damaged, kRetainedSize, &out)) << "byte " << at << " ^ " << int(flip);
    }
  }
  // A record of another version fails even with a matching checksum.
  unsigned char other[kRetainedSize];
  memcpy(other, r, sizeof r);
  // Changes the low byte of the version word from 3 to 4. The checksum is then made anew, so that
  // the version alone is left as the reason for refusal.
  other[4] = 4;
  uint32_t crc = BitwiseCrc(other + 4, 160, 0x37D83BF0);
  for (int i = 0; i < 4; ++i) other[i] = static_cast<unsigned char>(crc >> (8 * i));
  // RetainedCrc takes the start of the record and skips the checksum word itself, whereas
  // BitwiseCrc is given the first covered byte.
  EXPECT_EQ(RetainedCrc(other), crc);
  EXPECT_FALSE(RetainedDecode(other, kRetainedSize, &out));
  // One byte short is refused although the bytes present are good; a null pointer is refused
  // whatever size is given.
  EXPECT_FALSE(RetainedDecode(r, kRetainedSize - 1, &out));
  EXPECT_FALSE(RetainedDecode(nullptr, kRetainedSize, &out));
}

TEST(RetainedRecord, LongNamesKeep31Characters) {
  const std::wstring forty(40, L'n');
  unsigned char r[kRetainedSize];
  // Both names have 40 characters for 32 units, and the serial has 20 for 16 bytes. Each is cut to
  // leave room for its terminator: 31, 31 and 15 characters.
  RetainedEncode(1, forty.c_str(), 0, "0123456789ABCDEFGHIJ", forty.c_str(), r);
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(Unit(r + 12 + 2 * i), unsigned('n')) << i;
    EXPECT_EQ(Unit(r + 100 + 2 * i), unsigned('n')) << i;
  }
  // Unit 31 of each name, at byte 62 of its field, is the terminator.
  EXPECT_EQ(Unit(r + 12 + 62), 0u);
  EXPECT_EQ(Unit(r + 100 + 62), 0u);
  EXPECT_EQ(r[84 + 15], 0);  // the serial keeps its terminator
  TRetainedRecord back{};
  ASSERT_TRUE(RetainedDecode(r, kRetainedSize, &back));
  EXPECT_EQ(std::wstring(back.name), std::wstring(31, L'n'));
  EXPECT_EQ(std::wstring(back.secondName), std::wstring(31, L'n'));
  EXPECT_STREQ(back.serial, "0123456789ABCDE");
}

// Stands in for the setup wizard. Tests compare its address with the pending notice to see that it
// was scheduled, and read the counter to see that it was not run.
int wizardRuns = 0;
void Wizard() { ++wizardRuns; }
// The shade last handed to the calculator's callback. SetUp puts it back to -1, which no test
// passes as a shade, so a load that skips the callback shows.
int shadeApplied = -1;
void Shades(int shade) { shadeApplied = shade; }

// Points the process-wide state at a temporary work folder and a calculator owned by the fixture.
// The work folders, the language and the CalcServices pointer are shared by all code in the
// process, so TearDown has to undo each of them.
class RetainedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    // Copied before init overwrites the shared object; TearDown assigns the copy back.
    savedFolders = ShellWorkFolder();
    // Without a text function the subfolders get their English names, on which the path in
    // FilePath relies.
    ShellWorkFolder().init(temp.path(), nullptr);
    savedLanguage = GetCurrentLanguage();
    calc.setupWizard = Wizard;
    calc.setThemeShades = Shades;
    shadeApplied = -1;
    CalcServices = &calc;
  }
  void TearDown() override {
    // The calculator is a member of the fixture and dies with it, so the global pointer must be
    // cleared first.
    CalcServices = nullptr;
    SetCurrentLanguage(savedLanguage);
    ShellWorkFolder() = savedFolders;
  }

  QString FilePath() const { return temp.path() + "/Calculators/Kelda/settings"; }
  // A file that cannot be opened and an empty one both give an empty array, so tests check the
  // size before they decode.
  QByteArray FileBytes() const {
    QFile file(FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void WriteBytes(const QByteArray &bytes) {
    // Preparing the work folder does not make the calculator's own folder, so it is made here.
    QDir().mkpath(temp.path() + "/Calculators/Kelda");
    QFile file(FilePath());
    // Opening for writing only truncates the file, so no tail of a longer record from an earlier
    // round remains.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray Record(uint32_t language, const wchar_t *name, uint8_t flags, const char *serial,
                           const wchar_t *second) {
    unsigned char r[kRetainedSize];
    RetainedEncode(language, name, flags, serial, second, r);
    // The array takes its own copy of the bytes, as the buffer ends with this call.
    return QByteArray(reinterpret_cast<const char *>(r), kRetainedSize);
  }

  QTemporaryDir temp;
  CShellWorkFolder savedFolders;
  TLanguageId savedLanguage{};
  TCalcServices calc{};
};

TEST_F(RetainedFileTest, SavedRecordReflectsTheCalculatorAndKeepsItsSerial) {
  SetCurrentLanguage(TLanguageId(3));
  const std::wstring full(32, L'k');  // fills the name field without a terminator
  // Copies exactly 32 characters and no terminator. The encoder has to stop at the end of the
  // field by itself, and 31 characters reach the file.
  wmemcpy(calc.name, full.data(), 32);
  wcscpy(calc.secondName, L"Second");
  calc.themeFlags = 0xF5;  // bits 4-7 are not the theme's; dark, shade 2
  ASSERT_TRUE(SaveRetainedSettingsFile());

  // A serial was made: fifteen upper-case hexadecimal digits, kept in the calculator.
  ASSERT_EQ(strnlen(calc.serial, 16), 15u);
  // strchr also finds the terminating zero of its string, so this check needs the length check
  // before it to rule out a short serial.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(strchr("0123456789ABCDEF", calc.serial[i])) << calc.serial;
  std::string serial = calc.serial;

  QByteArray bytes = FileBytes();
  ASSERT_EQ(bytes.size(), kRetainedSize);
  TRetainedRecord stored{};
  ASSERT_TRUE(RetainedDecode(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), &stored));
  EXPECT_EQ(stored.language, 3u);
  EXPECT_EQ(std::wstring(stored.name), std::wstring(31, L'k'));
  EXPECT_EQ(std::wstring(stored.secondName), L"Second");
  EXPECT_EQ(stored.dark, 1u);
  EXPECT_EQ(stored.shade, 2u);
  EXPECT_EQ(std::string(stored.serial), serial);

  // A calculator that has its serial never changes it.
  ASSERT_TRUE(SaveRetainedSettingsFile());
  EXPECT_EQ(std::string(calc.serial), serial);
  // The same state gives the same bytes: nothing that varies from one save to the next, such as a
  // time, goes into the record.
  EXPECT_EQ(FileBytes(), bytes);
  EXPECT_EQ(calc.pendingNotice, nullptr);
}

TEST_F(RetainedFileTest, LoadAppliesTheRecord) {
  WriteBytes(Record(5, L"Loaded", 0x0B /* dark, shade 5 */, "ABCDEF012345678", L"Other"));
  // The upper bits are set beforehand to show that they survive: 0xA0 with 0x0B from the file
  // gives 0xAB.
  calc.themeFlags = 0xA0;
  wcscpy(calc.name, L"Before");
  ASSERT_TRUE(LoadRetainedSettingsFile());
  EXPECT_EQ(int(GetCurrentLanguage()), 5);
  EXPECT_EQ(std::wstring(calc.name), L"Loaded");
  EXPECT_EQ(calc.themeFlags, 0xAB);  // only the low four bits come from the file
  EXPECT_EQ(memcmp(calc.themeColors, kRetainedDarkColors, sizeof calc.themeColors), 0);
  EXPECT_EQ(shadeApplied, 5);
  EXPECT_EQ(std::wstring(calc.secondName), L"Other");
  EXPECT_STREQ(calc.serial, "ABCDEF012345678");
  EXPECT_EQ(calc.pendingNotice, nullptr);

  // A second load with the opposite values shows that the low bits are replaced and not merely
  // added: 0x5F with 0x00 gives 0x50. The empty name likewise has to overwrite "Loaded".
  WriteBytes(Record(1, L"", 0x00, "ABCDEF012345678", L""));
  calc.themeFlags = 0x5F;
  ASSERT_TRUE(LoadRetainedSettingsFile());
  EXPECT_EQ(calc.themeFlags, 0x50);
  EXPECT_EQ(memcmp(calc.themeColors, kRetainedLightColors, sizeof calc.themeColors), 0);
  EXPECT_EQ(calc.themeColors[2], 0xFFFFFFu);
  EXPECT_EQ(shadeApplied, 0);
  EXPECT_EQ(calc.name[0], 0);
}

TEST_F(RetainedFileTest, ShortForeignOrDamagedFilesAreRewrittenAndTheWizardScheduled) {
  QByteArray good = Record(2, L"Kept", 0x03, "111111111111111", L"");
  QByteArray shortFile = good.left(kRetainedSize - 1);
  QByteArray damaged = good;
  // Byte 120 lies in the second name (100 to 163), so the size and version stay right and the
  // checksum alone gives the damage away.
  damaged[120] = char(damaged[120] ^ 0x10);
  QByteArray otherVersion = good;
  // The checksum is not made anew here, so it no longer matches either; the decoder's own test
  // covers a wrong version with a good checksum.
  otherVersion[4] = 2;
  for (const QByteArray &bad : {shortFile, damaged, otherVersion, QByteArray()}) {
    WriteBytes(bad);
    // Cleared in each round, so that every bad file has to schedule the wizard by itself.
    calc.pendingNotice = nullptr;
    wcscpy(calc.name, L"Current");
    calc.themeFlags = 0;
    EXPECT_FALSE(LoadRetainedSettingsFile());
    EXPECT_EQ(calc.pendingNotice, &Wizard);
    // Nothing of the bad file was applied; the file now holds the current state.
    EXPECT_EQ(std::wstring(calc.name), L"Current");
    EXPECT_EQ(calc.themeFlags, 0);
    QByteArray rewritten = FileBytes();
    ASSERT_EQ(rewritten.size(), kRetainedSize);
    TRetainedRecord stored{};
    // The rewritten file must pass the decoder, or the next load would find it damaged again.
    ASSERT_TRUE(RetainedDecode(reinterpret_cast<const unsigned char *>(rewritten.constData()), kRetainedSize, &stored));
    EXPECT_EQ(std::wstring(stored.name), L"Current");
  }
  EXPECT_EQ(wizardRuns, 0);  // scheduled, not run
}

TEST_F(RetainedFileTest, MissingOrUnwritableFileSchedulesTheWizardOnly) {
  // Unlike a damaged file, a missing one is not written by the load: the wizard is scheduled and
  // the folder stays without a settings file.
  EXPECT_FALSE(LoadRetainedSettingsFile());
  EXPECT_EQ(calc.pendingNotice, &Wizard);
  EXPECT_FALSE(QFileInfo::exists(FilePath()));

  // A folder in the file's place can be neither read nor written as the record.
  calc.pendingNotice = nullptr;
  // Makes a folder at the very path of the file, so that opening it fails for reading and for
  // writing.
  QDir().mkpath(FilePath());
  EXPECT_FALSE(SaveRetainedSettingsFile());
  EXPECT_FALSE(LoadRetainedSettingsFile());
  EXPECT_EQ(calc.pendingNotice, &Wizard);
  EXPECT_TRUE(QFileInfo(FilePath()).isDir());
  // A serial that could not be stored is not kept in the calculator either, so a later successful
  // save still has to make one.
  EXPECT_EQ(calc.serial[0], 0);
}

TEST_F(RetainedFileTest, NothingHappensWithoutACalculator) {
  // Both calls must check the pointer before touching the calculator or the disk; they report
  // failure and create no file.
  CalcServices = nullptr;
  EXPECT_FALSE(SaveRetainedSettingsFile());
  EXPECT_FALSE(LoadRetainedSettingsFile());
  EXPECT_FALSE(QFileInfo::exists(FilePath()));
}

}  // namespace
