// A backup that the calculator wrote, then damaged (a CRC bit flipped, an entry shorter than it
// says, the archive cut short): its restore is refused, naming the damaged entry where there is
// one, and the calculator is left as it was: every file of its store keeps its bytes, and after a
// restart its variables, lists, programs and apps are those it had before the attempt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "kit/core/program.h"
#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "runtime/shell_workfolder.h"
#include "tests/support/calc_programs.h"
#include "tests/support/harness_calc.h"
#include "objects/language/eval_text.h"
#include "tests/support/home_entries.h"

// Qt's headers last: its keyword macros would rename the project's fields.
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

using TStore = std::map<QString, QByteArray>;

// Every file of the calculator's store with its bytes.
TStore StoreFiles() {
  TStore files;
  const QString root = ShellWorkFolder().objectFolder();
  for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) files[QDir(root).relativeFilePath(f.fileName())] = f.readAll();
  }
  return files;
}

QString ArchivePath(const QString &name) { return ShellWorkFolder().backupsFolder + "/" + name + ".zip"; }

QByteArray ReadArchive(const QString &name) {
  QFile f(ArchivePath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteArchive(const QString &name, const QByteArray &bytes) {
  QFile f(ArchivePath(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

uint32_t U32(const QByteArray &b, int at) {
  uint32_t v = 0;
  memcpy(&v, b.constData() + at, 4);
  return v;
}

void PutU32(QByteArray &b, int at, uint32_t v) { memcpy(b.data() + at, &v, 4); }

// The offset of the central directory's header of the entry whose name ends with the suffix.
int CentralHeader(const QByteArray &zip, const QByteArray &suffix) {
  constexpr uint32_t kCentral = 0x02014B50;
  for (int at = 0; at + 46 <= zip.size(); ++at) {
    if (U32(zip, at) != kCentral) continue;
    const int nameLength = uint8_t(zip[at + 28]) | uint8_t(zip[at + 29]) << 8;
    if (zip.mid(at + 46, nameLength).endsWith(suffix)) return at;
  }
  return -1;
}

struct TDamage {
  const char *what;
  std::function<QByteArray(QByteArray)> damage;
  const wchar_t *entry;  // the entry the refusal names; null when the archive itself is refused
};

// The calculator's work: a real variable, a list, a Home variable and a program.
void Work(CCalcHarness &harness, const wchar_t *a, const wchar_t *list, const wchar_t *source) {
  EXPECT_EQ(homeentry::Eval(harness, (std::wstring(L"A:=") + a).c_str()), a);
  EXPECT_EQ(homeentry::Eval(harness, (std::wstring(L"L1:=") + list).c_str()), list);
  harness.RunOnCalc([&](CCalc &calc) {
    ASSERT_GE(calc.AddVar(L"Kept", EvalText(a)), 0);
    CProgram *program = nullptr;
    for (long i = 0; i < calc.services.programCount; ++i)
      if (calc.services.programs[i]->IsNameFor(L"ZQKEPT")) program = calc.services.programs[i];
    if (program == nullptr) {
      AddProgram(calc, L"ZQKEPT", source);
      program = calc.services.programs[calc.services.programCount - 1];
    } else {
      ASSERT_TRUE(program->SetSource(wcsdup(source), true, false));
    }
    EXPECT_TRUE(program->save());
    EXPECT_TRUE(SaveAllCalcData(calc));
  });
}

TEST(DamagedBackup, ARestoreOfADamagedBackupIsRefusedAndLeavesTheCalculatorAsItWas) {
  const TDamage damages[] = {
      {"a CRC bit flipped",
       [](QByteArray zip) {
         const int at = CentralHeader(zip, "L1.zqlist");
         EXPECT_GE(at, 0);
         if (at >= 0) zip[at + 16] = char(zip[at + 16] ^ 1);
         return zip;
       },
       L"L1.zqlist"},
      {"an entry shorter than it says",
       [](QByteArray zip) {
         const int at = CentralHeader(zip, ".zqprgm");
         EXPECT_GE(at, 0);
         if (at >= 0) PutU32(zip, at + 24, U32(zip, at + 24) + 1);
         return zip;
       },
       L"ZQKEPT.zqprgm"},
      {"the archive cut short", [](QByteArray zip) { return zip.left(zip.size() - 30); }, nullptr},
  };
  for (const TDamage &d : damages) {
    SCOPED_TRACE(d.what);
    CCalcFolder folder;
    TStore before;
    {
      CCalcHarness harness;
      Work(harness, L"7", L"{1,2,3}", L"EXPORT ZQKEPT()\nBEGIN\n RETURN 42;\nEND;");
      harness.RunOnCalc([](CCalc &) { ASSERT_TRUE(Backup(L"Taken", false)); });
      // The calculator moves on from the backup: that state is the one to keep.
      Work(harness, L"8", L"{4,5}", L"EXPORT ZQKEPT()\nBEGIN\n RETURN 43;\nEND;");
      WriteArchive("Damaged", d.damage(ReadArchive("Taken")));
      before = StoreFiles();
      ASSERT_FALSE(before.empty());
      harness.RunOnCalc([&](CCalc &) {
        std::wstring damaged = L"<none>";
        EXPECT_FALSE(Restore(L"Damaged", &damaged));
        EXPECT_EQ(damaged, d.entry != nullptr ? d.entry : L"");
      });
      EXPECT_EQ(StoreFiles(), before) << "nothing was erased or replaced";
      EXPECT_EQ(homeentry::Eval(harness, L"Restore(\"Damaged\")"), L"0") << "refused from a program too";
      EXPECT_EQ(StoreFiles(), before);
      EXPECT_FALSE(QDir(ShellWorkFolder().backupsFolder + "/.restoring").exists()) << "nothing staged is left";
    }
    CCalcHarness restarted;
    EXPECT_EQ(homeentry::Eval(restarted, L"A"), L"8");
    EXPECT_EQ(homeentry::Eval(restarted, L"L1"), L"{4,5}");
    EXPECT_EQ(homeentry::Eval(restarted, L"Kept"), L"8");
    EXPECT_EQ(homeentry::Eval(restarted, L"ZQKEPT()"), L"43");
  }
}

// The same backup undamaged restores, and the calculator starts again on the backup's state.
TEST(DamagedBackup, TheUndamagedBackupRestores) {
  CCalcFolder folder;
  {
    CCalcHarness harness;
    Work(harness, L"7", L"{1,2,3}", L"EXPORT ZQKEPT()\nBEGIN\n RETURN 42;\nEND;");
    harness.RunOnCalc([](CCalc &) { ASSERT_TRUE(Backup(L"Taken", false)); });
    Work(harness, L"8", L"{4,5}", L"EXPORT ZQKEPT()\nBEGIN\n RETURN 43;\nEND;");
    harness.RunOnCalc([](CCalc &) {
      std::wstring damaged = L"<none>";
      EXPECT_TRUE(Restore(L"Taken", &damaged));
      EXPECT_EQ(damaged, L"");
    });
  }
  EXPECT_FALSE(QDir(ShellWorkFolder().backupsFolder + "/.restoring").exists());
  CCalcHarness restarted;
  EXPECT_EQ(homeentry::Eval(restarted, L"A"), L"7");
  EXPECT_EQ(homeentry::Eval(restarted, L"L1"), L"{1,2,3}");
  EXPECT_EQ(homeentry::Eval(restarted, L"Kept"), L"7");
  EXPECT_EQ(homeentry::Eval(restarted, L"ZQKEPT()"), L"42");
}

}  // namespace
