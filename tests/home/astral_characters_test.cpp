// Characters at the edges of the planes typed at Home keep every bit through a save and a restart
// of the calculator: in the history's entries and results, in Ans and in Home variables holding a
// string and a list (the memory images store them as UTF-16 surrogate pairs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"

namespace {

std::wstring Printed(const TZQObj *obj) {
  wchar_t *text = obj != nullptr ? obj->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"<null>";
  std::free(text);
  return s;
}

// The characters of the string a Home variable holds.
std::wstring StringOf(CCalcHarness &harness, const wchar_t *name) {
  std::wstring text = L"<none>";
  harness.RunOnCalc([&](CCalc &) {
    TZQObj *value = EvalText(name);
    if (value == nullptr) return;
    if (value->Kind() == ZQObjString) text.assign(value->String()->Text(), value->length);
    if (value->refCount == 0) value->Delete();
  });
  return text;
}

// The history's items, newest first, and the Home variables.
struct THomeState {
  std::vector<std::wstring> history;
  std::wstring word, pair;
};

THomeState ReadHome(CCalcHarness &harness) {
  THomeState s;
  s.word = StringOf(harness, L"Word");
  s.pair = homeentry::Eval(harness, L"Pair");
  harness.RunOnCalc([&](CCalc &calc) {
    for (long i = 0; i < calc.calcData.stackSize; ++i) s.history.push_back(Printed(calc.stacko[i]));
  });
  return s;
}

TEST(AstralCharacters, EveryCharacterSurvivesASaveAndARestart) {
  for (const wchar_t c : {L'\uFFFF', wchar_t(0x10000), wchar_t(0x1F600), wchar_t(0x20000), wchar_t(0x10FFFF)}) {
    SCOPED_TRACE(testing::Message() << std::hex << unsigned(c));
    const std::wstring text = std::wstring(L"a") + c + L"b";
    const std::wstring quoted = L"\"" + text + L"\"", list = L"{" + quoted + L",\"" + c + L"\"}";
    CCalcFolder folder;
    {
      CCalcHarness harness;
      // Typed into the command line: the history keeps the entries and their results.
      for (const std::wstring &entry : {quoted, list}) {
        homeentry::Enter(harness, entry);
        harness.WaitIdle();
      }
      harness.RunOnCalc([&](CCalc &calc) {
        ASSERT_GE(calc.AddVar(L"Word", EvalText(quoted.c_str())), 0);
        ASSERT_GE(calc.AddVar(L"Pair", EvalText(list.c_str())), 0);
      });
      const THomeState typed = ReadHome(harness);
      ASSERT_EQ(typed.history, (std::vector<std::wstring>{list, list, quoted, quoted})) << "as typed";
      ASSERT_EQ(typed.word, text);
      ASSERT_EQ(typed.pair, list);
      harness.RunOnCalc([](CCalc &calc) { EXPECT_TRUE(SaveAllCalcData(calc)); });
    }
    CCalcHarness restarted;
    const THomeState read = ReadHome(restarted);
    EXPECT_EQ(read.history, (std::vector<std::wstring>{list, list, quoted, quoted}));
    EXPECT_EQ(read.word, text);
    EXPECT_EQ(read.pair, list);
    EXPECT_EQ(homeentry::Eval(restarted, L"Ans"), list);
  }
}

}  // namespace
