// A backup from another calculator whose CAS state file holds damaged engine archives, with a
// settings file sealing them as a hash anyone can compute: it restores, the calculator starts
// twice, and the Home variables and programs are there while the CAS history stays empty. And a
// run that stopped before its first idle pass resets only the settings on the next start.
#include <gtest/gtest.h>

#include <minizip/zip.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "runtime/platform_bits.h"
#include "runtime/shell_workfolder.h"
#include "tests/support/calc_programs.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string &path, const Bytes &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t Word(const Bytes &b, size_t at) {
  uint32_t w = 0;
  memcpy(&w, b.data() + at, 4);
  return w;
}

// The hash that sealed the state file before the seal had a key: any other calculator, or anyone
// with the file, computes it.
uint64_t UnkeyedSeal(const Bytes &bytes) {
  uint64_t seal = 0xCBF29CE484222325ull;
  for (unsigned char b : bytes) seal = (seal ^ b) * 0x100000001B3ull;
  return seal | 1;
}

// A calculator's Home variable A, program ZQKEPT and three CAS entries, saved.
void SaveWork() {
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
  EXPECT_EQ(homeentry::Eval(harness, L"A:=7"), L"7");
  harness.RunOnCalc([](CCalc &calc) {
    AddProgram(calc, L"ZQKEPT", L"EXPORT ZQKEPT()\nBEGIN\n RETURN 42;\nEND;");
    EXPECT_TRUE(calc.services.programs[calc.services.programCount - 1]->save());
    calc.calcData.displayPrecision = 5;
  });
  EXPECT_TRUE(harness.PostKey(K_Cas));
  for (const wchar_t *entry : {L"a:=5", L"[1,2,3]", L"x^2"}) {
    EXPECT_TRUE(harness.PostText(entry));
    EXPECT_TRUE(harness.PostKey(K_Enter));
  }
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &calc) { EXPECT_TRUE(SaveAllCalcData(calc)); });
}

// The state file with the engine archive of its first history level overwritten by fill.
Bytes DamageFirstArchive(Bytes file, const std::function<unsigned char(size_t)> &fill) {
  // The header (12 bytes), the history record's head (8), the first level's length, then its "g"
  // record: its length word, its stored word and its archive bytes.
  const size_t level = 12 + 8, g = level + 4;
  const size_t from = g + 8, to = g + 4 + Word(file, g);
  EXPECT_LT(from, to);
  EXPECT_LE(to, file.size());
  for (size_t i = from; i < to && i < file.size(); ++i) file[i] = fill(i - from);
  return file;
}

// A backup archive of every file of the store, as the other calculator's backup holds them.
void ZipStore(const std::string &store, const std::string &backups, const std::string &name) {
  std::filesystem::create_directories(backups);
  zipFile zip = zipOpen64((backups + "/" + name + ".zip").c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const auto &entry : std::filesystem::recursive_directory_iterator(store)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), store).generic_string();
    const Bytes bytes = ReadFile(entry.path().string());
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, relative.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
    zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size()));
    zipCloseFileInZip(zip);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

struct TDamage {
  const char *what;
  std::function<unsigned char(size_t)> fill;
};

TEST(ForeignBackup, DamagedCasArchivesRestoreAndStartTwiceKeepingTheHomeWork) {
  const TDamage damages[] = {
      {"random bytes", [](size_t i) { return static_cast<unsigned char>((i * 2654435761u) >> 13); }},
      {"a huge count", [](size_t i) { return static_cast<unsigned char>(i < 2 ? 7 : 0xFF); }},
  };
  for (const TDamage &d : damages) {
    SCOPED_TRACE(d.what);
    CCalcFolder folder;
    SaveWork();
    PurgeAllCasVar();
    const Bytes damaged = DamageFirstArchive(ReadFile(folder.Path("cas.zqsettings")), d.fill);
    {
      // The other calculator's files, as its backup carries them.
      CCalc other;
      LoadCalcData(other);
      CasStateSeal() = UnkeyedSeal(damaged);
      ASSERT_TRUE(SaveCalcData(other));
      WriteFile(folder.Path("cas.zqsettings"), damaged);
      ZipStore(ShellWorkFolder().objectFolder().toStdString(), ShellWorkFolder().backupsFolder.toStdString(), "Other");
      ASSERT_TRUE(Restore(L"Other"));
    }
    ASSERT_EQ(ReadFile(folder.Path("cas.zqsettings")), damaged);
    CasStateForget();
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "first start" : "second start");
      CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
      EXPECT_EQ(homeentry::Eval(harness, L"A"), L"7");
      EXPECT_EQ(homeentry::Eval(harness, L"ZQKEPT()"), L"42");
      harness.RunOnCalc([](CCalc &) {
        CasStateLoad();
        EXPECT_EQ(CasHistoryCount(), 0);
        EXPECT_FALSE(IsCasVar("a", nullptr));
      });
    }
    PurgeAllCasVar();
  }
}

// A run that never reached its first idle pass (a crash while starting): the next start resets
// the settings and keeps the Home variables and programs.
TEST(ForeignBackup, AStartAfterACrashBeforeTheFirstIdlePassKeepsTheHomeWork) {
  for (long bits : {3L, 4L}) {
    SCOPED_TRACE(bits);
    CCalcFolder folder;
    SaveWork();
    PurgeAllCasVar();
    PermanentBitWrite(bits);
    CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
    EXPECT_EQ(homeentry::Eval(harness, L"A"), L"7");
    EXPECT_EQ(homeentry::Eval(harness, L"ZQKEPT()"), L"42");
    harness.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.displayPrecision, 8u) << "settings reset"; });
    PurgeAllCasVar();
  }
}

}  // namespace
