// The Home history across a restart: every entry and result saved loads again, a deep entry and an
// error result among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "objects/core/object.h"
#include "runtime/platform_bits.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"

namespace {

std::wstring Sum(long terms) {
  std::wstring text = L"1";
  for (long i = 1; i < terms; ++i) text += L"+1";
  return text;
}

// The history from the oldest item, printed.
std::vector<std::wstring> History(CCalcHarness &h) {
  std::vector<std::wstring> items;
  h.RunOnCalc([&](CCalc &calc) {
    for (long i = calc.calcData.stackSize - 1; i >= 0; --i) {
      wchar_t *text = calc.stacko[i] != nullptr ? calc.stacko[i]->print() : nullptr;
      items.push_back(text != nullptr ? (wcslen(text) > 20 ? std::wstring(text, 20) + L"..." : text) : L"<null>");
      std::free(text);
    }
  });
  return items;
}

void SaveAndStop(CCalcHarness &h) {
  h.RunOnCalc([](CCalc &calc) { ASSERT_TRUE(SaveAllCalcData(calc)); });
}

TEST(HistoryRestart, EntriesAroundADeepOneAllLoadAgain) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  std::vector<std::wstring> before;
  {
    CCalcHarness h;
    homeentry::Enter(h, L"11*11");
    homeentry::Enter(h, Sum(5000));
    homeentry::Enter(h, L"12*12");
    h.WaitIdle();
    before = History(h);
    ASSERT_EQ(before.size(), 6u);
    SaveAndStop(h);
  }
  CCalcHarness again;
  EXPECT_EQ(History(again), before);
}

// An entry nested levels deep: open repeated, then 1, then close repeated.
std::wstring Nested(const std::wstring &open, const std::wstring &close, long levels) {
  std::wstring text;
  for (long i = 0; i < levels; ++i) text += open;
  text += L"1";
  for (long i = 0; i < levels; ++i) text += close;
  return text;
}

// Entries nested in another argument than the first, deeper than an image may nest lists.
TEST(HistoryRestart, EntriesAroundOtherDeepOnesAllLoadAgain) {
  const struct {
    const char *what;
    std::wstring entry;
  } cases[] = {
      {"power", Nested(L"1^", L"", 2500)},
      {"function", Nested(L"MAX(1,", L")", 2100)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CCalcFolder folder;
    PermanentBitWrite(0);
    std::vector<std::wstring> before;
    {
      CCalcHarness h;
      homeentry::Enter(h, L"11*11");
      homeentry::Enter(h, c.entry);
      homeentry::Enter(h, L"12*12");
      h.WaitIdle();
      before = History(h);
      ASSERT_EQ(before.size(), 6u);
      SaveAndStop(h);
    }
    CCalcHarness again;
    EXPECT_EQ(History(again), before);
  }
}

TEST(HistoryRestart, AnErrorResultIsKept) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  std::vector<std::wstring> before;
  {
    CCalcHarness h;
    homeentry::Enter(h, L"1/0");
    h.PostKey(K_Esc);  // the error's message box
    homeentry::Enter(h, L"2+2");
    h.WaitIdle();
    before = History(h);
    ASSERT_EQ(before.size(), 4u);
    SaveAndStop(h);
  }
  CCalcHarness again;
  EXPECT_EQ(History(again), before);
}

// The bytes of a file of the store.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HistoryRestart, ADamagedItemIsSkippedAndTheOthersLoad) {
  CCalcFolder folder;
  PermanentBitWrite(0);
  std::vector<std::wstring> before;
  {
    CCalcHarness h;
    homeentry::Enter(h, L"11*11");
    homeentry::Enter(h, L"\"zqmark\"");
    homeentry::Enter(h, L"12*12");
    h.WaitIdle();
    before = History(h);
    ASSERT_EQ(before.size(), 6u);
    SaveAndStop(h);
  }
  // The first stored image of the text "zqmark" (a string head of 8 bytes before its characters)
  // gets a kind no image has.
  const std::string path = folder.Path("calc.zqsettings");
  std::string bytes = ReadFile(path);
  const std::string units("z\0q\0m\0a\0r\0k\0", 12);
  size_t text = bytes.find(units);
  while (text != std::string::npos && (text < 8 || (uint8_t(bytes[text - 6]) & ZQObjKindMask) != ZQObjString))
    text = bytes.find(units, text + 1);
  ASSERT_NE(text, std::string::npos);
  bytes[text - 8 + 2] = char(ZQObjContinuation);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  CCalcHarness again;
  const std::vector<std::wstring> after = History(again);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after.front(), before.front());
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after.end()[-2], before.end()[-2]);
  EXPECT_EQ(after.back(), before.back());
  EXPECT_EQ(std::count(after.begin(), after.end(), L"\"zqmark\""), 1);
}

}  // namespace
