// Long entries at Home: a sum of many terms entered gives its result and goes into the history,
// whose tree is built without a stack frame per operand; deeply nested entries enter or are refused
// with a message, never overflowing the stack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "ui/events/key_codes.h"

#include "calc/core/calc.h"
#include "runtime/resfile.h"
#include "objects/core/object.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

std::wstring Sum(long terms) {
  std::wstring text = L"1";
  for (long i = 1; i < terms; ++i) text += L"+1";
  return text;
}

std::wstring Printed(const TZQObj *obj) {
  wchar_t *text = obj != nullptr ? obj->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"<null>";
  std::free(text);
  return s;
}

TEST(LongEntry, AManyTermSumEntersAndGivesItsResult) {
  CCalcHarness h;
  homeentry::Enter(h, Sum(20000));
  h.WaitIdle();
  std::wstring ans;
  long size = 0;
  h.RunOnCalc([&](CCalc &calc) {
    ans = Printed(calc.Ans);
    size = calc.calcData.stackSize;
  });
  EXPECT_EQ(ans, L"20\uFE50000");
  EXPECT_EQ(size, 2);
}

// Enters 11*11 and then the entry, which the history's file could not keep: the entry is refused
// at entry with the insufficient-memory message, rather than kept until the next start drops it,
// and the history keeps what it had.
void ExpectRefusedAtEntry(const std::wstring &entry) {
  CCalcHarness h;
  homeentry::Enter(h, L"11*11");
  homeentry::Enter(h, entry);
  h.WaitIdle();
  std::wstring message, expected;
  long size = 0;
  h.RunOnCalc([&](CCalc &calc) {
    size = calc.calcData.stackSize;
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    message = box->text;
    const wchar_t *text = CResourceFile::StringFromID(ErrorMessageId(ERInsufisantMemory), 0);
    expected = text != nullptr ? text : L"";
    box->Click(true);
  });
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(message, expected);
  EXPECT_EQ(size, 2);
}

// A sum nesting deeper than the history's file keeps (140,000 terms).
TEST(LongEntry, AnEntryTooLongToKeepIsRefusedAtEntry) { ExpectRefusedAtEntry(Sum(140000)); }

// depth brackets around 1, each opened by the head: 1*(1*(...1...)) or MAX(1,MAX(1,...1...)).
std::wstring Nested(const wchar_t *head, long depth) {
  std::wstring text;
  for (long i = 0; i < depth; ++i) text += head;
  text += L"1";
  text.append(depth, L')');
  return text;
}

// Nested products and calls thousands of levels deep go into the history, their innermost levels
// as text, and give their result.
TEST(LongEntry, DeeplyNestedEntriesEnterAndGiveTheirResult) {
  for (const wchar_t *head : {L"1*(", L"MAX(1,"}) {
    SCOPED_TRACE(testing::Message() << std::wstring(head).c_str());
    CCalcHarness h;
    homeentry::Enter(h, Nested(head, 2500));
    h.WaitIdle();
    std::wstring ans;
    long size = 0;
    h.RunOnCalc([&](CCalc &calc) {
      ans = Printed(calc.Ans);
      size = calc.calcData.stackSize;
    });
    EXPECT_EQ(ans, L"1");
    EXPECT_EQ(size, 2);
  }
}

// An entry of lists nested deeper than the history's file keeps (an image reads lists back 2000
// levels deep).
TEST(LongEntry, AnEntryOfListsNestedTooDeepToKeepIsRefusedAtEntry) {
  ExpectRefusedAtEntry(std::wstring(2001, L'{') + L"1" + std::wstring(2001, L'}'));
}

// An entry nested deeper than the parser takes is refused with the recursion-limit message; the
// history keeps what it had and the next entry works.
TEST(LongEntry, AnEntryNestedTooDeepIsRefusedAndHomeGoesOn) {
  CCalcHarness h;
  homeentry::Enter(h, L"11*11");
  h.WaitIdle();
  homeentry::Enter(h, Nested(L"1*(", 6000));
  h.WaitIdle();
  std::wstring message;
  long size = 0;
  h.RunOnCalc([&](CCalc &calc) {
    size = calc.calcData.stackSize;
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    message = box->text;
    box->Click(true);
  });
  EXPECT_EQ(message, L"Recursion limit reached");
  EXPECT_EQ(size, 2);
  h.PostKey(K_Esc);
  homeentry::Enter(h, L"12*12");
  h.WaitIdle();
  std::wstring ans;
  h.RunOnCalc([&](CCalc &calc) {
    ans = Printed(calc.Ans);
    size = calc.calcData.stackSize;
  });
  EXPECT_EQ(ans, L"144");
  EXPECT_EQ(size, 4);
}

}  // namespace
