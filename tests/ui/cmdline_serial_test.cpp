// The command line's saved entry: a saved entry comes back, a damaged one gives an empty line.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "tests/ui/cmdline_test_util.h"

namespace {

using namespace cmdlinetest;
using CommandLineSaved = CmdLineFixture;

TEST_F(CommandLineSaved, ADamagedEntryGivesAnEmptyLine) {
  BringUp();
  Type(L"1+2");
  wchar_t* saved = line->GetEqSerialization();
  ASSERT_NE(saved, nullptr);
  const std::wstring whole = saved;
  std::free(saved);
  line->SetEqSerialization(whole.c_str());
  EXPECT_EQ(Entry(), L"1+2");
  for (size_t cut = 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::wstring damaged = whole.substr(0, cut);
    line->SetEqSerialization(damaged.c_str());
    EXPECT_EQ(Entry(), L"");
  }
}

}  // namespace
