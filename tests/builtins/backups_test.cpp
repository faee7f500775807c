// Backup, DelBackup and Restore against a fake of the calculator's backups: names are checked
// before they reach the backups, and exam mode refuses writing and restoring.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "builtins/backups.h"
#include "builtins/builtins_hooks.h"
#include "tests/builtins/vars_test_util.h"

namespace {

// Replaces the backup hooks with fakes and runs Backup, DelBackup and Restore as typed
// expressions, comparing both the printed results and the log of calls that got through. The fakes
// capture nothing, so they reach the log through this global pointer, which is valid only between
// SetUp and TearDown. SetUp saves the hooks before replacing them and TearDown puts them back, so
// later tests see the originals.
std::vector<std::wstring> *calls = nullptr;

class Backups : public varstest::WithCalc {
 protected:
  void SetUp() override {
    varstest::WithCalc::SetUp();
    calls = &seen;
    savedHost = BuiltinsHooks.backup;
    savedRule = BuiltinsHooks.storedNameInvalid;
    // The rule as the app framework has it, for the parts the tests use.
    BuiltinsHooks.storedNameInvalid = [](const wchar_t *name) {
      // The empty name is tested first. Of the names used below, "../x" fails on its leading dot
      // and the 33-letter one on the limit of 31 characters.
      return *name == 0 || *name == L'.' || wcspbrk(name, L"/\\:*?\"<>|") != nullptr || wcslen(name) > 31;
    };
    BuiltinsHooks.backup.backup = [](const wchar_t *name) {
      calls->push_back(std::wstring(L"backup ") + name);
      return true;
    };
    BuiltinsHooks.backup.deleteBackup = [](const wchar_t *name) { calls->push_back(std::wstring(L"delete ") + name); };
    BuiltinsHooks.backup.listBackups = [] {
      // Listing writes nothing to the log, so an empty log says nothing about whether the list was
      // asked for.
      return TZQObj::NewList(TZQObj::NewString(L"monday", 6), TZQObj::NewString(L"exam", 4));
    };
    BuiltinsHooks.backup.restore = [](const wchar_t *name) {
      calls->push_back(std::wstring(L"restore ") + name);
      // Reports failure on purpose, so that a failed restore can be told from a refused one: it
      // prints 0 and not an error.
      return false;
    };
  }
  void TearDown() override {
    BuiltinsHooks.backup = savedHost;
    BuiltinsHooks.storedNameInvalid = savedRule;
    calls = nullptr;
    varstest::WithCalc::TearDown();
  }
  std::vector<std::wstring> seen;
  TBackupHost savedHost{};
  bool (*savedRule)(const wchar_t *) = nullptr;
};

std::wstring Shown(const wchar_t *text) { return langtest::Run(text); }

TEST_F(Backups, NamesReachTheBackupsOnlyWhenValid) {
  EXPECT_EQ(Shown(L"Backup(\"monday\")"), L"1");
  EXPECT_EQ(Shown(L"DelBackup(\"monday\")"), L"1");
  EXPECT_EQ(Shown(L"Restore(\"monday\")"), L"0") << "a restore that failed";
  for (const wchar_t *text : {L"Backup(\"../x\")", L"DelBackup(\"../x\")", L"Restore(\"../x\")",
                              L"Backup(\"abcdefghijklmnopqrstuvwxyzabcdefg\")", L"Backup(5)", L"Restore(5)"}) {
    EXPECT_EQ(Shown(text), L"ERInvalidInput") << text;
  }
  // The log holds just the three valid calls in order, which shows that the refused names and the
  // number 5 never reached the hooks.
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"backup monday", L"delete monday", L"restore monday"}));
}

TEST_F(Backups, RestoreListsAndExamModeRefuses) {
  EXPECT_EQ(Shown(L"Restore()"), L"{\"monday\",\"exam\"}");
  calc->examActive = 1;
  EXPECT_EQ(Shown(L"Backup(\"monday\")"), L"ERDisabledFunction");
  // In exam mode even the plain listing is refused, not only the restore itself.
  EXPECT_EQ(Shown(L"Restore()"), L"ERDisabledFunction");
  EXPECT_EQ(Shown(L"Restore(\"monday\")"), L"ERDisabledFunction");
  EXPECT_TRUE(seen.empty());
}

TEST_F(Backups, WithoutTheRuleEveryNameIsRefused) {
  // A missing rule must refuse names, not let them through: even the valid "monday" is turned
  // away. TearDown puts the saved rule back.
  BuiltinsHooks.storedNameInvalid = nullptr;
  EXPECT_EQ(Shown(L"Backup(\"monday\")"), L"ERInvalidInput");
  EXPECT_TRUE(seen.empty());
}

}  // namespace
